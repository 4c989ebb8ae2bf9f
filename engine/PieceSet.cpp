#include "PieceSet.h"

#include "PieceNames.h"
#include "SplitPlan.h"
#include "platform/Platform.h"

namespace quorzel {

std::vector<std::string> PieceSet::Paths() const {
    std::vector<std::string> paths;
    for (const auto& p : pieces) paths.push_back(p.path);
    return paths;
}

std::vector<std::string> PieceSet::SizeTexts() const {
    std::vector<std::string> sizes;
    for (const auto& p : pieces) sizes.push_back(std::to_string(p.size));
    return sizes;
}

PieceSet EnumeratePieceSet(const std::string& anyPath) {
    PieceSet set;
    set.base = PieceSetBase(anyPath);
    for (int64_t i = 0;; ++i) {
        const std::string path = PiecePath(set.base, i);
        const auto size = platform::RegularFileSize(path);
        if (!size) break;
        set.pieces.push_back({path, *size});
        set.total += *size;
    }
    set.firstMissing = static_cast<int64_t>(set.pieces.size());
    if (!set.pieces.empty()) set.fastCopy = FastCopyFor(set.pieces.front().size);

    // Pieces past the gap would silently be left out of the join; look for them in the folder.
    const size_t nameStart = FileNameStart(set.base);
    const std::string folder = nameStart == 0 ? std::string(".") : set.base.substr(0, nameStart);
    const std::string setName = set.base.substr(nameStart);
    if (const auto entries = platform::ListFolder(folder)) {
        for (const auto& e : *entries) {
            if (e.attributes & platform::kAttrDirectory) continue;
            if (PieceIndexOf(e.name, setName) > set.firstMissing) set.piecesBeyondGap = true;
        }
    }
    return set;
}

}  // namespace quorzel
