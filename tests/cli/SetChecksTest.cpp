// What the program knows of a set: the checksum list and scripts a split leaves, and a merge
// that refuses or fails, naming the piece, when a listed piece is missing, changed in length or
// in content; pieces beyond the list are left out; sets without a list join only with even
// lengths. Also the recipient's side: the list and the scripts work without the program.
#include <gtest/gtest.h>

#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "CliTestSupport.h"

using namespace quorzel::test;

namespace {

class SetChecks : public TempDirTest {
public:
    void SetUp() override {
        TempDirTest::SetUp();
        fs::create_directories(dir_ / "pieces");
    }
    // Splits a random source of size bytes named name into pieces of 1000 bytes.
    CliResult SplitSource(const std::string& name = "src.bin", int64_t size = 3500) {
        name_ = name;
        source_ = RandomBytes(static_cast<size_t>(size), 3);
        WriteFile(Path(name_), source_);
        const CliResult r = Run({"split", "--size", "1000B", Path(name_), Path("pieces")});
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    }
    std::string Piece(int64_t i) const {
        return ToUtf8(dir_ / "pieces" / FromUtf8(name_ + ".QuorzelSp" + std::to_string(i)));
    }
    std::string InPieces(const std::string& suffix) const { return ToUtf8(dir_ / "pieces" / FromUtf8(name_ + suffix)); }
    CliResult Run(const std::vector<std::string>& args) { return RunQuorzel(args, dir_); }
    CliResult Merge(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"merge"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {Piece(0), Path("joined.bin")});
        return Run(args);
    }
    bool Joined() const { return fs::exists(dir_ / "joined.bin"); }

    std::string name_;
    std::vector<char> source_;
};

