#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "CliTestSupport.h"
#include "MessageCatalogue.h"

using namespace quorzel::test;

namespace {

constexpr int64_t MiB = 1'048'576;
const std::string kName = "holiday vidéo ü.mp4";

class MergeCommand : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        fs::create_directories(dir_ / "src");
        fs::create_directories(dir_ / "pieces");
    }
    std::string Source() const { return Path("src/" + kName); }
    // With the platform's own separators, as the program names pieces.
    std::string Piece(int64_t i) const {
        return ToUtf8(dir_ / "pieces" / FromUtf8(kName + ".QuorzelSp" + std::to_string(i)));
    }
    CliResult Run(const std::vector<std::string>& args) { return RunQuorzel(args, dir_); }
    int64_t PieceCount() const {
        int64_t n = 0;
        while (fs::exists(FromUtf8(Piece(n)))) ++n;
        return n;
    }
};

// ---------------------------------------------------------------------------------------------
// Whatever the split's plan and strategy and the merge's strategy, the join is the source.

struct RoundTrip {
    const char* name;
    int64_t size;
    std::vector<std::string> splitArgs;
    bool mergeBuffered;
    int64_t mergeFrom;  // index of the piece named to the merge; -1 names the script
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class MergeRoundTrip : public MergeCommand, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(MergeRoundTrip, JoinIsByteIdenticalToTheSource) {
    const RoundTrip& c = GetParam();
    const auto source = RandomBytes(static_cast<size_t>(c.size), 11);
    WriteFile(Source(), source);
    std::vector<std::string> split = {"split"};
    split.insert(split.end(), c.splitArgs.begin(), c.splitArgs.end());
    split.insert(split.end(), {Source(), Path("pieces")});
    const CliResult s = Run(split);
    ASSERT_EQ(s.status, 0) << s.err;
    const int64_t n = PieceCount();

    std::vector<std::string> merge = {"merge"};
    if (c.mergeBuffered) merge.push_back("--buffered");
    merge.push_back(c.mergeFrom < 0 ? Path("pieces/" + kName + ".bat") : Piece(c.mergeFrom < n ? c.mergeFrom : n - 1));
    merge.push_back(Path("joined " + kName));
    const CliResult m = Run(merge);

    EXPECT_EQ(m.status, 0) << m.err;
    EXPECT_NE(m.out.find("Mergence was successful!"), std::string::npos) << m.out;
    EXPECT_TRUE(ReadFile(Path("joined " + kName)) == source);
    // Every piece is listed, in index order: piece 10 after piece 9.
    size_t at = 0;
    for (int64_t i = 0; i < n; ++i) {
        at = m.out.find(Piece(i) + "  ", at);
        EXPECT_NE(at, std::string::npos) << "piece " << i << " not listed in order:\n" << m.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeRoundTrip,
    ::testing::Values(RoundTrip{"OneByte", 1, {"--pieces", "2"}, false, 0},
                      // 10 MB pieces are merged unbuffered; the last piece ends off, on or around the grids.
                      RoundTrip{"LastPieceJustBelowTheSectorGrid", 20 * MiB + 511, {"--size", "10MB"}, false, 2},
                      RoundTrip{"LastPieceJustAboveTheSectorGrid", 20 * MiB + 513, {"--size", "10MB"}, false, 0},
                      RoundTrip{"JustBelowA4MiBMultiple", 20 * MiB - 1, {"--size", "10MB"}, false, -1},
                      RoundTrip{"JustAboveA4MiBMultiple", 20 * MiB + 1, {"--size", "10MB"}, false, 1},
                      RoundTrip{"UnbufferedSplitBufferedMerge", 20 * MiB + 511, {"--size", "10MB"}, true, 0},
                      RoundTrip{
                          "BufferedSplitUnbufferedMerge", 20 * MiB + 513, {"--buffered", "--size", "10MB"}, false, 0},
                      RoundTrip{"ExactMultipleOfTheBuffer", 3 * 409'600, {"--pieces", "3"}, false, 0},
                      // Fourteen pieces: named by piece 12, listed 0 to 13 by index.
                      RoundTrip{"MoreThanTenPieces", 13 * 102'400 + 5, {"--size", "100KB"}, false, 12}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Refusals: status 2, the reason on stderr, nothing created.

TEST_F(MergeCommand, RefusalsCreateNothing) {
    WriteFile(Source(), RandomBytes(300'000));
    ASSERT_EQ(Run({"split", "--pieces", "3", Source(), Path("pieces")}).status, 0);
    WriteFile(Path("taken.mp4"), {'o', 'l', 'd'});
    WriteFile(Path("pieces/other.bat"), {'x'});

    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {"existing output", {"merge", Piece(0), Path("taken.mp4")}, "File(s) of the same name already exist(s)"},
        // The next merge of the set would take such an output for its piece 3.
        {"output named as the set's next piece",
         {"merge", Piece(0), Path("pieces/" + kName + ".quorzelSP3")},
         "quorzel: The name '" + kName + ".quorzelSP3' belongs to the piece set"},
        {"no such piece", {"merge", Path("pieces/other.QuorzelSp0"), Path("out.mp4")}, "cannot find the piece"},
        // A script beside the named file that is no join script says nothing about a set.
        {"a script that names no pieces",
         {"merge", Path("pieces/other.bat"), Path("out.mp4")},
         "other.bat' does not describe this set of pieces"},
        {"empty output name", {"merge", Piece(0), ""}, "give a piece of the set and the output file"},
        {"output folder missing", {"merge", Piece(0), Path("missing/out.mp4")}, "missing"},
        {"output is a folder", {"merge", Piece(0), Path("src")}, "folder"},
        {"one operand", {"merge", Piece(0)}, "give a piece of the set and the output file"},
        {"unknown option", {"merge", "--fast", Piece(0), Path("out.mp4")}, "--fast"},
    };
    for (const Case& c : cases) {
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    }
    EXPECT_EQ(ReadFile(Path("taken.mp4")), (std::vector<char>{'o', 'l', 'd'}));
    EXPECT_FALSE(fs::exists(FromUtf8(Path("out.mp4"))));
    EXPECT_FALSE(fs::exists(FromUtf8(Path("missing"))));
    EXPECT_FALSE(fs::exists(FromUtf8(Path("pieces/" + kName + ".quorzelSP3"))));

    // A set with a missing piece before others is refused, naming that piece: a join without it
    // would come out short.
    fs::remove(FromUtf8(Piece(1)));
    const CliResult gap = Run({"merge", Piece(2), Path("out.mp4")});
    EXPECT_EQ(gap.status, 2);
    EXPECT_NE(gap.err.find(Piece(1)), std::string::npos) << gap.err;
    EXPECT_FALSE(fs::exists(FromUtf8(Path("out.mp4"))));
}

TEST_F(MergeCommand, MiddlePieceOffTheSectorGridJoinsWithEitherStrategy) {
    // A first piece that chooses the unbuffered copy and a middle piece off the sector grid,
    // then a last piece that starts and ends with zeros: zeros in its place would pass the
    // head-and-tail check, so only the bytes show that every piece is where it belongs.
    auto source = RandomBytes(10 * MiB + 1100, 5);
    std::fill_n(source.end() - 100, 4, '\0');
    std::fill_n(source.end() - 4, 4, '\0');
    const int64_t sizes[] = {10 * MiB, 1000, 100};
    int64_t at = 0;
    for (int i = 0; i < 3; ++i) {
        WriteFile(Piece(i), {source.begin() + at, source.begin() + at + sizes[i]});
        at += sizes[i];
    }

    for (const bool buffered : {false, true}) {
        const std::string out = Path(buffered ? "buffered.mp4" : "unbuffered.mp4");
        // Uneven pieces without a list are joined only when asked to.
        std::vector<std::string> args = {"merge", "--force", Piece(0), out};
        if (buffered) args.insert(args.begin() + 1, "--buffered");
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(buffered ? "buffered, 400 KiB" : "unbuffered, 4 MiB"), std::string::npos) << r.out;
        EXPECT_TRUE(ReadFile(out) == source) << (buffered ? "buffered" : "unbuffered");
    }
}

#ifndef _WIN32
TEST_F(MergeCommand, LinksAsOutputAreRefused) {
    WriteFile(Piece(0), RandomBytes(1000, 5));
    WriteFile(Piece(1), RandomBytes(1000, 6));
    // A link that leads nowhere would have the output written where it leads.
    const fs::path out = dir_ / "out.mp4";
    fs::create_symlink(dir_ / "elsewhere" / "new.mp4", out);
    fs::create_directories(dir_ / "elsewhere");
    // A link to the set's folder is that folder: the output would become the set's next piece.
    fs::create_directory_symlink(dir_ / "pieces", dir_ / "P2");
    const std::string nextPiece = ToUtf8(dir_ / "P2" / FromUtf8(kName + ".QuorzelSp2"));

    for (const std::string& output : {ToUtf8(out), nextPiece}) {
        const CliResult r = Run({"merge", Piece(0), output});
        EXPECT_EQ(r.status, 2) << output;
        EXPECT_NE(r.err.find("File(s) of the same name already exist(s)"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere"));
    EXPECT_FALSE(fs::exists(FromUtf8(Piece(2))));
}

TEST_F(MergeCommand, FailedJoinExitsWithOneAndNamesTheFile) {
    // Room for the pieces and the margin, but not for the whole block the last piece is first
    // written as: every check passes and a write fails for want of space.
    const fs::path small = dir_ / "small";
    fs::create_directories(small);
    if (std::system(("mount -t tmpfs -o size=12m tmpfs " + Quoted(ToUtf8(small)) + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "mounting a small volume is not allowed here";
    WriteFile(Piece(0), RandomBytes(10 * MiB, 5));
    WriteFile(Piece(1), RandomBytes(100, 6));
    const fs::path out = small / "out.mp4";
    const CliResult failed = Run({"merge", Piece(0), ToUtf8(out)});
    // Neither the output nor its unfinished file is left on the full volume.
    const bool empty = fs::is_empty(small);
    std::system(("umount " + Quoted(ToUtf8(small))).c_str());

    EXPECT_EQ(failed.status, 1);
    // The headline says what went wrong: the output could not be written.
    EXPECT_NE(failed.err.find(quorzel::CatalogueText("txt_HeadWriteFailed")), std::string::npos) << failed.err;
    EXPECT_NE(failed.err.find(ToUtf8(out)), std::string::npos) << failed.err;
    EXPECT_NE(failed.err.find(std::string("the cause: ") + std::strerror(ENOSPC)), std::string::npos) << failed.err;
    EXPECT_TRUE(empty);
}
#endif

#ifndef _WIN32
// PIECE and OUTFILE's folder are where the system finds them: with link -> far/sub,
// "link/../set" is far/set, not the set beside the link.
TEST_F(MergeCommand, PathsMeanWhatTheSystemMeans) {
    fs::create_directories(dir_ / "far" / "sub");
    fs::create_directories(dir_ / "far" / "set");
    fs::create_directories(dir_ / "near" / "set");
    fs::create_directory_symlink(dir_ / "far" / "sub", dir_ / "near" / "link");
    const auto far = RandomBytes(3000, 1);
    const auto near = RandomBytes(3000, 2);
    WriteFile(Path("far/set/a.bin"), far);
    WriteFile(Path("near/set/a.bin"), near);
    for (const std::string set : {"far/set", "near/set"}) {
        fs::create_directories(dir_ / set / "p");
        ASSERT_EQ(Run({"split", "--pieces", "3", Path(set + "/a.bin"), Path(set + "/p")}).status, 0) << set;
    }
    const CliResult r = Run({"merge", Path("near/link/../set/p/a.bin.QuorzelSp0"), Path("near/link/../joined.bin")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(ReadFile(Path("far/joined.bin")) == far);
    EXPECT_FALSE(fs::exists(dir_ / "near" / "joined.bin"));
}

TEST_F(MergeCommand, CtrlCStopsTheMergeAndLeavesNothingUnderTheOutputName) {
    const auto source = RandomBytes(24 * MiB, 3);
    for (int i = 0; i < 3; ++i) WriteFile(Piece(i), {source.begin() + i * 8 * MiB, source.begin() + (i + 1) * 8 * MiB});
    const fs::path out = dir_ / "out.bin";
    fs::create_directories(dir_ / "scratch");
    for (const bool buffered : {false, true}) {
        SCOPED_TRACE(buffered ? "buffered" : "unbuffered");
        std::vector<std::string> args = {"merge", Piece(0), ToUtf8(out)};
        if (buffered) args.insert(args.begin() + 1, "--buffered");
        // Interrupted before the second block of piece 1, with blocks of the join written.
        const CliResult r = InterruptHeldQuorzel(args, 1, 1, dir_ / "scratch");
        ASSERT_EQ(r.status, 130) << r.err;
        EXPECT_TRUE(HasLine(r.err, "quorzel: stopped; the unfinished output file was removed.")) << r.err;
        // Neither the output nor an unfinished file of it, whichever strategy.
        for (const auto& e : fs::directory_iterator(dir_))
            EXPECT_NE(ToUtf8(e.path().filename()).rfind("out.bin", 0), 0u) << e.path();
    }
}
#endif

}  // namespace
