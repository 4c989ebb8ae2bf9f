// Everything a worker thread and the window share while a split or a merge runs: two
// percentages under one lock, the piece number, the worker's state and the window's pause and
// stop requests. The worker never touches the window; it speaks only through this object.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace quorzel {

// Worker state codes held in JobChannel::WorkState.
enum WorkStateCode : int32_t {
    wsIdle = 0,
    wsPaused = 1,
    wsCancelled = 2,
    wsRunning = 3,
    wsDone = 4,
    wsFailed = 5,
};

// What one copy pass inside a worker returns.
enum CopyOutcome : int {
    coComplete = 1,
    coCancelled = 2,
    coFailed = 3,
};

// Who touches which field, and why that is safe. The worker runs on its own thread; everything
// else (the window, or the command line) runs on one other thread, which writes nothing the
// worker reads while a worker runs, except the two requests.
struct JobChannel {
    // The only lock; held for a few stores or loads at a time, and by the split worker while it
    // writes its script and stores the final 100.
    std::mutex JobLock;
    // Worker: after every block, under JobLock. Window: reads under JobLock; resets while no worker
    // runs. Normally 0..100; an over-long last block can count more for that block.
    int32_t CurPercent = 0;
    // As CurPercent, for the whole job: 99 at most until the job has been verified; the worker
    // stores 100 as the last step of a successful job. The merge start also writes it.
    int32_t AllPercent = 0;
    // Worker: the 1-based number of the piece it starts (0 before the first). Window: reads and
    // resets. Atomic, because the two threads use it without the lock.
    std::atomic<int32_t> PartNo{0};
    // Worker: wsRunning at its start and at every block boundary, wsPaused while held, then its
    // final code. Window: reads it, and resets it while no worker runs.
    std::atomic<int32_t> WorkState{wsIdle};
    // Window: 1 asks the worker to hold at its next block boundary, 0 lets it go on. Worker: reads
    // only.
    std::atomic<int32_t> PauseRequest{0};
    // Window (or the interrupt handler): 1 asks the worker to abandon the job at its next block
    // boundary. Worker: reads only.
    std::atomic<int32_t> StopRequest{0};
    // Window thread only; no worker reads them.
    uint8_t JobFinished = 0;
    uint8_t SplitJob = 0;
    uint8_t MergeJob = 0;
    int64_t MergeTotal = 0;
    // 1: unbuffered 4 MiB blocks, 0: buffered copy. Written by the window before it starts the
    // worker and read by the worker once, at its start; starting a thread makes every earlier
    // store visible to it, so no lock is needed as long as it is not written while a job runs.
    uint8_t FastCopy = 0;

    // Why a worker failed: the file it stumbled over, the cause as a catalogue key where the
    // engine knows it (a file that changed meanwhile), and otherwise the system's own reason (or a
    // job's exception). Worker: writes under JobLock; window: reads under JobLock, clears in
    // ResetChannel. Empty when there is nothing to say.
    std::string FailedPath;
    std::string FailureKey;
    std::string FailureReason;
};

// The one channel of the process.
JobChannel& Channel();

// Worker side, before every block: hold while a pause is requested (re-storing wsPaused every
// 100 ms), then store wsRunning; each store also goes to own, the worker's own state, if given.
void WaitWhilePaused(std::atomic<int32_t>* own = nullptr);
// Worker side, right after WaitWhilePaused: true (and wsCancelled stored) when a stop is requested.
bool StopRequested();
// Window side: back to an idle channel; leaves SplitJob, MergeJob, FastCopy and MergeTotal alone.
void ResetChannel();

// Percentage of p bytes of a piece of P bytes, truncated; 0 for an empty piece.
int32_t PiecePercent(int64_t p, int64_t P);
// Percentage of d bytes of a job of T bytes, held at 99 when all bytes are written, because 100
// means a verified, finished job.
int32_t JobPercent(int64_t d, int64_t T);
// Stores both percentages under JobLock.
void PublishProgress(int64_t pieceWritten, int64_t pieceLength, int64_t jobWritten, int64_t jobTotal);
// Remembers the file a failing job stumbled over and the cause: a catalogue key, or without one
// the system's reason for the call that has just failed on this thread.
void SetFailure(const std::string& path, const std::string& causeKey = {});
// The same, with the system's reason read earlier.
void SetFailure(const std::string& path, const std::string& causeKey, const std::string& reason);
std::string FailedPath();
std::string FailureKey();
// Remembers why a job failed where no file is to blame.
void SetFailureReason(const std::string& reason);
std::string FailureReason();

}  // namespace quorzel