TEST_F(SetChecks, DamagedSetsAreRefusedOrFailNamingThePiece) {
    struct Case {
        const char* what;
        std::function<void(SetChecks&)> damage;
        int status;
        int64_t named;  // the piece the messages name
    };
    const Case cases[] = {
        {"missing last piece", [](SetChecks& t) { fs::remove(FromUtf8(t.Piece(3))); }, 2, 3},
        {"truncated middle piece", [](SetChecks& t) { fs::resize_file(FromUtf8(t.Piece(1)), 999); }, 2, 1},
        {"grown middle piece", [](SetChecks& t) { fs::resize_file(FromUtf8(t.Piece(1)), 1001); }, 2, 1},
        {"truncated last piece", [](SetChecks& t) { fs::resize_file(FromUtf8(t.Piece(3)), 499); }, 1, 3},
        {"flipped byte in a middle piece", [](SetChecks& t) { FlipByte(t.Piece(2), 500); }, 1, 2},
        {"missing last piece, only the batch script beside the set",
         [](SetChecks& t) {
             fs::remove(FromUtf8(t.InPieces(".sha256")));
             fs::remove(FromUtf8(t.Piece(3)));
         },
         2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        SetUp();
        SplitSource();
        c.damage(*this);
        const CliResult r = Merge();
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_NE(r.err.find(Piece(c.named)), std::string::npos) << r.err;
        // Refused before anything is created, or removed when its content is wrong.
        EXPECT_FALSE(Joined());
    }
}

TEST_F(SetChecks, PiecesBeyondTheListAreLeftOutAndSaidToBe) {
    SplitSource();
    // A stale piece of an older, longer split of the same name.
    WriteFile(Piece(4), std::vector<char>(1000, 'x'));
    const CliResult r = Merge();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(HasLine(r.out, "Ignored, not in the set's list: " + Piece(4))) << r.out;
    EXPECT_TRUE(ReadFile(Path("joined.bin")) == source_);
    EXPECT_EQ(LastLine(r.out).rfind("Checked: every piece src.bin.sha256 lists", 0), 0u) << r.out;
}

TEST_F(SetChecks, SetsWithoutListOrScriptJoinOnlyWithEvenLengths) {
    SplitSource();
    fs::remove(FromUtf8(InPieces(".sha256")));
    fs::remove(FromUtf8(InPieces(".bat")));
    CliResult r = Merge();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(ReadFile(Path("joined.bin")) == source_);
    EXPECT_NE(LastLine(r.out).find("no list"), std::string::npos) << r.out;

    fs::remove(dir_ / "joined.bin");
    fs::resize_file(FromUtf8(Piece(1)), 900);
    r = Merge();
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(Piece(1)), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--force"), std::string::npos) << r.err;
    EXPECT_FALSE(Joined());
    r = Merge({"--force"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(dir_ / "joined.bin"), 3400u);
}

TEST_F(SetChecks, VerifyNamesWhatDiffersFromTheList) {
    SplitSource();
    CliResult r = Run({"verify", InPieces(".sha256")});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(HasLine(r.out, Piece(3) + ": OK")) << r.out;

    // The joined file, beside the list: checked too, or alone when named.
    fs::copy_file(FromUtf8(Path(name_)), dir_ / "pieces" / FromUtf8(name_));
    r = Run({"verify", Piece(2)});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(HasLine(r.out, InPieces("") + ": OK")) << r.out;
    FlipByte(InPieces(""), 10);
    r = Run({"verify", InPieces("")});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(HasLine(r.out, InPieces("") + ": FAILED")) << r.out;

    FlipByte(Piece(1), 0);
    fs::remove(FromUtf8(Piece(3)));
    r = Run({"verify", Piece(0)});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(HasLine(r.out, Piece(0) + ": OK")) << r.out;
    EXPECT_TRUE(HasLine(r.out, Piece(1) + ": FAILED")) << r.out;
    EXPECT_TRUE(HasLine(r.out, Piece(3) + ": MISSING")) << r.out;

    fs::remove(FromUtf8(InPieces(".sha256")));
    EXPECT_EQ(Run({"verify", Piece(0)}).status, 1);
}

// The list's whole-file line is checked too, against the pieces joined: a list that contradicts
// itself would fail every join at its end.
TEST_F(SetChecks, VerifyChecksTheWholeFileLineAgainstThePiecesJoined) {
    SplitSource();
    const std::string listPath = InPieces(".sha256");
    std::string list = ReadText(listPath);
    CliResult r = Run({"verify", Piece(0)});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(HasLine(r.out, InPieces("") + ", the pieces joined: OK")) << r.out;

    // Another whole-file digest, every piece's line intact.
    const std::size_t whole = list.rfind('\n', list.size() - 2) + 1;
    list.replace(whole, 64, std::string(64, '0'));
    WriteFile(listPath, std::vector<char>(list.begin(), list.end()));
    r = Run({"verify", Piece(0)});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(HasLine(r.out, Piece(3) + ": OK")) << r.out;
    EXPECT_TRUE(HasLine(r.out, InPieces("") + ", the pieces joined: FAILED")) << r.out;
}

// A list's name taken by anything but a file: the set is refused naming it, not joined by its
// script, which cannot tell a damaged piece.
TEST_F(SetChecks, AListThatIsNoFileIsRefused) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& list, const fs::path& elsewhere)> make;
    } cases[] = {
        {"a folder",
         [](const fs::path& list, const fs::path&) {
             fs::remove(list);
             fs::create_directory(list);
         }},
#ifndef _WIN32  // links need privileges there, and pipes live elsewhere
        {"a link",
         [](const fs::path& list, const fs::path& elsewhere) {
             fs::rename(list, elsewhere);
             fs::create_symlink(elsewhere, list);
         }},
        {"a named pipe",
         [](const fs::path& list, const fs::path&) {
             fs::remove(list);
             ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
         }},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        SetUp();
        SplitSource();
        FlipByte(Piece(1), 5);  // which only the list could tell
        c.make(FromUtf8(InPieces(".sha256")), dir_ / "elsewhere.sha256");
        CliResult r = Merge();
        EXPECT_EQ(r.status, 2) << r.out << r.err;
        EXPECT_NE(r.err.find(InPieces(".sha256") + "' is not a file"), std::string::npos) << r.err;
        EXPECT_FALSE(Joined());
        r = Run({"verify", Piece(0)});
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.err.find("is not a file"), std::string::npos) << r.err;
    }
}

