/*
 * Builds and parses the names of a split set's files and writes the text of its two join scripts.
 * Piece, script and list paths are the target base with a fixed suffix appended. PieceSetBase,
 * PieceIndexOf and NamesASetFile work the other way, from a found file back to its set and its
 * piece index. The name checks decide which source names can be split and which get a batch
 * script, and the two script builders quote the names for cmd and for sh.
 */
#include "PieceNames.h"

#include <cctype>
#include <charconv>
#include <cstring>

#include "platform/Platform.h"

namespace quorzel {

std::size_t FileNameStart(const std::string& path) {
    // The array ends in a NUL so that find_last_of reads it as a C string; where the platform
    // separator is '/', that character simply appears twice.
    const char separators[] = {'/', platform::kSeparator, '\0'};
    const auto cut = path.find_last_of(separators);
    // With no separator the whole path is the name: "movie.avi" gives 0, and "d/movie.avi" gives
    // 2.
    return cut == std::string::npos ? 0 : cut + 1;
}

std::string FileNamePart(const std::string& path) { return path.substr(FileNameStart(path)); }

std::string PieceName(const std::string& sourceName, int64_t index) {
    // The index is written in plain decimal without padding: "movie.avi" and 12 give
    // "movie.avi.QuorzelSp12".
    return sourceName + kPieceSuffix + std::to_string(index);
}

std::string PiecePath(const std::string& targetBase, int64_t index) { return PieceName(targetBase, index); }

std::string ScriptPath(const std::string& targetBase) { return targetBase + kScriptSuffix; }

std::string ShellScriptPath(const std::string& targetBase) { return targetBase + kShellScriptSuffix; }

std::string ListPath(const std::string& targetBase) { return targetBase + kListSuffix; }

std::string PieceSetBase(const std::string& anyPath) {
    const std::size_t dot = anyPath.rfind('.');
    // A dot before the file name's start belongs to a folder ("a.b/file"), and no dot means no
    // extension; either way the path is its own base. "d/movie.avi.QuorzelSp3" gives
    // "d/movie.avi".
    if (dot == std::string::npos || dot < FileNameStart(anyPath)) return anyPath;
    return anyPath.substr(0, dot);
}

int64_t PieceIndexOf(const std::string& entryName, const std::string& setName) {
    const std::string prefix = setName + kPieceSuffix;
    // The entry must be strictly longer than the prefix, so at least one character is left for the
    // index; the prefix comparison ignores case.
    if (entryName.size() <= prefix.size() || !platform::StartsWithIgnoringCase(entryName, prefix)) return -1;
    const char* const first = entryName.data() + prefix.size();
    const char* const last = entryName.data() + entryName.size();
    int64_t index = -1;
    const auto [end, error] = std::from_chars(first, last, index);
    // Requiring end == last rejects trailing text such as "3.bak", and an index too large for
    // int64_t fails with an error. A leading minus does parse, giving a negative index, and
    // leading zeros parse too, so "007" gives 7.
    if (error != std::errc() || end != last) return -1;
    return index;
}

bool NamesASetFile(const std::string& path) {
    const std::string base = PieceSetBase(path);
    // The path has no extension, so it cannot be a set file.
    if (base.size() == path.size()) return false;
    if (PieceIndexOf(FileNamePart(path), FileNamePart(base)) >= 0) return true;
    const std::string extension = path.substr(base.size());
    // The whole extension must equal one suffix ignoring case; the length check keeps ".sha256x"
    // from passing on its prefix alone.
    for (const char* suffix : {kListSuffix, kScriptSuffix, kShellScriptSuffix})
        if (extension.size() == std::strlen(suffix) && platform::StartsWithIgnoringCase(extension, suffix)) return true;
    return false;
}

bool NameFitsList(const std::string& name) {
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return !name.empty();
}

bool NameFitsScript(const std::string& name) {
    for (const unsigned char c : name)
        if (c < 0x20 || std::strchr("<>:\"/\\|?*", c) != nullptr) return false;
    return true;
}

bool NameGetsBatchScript(const std::string& name) {
    if (!NameFitsScript(name)) return false;
    // Windows takes the part before the first dot, without trailing spaces, for the device name:
    // "NUL.txt" and "com1 .bin" are devices too.
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    // The stem is lowered so that "CON", "Con" and "con" meet one check.
    for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* device : {"aux", "con", "nul", "prn"})
        if (stem == device) return false;
    // Only com1 to com9 and lpt1 to lpt9 match: the stem must be exactly four characters, so
    // "com10" and "com0" are not caught.
    const bool numbered = stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) &&
                          stem[3] >= '1' && stem[3] <= '9';
    return !numbered;
}

