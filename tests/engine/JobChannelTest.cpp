#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "JobChannel.h"
#include "JobOutcome.h"
#include "TestSupport.h"
#include "WorkerThread.h"

using namespace quorzel;
using quorzel::test::JobHold;
using namespace std::chrono_literals;

namespace {

TEST(Percentages, FormulasTruncateAndHoldAt99) {
    struct Case {
        int64_t done, total;
        int32_t piece, job;
    } cases[] = {
        {0, 100, 0, 0},
        {1, 3, 33, 33},
        {99, 100, 99, 99},
        {100, 100, 100, 99},        // the whole job written is 99 until verified
        {4'194'304, 100, 100, 99},  // an over-long last block runs past both ends
        {0, 0, 0, 99},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PiecePercent(c.done, c.total), c.piece) << c.done << "/" << c.total;
        EXPECT_EQ(JobPercent(c.done, c.total), c.job) << c.done << "/" << c.total;
    }
}

// A job that counts blocks, passing the gate and checking pause and stop before each, as the
// real workers do.
struct BlockCounter : WorkerJob {
    explicit BlockCounter(JobGate gate) : gate(std::move(gate)) {}
    JobGate gate;
    std::atomic<int> blocks{0};
    std::atomic<bool> stopped{false};

    void Execute(WorkerThread& worker) override {
        worker.Store(wsRunning);
        for (int i = 0; i < 1000; ++i) {
            GatePoint before{GatePoint::BeforeBlock, 0, i};
            gate(before);
            if (worker.StopAtBlockBoundary()) {
                stopped = true;
                return;
            }
            ++blocks;
            GatePoint after{GatePoint::AfterBlock, 0, i};
            gate(after);
        }
        worker.Store(wsDone);
    }
};

// A worker running a BlockCounter, with the counter and the hold at hand.
struct CountingWorker {
    JobHold hold;
    std::unique_ptr<BlockCounter> owned = std::make_unique<BlockCounter>(hold.Gate());
    BlockCounter& job = *owned;
    WorkerThread worker{std::move(owned)};
    CountingWorker() { hold.Watch(worker); }
    ~CountingWorker() {
        // A test that failed while the worker was held must not hang here.
        hold.LetGo();
        worker.Channel().ReleasePause();
    }
};

TEST(JobChannel, PauseHoldsAtABlockBoundaryAndStopEndsThereAfterRelease) {
    CountingWorker counting;
    WorkerThread& worker = counting.worker;
    JobChannel& c = worker.Channel();
    // The pause is asked for after block 3, so the worker holds before block 4.
    counting.hold.HoldAt(GatePoint::AfterBlock, 0, 3);
    worker.Start();
    ASSERT_TRUE(counting.hold.WaitUntilHeld());
    c.RequestPause();
    counting.hold.Release();
    ASSERT_TRUE(counting.hold.WaitUntilPaused());
    EXPECT_EQ(worker.State(), wsPaused);
    EXPECT_EQ(c.Read().state, wsPaused);
    EXPECT_EQ(counting.job.blocks, 4);

    // A stop together with the release ends the job at that same boundary.
    c.RequestStop();
    c.ReleasePause();
    worker.WaitFor();
    EXPECT_TRUE(counting.job.stopped);
    EXPECT_EQ(counting.job.blocks, 4);
    EXPECT_EQ(worker.State(), wsCancelled);
    EXPECT_EQ(worker.Result().state, wsCancelled);
}

TEST(JobChannel, ReleasedPauseResumesWithoutLosingBlocks) {
    CountingWorker counting;
    WorkerThread& worker = counting.worker;
    worker.Channel().RequestPause();
    worker.Start();
    ASSERT_TRUE(counting.hold.WaitUntilPaused());
    EXPECT_EQ(counting.job.blocks, 0);
    worker.Channel().ReleasePause();
    worker.WaitFor();
    EXPECT_EQ(counting.job.blocks, 1000);
    EXPECT_EQ(worker.State(), wsDone);
}

