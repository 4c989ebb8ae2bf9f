/*
 * Turns a finished JobResult into the lines shown to the user. HeadlineKey picks the first line's
 * catalogue key from the blamed file and the cause key. FailureLines adds the path, the cause and,
 * through LeftoversLine, the files left behind, resolving each through the catalogue. The Checks
 * and Ignored functions describe what a successful split or merge verified and which pieces it
 * left out.
 */
#include "JobOutcome.h"

#include "PieceNames.h"

namespace quorzel {

std::string HeadlineKey(const JobResult& result) {
    const std::string& key = result.key;
    // These causes mean a content or length other than the one recorded, so they choose the
    // "changed" headline over the unreadable or write-failed one.
    const bool changed =
        key == "txt_DigestDiffers" || key == "txt_Mismatch" || key == "txt_WrongLength" || key == "txt_EndedEarly";
    switch (result.file) {
    case FailedFile::Piece:
        return changed ? "txt_HeadPieceChanged" : "txt_HeadPieceUnreadable";
    case FailedFile::Output:
        // For the output, a name clash is tested before the changed causes.
        if (key == "txt_NameTaken" || key == "txt_Replaced") return "txt_HeadNameTaken";
        return changed ? "txt_HeadPieceChanged" : "txt_HeadWriteFailed";
    default:
        // The source, or no file to blame: the cause is the source's, or unknown.
        return "lbl_Lan2";
    }
}

std::vector<std::string> FailureLines(const JobResult& result, const Catalogue& catalogue) {
    std::vector<std::string> lines{catalogue(HeadlineKey(result))};
    if (!result.path.empty()) lines.push_back(MessageText({"txt_FailedFile", {{"%s", result.path}}}, catalogue));
    // A catalogue key wins over the system's reason, and the path is put in for its %s.
    const std::string cause =
        result.key.empty() ? result.reason : MessageText({result.key, {{"%s", result.path}}}, catalogue);
    if (!cause.empty()) lines.push_back(MessageText({"txt_FailedCause", {{"%s", cause}}}, catalogue));
    if (std::string left = LeftoversLine(result, catalogue); !left.empty()) lines.push_back(std::move(left));
    return lines;
}

std::string LeftoversLine(const JobResult& result, const Catalogue& catalogue) {
    const auto& left = result.left;
    if (left.empty()) return {};
    // A long run of pieces is told by its ends.
    std::string names;
    for (size_t i = 0; i < left.size(); ++i) {
        // Past four names, the first two, then "...", then the last two: seven files a to g give
        // "a, b, ..., f, g (7 files)".
        if (left.size() > 4 && i == 2) {
            names += ", ...";
            i = left.size() - 2;
        }
        if (!names.empty()) names += ", ";
        names += FileNamePart(left[i]);
    }
    // The count is added only when more than one file is named.
    if (left.size() > 1) names += " (" + std::to_string(left.size()) + " files)";
    return MessageText({"txt_LeftOnDisk", {{"%s", names}}}, catalogue);
}

std::string SplitChecksLine(const std::string& targetBase) {
    return "Checked: every piece's head and tail against the source; SHA-256 of each piece and the whole listed in " +
           FileNamePart(ListPath(targetBase));
}

std::string MergeChecksLine(const PieceSet& set, bool forced) {
    const std::string record = FileNamePart(set.recordPath);
    std::string text = "Checked: ";
    switch (set.record) {
    case SetRecord::List:
        text += "every piece " + record + " lists, with its length and SHA-256, and the whole file's SHA-256";
        break;
    case SetRecord::Script:
        text += "every piece " + record + " names, with even lengths; no checksum list, so no content check";
        break;
    case SetRecord::None:
        // forced changes the wording only for a set with neither list nor script.
        text += forced ? "nothing but pieces counted from 0 (uneven lengths joined as asked)"
                       : "pieces counted from 0 with even lengths; no list, so a missing last piece cannot be told";
        break;
    }
    // Every case ends with the head-and-tail check of the output.
    return text + "; every piece's head and tail in the output";
}

std::vector<std::string> IgnoredPiecesLines(const PieceSet& set) {
    std::vector<std::string> lines;
    for (const std::string& path : set.ignored) lines.push_back("Ignored, not in the set's list: " + path);
    return lines;
}

}  // namespace quorzel
