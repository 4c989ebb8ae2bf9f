#include "PieceSet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "PieceNames.h"
#include "SplitPlan.h"
#include "platform/Platform.h"

namespace quorzel {

std::vector<std::string> PieceSet::Paths() const {
    std::vector<std::string> paths;
    for (const auto& p : pieces) paths.push_back(p.path);
    return paths;
}

std::vector<int64_t> PieceSet::Lengths() const {
    std::vector<int64_t> lengths;
    for (const auto& p : pieces) lengths.push_back(p.size);
    return lengths;
}

namespace {

// The index at the end of a piece's name (".QuorzelSp" and decimal digits); -1 when it has none.
int64_t TrailingIndex(const std::string& name) {
    const std::string suffix = kPieceSuffix;
    const std::size_t at = name.rfind(suffix);
    if (at == std::string::npos || at + suffix.size() == name.size()) return -1;
    const char* first = name.data() + at + suffix.size();
    const char* last = name.data() + name.size();
    int64_t index = -1;
    const auto [end, error] = std::from_chars(first, last, index);
    return error == std::errc() && end == last ? index : -1;
}

// Indexes 0, 1, 2, ... in this order.
bool CountsUpFromZero(const std::vector<int64_t>& indexes) {
    for (std::size_t i = 0; i < indexes.size(); ++i)
        if (indexes[i] != static_cast<int64_t>(i)) return false;
    return !indexes.empty();
}

std::optional<size_t> FindOddPiece(const std::vector<PieceEntry>& pieces) {
    if (pieces.size() < 2) return std::nullopt;
    // The length most pieces before the last have; a tie goes to the first piece's.
    std::map<int64_t, size_t> counts;
    for (size_t i = 0; i + 1 < pieces.size(); ++i) ++counts[pieces[i].size];
    int64_t common = pieces.front().size;
    for (const auto& [length, count] : counts)
        if (count > counts[common]) common = length;
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
        if (pieces[i].size != common) return i;
    if (pieces.back().size > common) return pieces.size() - 1;
    return std::nullopt;
}

// The set as the list or script at recordPath names it: indexes in joining order, and with a
// list the digests. False when the record says nothing sound.
bool ReadRecord(PieceSet& set, const std::string& setName, std::vector<int64_t>& indexes) {
    const auto text = ReadSmallFile(set.recordPath);
    if (!text) return false;
    if (set.record == SetRecord::Script) {
        const auto found = ScriptPieceIndexes(*text);
        if (!found) return false;
        indexes = *found;
        return true;
    }
    if (text->empty()) {
        set.unfinished = true;
        return true;
    }
    const auto entries = ParseChecksumList(*text);
    if (!entries) return false;
    for (const ChecksumEntry& e : *entries) {
        if (e.name == setName) {
            set.digests.whole = e.digest;
        } else if (const int64_t i = PieceIndexOf(e.name, setName); i >= 0) {
            indexes.push_back(i);
            set.digests.pieces.push_back(e.digest);
        }
    }
    return set.digests.whole.has_value();
}

}  // namespace

std::optional<std::vector<int64_t>> ScriptPieceIndexes(const std::string& scriptBytes) {
    // The line may follow a "chcp 65001 >nul" line; the command is "copy/b " in any letter case.
    std::string lower = scriptBytes;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t command = lower.find("copy/b ");
    if (command == std::string::npos) return std::nullopt;
    std::size_t at = command + 7;
    std::vector<std::string> names;
    for (;;) {
        if (at >= scriptBytes.size() || scriptBytes[at] != '"') return std::nullopt;
        const std::size_t close = scriptBytes.find('"', at + 1);
        if (close == std::string::npos) return std::nullopt;
        names.push_back(scriptBytes.substr(at + 1, close - at - 1));
        at = close + 1;
        if (at < scriptBytes.size() && scriptBytes[at] == '+') {
            ++at;
            continue;
        }
        if (at < scriptBytes.size() && scriptBytes[at] == ' ') {
            ++at;
            continue;  // the target follows
        }
        break;
    }
    // The last name is the target; every other one a piece.
    if (names.size() < 2) return std::nullopt;
    std::vector<int64_t> indexes;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        const int64_t index = TrailingIndex(names[i]);
        if (index < 0) return std::nullopt;
        indexes.push_back(index);
    }
    return indexes;
}

PieceSet EnumeratePieceSet(const std::string& anyPath) {
    PieceSet set;
    set.base = PieceSetBase(anyPath);
    const size_t nameStart = FileNameStart(set.base);
    const std::string folder = nameStart == 0 ? std::string(".") : set.base.substr(0, nameStart);
    const std::string setName = set.base.substr(nameStart);

    // The list says most; the script, written by every version, says which pieces there are. A
    // split writes its list as a plain file: anything else under that name (a link, a folder, a
    // pipe) is no list, and the set is not taken from the script behind its back.
    const platform::EntryKind list = platform::KindOf(ListPath(set.base), false);
    if (list != platform::EntryKind::None) {
        set.record = SetRecord::List;
        set.recordPath = ListPath(set.base);
        set.recordNotAFile = list != platform::EntryKind::File;
    } else if (platform::RegularFileSize(ScriptPath(set.base))) {
        set.record = SetRecord::Script;
        set.recordPath = ScriptPath(set.base);
    }
    std::vector<int64_t> listed;
    if (set.record != SetRecord::None) {
        set.recordUnreadable =
            set.recordNotAFile || !ReadRecord(set, setName, listed) || (!set.unfinished && !CountsUpFromZero(listed));
        if (set.recordUnreadable || set.unfinished) {
            listed.clear();
            set.digests = {};
        }
    }

    if (set.record != SetRecord::None) {
        for (const int64_t i : listed) {
            const std::string path = PiecePath(set.base, i);
            if (const auto size = platform::RegularFileSize(path)) {
                set.pieces.push_back({path, *size});
                set.total += *size;
            } else {
                set.missing.push_back(path);
            }
        }
        set.firstMissing = static_cast<int64_t>(listed.size());
    } else {
        for (int64_t i = 0;; ++i) {
            const std::string path = PiecePath(set.base, i);
            const auto size = platform::RegularFileSize(path);
            if (!size) break;
            set.pieces.push_back({path, *size});
            set.total += *size;
        }
        set.firstMissing = static_cast<int64_t>(set.pieces.size());
    }
    if (!set.pieces.empty()) set.fastCopy = FastCopyFor(set.pieces.front().size);
    set.oddPiece = FindOddPiece(set.pieces);

    // Pieces past the listed ones, or past a gap, would silently be left out of the join; look for
    // them in the folder.
    if (const auto entries = platform::ListFolder(folder)) {
        std::vector<std::pair<int64_t, std::string>> beyond;
        for (const auto& e : *entries) {
            if (e.attributes & platform::kAttrDirectory) continue;
            const int64_t i = PieceIndexOf(e.name, setName);
            if (i > set.firstMissing || (i == set.firstMissing && set.record != SetRecord::None))
                beyond.push_back({i, set.base.substr(0, nameStart) + e.name});
        }
        std::sort(beyond.begin(), beyond.end());
        if (set.record == SetRecord::None) {
            set.piecesBeyondGap = !beyond.empty();
        } else {
            for (auto& [i, path] : beyond) set.ignored.push_back(std::move(path));
        }
    }
    return set;
}

}  // namespace quorzel
