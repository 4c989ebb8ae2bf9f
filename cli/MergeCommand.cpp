// quorzel merge [--buffered] PIECE OUTFILE
//
// Lists the set PIECE belongs to from piece 0 on, refuses what the window refuses (and a set with
// a missing piece in the middle), then runs the merge worker. Nothing is created before every
// check has passed.
#include <cstdio>

#include "CliSupport.h"
#include "Commands.h"
#include "Merge_thread.h"
#include "PieceSet.h"
#include "SizeHelpers.h"
#include "StartChecks.h"
#include "platform/Platform.h"

namespace quorzel::cli {

int RunMerge(const std::vector<std::string>& args) {
    CommandLine line;
    if (const auto exit =
            ReadArguments("merge", args, {}, {"--buffered"}, 2, "give a piece of the set and the output file.", line))
        return *exit;
    if (line.operands[0].empty() || line.operands[1].empty())
        return UsageError("merge", "give a piece of the set and the output file.");
    const std::string named = platform::FullPath(line.operands[0]);
    if (!platform::FileExists(named)) return Refused(Refuse("txt_PieceNotFound", line.operands[0]));
    const PieceSet set = EnumeratePieceSet(named);
    const std::string output = platform::FullPath(line.operands[1]);

    if (!set.pieces.empty()) {
        std::printf("Files to merge:\n");
        for (const PieceEntry& p : set.pieces) std::printf("  %s  %s\n", p.path.c_str(), SizeToText(p.size).c_str());
        std::printf("Total: %s\n", SizeToText(set.total).c_str());
        std::fflush(stdout);
    }
    if (const Refusal refusal = CheckMergeStart(set, output); refusal.refused) return Refused(refusal);

    std::printf("Output: %s\n", output.c_str());
    const uint8_t fastCopy = line.Has("--buffered") ? 0 : set.fastCopy;
    MergeThread worker(output, set.Paths(), set.SizeTexts(), set.total);
    return RunJob(worker, fastCopy,
                  {"Lbl_lan24", "Lbl_lan23", "lbl_Lan17",
                   fastCopy ? "stopped; the unfinished output file was removed."
                            : "stopped; the output file is left as far as it was written."});
}

}  // namespace quorzel::cli
