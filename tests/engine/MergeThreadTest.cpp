#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <thread>

#include "BlockCopy.h"
#include "JobChannel.h"
#include "Merge_thread.h"
#include "TestSupport.h"
#include "platform/Platform.h"

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

using namespace quorzel;
using quorzel::test::TempDirTest;
namespace fs = std::filesystem;

namespace {

constexpr int64_t MiB = 1'048'576;

struct Outcome {
    int32_t state = wsIdle;
    int32_t curPercent = 0;
    int32_t allPercent = 0;
    int32_t partNo = 0;
    std::string failedPath;
};

class MergeJob : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ResetChannel();
    }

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
        sizes_.clear();
        int64_t at = 0;
        for (size_t i = 0; i < sizes.size(); ++i) {
            paths_.push_back(Path("src.QuorzelSp" + std::to_string(i)));
            test::WriteFile(paths_.back(), {source.begin() + at, source.begin() + at + sizes[i]});
            sizes_.push_back(std::to_string(sizes[i]));
            at += sizes[i];
        }
        total_ = total;
        return source;
    }

    // Creates the worker for the listed pieces; the caller starts it.
    std::unique_ptr<MergeThread> Worker(bool fast, const std::string& output) {
        Channel().FastCopy = fast ? 1 : 0;
        return std::make_unique<MergeThread>(output, paths_, sizes_, total_);
    }

    static Outcome Finish(MergeThread& worker) {
        worker.WaitFor();
        EXPECT_EQ(worker.State(), Channel().WorkState.load());
        std::lock_guard lock(Channel().JobLock);
        return {worker.State(), Channel().CurPercent, Channel().AllPercent, Channel().PartNo.load(),
                Channel().FailedPath};
    }

    Outcome Run(bool fast, const std::string& output) {
        auto worker = Worker(fast, output);
        worker->Start();
        return Finish(*worker);
    }

    // Starts the worker with a pause requested and returns once it holds at its first block.
    std::unique_ptr<MergeThread> StartPaused(bool fast, const std::string& output) {
        auto worker = Worker(fast, output);
        Channel().PauseRequest = 1;
        worker->Start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Channel().WorkState.load() != wsPaused && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(Channel().WorkState.load(), wsPaused);
        return worker;
    }

    // Starts the worker and holds it at a block boundary once piece `part` (1-based) has begun.
    // On a busy machine the worker may finish before the hold; then the merge starts again.
    std::unique_ptr<MergeThread> StartHeldIn(bool fast, const std::string& output, int32_t part) {
        JobChannel& c = Channel();
        for (int attempt = 0; attempt < 5; ++attempt) {
            ResetChannel();
            fs::remove(test::FromUtf8(output));
            auto worker = Worker(fast, output);
            worker->Start();
            while (c.PartNo.load() < part && !worker->Finished()) std::this_thread::yield();
            c.PauseRequest = 1;
            while (c.WorkState.load() != wsPaused && !worker->Finished())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (c.WorkState.load() == wsPaused) return worker;
            worker->WaitFor();
        }
        ADD_FAILURE() << "the worker could not be held in piece " << part;
        return nullptr;
    }

    std::vector<std::string> paths_;
    std::vector<std::string> sizes_;
    int64_t total_ = 0;
};

std::vector<char> Slice(const std::vector<char>& v, int64_t from, int64_t count) {
    return {v.begin() + from, v.begin() + from + count};
}

