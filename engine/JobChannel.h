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

struct JobChannel {
    std::mutex JobLock;                     // guards CurPercent and AllPercent
    int32_t CurPercent = 0;                 // current piece, normally 0..100
    int32_t AllPercent = 0;                 // whole job; 99 at most until the job has succeeded
    std::atomic<int32_t> PartNo{0};         // 1-based piece being handled, 0 before the first
    std::atomic<int32_t> WorkState{wsIdle};
    std::atomic<int32_t> PauseRequest{0};   // 1: hold at the next block boundary
    std::atomic<int32_t> StopRequest{0};    // 1: abandon the job at the next block boundary
    // Window thread only.
    uint8_t JobFinished = 0;
    uint8_t SplitJob = 0;
    uint8_t MergeJob = 0;
    uint8_t FastCopy = 0;                   // 1: unbuffered 4 MiB blocks, 0: buffered copy
    int64_t MergeTotal = 0;

    // Set by a worker that fails because of one particular file, so the window (or the command
    // line) can name it; guarded by JobLock. Empty when no file is to blame.
    std::string FailedPath;
};

// The one channel of the process.
JobChannel& Channel();

// Worker side, before every block: hold while a pause is requested (re-storing wsPaused every
// 100 ms), then store wsRunning.
void WaitWhilePaused();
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
// Remembers the file a failing job stumbled over.
void SetFailedPath(const std::string& path);
std::string FailedPath();

}  // namespace quorzel