TEST_F(SetChecks, SplitSaysWhichFormTheBatchScriptTook) {
    EXPECT_EQ(SplitSource("plain.bin").out.find("code page"), std::string::npos);
    EXPECT_NE(SplitSource("caf\u00e9.bin").out.find("code page"), std::string::npos);
    fs::remove_all(dir_ / "pieces");
    fs::create_directories(dir_ / "pieces");
    WriteFile(Path("\u65e5\u672c.bin"), RandomBytes(2000));
    const CliResult r = Run({"split", "--pieces", "2", Path("\u65e5\u672c.bin"), Path("pieces")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("chcp 65001"), std::string::npos) << r.out;
}

#ifndef _WIN32
// The recipient's tools: sha256sum reads the list in the pieces' folder and after a cat join,
// and the shell script joins and checks under sh, whatever the name holds.
TEST_F(SetChecks, StandardToolsReadTheListAndTheShellScriptJoins) {
    for (const std::string name :
         {"plain.bin", "it's $HOME `x` a b.bin", "-dash.bin", "-", "caf\u00e9 & (1) 50%.bin"}) {
        SCOPED_TRACE(name);
        fs::remove_all(dir_);
        SetUp();
        SplitSource(name);
        const std::string folder = Quoted(ToUtf8(dir_ / "pieces"));
        const std::string list = Quoted("./" + name_ + ".sha256");
        EXPECT_EQ(std::system(("cd " + folder + " && sha256sum --quiet -c --ignore-missing " + list).c_str()), 0);
        ASSERT_TRUE(fs::is_regular_file(FromUtf8(InPieces(".sh"))));
        EXPECT_NE(fs::status(FromUtf8(InPieces(".sh"))).permissions() & fs::perms::owner_exec, fs::perms::none);
        // Run from another folder: the script joins in its own.
        EXPECT_EQ(std::system(("sh " + Quoted(InPieces(".sh")) + " >/dev/null").c_str()), 0);
        EXPECT_TRUE(ReadFile(InPieces("")) == source_);
        fs::remove(FromUtf8(InPieces("")));
        EXPECT_EQ(std::system(("cd " + folder + " && cat ./" + Quoted(name_) + ".QuorzelSp* >" + Quoted("./" + name_) +
                               " && sha256sum --quiet -c " + list)
                                  .c_str()),
                  0);
        // A damaged piece makes the script fail.
        fs::remove(FromUtf8(InPieces("")));
        FlipByte(Piece(1), 3);
        EXPECT_NE(std::system(("sh " + Quoted(InPieces(".sh")) + " >/dev/null 2>&1").c_str()), 0);
    }
}
#endif

#ifdef _WIN32
// The batch script under the system's command interpreter, for names it treats specially.
TEST_F(SetChecks, BatchScriptJoinsUnderTheCommandInterpreter) {
    for (const std::string name :
         {"a b.bin", "50% off.bin", "a&b.bin", "a^b.bin", "hi!.bin", "(x) [y].bin", "caf\u00e9 \u00fc.bin"}) {
        SCOPED_TRACE(name);
        fs::remove_all(dir_);
        SetUp();
        SplitSource(name);
        const std::wstring command =
            L"cd /d \"" + (dir_ / "pieces").wstring() + L"\" && \"" + FromUtf8(name_ + ".bat").wstring() + L"\" >nul";
        EXPECT_EQ(::_wsystem(command.c_str()), 0);
        EXPECT_TRUE(ReadFile(InPieces("")) == source_);
    }
}
#endif

}  // namespace
