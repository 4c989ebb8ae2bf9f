// quorzel split (--pieces N | --size N{MB|KB|B}) [--buffered] SOURCE OUTDIR
//
// The window's checks in its order and with its texts, then the split worker. Nothing is created
// before every check has passed.
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

#include "CliSupport.h"
#include "Commands.h"
#include "JobOutcome.h"
#include "PieceNames.h"
#include "Split_thread.h"
#include "StartChecks.h"
#include "platform/Platform.h"

namespace quorzel::cli {

namespace {

// Accepts only a whole, non-negative decimal: empty text, trailing characters ("12x" stops before
// the x), a sign-rejected or out-of-range parse, or a negative value (from_chars reads "-5") all
// give nothing.
std::optional<int64_t> Number(std::string_view text) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// "100MB", "512KB", "1000B", in either letter case, into the size mode of request.
bool ReadSize(std::string text, SplitRequest& request) {
    // Uppercased first so the suffix match ignores letter case; the unsigned char cast keeps
    // toupper defined for bytes above 127.
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    struct Suffix {
        const char* text;
        SizeUnit unit;
    };
    // Order matters: "100MB" also ends in "B", so with "B" tried first the number part would be
    // "100M" and the size would be refused.
    for (const Suffix& s : {Suffix{"MB", SizeUnit::MB}, Suffix{"KB", SizeUnit::KB}, Suffix{"B", SizeUnit::Bytes}}) {
        const std::string suffix = s.text;
        // The length test needs at least one character before the suffix, so "MB" alone falls
        // through to "B" and then fails on "M".
        if (text.size() <= suffix.size() || !text.ends_with(suffix)) continue;
        const auto v = Number(std::string_view(text).substr(0, text.size() - suffix.size()));
        // A matching suffix with a bad number fails at once; "1.5MB" is refused instead of trying
        // the next suffix.
        if (!v) return false;
        request.countMode = false;
        request.sizeValue = *v;
        request.unit = s.unit;
        return true;
    }
    return false;
}

// The plan's mode from --pieces or --size; the usage problem, or nothing.
std::optional<std::string> ReadPlan(const CommandLine& line, SplitRequest& request) {
    const auto pieces = line.values.find("--pieces");
    const auto size = line.values.find("--size");
    // The two "not found" tests are equal exactly when both options or neither were given.
    if ((pieces == line.values.end()) == (size == line.values.end())) return "give either --pieces or --size.";
    if (pieces != line.values.end()) {
        const auto n = Number(pieces->second);
        // The window's spin control goes up to 999, but a split into that many is refused.
        if (!n || *n < kMinPieceCount || *n >= kTooManyPieces) return "--pieces takes a number from 2 to 998.";
        request.countMode = true;
        request.count = *n;
    } else if (!ReadSize(size->second, request)) {
        return "--size takes a number followed by MB, KB or B, for example 100MB.";
    }
    return std::nullopt;
}

}  // namespace

int RunSplit(const std::vector<std::string>& args) {
    CommandLine line;
    if (const auto exit = ReadArguments("split", args, {"--pieces", "--size"}, {"--buffered"}, 2,
                                        "give the source file and the output folder.", line))
        return *exit;
    SplitStart start{line.operands[0], line.operands[1], {}};
    // Usage problems are reported before any file is looked at, so a bad plan never reaches the
    // start checks.
    if (const auto problem = ReadPlan(line, start.request)) return UsageError("split", *problem);

    const SplitStartCheck check = CheckSplitStart(start);
    if (check.refusal.refused) return Refused(check.refusal);

    const SplitPlan& plan = check.plan;
    std::printf("Source file size: %s\nBlock size: %s\nNumber of split files: %s\n", plan.figures.sourceSize.c_str(),
                plan.figures.pieceSize.c_str(), plan.figures.pieceCount.c_str());
    // --buffered forces the buffered strategy; otherwise the plan decides, and only a fastCopy of
    // exactly 1 turns it on.
    const bool fastCopy = !line.Has("--buffered") && plan.fastCopy == 1;
    Splitthread worker({check.sourcePath, check.targetBase, check.sourceSize, plan.pieceSize, fastCopy, CommandGate()});
    const int status = RunJob(worker, fastCopy, {"lbl_Lan6", "lbl_Lan19", "lbl_Lan8"});
    // A failed or stopped job returns its status without naming the files written beside the
    // pieces.
    if (status != kExitSuccess) return status;

    const std::string name = FileNamePart(check.targetBase);
    // Without a batch script only the checksum list and shell script are named, followed by the
    // txt_NoBatchScript message with the name filled into %s.
    if (!NameGetsBatchScript(name)) {
        std::printf("Beside the pieces: %s (checksums), %s\n%s\n", FileNamePart(ListPath(check.targetBase)).c_str(),
                    FileNamePart(ShellScriptPath(check.targetBase)).c_str(),
                    MessageText({"txt_NoBatchScript", {{"%s", name}}}).c_str());
    } else {
        std::printf("Beside the pieces: %s (checksums), %s, %s\n", FileNamePart(ListPath(check.targetBase)).c_str(),
                    FileNamePart(ScriptPath(check.targetBase)).c_str(),
                    FileNamePart(ShellScriptPath(check.targetBase)).c_str());
    }
    // JoinScriptFormFor is consulted only when a batch script is written; otherwise Plain adds no
    // line.
    switch (NameGetsBatchScript(name) ? JoinScriptFormFor(name) : ScriptForm::Plain) {
    case ScriptForm::Plain:
        break;
    case ScriptForm::OemCodePage:
        std::printf("The batch script is written in code page %u, which the command interpreter reads it in.\n",
                    platform::OemCodePageNumber());
        break;
    case ScriptForm::Utf8:
        std::printf(
            "The batch script switches the console to UTF-8 (chcp 65001) and names the files in UTF-8;\n"
            "it needs Windows 10 or later.\n");
        break;
    }
    std::printf("%s\n", SplitChecksLine(check.targetBase).c_str());
    std::fflush(stdout);
    // Here status is always kExitSuccess, since any other status returned earlier.
    return status;
}

}  // namespace quorzel::cli
