// quorzel split (--pieces N | --size N{MB|KB|B}) [--buffered] SOURCE OUTDIR
//
// Checks in the window's order and with its texts, then runs the split worker. Nothing is
// created before every check has passed.
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

#include "CliSupport.h"
#include "Commands.h"
#include "JobChannel.h"
#include "MessageCatalogue.h"
#include "SizeHelpers.h"
#include "SplitPlan.h"
#include "Split_thread.h"
#include "platform/Platform.h"

namespace quorzel::cli {

namespace {

constexpr const char* kSplitUsage =
    "Usage: quorzel split (--pieces N | --size N{MB|KB|B}) [--buffered] SOURCE OUTDIR\n"
    "\n"
    "Cuts SOURCE into the pieces SOURCE.QuorzelSp0, SOURCE.QuorzelSp1, ... in the existing folder OUTDIR\n"
    "and leaves SOURCE.bat beside them, which joins the pieces with the Windows copy command.\n"
    "\n"
    "  --pieces N   N pieces of equal length, the last one shorter (2 to 999)\n"
    "  --size N     pieces of N MB, KB or B (bytes), for example --size 100MB\n"
    "  --buffered   copy through the system's file cache in 400 KiB blocks, whatever the piece\n"
    "               length; without it, pieces of 10 MB or more whose length is a multiple of\n"
    "               4096 bytes are copied unbuffered in 4 MiB blocks\n"
    "\n"
    "Ctrl-C stops the split; the pieces written so far are left.\n"
    "Exit status: 0 success, 1 failure, 2 refused or bad usage, 130 cancelled.\n";

int Usage(const std::string& problem) { return UsageError("split", problem); }

std::optional<int64_t> Number(std::string_view text) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

struct SizeArgument {
    int64_t value;
    SizeUnit unit;
};

// "100MB", "512KB", "1000B", in either letter case.
std::optional<SizeArgument> ParseSize(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    struct Suffix {
        const char* text;
        SizeUnit unit;
    };
    for (const Suffix& s : {Suffix{"MB", SizeUnit::MB}, Suffix{"KB", SizeUnit::KB}, Suffix{"B", SizeUnit::Bytes}}) {
        const std::string suffix = s.text;
        if (text.size() > suffix.size() && text.ends_with(suffix)) {
            if (auto v = Number(std::string_view(text).substr(0, text.size() - suffix.size())))
                return SizeArgument{*v, s.unit};
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The folder as the worker wants it: absolute and ending in a separator.
std::string FolderWithSeparator(const std::string& folder) {
    std::string full = platform::FullPath(folder);
    if (full.empty() || (full.back() != platform::kSeparator && full.back() != '/')) full += platform::kSeparator;
    return full;
}

}  // namespace

int RunSplit(const std::vector<std::string>& args) {
    const CommandLine line = ParseCommandLine(args, {"--pieces", "--size"}, {"--buffered"});
    if (line.help) {
        std::fputs(kSplitUsage, stdout);
        return kExitSuccess;
    }
    if (!line.problem.empty()) return Usage(line.problem);
    const bool buffered = line.Has("--buffered");
    const auto& operands = line.operands;
    std::optional<std::string> piecesText, sizeText;
    if (auto it = line.values.find("--pieces"); it != line.values.end()) piecesText = it->second;
    if (auto it = line.values.find("--size"); it != line.values.end()) sizeText = it->second;
    if (piecesText.has_value() == sizeText.has_value()) return Usage("give either --pieces or --size.");
    if (operands.size() != 2) return Usage("give the source file and the output folder.");

    SplitRequest request;
    if (piecesText) {
        const auto n = Number(*piecesText);
        if (!n || *n < kMinPieceCount || *n > kMaxPieceCount) return Usage("--pieces takes a number from 2 to 999.");
        request.countMode = true;
        request.count = *n;
    } else {
        const auto size = ParseSize(*sizeText);
        if (!size) return Usage("--size takes a number followed by MB, KB or B, for example 100MB.");
        request.countMode = false;
        request.sizeValue = size->value;
        request.unit = size->unit;
    }

    // The source: an existing, readable file that is not empty.
    const std::string& sourceArg = operands[0];
    const std::string source = platform::FullPath(sourceArg);
    {
        std::error_code ec;
        const auto status = std::filesystem::status(PathOf(source), ec);
        if (!std::filesystem::exists(status)) {
            PrintError("cannot find the source file '" + sourceArg + "'.");
            return kExitRefused;
        }
        if (!std::filesystem::is_regular_file(status)) {
            PrintError("the source '" + sourceArg + "' is not a file.");
            return kExitRefused;
        }
    }
    if (!NameFitsScript(FileNamePart(source))) {
        PrintError("the name '" + FileNamePart(source) +
                   "' holds a character that Windows file names cannot hold (< > : \" / \\ | ? * or a control "
                   "character), so its pieces could not be joined there; rename the file first.");
        return kExitRefused;
    }
    request.sourceSize = FileSizeOf(source);
    if (request.sourceSize <= 0) {
        PrintError(CatalogueText("Lbl_lan29"));
        return kExitRefused;
    }
    if (!platform::File::Open(source, platform::Access::Read, platform::Disposition::OpenExisting).IsOpen()) {
        PrintError("cannot read the source file '" + sourceArg + "'.");
        return kExitRefused;
    }

    // The output folder: there, writable, with room, and free of names the split would take.
    const std::string& folderArg = operands[1];
    if (const std::string problem = OutputFolderProblem(folderArg); !problem.empty()) {
        PrintError(problem);
        return kExitRefused;
    }
    const std::string folder = FolderWithSeparator(folderArg);
    const std::string drive = DriveOf(folder);
    if (!HasFreeSpace(drive, request.sourceSize)) {
        PrintError(CatalogueText("lbl_Lan1"));
        return kExitRefused;
    }
    const std::string name = FileNamePart(source);
    if (!NameIsFree(folder, name)) {
        PrintError(CatalogueText("lbl_Lan8"));
        return kExitRefused;
    }

    request.drive = drive;
    request.volumeKind = FileSystemKind(drive);
    const SplitPlan plan = MakeSplitPlan(request);
    if (plan.refused) {
        PrintError(plan.refusalText.empty() ? "this plan cannot be cut." : plan.refusalText);
        return kExitRefused;
    }

    const uint8_t fastCopy = buffered ? 0 : plan.fastCopy;
    std::printf("Source file size: %s\nBlock size: %s\nNumber of split files: %s\nCopy: %s\n",
                plan.figures.sourceSize.c_str(), plan.figures.pieceSize.c_str(), plan.figures.pieceCount.c_str(),
                fastCopy ? "unbuffered, 4 MiB blocks" : "buffered, 400 KiB blocks");
    std::fflush(stdout);

    Channel().FastCopy = fastCopy;
    Splitthread worker(source, folder + name, request.sourceSize, plan.pieceSize);
    return RunJob(worker, {"lbl_Lan6", "lbl_Lan19"});
}

}  // namespace quorzel::cli
