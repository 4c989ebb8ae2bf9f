// quorzel split as a user runs it: the plan and outcome it prints, its exit statuses, and the
// files it leaves, including none at all when it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include "CliTestSupport.h"
#include "MessageCatalogue.h"

using namespace quorzel;
using namespace quorzel::test;

namespace {

constexpr int64_t MiB = 1024 * 1024;

class SplitCommandTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        fs::create_directories(dir_ / "out");
        fs::create_directories(dir_ / "scratch");
    }
    void MakeSource(int64_t size, const std::string& name = "data.bin") {
        source_ = RandomBytes(static_cast<size_t>(size), static_cast<uint32_t>(size));
        WriteFile(Path(name), source_);
    }
    std::string Out() const { return ToUtf8(dir_ / "out"); }
    CliResult Split(std::vector<std::string> args) {
        args.insert(args.begin(), "split");
        return RunQuorzel(args, dir_ / "scratch");
    }
    // Every file and folder under the test folder except the scratch files, with its size.
    std::map<std::string, uintmax_t> Snapshot() const {
        std::map<std::string, uintmax_t> all;
        for (const auto& e : fs::recursive_directory_iterator(dir_)) {
            if (e.path().parent_path() == dir_ / "scratch") continue;
            all[ToUtf8(e.path())] = e.is_regular_file() ? e.file_size() : 0;
        }
        return all;
    }
    // The pieces in out/, in index order, joined.
    std::vector<char> JoinedPieces(int64_t count, const std::string& name = "data.bin") const {
        std::vector<char> joined;
        for (int64_t i = 0; i < count; ++i) {
            const auto piece = ReadFile(ToUtf8(dir_ / "out" / (name + ".QuorzelSp" + std::to_string(i))));
            joined.insert(joined.end(), piece.begin(), piece.end());
        }
        return joined;
    }
    size_t OutCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_ / "out"), fs::directory_iterator()));
    }

    std::vector<char> source_;
};

TEST_F(SplitCommandTest, SplitsPrintsThePlanAndThePiecesJoinBack) {
    struct Case {
        int64_t size;
        std::vector<std::string> plan;
        const char* blockText;
        int64_t pieces;
    } cases[] = {
        {25 * MiB + 5, {"--size", "10MB"}, "10 MB", 3},             // unbuffered
        {25 * MiB + 5, {"--size=10MB", "--buffered"}, "10 MB", 3},  // forced buffered
        {1000, {"--pieces", "3"}, "334 byte(s)", 3},
        {9, {"--pieces", "4"}, "3 byte(s)", 3},  // fewer pieces than asked
        {2048, {"--size", "1KB"}, "1.00 KB", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan.front());
        fs::remove_all(dir_ / "out");
        fs::create_directories(dir_ / "out");
        MakeSource(c.size);
        auto args = c.plan;
        args.push_back(Path("data.bin"));
        args.push_back(Out());
        const CliResult r = Split(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(HasLine(r.out, std::string("Block size: ") + c.blockText)) << r.out;
        EXPECT_TRUE(HasLine(r.out, "Number of split files: " + std::to_string(c.pieces))) << r.out;
        EXPECT_TRUE(HasLine(r.out, CatalogueText("lbl_Lan19"))) << r.out;
        EXPECT_EQ(r.err, "");  // no progress bar when stderr is not a terminal
        // The pieces, the list and both scripts; the last line says what was checked.
        EXPECT_EQ(OutCount(), static_cast<size_t>(c.pieces + 3));
        EXPECT_TRUE(JoinedPieces(c.pieces) == source_);
        for (const char* name : {"data.bin.bat", "data.bin.sh", "data.bin.sha256"})
            EXPECT_TRUE(fs::exists(dir_ / "out" / name)) << name;
        const std::string last = LastLine(r.out);
        EXPECT_EQ(last.rfind("Checked: ", 0), 0u) << r.out;
        EXPECT_NE(last.find("data.bin.sha256"), std::string::npos) << r.out;
    }
}

TEST_F(SplitCommandTest, RefusesBadInputClearlyAndCreatesNothing) {
    MakeSource(2000);
    WriteFile(Path("empty.bin"), {});
    WriteFile(Path("a-file"), {'x'});
#ifndef _WIN32
    WriteFile(Path("line\nbreak.iso"), {'x'});
#endif
    fs::create_directories(dir_ / "taken");
    WriteFile(ToUtf8(dir_ / "taken" / "DATA.BIN.QuorzelSp3"), {'x'});
    const std::string src = Path("data.bin");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--pieces", "2", Path("missing.bin"), Out()}, "cannot find the source file"},
        {{"--pieces", "2", Out(), Out()}, "is a folder, not a file"},
        {{"--pieces", "2", Path("empty.bin"), Out()}, CatalogueText("Lbl_lan29")},
        {{"--pieces", "2", src, Path("missing")}, "does not exist"},
        {{"--pieces", "2", src, Path("a-file")}, "is not a folder"},
        {{"--pieces", "2", src, Path("taken")}, CatalogueText("lbl_Lan8")},
        {{"--pieces", "2", src, Folder()}, CatalogueText("lbl_Lan8")},  // the source's own folder
        {{"--size", "2000B", src, Out()}, CatalogueText("lbl_Lan10")},
        {{"--size", "0KB", src, Out()}, CatalogueText("lbl_Lan15")},
        {{"--size", "1B", src, Out()}, CatalogueText("lbl_Lan13")},  // 2000 pieces
        {{"--pieces", "1", src, Out()}, "from 2 to 998"},
        {{"--pieces", "999", src, Out()}, "from 2 to 998"},
        {{"--pieces", "1000", src, Out()}, "from 2 to 998"},
        {{"--size", "10GB", src, Out()}, "followed by MB, KB or B"},
        {{"--size", "99999999999999999999MB", src, Out()}, "followed by MB, KB or B"},
        {{"--size", "1KB", "--pieces", "2", src, Out()}, "either --pieces or --size"},
        {{"--pieces", "2", src}, "the source file and the output folder"},
        {{"--fast", "--pieces", "2", src, Out()}, "unknown option"},
#ifndef _WIN32
        {{"--pieces", "2", src, "/proc/self"}, "cannot write into the output folder"},
        // A line break would start a new line in the checksum list.
        {{"--pieces", "2", Path("line\nbreak.iso"), Out()}, "control character"},
#endif
    };
    const auto before = Snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args[1]);
        const CliResult r = Split(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Snapshot(), before);
}

