// The merge worker on real files and a real thread: the joined bytes, the percentages, and what
// a join that does not succeed leaves (nothing under the output's name, no unfinished file), with
// the job held at named blocks while the test changes files or asks for a stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>

#include "BlockCopy.h"
#include "ChecksumList.h"
#include "JobChannel.h"
#include "Merge_thread.h"
#include "PieceNames.h"
#include "TestSupport.h"
#include "platform/Platform.h"

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

using namespace quorzel;
using quorzel::test::HeldJobTest;
namespace fs = std::filesystem;

namespace {

constexpr int64_t MiB = 1'048'576;
constexpr auto kBefore = GatePoint::BeforeBlock;

struct Outcome {
    int32_t state = wsIdle;
    int32_t curPercent = 0;
    int32_t allPercent = 0;
    int32_t partNo = 0;
    JobResult result;
};

class MergeJob : public HeldJobTest<MergeThread> {
protected:
    // Writes pieces of the given sizes cut from one random source; returns the source. With
    // zeroEdgedLast the last piece starts and ends with kProbeLength zero bytes, so that zeros in
    // its place pass the head-and-tail check.
    std::vector<char> MakePieces(const std::vector<int64_t>& sizes, bool zeroEdgedLast = false) {
        const int64_t total = std::accumulate(sizes.begin(), sizes.end(), int64_t{0});
        auto source = test::RandomBytes(static_cast<size_t>(total));
        if (zeroEdgedLast && !sizes.empty() && sizes.back() >= 2 * kProbeLength) {
            std::fill_n(source.end() - sizes.back(), kProbeLength, '\0');
            std::fill_n(source.end() - kProbeLength, kProbeLength, '\0');
        }
        paths_.clear();
        int64_t at = 0;
        for (size_t i = 0; i < sizes.size(); ++i) {
            paths_.push_back(Path("src.QuorzelSp" + std::to_string(i)));
            test::WriteFile(paths_.back(), {source.begin() + at, source.begin() + at + sizes[i]});
            at += sizes[i];
        }
        lengths_ = sizes;
        return source;
    }

    // Starts the merge of the listed pieces into output; every gate point is counted and passed
    // on to hold_.
    void Start(bool fast, const std::string& output, SetDigests digests = {}) {
        EndWorker();
        beforeBlocks_ = 0;
        Launch(std::make_unique<MergeThread>(
            MergeOptions{output, paths_, lengths_, std::move(digests), fast, [this](GatePoint& p) { Pass(p); }}));
    }
    Outcome Finish() {
        worker_->WaitFor();
        const JobChannel::Progress p = worker_->Channel().Read();
        EXPECT_EQ(p.state, worker_->State());
        return {worker_->State(), p.current, p.overall, p.part, worker_->Result()};
    }
    Outcome Run(bool fast, const std::string& output, SetDigests digests = {}) {
        Start(fast, output, std::move(digests));
        return Finish();
    }
    // Holds the merge before block `block` of piece `piece` (0-based) and returns once it is held.
    bool StartHeldAt(bool fast, const std::string& output, int64_t piece, int64_t block) {
        hold_.HoldAt(kBefore, piece, block);
        Start(fast, output);
        return hold_.WaitUntilHeld();
    }

