// The naming rules of pieces, sets and the join script, from tables.
#include <gtest/gtest.h>

#include "PieceNames.h"
#include "PieceSet.h"
#include "platform/Platform.h"

using namespace quorzel;

namespace {

// Built from the platform's separator, so every path case below holds on each platform alike.
const std::string kSep(1, platform::kSeparator);

// The piece suffix is the decimal index with no zero padding, and the script is the base plus
// ".bat". The table then works in the other direction, from any member path back to the set's
// base.
TEST(PieceNames, PiecesScriptAndSetBase) {
    const std::string base = "out" + kSep + "movie.avi";
    EXPECT_EQ(PiecePath(base, 0), base + ".QuorzelSp0");
    EXPECT_EQ(PiecePath(base, 10), base + ".QuorzelSp10");  // no padding
    EXPECT_EQ(PieceName("my file.iso", 3), "my file.iso.QuorzelSp3");
    EXPECT_EQ(ScriptPath(base), base + ".bat");

    struct Case {
        std::string path, name, setBase;
    } cases[] = {
        {"out" + kSep + "movie.avi.QuorzelSp12", "movie.avi.QuorzelSp12", "out" + kSep + "movie.avi"},
        {"out" + kSep + "movie.avi.bat", "movie.avi.bat", "out" + kSep + "movie.avi"},
        {"out/movie.avi.QuorzelSp0", "movie.avi.QuorzelSp0", "out/movie.avi"},  // '/' on every platform
        {"movie", "movie", "movie"},
        {"dir.d" + kSep + "movie", "movie", "dir.d" + kSep + "movie"},  // a dot in a folder is no extension
    };
    // Only the last suffix is removed, and only when it is a piece tag or ".bat":
    // "out/movie.avi.bat" gives base "out/movie.avi", while "movie" stays as it is.
    for (const auto& c : cases) {
        EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
        EXPECT_EQ(PieceSetBase(c.path), c.setBase) << c.path;
    }
}

TEST(PieceNames, FolderEntriesOfASet) {
    struct Case {
        const char* entry;
        int64_t index;
    } cases[] = {
        {"film.avi.QuorzelSp0", 0}, {"film.avi.QuorzelSp12", 12},    {"FILM.AVI.quorzelsp4", 4},
        {"film.avi.QuorzelSp", -1}, {"film.avi.QuorzelSp9.old", -1}, {"film.avi.QuorzelSpare", -1},
        {"film.QuorzelSp7", -1},    {"my film.avi.QuorzelSp2", -1},  {"film.avi.QuorzelSp-1", -1},
    };
    // -1 means not a piece of this set. The entry must be the set name, then the tag in any letter
    // case, then digits only. "QuorzelSp9.old" has trailing text, "QuorzelSp-1" has a sign, a bare
    // tag has no digits, and "my film.avi" is another set.
    for (const auto& c : cases) EXPECT_EQ(PieceIndexOf(c.entry, "film.avi"), c.index) << c.entry;
}

// A set file's last suffix is a digit-ended piece tag, ".sha256", ".bat" or ".sh", in any letter
// case. The target itself and a file named just "sha256" inside "film.d" do not count.
TEST(PieceNames, FilesThatNameTheirSet) {
    const std::pair<std::string, bool> cases[] = {
        {"out" + kSep + "film.avi.QuorzelSp0", true},
        {"film.avi.quorzelsp12", true},
        {"film.avi.sha256", true},
        {"film.avi.BAT", true},
        {"film.avi.sh", true},
        {"film.avi", false},
        {"film.avi.QuorzelSp", false},
        {"film.avi.QuorzelSp9.old", false},
        {"notes.txt", false},
        {"film.d" + kSep + "sha256", false},
    };
    for (const auto& [path, names] : cases) EXPECT_EQ(NamesASetFile(path), names) << path;
}

// Spaces, '%', '&', parentheses and non-ASCII letters are accepted. Quotes, backslashes, colons,
// slashes, wildcards, redirection, pipes and line breaks are refused.
TEST(PieceNames, NamesTheScriptCanHold) {
    for (const char* name : {"movie.avi", "my file.iso", "50%off.txt", "caf\u00e9.bin", "a&b (1).zip"})
        EXPECT_TRUE(NameFitsScript(name)) << name;
    for (const char* name :
         {"x\" & del q & rem \".iso", "..\\evil.iso", "a:b", "a/b", "line\nbreak", "a?b", "a*b", "a<b", "a>b", "a|b"})
        EXPECT_FALSE(NameFitsScript(name)) << name;
}

// This check is stricter than NameFitsScript. It also rejects a stem of con, aux, prn or nul, or
// com or lpt followed by one digit 1-9, in any letter case and whatever follows, even after a
// space as in "nul .txt". "com0", "com10", "con_" and "my con" pass.
TEST(PieceNames, NamesThatGetABatchScript) {
    struct Case {
        const char* name;
        bool batch;
    } cases[] = {
        {"movie.avi", true},     {"auxiliary.txt", true}, {"com0", true},      {"com10", true}, {"lpt.txt", true},
        {"my con", true},        {"con_", true},          {".nul", true},      {"aux", false},  {"AUX", false},
        {"Con.txt", false},      {"nul.tar.gz", false},   {"prn", false},      {"com1", false}, {"COM9.bin", false},
        {"lpt1", false},         {"Lpt9.iso", false},     {"nul .txt", false}, {"a:b", false},  {"a*b", false},
        {"a?b", false},          {"a\"b", false},         {"a<b", false},      {"a>b", false},  {"a|b", false},
        {"..\\evil.iso", false}, {"line\nbreak", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NameGetsBatchScript(c.name), c.batch) << c.name;
    // Every one of those can still be split; only a control character cannot.
    for (const auto& c : cases) EXPECT_EQ(NameFitsList(c.name), std::string(c.name) != "line\nbreak") << c.name;
    // A tab is a control character too, so it cannot be listed either.
    EXPECT_FALSE(NameFitsList("tab\t.bin"));
}

// Each expected line is one copy/b command: the quoted pieces joined by '+', then the quoted
// target, ended by CRLF.
TEST(PieceNames, JoinScriptLine) {
    struct Case {
        std::vector<std::string> pieces;
        std::string target;
        std::string bytes;
    } cases[] = {
        {{"a.QuorzelSp0", "a.QuorzelSp1"}, "a", "copy/b \"a.QuorzelSp0\"+\"a.QuorzelSp1\" \"a\"\r\n"},
        {{"my file.iso.QuorzelSp0", "my file.iso.QuorzelSp1", "my file.iso.QuorzelSp2"},
         "my file.iso",
         "copy/b \"my file.iso.QuorzelSp0\"+\"my file.iso.QuorzelSp1\"+\"my file.iso.QuorzelSp2\" \"my file.iso\"\r\n"},
        // The interpreter would expand %...% even between quotes; doubled, it stands for itself.
        {{"50%off %PATH%.QuorzelSp0"},
         "50%off %PATH%",
         "copy/b \"50%%off %%PATH%%.QuorzelSp0\" \"50%%off %%PATH%%\"\r\n"},
        // The command interpreter reads the OEM code page (850 or 437), which holds é at 0x82 ...
        {{"caf\u00e9 (1).QuorzelSp0"}, "caf\u00e9 (1)", "copy/b \"caf\x82 (1).QuorzelSp0\" \"caf\x82 (1)\"\r\n"},
        // ... but not € or CJK: the console is switched to UTF-8 first.
        {{"caf\u00e9 \u20ac \u65e5\u672c.QuorzelSp0"},
         "caf\u00e9 \u20ac \u65e5\u672c",
         "chcp 65001 >nul\r\ncopy/b \"caf\u00e9 \u20ac \u65e5\u672c.QuorzelSp0\" \"caf\u00e9 \u20ac "
         "\u65e5\u672c\"\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinScriptLine(c.pieces, c.target), c.bytes) << c.target;
    // The form follows from the name: ASCII stays Plain, é fits the OEM code page, and CJK text
    // needs the UTF-8 switch.
    EXPECT_EQ(JoinScriptFormFor("a b.iso"), ScriptForm::Plain);
    EXPECT_EQ(JoinScriptFormFor("caf\u00e9"), ScriptForm::OemCodePage);
    EXPECT_EQ(JoinScriptFormFor("\u65e5\u672c"), ScriptForm::Utf8);
}

TEST(PieceNames, ScriptsNameTheSetsFilesAsIndexesInOrder) {
    // What a merge reads back from a batch script, whatever its form.
    const std::vector<std::string> pieces = {"x y.QuorzelSp0", "x y.QuorzelSp1", "x y.QuorzelSp2"};
    // The parse yields piece indexes rather than names, and it reads the UTF-8 form with its
    // leading chcp line as well.
    EXPECT_EQ(ScriptPieceIndexes(JoinScriptLine(pieces, "x y")), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(ScriptPieceIndexes(JoinScriptLine({"\u65e5.QuorzelSp0", "\u65e5.QuorzelSp1"}, "\u65e5")),
              (std::vector<int64_t>{0, 1}));
    // Any departure from the written shape gives no result rather than a partial list: empty text,
    // no target, a file without the tag, an unclosed quote, or another command.
    for (const char* broken : {"", "copy/b \"a.QuorzelSp0\"", "copy/b \"a.QuorzelSp0\"+\"a.txt\" \"a\"\r\n",
                               "copy/b \"a.QuorzelSp0 \"a\"\r\n", "echo hello\r\n"})
        EXPECT_FALSE(ScriptPieceIndexes(broken)) << broken;
}

}  // namespace