// ---------------------------------------------------------------------------------------------
// Complete merges: the output is the pieces joined and replaces an older file of that name.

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
    EXPECT_EQ(r.failedPath, "");
    // Every piece is announced, an empty one too.
    EXPECT_EQ(r.partNo, static_cast<int32_t>(c.sizes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeJoins,
    ::testing::Values(
        // Three 4 MiB blocks, then the 100-byte piece takes one whole 4 MiB block (4,194,304 %
        // of the piece, 133 % of the job) before the output is cut back to 12,583,012 bytes.
        JoinCase{"FastOverLongFinalBlockIsCut", true, {12'582'912, 100}, 4'194'304, false},
        // After 4 + 4 MiB the 2 MiB remainder lies on the sector grid: the block shrinks to 2 MiB,
        // and the next piece starts with a whole 4 MiB block again (399 % of its length).
        JoinCase{"FastNextPieceStartsWithAWholeBlock", true, {10 * MiB, MiB + 100}, 399, false},
        JoinCase{"FastRemainderOnTheGridNeedsNoCut", true, {10 * MiB, 10 * MiB, 5 * MiB}, 100, false},
        // An empty piece is opened and closed and publishes nothing.
        JoinCase{"FastEmptyMiddlePiece", true, {10 * MiB, 0, 100}, 4'194'304, false},
        JoinCase{"FastEmptyLastPiece", true, {10 * MiB, 0}, 100, false},
        // A middle piece off the sector grid: its over-long block is cut where the piece ends, so
        // the next piece lands in its place. A last piece with zero edges would pass the check
        // even if zeros stood in its place; only the bytes tell.
        JoinCase{"FastMiddlePieceOffTheGrid", true, {10 * MiB, 1000, 100}, 4'194'304, false},
        JoinCase{"FastMiddlePieceOffTheGridZeroEdgedLast", true, {10 * MiB, 1000, 100}, 4'194'304, true},
        JoinCase{"FastEveryPieceOffTheGrid", true, {10 * MiB + 100, 1000, 1, 4'194'305}, 199, true},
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
    auto worker = Worker(true, Path("out"));
    worker->Start();
    const Outcome r = Finish(*worker);
    EXPECT_EQ(r.state, wsDone);
    EXPECT_EQ(worker->Blocks(), 15);
    EXPECT_TRUE(test::ReadFile(Path("out")) == source);
}

// ---------------------------------------------------------------------------------------------
// What a job that does not succeed leaves on disk.

class MergeStrategies : public MergeJob, public ::testing::WithParamInterface<bool> {
protected:
    bool Fast() const { return GetParam(); }
    // A set the strategy under test is chosen for.
    std::vector<int64_t> TypicalSizes() const {
        return Fast() ? std::vector<int64_t>{10 * MiB, 10 * MiB, 100} : std::vector<int64_t>{1'000'000, 1'000'000, 7};
    }
};

INSTANTIATE_TEST_SUITE_P(Strategies, MergeStrategies, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Fast" : "Plain"); });

TEST_P(MergeStrategies, StopTogetherWithAReleasedPauseEndsAtThatBoundary) {
    MakePieces(TypicalSizes());
    auto worker = StartPaused(Fast(), Path("out"));
    EXPECT_EQ(Channel().PartNo.load(), 1);
    Channel().StopRequest = 1;
    Channel().PauseRequest = 0;
    const Outcome r = Finish(*worker);

    EXPECT_EQ(r.state, wsCancelled);
    if (Fast()) {
        // The unbuffered output is deleted.
        EXPECT_FALSE(fs::exists(Path("out")));
    } else {
        // The buffered output stays as far as written: nothing, as no block was read before the
        // stop.
        ASSERT_TRUE(fs::exists(Path("out")));
        EXPECT_EQ(fs::file_size(Path("out")), 0u);
    }
}

TEST_P(MergeStrategies, EdgeBytesChangedAfterTheCopyFailVerificationAndLeaveTheOutput) {
    const int64_t piece = Fast() ? 10 * MiB : 4 * MiB + 1;
    for (const bool tail : {false, true}) {
        SCOPED_TRACE(tail ? "tail" : "head");
        // A long third piece, so that the worker is still in it when the test holds it there.
        MakePieces({piece, piece, 32 * MiB + 100});
        // Piece 1 has been copied once piece 3 has begun; a byte it is checked by changes then.
        auto worker = StartHeldIn(Fast(), Path("out"), 3);
        ASSERT_TRUE(worker);
        ASSERT_TRUE(test::FlipByte(paths_[1], tail ? piece - 1 : 0));
        Channel().PauseRequest = 0;
        const Outcome r = Finish(*worker);

        EXPECT_EQ(r.state, wsFailed);
        EXPECT_EQ(r.failedPath, paths_[1]);
        EXPECT_NE(r.allPercent, 100);
        EXPECT_EQ(fs::file_size(Path("out")), static_cast<uintmax_t>(total_));
    }
}

TEST_P(MergeStrategies, OutputThatAppearedBeforeTheStartIsLeftUntouched) {
    // Another job or program created the output between the start checks and the worker's start.
    MakePieces(TypicalSizes());
    test::WriteFile(Path("out"), {'o', 'l', 'd'});
    const Outcome r = Run(Fast(), Path("out"));
    EXPECT_EQ(r.state, wsFailed);
    EXPECT_EQ(r.failedPath, Path("out"));
    EXPECT_EQ(FailureKey(), "txt_NameTaken");
    EXPECT_EQ(test::ReadFile(Path("out")), (std::vector<char>{'o', 'l', 'd'}));
}

TEST_P(MergeStrategies, OutputThatCannotBeCreatedFailsAndCreatesNothing) {
    MakePieces(TypicalSizes());
    fs::create_directory(Path("taken"));
    for (const std::string& output : {Path("missing/out"), Path("taken")}) {
        ResetChannel();
        const Outcome r = Run(Fast(), output);
        EXPECT_EQ(r.state, wsFailed) << output;
        EXPECT_EQ(r.failedPath, output);
    }
    EXPECT_FALSE(fs::exists(Path("missing")));
    EXPECT_TRUE(fs::is_directory(Path("taken")));
    EXPECT_TRUE(fs::is_empty(Path("taken")));
}

TEST_P(MergeStrategies, VanishedPieceFailsAndLaterPiecesAreNotCopied) {
    const auto source = MakePieces(TypicalSizes());
    fs::remove(paths_[1]);

    const Outcome r = Run(Fast(), Path("out"));

    EXPECT_EQ(r.state, wsFailed);
    EXPECT_EQ(r.failedPath, paths_[1]);
    EXPECT_TRUE(test::ReadFile(Path("out")) == Slice(source, 0, std::stoll(sizes_[0])));
}

TEST_P(MergeStrategies, PieceOfAnotherLengthThanListedFails) {
    for (const int64_t change : {-1, +1}) {
        MakePieces(TypicalSizes());
        ResetChannel();
        fs::remove(Path("out"));
        const int64_t listed = std::stoll(sizes_[1]);
        fs::resize_file(test::FromUtf8(paths_[1]), static_cast<uintmax_t>(listed + change));

        const Outcome r = Run(Fast(), Path("out"));

        EXPECT_EQ(r.state, wsFailed) << change;
        EXPECT_EQ(r.failedPath, paths_[1]) << change;
        // Only the piece before it was copied.
        EXPECT_EQ(fs::file_size(Path("out")), static_cast<uintmax_t>(std::stoll(sizes_[0]))) << change;
    }
}

TEST_P(MergeStrategies, TotalCountingAPieceTheListLacksFailsBeforeAnythingIsWritten) {
    // A list that left out a vanished middle piece while its total still counts it: the
    // unbuffered cut at the total would otherwise give the output the expected length.
    MakePieces(TypicalSizes());
    paths_.erase(paths_.begin() + 1);
    sizes_.erase(sizes_.begin() + 1);

    const Outcome r = Run(Fast(), Path("out"));

    EXPECT_EQ(r.state, wsFailed);
    EXPECT_FALSE(fs::exists(Path("out")));
}

// Windows lets nobody change a piece the worker holds open, and has no /dev/full; elsewhere a
// piece can change under the worker, and a write can fail for want of space.
#ifndef _WIN32
TEST_P(MergeStrategies, PieceThatShrinksWhileMergingFailsAndTheFollowingPiecesAreStillCopied) {
    const auto source = MakePieces(Fast() ? std::vector<int64_t>{10 * MiB, 100} : std::vector<int64_t>{1'000'000, 7});
    auto worker = StartPaused(Fast(), Path("out"));
    fs::resize_file(test::FromUtf8(paths_[0]), 500'000);
    Channel().PauseRequest = 0;
    const Outcome r = Finish(*worker);

    EXPECT_EQ(r.state, wsFailed);
    EXPECT_EQ(r.failedPath, paths_[0]);
    // What was copied before the piece ran short is in the output, and the next piece after it:
    // the unbuffered copy drops the short block, the buffered one keeps what the piece still had.
    const int64_t copied = Fast() ? 0 : 500'000;
    const int64_t last = std::stoll(sizes_[1]);
    const auto out = test::ReadFile(Path("out"));
    ASSERT_GE(static_cast<int64_t>(out.size()), copied + last);
    EXPECT_TRUE(Slice(out, 0, copied) == Slice(source, 0, copied));
    EXPECT_TRUE(Slice(out, copied, last) == Slice(source, total_ - last, last));
}

TEST_P(MergeStrategies, APausedJobReadsTheNextBlockOnlyWhenItResumes) {
    // The pause and stop checks come before a block is read, not between its read and its write:
    // what a resumed job joins is what the piece holds when it resumes.
    MakePieces(TypicalSizes());
    auto worker = StartPaused(Fast(), Path("out"));
    const int64_t first = std::stoll(sizes_[0]);
    const auto rewritten = test::RandomBytes(static_cast<size_t>(first), 1234);
    test::WriteFile(paths_[0], rewritten);
    Channel().PauseRequest = 0;
    const Outcome r = Finish(*worker);

    EXPECT_EQ(r.state, wsDone);
    EXPECT_TRUE(Slice(test::ReadFile(Path("out")), 0, first) == rewritten);
}

TEST_P(MergeStrategies, FailingReadIsTriedAgainBeforeTheJobFails) {
    // A folder listed as a piece opens and has a length, but every read of it fails.
    fs::create_directory(Path("folder"));
    const int64_t size =
        platform::File::Open(Path("folder"), platform::Access::Read, platform::Disposition::OpenExisting).Size();
    if (size <= 0) GTEST_SKIP() << "folders have no length on this file system";
    paths_ = {Path("folder")};
    sizes_ = {std::to_string(size)};
    total_ = size;

    const auto started = std::chrono::steady_clock::now();
    const Outcome r = Run(Fast(), Path("out"));
    const auto took = std::chrono::steady_clock::now() - started;

    EXPECT_EQ(r.state, wsFailed);
    EXPECT_EQ(r.failedPath, Path("folder"));
    // Tried three times more, half a second apart, and then given up rather than hung.
    EXPECT_GE(took, std::chrono::milliseconds(1500));
    EXPECT_LT(took, std::chrono::seconds(20));
}

TEST_P(MergeStrategies, WriteFailureFailsNamingTheOutput) {
    // A volume too small for the output.
    const fs::path small = dir_ / "small";
    fs::create_directories(small);
    const std::string mount = "mount -t tmpfs -o size=1m tmpfs '" + small.string() + "' 2>/dev/null";
    if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "mounting a small volume is not allowed here";
    MakePieces(TypicalSizes());
    const std::string out = test::ToUtf8(small / "out");
    const Outcome r = Run(Fast(), out);
    const std::string reason = FailureReason();
    std::system(("umount '" + small.string() + "'").c_str());
    EXPECT_EQ(r.state, wsFailed);
    EXPECT_EQ(r.failedPath, out);
    EXPECT_EQ(reason, std::strerror(ENOSPC));  // the system's own reason
}

TEST_P(MergeStrategies, PieceThatGrowsWhileMergingAddsNothingAndFails) {
    // One piece, so that the unbuffered strategy's over-long final block meets the extra bytes.
    const auto source = MakePieces({10 * MiB + 100});
    auto worker = StartPaused(Fast(), Path("out"));
    {
        std::ofstream grow(test::FromUtf8(paths_[0]), std::ios::binary | std::ios::app);
        grow << "grown after it was listed";
    }
    Channel().PauseRequest = 0;
    const Outcome r = Finish(*worker);

    EXPECT_EQ(r.state, wsFailed);
    EXPECT_EQ(r.failedPath, paths_[0]);
    EXPECT_TRUE(test::ReadFile(Path("out")) == source);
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

}  // namespace