    // Every entry in the test folder the merge into output made or could have made: the output
    // itself and its unfinished names, links counted as they are.
    std::vector<std::string> OutputEntries(const std::string& output) const {
        std::vector<std::string> names;
        const std::string name = FileNamePart(output);
        for (const auto& e : fs::directory_iterator(test::FromUtf8(output).parent_path())) {
            const std::string n = test::ToUtf8(e.path().filename());
            if (n == name || n.rfind(name + ".unfinished", 0) == 0) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> paths_;
    std::vector<int64_t> lengths_;
    std::atomic<int> beforeBlocks_{0};
    // Every read fails, as on a failing medium.
    std::atomic<bool> failReads_{false};

private:
    void Pass(GatePoint& p) {
        if (p.moment == kBefore) {
            ++beforeBlocks_;
            p.failRead = failReads_.load();
        }
        gate_(p);
    }
    JobGate gate_ = hold_.Gate();
};

[[maybe_unused]] std::vector<char> Slice(const std::vector<char>& v, int64_t from, int64_t count) {
    return {v.begin() + from, v.begin() + from + count};
}

// ---------------------------------------------------------------------------------------------
// Complete merges: the output is the pieces joined, under its own name only.

struct JoinCase {
    const char* name;
    bool fast;
    std::vector<int64_t> sizes;
    int32_t lastCurPercent;  // CurPercent left by the last block
    bool zeroEdgedLast;      // the last piece starts and ends with zero bytes
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class MergeJoins : public MergeJob, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(MergeJoins, OutputIsThePiecesInOrder) {
    const JoinCase& c = GetParam();
    const auto source = MakePieces(c.sizes, c.zeroEdgedLast);

    const Outcome r = Run(c.fast, Path("out"));

    EXPECT_EQ(r.state, wsDone);
    EXPECT_EQ(r.allPercent, 100);
    EXPECT_EQ(r.curPercent, c.lastCurPercent);
    EXPECT_TRUE(test::ReadFile(Path("out")) == source);
    EXPECT_EQ(OutputEntries(Path("out")), std::vector<std::string>{"out"});
    EXPECT_EQ(r.result.path, "");
    // Every piece is announced, an empty one too.
    EXPECT_EQ(r.partNo, static_cast<int32_t>(c.sizes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeJoins,
    ::testing::Values(
        // Three 4 MiB blocks, then the 100-byte piece takes one whole 4 MiB block (shown as all of
        // the piece) before the output is cut back to 12,583,012 bytes.
        JoinCase{"FastOverLongFinalBlockIsCut", true, {12'582'912, 100}, 100, false},
        // After 4 + 4 MiB the 2 MiB remainder lies on the sector grid: the block shrinks to 2 MiB,
        // and the next piece starts with a whole 4 MiB block again.
        JoinCase{"FastNextPieceStartsWithAWholeBlock", true, {10 * MiB, MiB + 100}, 100, false},
        JoinCase{"FastRemainderOnTheGridNeedsNoCut", true, {10 * MiB, 10 * MiB, 5 * MiB}, 100, false},
        // An empty piece is opened and closed and publishes nothing.
        JoinCase{"FastEmptyMiddlePiece", true, {10 * MiB, 0, 100}, 100, false},
        JoinCase{"FastEmptyLastPiece", true, {10 * MiB, 0}, 100, false},
        // A middle piece off the sector grid: its over-long block is cut where the piece ends, so
        // the next piece lands in its place. A last piece with zero edges would pass the check
        // even if zeros stood in its place; only the bytes tell.
        JoinCase{"FastMiddlePieceOffTheGrid", true, {10 * MiB, 1000, 100}, 100, false},
        JoinCase{"FastMiddlePieceOffTheGridZeroEdgedLast", true, {10 * MiB, 1000, 100}, 100, true},
        JoinCase{"FastEveryPieceOffTheGrid", true, {10 * MiB + 100, 1000, 1, 4'194'305}, 100, true},
        JoinCase{"PlainOneByte", false, {1}, 100, false},
        JoinCase{"PlainAroundTheBufferSize", false, {409'600, 409'601, 0, 3, 409'599}, 100, false},
        JoinCase{"PlainEmptyLastPiece", false, {100, 0}, 100, false},
        JoinCase{"PlainMiddlePieceOffTheGridZeroEdgedLast", false, {10 * MiB, 1000, 100}, 100, true},
        JoinCase{"FastEmptyList", true, {}, 0, false}, JoinCase{"PlainEmptyList", false, {}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeJob, APieceEndingOnASmallRemainderLeavesTheNextPiecesBlocksWhole) {
    // The middle piece ends on one 512-byte block; the last piece still moves in 4 MiB blocks:
    // 3 + 2 + 10 blocks, not 3 + 2 + 81,920.
    const auto source = MakePieces({12 * MiB, 4 * MiB + 512, 40 * MiB});
    const Outcome r = Run(true, Path("out"));
    EXPECT_EQ(r.state, wsDone);
    EXPECT_EQ(worker_->Blocks(), 15);
    EXPECT_TRUE(test::ReadFile(Path("out")) == source);
}

// ---------------------------------------------------------------------------------------------
// What a job that does not succeed leaves on disk: never anything under the output's name, and
// no unfinished file.

class MergeStrategies : public MergeJob, public ::testing::WithParamInterface<bool> {
protected:
    bool Fast() const { return GetParam(); }
    // A set the strategy under test is chosen for: three blocks in each of the first two pieces,
    // and a last piece off the sector grid, whose unbuffered block is cut back.
    std::vector<int64_t> TypicalSizes() const {
        return Fast() ? std::vector<int64_t>{10 * MiB, 10 * MiB, 100} : std::vector<int64_t>{1'000'000, 1'000'000, 7};
    }
};

INSTANTIATE_TEST_SUITE_P(Strategies, MergeStrategies, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Fast" : "Plain"); });

#ifndef _WIN32
TEST_P(MergeStrategies, AnUnsuccessfulJoinLeavesNothingUnderTheOutputName) {
    enum Stage { kRemovePiece2, kShrinkPiece0, kStop, kLinkAtOutput, kLinkAtUnfinished, kLinkAtUnfinishedThenStop };
    struct Case {
        const char* what;
        Stage stage;
        int64_t piece, block;  // held before this block
        int32_t state;
        const char* key;
        int64_t blocks;  // blocks written before the end; -1: not asked
    } cases[] = {
        {"a piece removed mid-join", kRemovePiece2, 1, 0, wsFailed, "", 6},
        {"a piece cut short mid-join", kShrinkPiece0, 0, 0, wsFailed, "txt_EndedEarly", -1},
        {"a stop", kStop, 1, 1, wsCancelled, "", 4},
        // Another program's link appears at the output's name: the join is not renamed over it.
        {"a link put at the output's name", kLinkAtOutput, 1, 0, wsFailed, "txt_NameTaken", -1},
        // The unfinished name leads elsewhere before the last piece, whose over-long unbuffered
        // block is cut back afterwards: the cut goes through the handle, not the name.
        {"the unfinished name replaced by a link", kLinkAtUnfinished, 1, 0, wsFailed, "txt_Replaced", -1},
        // A stop removes the join's own unfinished file only, never what took its name.
        {"the unfinished name replaced by a link, then a stop", kLinkAtUnfinishedThenStop, 1, 1, wsCancelled, "", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakePieces(TypicalSizes());
        const std::string out = Path("out");
        const std::string temp = UnfinishedPath(out, 0);
        const std::string outside = Path("outside.bin");
        const std::vector<char> theirs = test::RandomBytes(5000, 77);
        test::WriteFile(outside, theirs);
        ASSERT_TRUE(StartHeldAt(Fast(), out, c.piece, c.block));
        std::string blamed;
        std::vector<std::string> entries;
        switch (c.stage) {
        case kRemovePiece2:
            ASSERT_TRUE(fs::remove(paths_[2]));
            blamed = paths_[2];
            break;
        case kShrinkPiece0:
            fs::resize_file(paths_[0], 500'000);
            blamed = paths_[0];
            break;
        case kStop:
            worker_->Channel().RequestStop();
            break;
        case kLinkAtOutput:
            fs::create_symlink(outside, out);
            blamed = out;
            entries = {"out"};
            break;
        case kLinkAtUnfinished:
        case kLinkAtUnfinishedThenStop:
            ASSERT_TRUE(fs::remove(temp));
            fs::create_symlink(outside, temp);
            entries = {"out.unfinished"};
            if (c.stage == kLinkAtUnfinished)
                blamed = temp;
            else
                worker_->Channel().RequestStop();
            break;
        }
        hold_.Release();
        const Outcome r = Finish();

        EXPECT_EQ(r.state, c.state);
        EXPECT_EQ(r.result.key, c.key);
        EXPECT_EQ(r.result.path, blamed);
        EXPECT_TRUE(r.result.left.empty());
        if (c.blocks >= 0) {
            EXPECT_EQ(worker_->Blocks(), c.blocks);
        }
        EXPECT_LT(r.allPercent, 100);
        // Only the link put there, still leading to the untouched file outside.
        EXPECT_EQ(OutputEntries(out), entries);
        for (const auto& e : entries) EXPECT_EQ(fs::read_symlink(Path(e)), outside);
        EXPECT_EQ(test::ReadFile(outside), theirs);
        for (const auto& e : entries) fs::remove(Path(e));
    }
}

TEST_P(MergeStrategies, AFullVolumeFailsNamingTheUnfinishedOutputAndLeavesNothing) {
    const fs::path small = dir_ / "small";
    fs::create_directories(small);
    const std::string mount = "mount -t tmpfs -o size=8m tmpfs '" + small.string() + "' 2>/dev/null";
    if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "mounting a small volume is not allowed here";
    MakePieces({8 * MiB, 8 * MiB});
    const std::string out = test::ToUtf8(small / "out");
    const Outcome r = Run(Fast(), out);
    const bool empty = fs::is_empty(small);
    std::system(("umount '" + small.string() + "'").c_str());
    EXPECT_EQ(r.state, wsFailed);
    EXPECT_EQ(r.result.path, UnfinishedPath(out, 0));
    EXPECT_EQ(r.result.reason, std::strerror(ENOSPC));  // the system's own reason
    EXPECT_TRUE(empty);
}
#endif

TEST_P(MergeStrategies, EdgeBytesChangedAfterTheCopyFailVerificationAndRemoveTheOutput) {
    const int64_t piece = Fast() ? 10 * MiB : 4 * MiB + 1;
    for (const bool tail : {false, true}) {
        SCOPED_TRACE(tail ? "tail" : "head");
        MakePieces({piece, piece, 100});
        // Piece 1 has been copied once piece 2 has begun; a byte it is checked by changes then.
        ASSERT_TRUE(StartHeldAt(Fast(), Path("out"), 2, 0));
        ASSERT_TRUE(test::FlipByte(paths_[1], tail ? piece - 1 : 0));
        hold_.Release();
        const Outcome r = Finish();

        EXPECT_EQ(r.state, wsFailed);
        EXPECT_EQ(r.result.path, paths_[1]);
        EXPECT_EQ(r.result.key, "txt_Mismatch");
        EXPECT_EQ(r.allPercent, 99);
        EXPECT_TRUE(OutputEntries(Path("out")).empty());
    }
}

TEST_P(MergeStrategies, OutputThatAppearedBeforeTheStartIsLeftUntouched) {
    // Another job or program created the output between the start checks and the worker's start.
    MakePieces(TypicalSizes());
    test::WriteFile(Path("out"), {'o', 'l', 'd'});
    const Outcome r = Run(Fast(), Path("out"));
    EXPECT_EQ(r.state, wsFailed);
    EXPECT_EQ(r.result.path, Path("out"));
    EXPECT_EQ(r.result.key, "txt_NameTaken");
    EXPECT_EQ(test::ReadFile(Path("out")), (std::vector<char>{'o', 'l', 'd'}));
    EXPECT_EQ(OutputEntries(Path("out")), std::vector<std::string>{"out"});
}

TEST_P(MergeStrategies, OutputThatCannotBeCreatedFailsAndCreatesNothing) {
    MakePieces(TypicalSizes());
    fs::create_directory(Path("taken"));
    // A missing folder fails at the first file the merge creates, named as the user gave it; a
    // folder at the output's name is a name taken.
    const struct {
        std::string output, blamed, key;
    } cases[] = {
        {Path("missing/out"), Path("missing/out"), ""},
        {Path("taken"), Path("taken"), "txt_NameTaken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const Outcome r = Run(Fast(), c.output);
        EXPECT_EQ(r.state, wsFailed);
        EXPECT_EQ(r.result.path, c.blamed);
        EXPECT_EQ(r.result.key, c.key);
    }
    EXPECT_FALSE(fs::exists(Path("missing")));
    EXPECT_TRUE(fs::is_directory(Path("taken")));
    EXPECT_TRUE(fs::is_empty(Path("taken")));
    EXPECT_TRUE(OutputEntries(Path("taken")) == std::vector<std::string>{"taken"});
}

TEST_P(MergeStrategies, PieceOfAnotherLengthThanListedFailsBeforeItIsCopied) {
    for (const int64_t change : {-1, +1}) {
        SCOPED_TRACE(change);
        MakePieces(TypicalSizes());
        fs::resize_file(test::FromUtf8(paths_[1]), static_cast<uintmax_t>(lengths_[1] + change));

        const Outcome r = Run(Fast(), Path("out"));

        EXPECT_EQ(r.state, wsFailed);
        EXPECT_EQ(r.result.path, paths_[1]);
        EXPECT_EQ(r.result.key, "txt_WrongLength");
        // Only the piece before it was copied, and the output is gone.
        EXPECT_EQ(worker_->Blocks(), 3);
        EXPECT_TRUE(OutputEntries(Path("out")).empty());
    }
}

// Windows lets nobody change a piece the worker holds open; elsewhere a piece can change under
// the worker.
#ifndef _WIN32
TEST_P(MergeStrategies, APausedJobReadsTheNextBlockOnlyWhenItResumes) {
    // The pause and stop checks come before a block is read, not between its read and its write:
    // what a resumed job joins is what the piece holds when it resumes.
    MakePieces(TypicalSizes());
    // Asked for at the gate before the first block, the pause holds the job before its read.
    ASSERT_TRUE(StartHeldAt(Fast(), Path("out"), 0, 0));
    worker_->Channel().RequestPause();
    hold_.Release();
    ASSERT_TRUE(hold_.WaitUntilPaused());
    EXPECT_EQ(worker_->State(), wsPaused);
    const auto rewritten = test::RandomBytes(static_cast<size_t>(lengths_[0]), 1234);
    test::WriteFile(paths_[0], rewritten);
    worker_->Channel().ReleasePause();
    const Outcome r = Finish();

    EXPECT_EQ(r.state, wsDone);
    EXPECT_TRUE(Slice(test::ReadFile(Path("out")), 0, lengths_[0]) == rewritten);
}

TEST_P(MergeStrategies, FailingReadIsTriedAgainBeforeTheJobFails) {
    MakePieces(TypicalSizes());
    failReads_ = true;

    const Outcome r = Run(Fast(), Path("out"));

    EXPECT_EQ(r.state, wsFailed);
    EXPECT_EQ(r.result.path, paths_[0]);
    EXPECT_NE(r.result.reason.find("Input/output error"), std::string::npos) << r.result.reason;
    // The first read and three more, each after the pause and stop checks, then given up.
    EXPECT_EQ(beforeBlocks_, 4);
    EXPECT_TRUE(OutputEntries(Path("out")).empty());
}

TEST_P(MergeStrategies, PieceThatGrowsWhileMergingAddsNothingAndFails) {
    // One piece, so that the unbuffered strategy's over-long final block meets the extra bytes.
    const auto source = MakePieces({10 * MiB + 100});
    ASSERT_TRUE(StartHeldAt(Fast(), Path("out"), 0, 0));
    // A second name keeps the output's bytes in view once the failed join is removed.
    fs::create_hard_link(UnfinishedPath(Path("out"), 0), Path("kept"));
    {
        std::ofstream grow(test::FromUtf8(paths_[0]), std::ios::binary | std::ios::app);
        grow << "grown after it was listed";
    }
    hold_.Release();
    const Outcome r = Finish();

    EXPECT_EQ(r.state, wsFailed);
    EXPECT_EQ(r.result.path, paths_[0]);
    EXPECT_TRUE(test::ReadFile(Path("kept")) == source);
    EXPECT_TRUE(OutputEntries(Path("out")).empty());
}
#endif

#if defined(__linux__) || defined(_WIN32)
// Marks a file so that not even an administrator can open it for writing, and lifts that again.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(std::string path) : path_(std::move(path)) { ok_ = Set(true); }
    ~ReadOnlyFile() {
        if (ok_) Set(false);
    }
    bool ok() const { return ok_; }

private:
    bool Set(bool on) {
#ifdef _WIN32
        std::error_code ec;
        fs::permissions(test::FromUtf8(path_),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        on ? fs::perm_options::remove : fs::perm_options::add, ec);
        return !ec;
#else
        const int fd = ::open(path_.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
#endif
    }
    std::string path_;
    bool ok_ = false;
};

TEST_P(MergeStrategies, ReadOnlyPiecesMergeAndVerify) {
    const auto source = MakePieces(TypicalSizes());
    std::vector<std::unique_ptr<ReadOnlyFile>> locks;
    for (const auto& p : paths_) {
        locks.push_back(std::make_unique<ReadOnlyFile>(p));
        if (!locks.back()->ok()) GTEST_SKIP() << "this file system cannot make a file read-only for everyone";
    }
    if (platform::File::Open(paths_[0], platform::Access::ReadWrite, platform::Disposition::OpenExisting).IsOpen())
        GTEST_SKIP() << "a read-only piece can still be opened for writing here";

    const Outcome r = Run(Fast(), Path("out"));

    EXPECT_EQ(r.state, wsDone);
    EXPECT_TRUE(test::ReadFile(Path("out")) == source);
}
#endif

// With the set's digests, the merge hashes every piece as it passes, in either strategy: a byte
// changed in the middle of a piece, where no head-and-tail probe looks, fails the job naming that
// piece, and the output is removed; the right digests join.
TEST_F(MergeJob, ListedDigestsCatchAChangedPieceAndRemoveTheOutput) {
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "unbuffered" : "buffered");
        const auto source = MakePieces({10 * MiB, 10 * MiB, 3 * MiB + 5});
        SetDigests digests;
        for (const auto& p : paths_) digests.pieces.push_back(*FileDigest(p));
        {
            platform::Sha256 hash;
            hash.Update(source.data(), source.size());
            digests.whole = hash.Final();
        }
        const std::string good = Path(fast ? "good-fast.bin" : "good-plain.bin");
        EXPECT_EQ(Run(fast, good, digests).state, wsDone);
        EXPECT_TRUE(test::ReadFile(good) == source);

        ASSERT_TRUE(test::FlipByte(paths_[1], 5 * MiB + 3));
        const std::string bad = Path(fast ? "bad-fast.bin" : "bad-plain.bin");
        const Outcome o = Run(fast, bad, digests);
        EXPECT_EQ(o.state, wsFailed);
        EXPECT_EQ(o.result.path, paths_[1]);
        EXPECT_EQ(o.result.key, "txt_DigestDiffers");
        EXPECT_TRUE(OutputEntries(bad).empty());
    }
}

}  // namespace
