#include "JobOutcome.h"

#include "PieceNames.h"

namespace quorzel {

std::vector<std::string> FailureLines(const JobResult& result, const Catalogue& catalogue) {
    std::vector<std::string> lines{catalogue("lbl_Lan2")};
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