TEST(JobChannel, AStopWhileHeldInAPauseEndsTheJobWithoutARelease) {
    // The window's Stop while paused, and Ctrl-C, which can only store the flag.
    struct Case {
        const char* what;
        void (*stop)(JobChannel&);
    } cases[] = {
        {"RequestStop", [](JobChannel& c) { c.RequestStop(); }},
        {"stop flag stored as a signal handler does", [](JobChannel& c) { c.StopFlag().store(1); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        CountingWorker counting;
        WorkerThread& worker = counting.worker;
        worker.Channel().RequestPause();
        worker.Start();
        ASSERT_TRUE(counting.hold.WaitUntilPaused());
        k.stop(worker.Channel());
        // The limit only guards against a hang: the worker has to see the stop while held.
        ASSERT_TRUE(counting.hold.WaitUntilEnded(10s)) << "the stop did not end the held job";
        worker.WaitFor();
        EXPECT_TRUE(worker.Channel().PauseRequested());
        EXPECT_TRUE(counting.job.stopped);
        EXPECT_EQ(counting.job.blocks, 0);
        EXPECT_EQ(worker.State(), wsCancelled);
    }
}

struct Thrower : WorkerJob {
    void Execute(WorkerThread& worker) override {
        worker.Store(wsRunning);
        throw std::runtime_error("no room for the buffer");
    }
};

TEST(JobChannel, AJobThatThrowsFailsWithItsReasonAndIsStillReported) {
    WorkerThread worker(std::make_unique<Thrower>());
    std::atomic<bool> notified{false};
    worker.SetOnTerminate([&](WorkerThread* sender) { notified = sender == &worker; });
    worker.Start();
    worker.WaitFor();
    EXPECT_TRUE(notified);
    EXPECT_TRUE(worker.Finished());
    EXPECT_EQ(worker.State(), wsFailed);
    EXPECT_EQ(worker.Result().reason, "no room for the buffer");
    EXPECT_EQ(worker.Result().path, "");
}

// A job that still works on its own data after its worker is told to go away: it holds in a
// pause until the worker's destruction stops it, and only then touches its data.
struct Lingering : WorkerJob {
    explicit Lingering(std::atomic<bool>& done) : done(done) {}
    std::atomic<bool>& done;
    std::vector<int> data = std::vector<int>(1000, 1);
    void Execute(WorkerThread& worker) override {
        worker.StopAtBlockBoundary();
        for (int& v : data) ++v;  // the sanitizer build catches a job destroyed under it
        done = true;
    }
};

TEST(JobChannel, DestroyingAWorkerWaitsForItsJob) {
    std::atomic<bool> done{false};
    JobHold hold;
    {
        WorkerThread worker(std::make_unique<Lingering>(done));
        hold.Watch(worker);
        worker.Channel().RequestPause();
        worker.Start();
        ASSERT_TRUE(hold.WaitUntilPaused());
    }
    EXPECT_TRUE(done);
}

struct Instant : WorkerJob {
    void Execute(WorkerThread&) override {}
};

TEST(JobChannel, AWorkerMayBeFreedFromItsOwnEndNotification) {
    // Jobs that end at once, freed by their owner inside the notification, as a window that
    // forgets its worker when told it ended may do; the sanitizer build catches any touch after.
    std::mutex lock;
    std::condition_variable freedSignal;
    int freed = 0;
    for (int i = 0; i < 50; ++i) {
        auto* worker = new WorkerThread(std::make_unique<Instant>());
        worker->SetOnTerminate([&](WorkerThread* sender) {
            delete sender;
            // Told under the lock, so the test cannot end and destroy both before this is done.
            std::lock_guard guard(lock);
            ++freed;
            freedSignal.notify_all();
        });
        worker->Start();
    }
    std::unique_lock guard(lock);
    ASSERT_TRUE(freedSignal.wait_for(guard, JobHold::kLimit, [&] { return freed == 50; }));
}

// How a failure is told: the headline says what went wrong where the engine knows, and the
// source's old headline stays where the source is to blame; what was left is told by its ends.
TEST(FailureLines, HeadlineCauseAndLeftovers) {
    struct Case {
        JobResult result;
        std::vector<std::string> lines;
    } cases[] = {
        {{wsFailed, FailedFile::Source, "/a/src.bin", "txt_SourceChanged", "", {}},
         {CatalogueText("lbl_Lan2"), "the file concerned: /a/src.bin",
          "the cause: " + CatalogueText("txt_SourceChanged")}},
        {{wsFailed, FailedFile::Piece, "/a/p.QuorzelSp1", "txt_DigestDiffers", "", {}},
         {CatalogueText("txt_HeadPieceChanged"), "the file concerned: /a/p.QuorzelSp1",
          "the cause: " + CatalogueText("txt_DigestDiffers")}},
        {{wsFailed,
          FailedFile::Output,
          "/o/x.QuorzelSp2",
          "",
          "No space left on device",
          {"/o/x.QuorzelSp0", "/o/x.QuorzelSp1", "/o/x.QuorzelSp2", "/o/x.QuorzelSp3", "/o/x.QuorzelSp4",
           "/o/x.sha256"}},
         {CatalogueText("txt_HeadWriteFailed"), "the file concerned: /o/x.QuorzelSp2",
          "the cause: No space left on device",
          "left on disk: x.QuorzelSp0, x.QuorzelSp1, ..., x.QuorzelSp4, x.sha256 (6 files)"}},
        {{wsFailed, FailedFile::Unknown, "", "", "no memory for the copy's blocks", {}},
         {CatalogueText("lbl_Lan2"), "the cause: no memory for the copy's blocks"}},
    };
    for (const auto& c : cases) EXPECT_EQ(FailureLines(c.result), c.lines) << c.result.path;
}

}  // namespace