ScriptForm JoinScriptFormFor(const std::string& targetName) {
    bool ascii = true;
    for (const unsigned char c : targetName) ascii = ascii && c < 0x80;
    if (ascii) return ScriptForm::Plain;
    // When ToOemCodePage gives nothing, the OEM code page cannot hold the name, and UTF-8 is used.
    return platform::ToOemCodePage(targetName) ? ScriptForm::OemCodePage : ScriptForm::Utf8;
}

std::string JoinScriptLine(const std::vector<std::string>& pieceNames, const std::string& targetName) {
    auto quoted = [](const std::string& name) {
        std::string q = "\"";
        // A percent sign is doubled, so "100%.bin" is written as "100%%.bin".
        for (const char c : name) q += c == '%' ? std::string("%%") : std::string(1, c);
        return q + '"';
    };
    std::string line = "copy/b ";
    for (std::size_t i = 0; i < pieceNames.size(); ++i) {
        // Pieces a0 and a1 with target a give copy/b "a0"+"a1" "a" followed by CR LF.
        if (i > 0) line += '+';
        line += quoted(pieceNames[i]);
    }
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about " " + text.
    line.append(" ").append(quoted(targetName)).append("\r\n");
    switch (JoinScriptFormFor(targetName)) {
    case ScriptForm::Plain:
        return line;
    case ScriptForm::OemCodePage:
        // The whole line is converted, not just the name. If that conversion fails, the switch
        // falls through to the UTF-8 form below.
        if (const auto oem = platform::ToOemCodePage(line)) return *oem;
        break;
    case ScriptForm::Utf8:
        break;
    }
    // chcp switches the console to UTF-8 and >nul hides its report, so the copy line that follows
    // is read as UTF-8.
    return "chcp 65001 >nul\r\n" + line;
}

std::string JoinShellScript(const std::vector<std::string>& pieceNames, const std::string& targetName,
                            const std::string& listName) {
    // Between single quotes the shell takes everything literally; a quote itself is closed,
    // escaped and opened again. Options end before the names, so a leading dash stays a name.
    auto quoted = [](const std::string& name) {
        std::string q = "'";
        // A quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
        for (const char c : name) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + '\'';
    };
    std::string text = "#!/bin/sh\n";
    text += "# Joins the pieces in this script's folder into " + quoted(targetName) + " and checks the result.\n";
    // Changes into the script's folder so the bare names resolve there; $0 is quoted against
    // spaces, and a failed cd exits before anything is written.
    text += "cd -- \"$(dirname -- \"$0\")\" || exit 1\n";
    text += "cat --";
    for (const std::string& name : pieceNames) text.append(" ").append(quoted(name));
    // The redirection creates or truncates the target before cat runs; a failing cat exits with 1
    // and skips the check.
    text.append(" >").append(quoted(targetName)).append(" || exit 1\n");
    // command -v probes quietly for sha256sum; without it, shasum -a 256 is used. Both read the
    // list with -c.
    text += "if command -v sha256sum >/dev/null 2>&1; then\n";
    text.append("  sha256sum -c -- ").append(quoted(listName)).append("\n");
    text += "else\n";
    text.append("  shasum -a 256 -c -- ").append(quoted(listName)).append("\n");
    text += "fi\n";
    return text;
}

}  // namespace quorzel
