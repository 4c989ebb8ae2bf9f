#include "JobOutcome.h"

#include "PieceNames.h"

namespace quorzel {

std::string HeadlineKey(const JobResult& result) {
    const std::string& key = result.key;
    const bool changed =
        key == "txt_DigestDiffers" || key == "txt_Mismatch" || key == "txt_WrongLength" || key == "txt_EndedEarly";
    switch (result.file) {
    case FailedFile::Piece:
        return changed ? "txt_HeadPieceChanged" : "txt_HeadPieceUnreadable";
    case FailedFile::Output:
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
        if (left.size() > 4 && i == 2) {
            names += ", ...";
            i = left.size() - 2;
        }
        if (!names.empty()) names += ", ";
        names += FileNamePart(left[i]);
    }
    if (left.size() > 1) names += " (" + std::to_string(left.size()) + " files)";
    return MessageText({"txt_LeftOnDisk", {{"%s", names}}}, catalogue);
}

}  // namespace quorzel