// Every name the split leaves is looked at before anything is written: a folder where the list
// or the shell script goes is refused up front, not met after the copy.
TEST_F(SplitCommandTest, AFolderUnderAnyNameTheSplitLeavesIsRefusedUpFront) {
    MakeSource(3000);
    for (const char* suffix : {".sh", ".sha256", ".bat", ".QuorzelSp1"}) {
        SCOPED_TRACE(suffix);
        const fs::path folder = dir_ / "out" / (std::string("data.bin") + suffix);
        fs::create_directory(folder);
        const auto before = Snapshot();
        const CliResult r = Split({"--pieces", "3", Path("data.bin"), Out()});
        EXPECT_EQ(r.status, 2) << r.out << r.err;
        EXPECT_NE(r.err.find(ToUtf8(folder)), std::string::npos) << r.err;
        EXPECT_EQ(Snapshot(), before);
        fs::remove(folder);
    }
}

#ifndef _WIN32
// The source and the output folder are where the system finds them: with link -> far/sub,
// "link/../data.bin" is far/data.bin, and so is the folder "link/../out".
TEST_F(SplitCommandTest, PathsMeanWhatTheSystemMeans) {
    fs::create_directories(dir_ / "far" / "sub");
    fs::create_directories(dir_ / "far" / "out");
    fs::create_directories(dir_ / "near");
    fs::create_directory_symlink(dir_ / "far" / "sub", dir_ / "near" / "link");
    MakeSource(3000, "far/data.bin");
    WriteFile(Path("near/data.bin"), RandomBytes(5000, 1));
    const CliResult r = Split({"--pieces", "3", Path("near/link/../data.bin"), Path("near/link/../out")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_empty(dir_ / "near" / "link") && !fs::exists(dir_ / "near" / "out"));
    std::vector<char> joined;
    for (int i = 0; i < 3; ++i) {
        const auto piece = ReadFile(Path("far/out/data.bin.QuorzelSp" + std::to_string(i)));
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    EXPECT_TRUE(joined == source_);
}

// A source that cannot be read as a file is refused saying what it is, and nothing waits for a
// writer of a named pipe.
TEST_F(SplitCommandTest, SourcesThatAreNoFilesSayWhatTheyAre) {
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    struct Case {
        std::string source;
        const char* says;
    } cases[] = {
        {Path("pipe"), "is a named pipe"},
        {"/dev/zero", "is a device"},
        {Out(), "is a folder"},
        {Path("missing"), "cannot find the source file"},
    };
    for (const auto& c : cases) {
        const CliResult r = Split({"--pieces", "2", c.source, Out()});
        EXPECT_EQ(r.status, 2) << c.source;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(CatalogueText("Lbl_lan29")), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_empty(dir_ / "out"));
}

// Names the Windows command interpreter cannot join by are split all the same, with the list and
// the shell script and without a .bat, and the split says why.
TEST_F(SplitCommandTest, NamesWindowsReservesGetNoBatchScript) {
    for (const std::string name : {"aux", "Con.tar.gz", "com1.bin", "a:b?.bin", "x\" & del q.iso"}) {
        SCOPED_TRACE(name);
        fs::remove_all(dir_ / "out");
        fs::create_directories(dir_ / "out");
        MakeSource(3000, name);
        const CliResult r = Split({"--pieces", "3", Path(name), Out()});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(MessageText({"txt_NoBatchScript", {{"%s", name}}})), std::string::npos) << r.out;
        EXPECT_FALSE(fs::exists(dir_ / "out" / (name + ".bat")));
        EXPECT_TRUE(fs::is_regular_file(dir_ / "out" / (name + ".sha256")));
        const std::string shell = ToUtf8(dir_ / "out" / (name + ".sh"));
        ASSERT_EQ(std::system(("sh " + Quoted(shell) + " >/dev/null").c_str()), 0);
        EXPECT_TRUE(ReadFile(ToUtf8(dir_ / "out" / name)) == source_);
    }
}

TEST_F(SplitCommandTest, RefusesAnOutputVolumeWithoutRoom) {
    const fs::path small = dir_ / "small";
    fs::create_directories(small);
    if (std::system(("mount -t tmpfs -o size=1m tmpfs " + Quoted(ToUtf8(small)) + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "mounting a small volume is not allowed here";
    MakeSource(2 * MiB);
    const CliResult r = Split({"--pieces", "2", Path("data.bin"), ToUtf8(small)});
    const bool empty = fs::is_empty(small);
    std::system(("umount " + Quoted(ToUtf8(small))).c_str());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(CatalogueText("lbl_Lan1")), std::string::npos) << r.err;
    EXPECT_TRUE(empty);
}
#endif

#ifndef _WIN32
TEST_F(SplitCommandTest, FailureExitsWithOneAndNamesTheFile) {
    // Room for the source and the margin, but not for the whole block the last piece is first
    // written as: every check passes and a write fails for want of space.
    const fs::path small = dir_ / "small";
    fs::create_directories(small);
    if (std::system(("mount -t tmpfs -o size=12m tmpfs " + Quoted(ToUtf8(small)) + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "mounting a small volume is not allowed here";
    MakeSource(10 * MiB + 100);
    const CliResult r = Split({"--size", "10MB", Path("data.bin"), ToUtf8(small)});
    const bool firstPiece = fs::exists(small / "data.bin.QuorzelSp0");
    const bool script = fs::exists(small / "data.bin.bat") || fs::exists(small / "data.bin.sh");
    std::system(("umount " + Quoted(ToUtf8(small))).c_str());

    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(CatalogueText("txt_HeadWriteFailed")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(ToUtf8(small / "data.bin.QuorzelSp1")), std::string::npos) << r.err;
    // The system's own reason under it.
    EXPECT_NE(r.err.find(std::string("the cause: ") + std::strerror(ENOSPC)), std::string::npos) << r.err;
    EXPECT_TRUE(
        HasLine(r.err, "quorzel: left on disk: data.bin.QuorzelSp0, data.bin.QuorzelSp1, data.bin.sha256 (3 files)"))
        << r.err;
    EXPECT_TRUE(firstPiece);
    EXPECT_FALSE(script);
}
#endif

#ifndef _WIN32
TEST_F(SplitCommandTest, CtrlCStopsTheSplitAndLeavesWhatACancelLeaves) {
    struct Case {
        std::vector<std::string> plan;
        int64_t piece;   // interrupted before the second block of this piece
        int64_t pieces;  // the pieces left: the buffered piece in hand stays, cut short
        const char* left;
    } cases[] = {
        {{"--size", "1MB", "--buffered"},
         2,
         3,
         "quorzel: left on disk: data.bin.QuorzelSp0, data.bin.QuorzelSp1, data.bin.QuorzelSp2, data.bin.sha256 (4 "
         "files)"},
        {{"--size", "10MB"}, 1, 1, "quorzel: left on disk: data.bin.QuorzelSp0, data.bin.sha256 (2 files)"},
    };
    MakeSource(25 * MiB);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plan.back());
        fs::remove_all(dir_ / "out");
        fs::create_directories(dir_ / "out");
        std::vector<std::string> args = {"split"};
        args.insert(args.end(), c.plan.begin(), c.plan.end());
        args.insert(args.end(), {Path("data.bin"), Out()});
        const CliResult r = InterruptHeldQuorzel(args, c.piece, 1, dir_ / "scratch");
        ASSERT_EQ(r.status, 130) << r.err;
        EXPECT_TRUE(HasLine(r.err, "quorzel: stopped; the files written so far are left as they are.")) << r.err;
        EXPECT_TRUE(HasLine(r.err, c.left)) << r.err;
        // No script; the list stays empty, which marks the pieces as an unfinished set.
        EXPECT_FALSE(fs::exists(dir_ / "out" / "data.bin.bat"));
        EXPECT_FALSE(fs::exists(dir_ / "out" / "data.bin.sh"));
        EXPECT_EQ(ReadText(dir_ / "out" / "data.bin.sha256"), "");
        EXPECT_EQ(OutCount(), static_cast<size_t>(c.pieces + 1));
        // Complete pieces and the one in hand, cut short: together the start of the source.
        const auto joined = JoinedPieces(c.pieces);
        ASSERT_LT(joined.size(), source_.size());
        EXPECT_TRUE(std::equal(joined.begin(), joined.end(), source_.begin()));
    }
}
#endif

}  // namespace
