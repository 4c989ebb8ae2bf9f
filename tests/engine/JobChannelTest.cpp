#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "JobChannel.h"
#include "WorkerThread.h"

using namespace quorzel;
using namespace std::chrono_literals;

namespace {

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override { ResetChannel(); }
    void TearDown() override { ResetChannel(); }
};

TEST(Percentages, FormulasTruncateAndHoldAt99) {
    struct Case {
        int64_t done, total;
        int32_t piece, job;
    } cases[] = {
        {0, 100, 0, 0},
        {1, 3, 33, 33},
        {99, 100, 99, 99},
        {100, 100, 100, 99},                     // the whole job written is 99 until verified
        {4'194'304, 100, 4'194'304, 4'194'304},  // an over-long last block may exceed 100
        {0, 0, 0, 99},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PiecePercent(c.done, c.total), c.piece) << c.done << "/" << c.total;
        EXPECT_EQ(JobPercent(c.done, c.total), c.job) << c.done << "/" << c.total;
    }
}

TEST_F(ChannelTest, ResetLeavesJobFlagsStrategyAndTotal) {
    JobChannel& c = Channel();
    c.SplitJob = 1;
    c.MergeJob = 1;
    c.FastCopy = 1;
    c.MergeTotal = 1234;
    c.JobFinished = 1;
    c.PartNo = 3;
    c.WorkState = wsDone;
    c.PauseRequest = 1;
    c.StopRequest = 1;
    PublishProgress(50, 100, 50, 200);
    SetFailure("x", "txt_Mismatch");

    ResetChannel();

    EXPECT_EQ(c.SplitJob, 1);
    EXPECT_EQ(c.MergeJob, 1);
    EXPECT_EQ(c.FastCopy, 1);
    EXPECT_EQ(c.MergeTotal, 1234);
    EXPECT_EQ(c.JobFinished, 0);
    EXPECT_EQ(c.PartNo, 0);
    EXPECT_EQ(c.WorkState, wsIdle);
    EXPECT_EQ(c.PauseRequest, 0);
    EXPECT_EQ(c.StopRequest, 0);
    EXPECT_EQ(c.CurPercent, 0);
    EXPECT_EQ(c.AllPercent, 0);
    EXPECT_EQ(FailedPath(), "");
    EXPECT_EQ(FailureKey(), "");
}

// A job that counts blocks, checking pause and stop before each, as the real workers do.
struct BlockCounter : WorkerJob {
    std::atomic<int> blocks{0};
    std::atomic<bool> stopped{false};

    void Execute(WorkerThread& worker) override {
        worker.Store(wsRunning);
        for (int i = 0; i < 1000; ++i) {
            if (worker.StopAtBlockBoundary()) {
                stopped = true;
                return;
            }
            ++blocks;
            std::this_thread::sleep_for(2ms);
        }
        worker.Store(wsDone);
    }
};

// A worker running a BlockCounter, with the counter at hand.
struct CountingWorker {
    std::unique_ptr<BlockCounter> owned = std::make_unique<BlockCounter>();
    BlockCounter& job = *owned;
    WorkerThread worker{std::move(owned)};
};

template <typename Pred>
bool WaitUntil(Pred pred, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST_F(ChannelTest, PauseHoldsAtABlockBoundaryAndStopEndsThereAfterRelease) {
    JobChannel& c = Channel();
    CountingWorker counting;
    WorkerThread& worker = counting.worker;
    BlockCounter& job = counting.job;
    std::atomic<int> notified{0};
    worker.SetOnTerminate([&](WorkerThread*) { ++notified; });
    worker.Start();
    ASSERT_TRUE(WaitUntil([&] { return job.blocks > 3; }));

    c.PauseRequest = 1;
    ASSERT_TRUE(WaitUntil([&] { return c.WorkState == wsPaused; }));
    const int held = job.blocks;
    // While paused the state is re-stored every 100 ms and no block moves.
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(60ms);
        EXPECT_EQ(c.WorkState, wsPaused);
    }
    EXPECT_EQ(job.blocks, held);
    EXPECT_EQ(worker.State(), wsPaused);

    // A stop together with the release ends the job at that same boundary.
    c.StopRequest = 1;
    c.PauseRequest = 0;
    worker.WaitFor();
    EXPECT_TRUE(job.stopped);
    EXPECT_EQ(job.blocks, held);
    EXPECT_EQ(c.WorkState, wsCancelled);
    EXPECT_EQ(worker.State(), wsCancelled);
    EXPECT_EQ(notified, 1);
}

TEST_F(ChannelTest, ReleasedPauseResumesWithoutLosingBlocks) {
    JobChannel& c = Channel();
    CountingWorker counting;
    WorkerThread& worker = counting.worker;
    worker.Start();
    c.PauseRequest = 1;
    ASSERT_TRUE(WaitUntil([&] { return c.WorkState == wsPaused; }));
    c.PauseRequest = 0;
    ASSERT_TRUE(WaitUntil([&] { return c.WorkState != wsPaused; }, 1s));
    worker.WaitFor();
    EXPECT_EQ(counting.job.blocks, 1000);
    EXPECT_EQ(c.WorkState, wsDone);
}

struct Thrower : WorkerJob {
    void Execute(WorkerThread& worker) override {
        worker.Store(wsRunning);
        throw std::runtime_error("no room for the buffer");
    }
};

TEST_F(ChannelTest, AJobThatThrowsFailsWithItsReasonAndIsStillReported) {
    WorkerThread worker(std::make_unique<Thrower>());
    std::atomic<bool> notified{false};
    worker.SetOnTerminate([&](WorkerThread* sender) { notified = sender == &worker; });
    worker.Start();
    worker.WaitFor();
    EXPECT_TRUE(notified);
    EXPECT_TRUE(worker.Finished());
    EXPECT_EQ(Channel().WorkState, wsFailed);
    EXPECT_EQ(worker.State(), wsFailed);
    EXPECT_EQ(FailureReason(), "no room for the buffer");
}

// A job that still works on its own data for a while after its worker is told to go away.
struct Lingering : WorkerJob {
    explicit Lingering(std::atomic<bool>& done) : done(done) {}
    std::atomic<bool>& done;
    std::vector<int> data = std::vector<int>(1000, 1);
    void Execute(WorkerThread&) override {
        std::this_thread::sleep_for(50ms);
        for (int& v : data) ++v;  // the sanitizer build catches a job destroyed under it
        done = true;
    }
};

TEST_F(ChannelTest, DestroyingAWorkerWaitsForItsJob) {
    std::atomic<bool> done{false};
    {
        WorkerThread worker(std::make_unique<Lingering>(done));
        worker.Start();
    }
    EXPECT_TRUE(done);
}

struct Instant : WorkerJob {
    void Execute(WorkerThread&) override {}
};

TEST_F(ChannelTest, AWorkerMayBeFreedFromItsOwnEndNotification) {
    // Jobs that end at once, freed by their owner inside the notification, as a window that
    // forgets its worker when told it ended may do; the sanitizer build catches any touch after.
    std::atomic<int> freed{0};
    for (int i = 0; i < 50; ++i) {
        auto* worker = new WorkerThread(std::make_unique<Instant>());
        worker->SetOnTerminate([&](WorkerThread* sender) {
            delete sender;
            ++freed;
        });
        worker->Start();
    }
    ASSERT_TRUE(WaitUntil([&] { return freed == 50; }));
}

}  // namespace
