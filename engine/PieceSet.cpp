#include "PieceSet.h"

#include <cctype>
#include <charconv>

#include "MessageCatalogue.h"
#include "SizeHelpers.h"
#include "SplitPlan.h"
#include "PieceNames.h"
#include "platform/Platform.h"

namespace quorzel {

namespace {

// The command line's own refusal of a set that lacks a piece in the middle.
constexpr const char* kMissingPieceText = "Piece %s is missing: the pieces after it cannot be joined without it.";

// The command line's own line after lbl_Lan17 for an output named like a piece of the set.
constexpr const char* kNamedLikePieceText =
    "The name '%s' belongs to the piece set being joined; a later merge would take it for a piece.";

// Whether outputPath lies in the folder of the set and its name starts with the set's piece
// prefix: a later listing of the set would take such an output for one of its pieces.
bool NamedLikeAPiece(const PieceSet& set, const std::string& outputPath) {
    const size_t setStart = FileNameStart(set.base);
    const size_t outStart = FileNameStart(outputPath);
    const std::string setFolder = set.base.substr(0, setStart);
    const std::string outFolder = outputPath.substr(0, outStart);
#ifdef _WIN32
    // Folder names do not tell letter case apart here.
    const bool sameFolder = platform::StartsWithIgnoringCase(setFolder, outFolder) &&
                            platform::StartsWithIgnoringCase(outFolder, setFolder);
#else
    const bool sameFolder = setFolder == outFolder;
#endif
    return sameFolder &&
           platform::StartsWithIgnoringCase(outputPath.substr(outStart), set.base.substr(setStart) + kPieceSuffix);
}

}  // namespace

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

MergeRefusal CheckMergeStart(const PieceSet& set, const std::string& outputPath) {
    if (platform::FileExists(outputPath)) return {"lbl_Lan17", CatalogueText("lbl_Lan17")};
    if (NamedLikeAPiece(set, outputPath))
        return {"lbl_Lan17", CatalogueText("lbl_Lan17") + "\n" +
                                 ReplacePlaceholder(kNamedLikePieceText, "%s", FileNamePart(outputPath))};
    if (set.piecesBeyondGap)
        return {"", ReplacePlaceholder(kMissingPieceText, "%s", PiecePath(set.base, set.firstMissing))};
    if (set.pieces.empty()) return {"lbl_Lan18", CatalogueText("lbl_Lan18")};
    const std::string drive = DriveOf(outputPath);
    const int32_t kind = FileSystemKind(drive);
    if (const auto largest = LargestFileOn(kind); largest && set.total > *largest)
        return {"Lbl_lan26", VolumeLimitText("Lbl_lan26", drive, kind)};
    if (!HasFreeSpace(drive, set.total)) return {"lbl_Lan1", CatalogueText("lbl_Lan1")};
    return {};
}

}  // namespace quorzel
