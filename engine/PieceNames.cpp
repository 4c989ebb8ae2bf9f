#include "PieceNames.h"

#include <charconv>
#include <cstring>

#include "platform/Platform.h"

namespace quorzel {

std::size_t FileNameStart(const std::string& path) {
    const char separators[] = {'/', platform::kSeparator, '\0'};
    const auto cut = path.find_last_of(separators);
    return cut == std::string::npos ? 0 : cut + 1;
}

std::string FileNamePart(const std::string& path) { return path.substr(FileNameStart(path)); }

std::string PieceName(const std::string& sourceName, int64_t index) {
    return sourceName + kPieceSuffix + std::to_string(index);
}

std::string PiecePath(const std::string& targetBase, int64_t index) { return PieceName(targetBase, index); }

std::string ScriptPath(const std::string& targetBase) { return targetBase + kScriptSuffix; }

std::string PieceSetBase(const std::string& anyPath) {
    const std::size_t dot = anyPath.rfind('.');
    if (dot == std::string::npos || dot < FileNameStart(anyPath)) return anyPath;
    return anyPath.substr(0, dot);
}

int64_t PieceIndexOf(const std::string& entryName, const std::string& setName) {
    const std::string prefix = setName + kPieceSuffix;
    if (entryName.size() <= prefix.size() || !platform::StartsWithIgnoringCase(entryName, prefix)) return -1;
    const char* const first = entryName.data() + prefix.size();
    const char* const last = entryName.data() + entryName.size();
    int64_t index = -1;
    const auto [end, error] = std::from_chars(first, last, index);
    if (error != std::errc() || end != last) return -1;
    return index;
}

bool NameFitsScript(const std::string& name) {
    for (const unsigned char c : name)
        if (c < 0x20 || std::strchr("<>:\"/\\|?*", c) != nullptr) return false;
    return true;
}

std::string JoinScriptLine(const std::vector<std::string>& pieceNames, const std::string& targetName) {
    auto quoted = [](const std::string& name) {
        std::string q = "\"";
        for (const char c : name) q += c == '%' ? std::string("%%") : std::string(1, c);
        return q + '"';
    };
    std::string line = "copy/b ";
    for (std::size_t i = 0; i < pieceNames.size(); ++i) {
        if (i > 0) line += '+';
        line += quoted(pieceNames[i]);
    }
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about " " + text.
    line.append(" ").append(quoted(targetName)).append("\r\n");
    return platform::ToAnsiCodePage(line);
}

}  // namespace quorzel
