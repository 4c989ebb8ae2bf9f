// quorzel merge [--buffered] PIECE OUTFILE
//
// Lists the set PIECE belongs to from piece 0 on, refuses what the window refuses (and a set with
// a missing piece in the middle), then runs the merge worker. Nothing is created before every
// check has passed.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "CliSupport.h"
#include "Commands.h"
#include "JobChannel.h"
#include "Merge_thread.h"
#include "PieceSet.h"
#include "SizeHelpers.h"
#include "platform/Platform.h"

namespace quorzel::cli {

namespace {

constexpr const char* kMergeUsage =
    "Usage: quorzel merge [--buffered] PIECE OUTFILE\n"
    "\n"
    "Joins the set PIECE belongs to into the new file OUTFILE. PIECE may be any file of the set\n"
    "(movie.avi.QuorzelSp3, or movie.avi.bat); the set is movie.avi.QuorzelSp0, movie.avi.QuorzelSp1, ...\n"
    "in PIECE's folder, counted up from 0. A set with a missing piece is refused.\n"
    "\n"
    "  --buffered   copy through the system's file cache in 400 KiB blocks; without it, a set whose\n"
    "               first piece is 10 MB or more and a multiple of 4096 bytes is copied unbuffered\n"
    "               in 4 MiB blocks\n"
    "\n"
    "Ctrl-C stops the merge; an unbuffered merge then removes OUTFILE, a buffered one leaves it short.\n"
    "Exit status: 0 success, 1 failure, 2 refused or bad usage, 130 cancelled.\n";

int Usage(const std::string& problem) { return UsageError("merge", problem); }

// A refusal of several lines prints each as a message of its own.
int Refuse(const std::string& text) {
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        PrintError(std::string_view(text).substr(start, end - start));
    PrintError(std::string_view(text).substr(start));
    return kExitRefused;
}

}  // namespace

int RunMerge(const std::vector<std::string>& args) {
    const CommandLine line = ParseCommandLine(args, {}, {"--buffered"});
    if (line.help) {
        std::fputs(kMergeUsage, stdout);
        return kExitSuccess;
    }
    if (!line.problem.empty()) return Usage(line.problem);
    const bool buffered = line.Has("--buffered");
    const auto& operands = line.operands;
    if (operands.size() != 2) return Usage("give a piece of the set and the output file.");

    const PieceSet set = EnumeratePieceSet(platform::FullPath(operands[0]));
    const std::string output = platform::FullPath(operands[1]);

    if (!set.pieces.empty()) {
        std::printf("Files to merge:\n");
        for (const PieceEntry& p : set.pieces) std::printf("  %s  %s\n", p.path.c_str(), SizeToText(p.size).c_str());
        std::printf("Total: %s\n", SizeToText(set.total).c_str());
        std::fflush(stdout);
    }

    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(PathOf(output), ec)) return Refuse("'" + operands[1] + "' is a folder.");
    if (const MergeRefusal refusal = CheckMergeStart(set, output); refusal.refused()) return Refuse(refusal.text);
    const auto folder = PathOf(output).parent_path().u8string();
    if (const std::string problem = OutputFolderProblem(std::string(folder.begin(), folder.end())); !problem.empty())
        return Refuse(problem);

    const uint8_t fastCopy = buffered ? 0 : set.fastCopy;
    std::printf("Output: %s\nCopy: %s\n", output.c_str(),
                fastCopy ? "unbuffered, 4 MiB blocks" : "buffered, 400 KiB blocks");
    std::fflush(stdout);

    Channel().FastCopy = fastCopy;
    MergeThread worker(output, set.Paths(), set.SizeTexts(), set.total);
    return RunJob(worker, {"Lbl_lan24", "Lbl_lan23",
                           fastCopy ? "stopped; the unfinished output file was removed."
                                    : "stopped; the output file is left as far as it was written."});
}

}  // namespace quorzel::cli
