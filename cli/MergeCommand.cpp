// quorzel merge [--buffered] [--force] PIECE OUTFILE
//
// Lists the set PIECE belongs to (by its checksum list, its script, or counting from piece 0),
// refuses what the window refuses (and a set with a missing piece, or uneven pieces without a
// list unless --force), then runs the merge worker, which checks the list's digests as it copies.
// Nothing is created before every check has passed.
#include <cstdio>

#include "CliSupport.h"
#include "Commands.h"
#include "JobOutcome.h"
#include "Merge_thread.h"
#include "PieceSet.h"
#include "SizeHelpers.h"
#include "StartChecks.h"
#include "platform/Platform.h"

namespace quorzel::cli {

int RunMerge(const std::vector<std::string>& args) {
    CommandLine line;
    if (const auto exit = ReadArguments("merge", args, {}, {"--buffered", "--force"}, 2,
                                        "give a piece of the set and the output file.", line))
        return *exit;
    if (line.operands[0].empty() || line.operands[1].empty())
        return UsageError("merge", "give a piece of the set and the output file.");
    const std::string named = platform::FullPath(line.operands[0]);
    if (!platform::FileExists(named)) return Refused(Refuse("txt_PieceNotFound", line.operands[0]));
    const PieceSet set = EnumeratePieceSet(named);
    const std::string output = platform::FullPath(line.operands[1]);

    if (set.record != SetRecord::None) std::printf("Set as listed in: %s\n", set.recordPath.c_str());
    if (!set.pieces.empty()) {
        std::printf("Files to merge:\n");
        for (const PieceEntry& p : set.pieces) std::printf("  %s  %s\n", p.path.c_str(), SizeToText(p.size).c_str());
        std::printf("Total: %s\n", SizeToText(set.total).c_str());
    }
    for (const std::string& ignored : IgnoredPiecesLines(set)) std::printf("%s\n", ignored.c_str());
    std::fflush(stdout);
    if (const Refusal refusal = CheckMergeStart(set, output); refusal.refused) return Refused(refusal);
    const bool forced = line.Has("--force");
    if (set.record == SetRecord::None && !forced) {
        if (const Refusal refusal = CheckPieceLengths(set); refusal.refused) {
            Refused(refusal);
            PrintError("no checksum list or script defines this set; --force joins it anyway.");
            return kExitRefused;
        }
    }

    std::printf("Output: %s\n", output.c_str());
    const bool fastCopy = !line.Has("--buffered") && set.fastCopy == 1;
    MergeThread worker({output, set.Paths(), set.Lengths(), set.digests, fastCopy, CommandGate()});
    const int status = RunJob(
        worker, fastCopy, {"Lbl_lan24", "Lbl_lan23", "lbl_Lan17", "stopped; the unfinished output file was removed."});
    if (status == kExitSuccess) std::printf("%s\n", MergeChecksLine(set, forced && set.oddPiece).c_str());
    std::fflush(stdout);
    return status;
}

}  // namespace quorzel::cli
