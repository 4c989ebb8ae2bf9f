// Everything a worker thread and its controller (the window, or the command line) share while a
// split or a merge runs: two percentages under one lock, the piece number, the worker's state,
// the controller's pause and stop requests, and why a job failed. Every job owns one; the worker
// never touches the window and speaks only through it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace quorzel {

// Worker state codes.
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

// What the file a failure stumbled over is to the job: the source of a split, a piece a merge
// reads, or what the job writes (pieces of a split, the merge's output, the set's list and
// scripts); Unknown where no file is to blame.
enum class FailedFile { Unknown, Source, Piece, Output };

// How a job ended: its final state and, for a failure, the file it stumbled over, the cause as a
// catalogue key where the engine knows it (a file that changed meanwhile), and otherwise the
// system's own reason (or a job's exception). Texts are empty when there is nothing to say.
struct JobResult {
    int32_t state = wsIdle;
    FailedFile file = FailedFile::Unknown;
    std::string path;
    std::string key;
    std::string reason;
    // What an unsuccessful job left on disk, in the order it made them.
    std::vector<std::string> left;
};

// Where a copy stands when it passes a gate: before a block is read (ahead of the pause and stop
// checks), or after it was written and its progress published. piece is the 0-based index of the
// piece in hand, block the 0-based index of the block within it.
struct GatePoint {
    enum Moment { BeforeBlock, AfterBlock } moment;
    int64_t piece;
    int64_t block;
    // Set by the gate before a block: that block's read fails as a failing medium's would.
    bool failRead = false;
};
// Called by the worker at every gate point; tests hold a job at a named place by not returning,
// or stage a read error there.
using JobGate = std::function<void(GatePoint&)>;

// Percentage of p bytes of a piece of P bytes, truncated; 0 for an empty piece, 100 at most
// (the last block of the unbuffered strategy may run past the piece's end).
int32_t PiecePercent(int64_t p, int64_t P);
// Percentage of d bytes of a job of T bytes, truncated and 99 at most, because 100 means a
// verified, finished job.
int32_t JobPercent(int64_t d, int64_t T);

class JobChannel {
public:
    // What the controller reads at a progress tick, in one go.
    struct Progress {
        int32_t current = 0;  // CurPercent
        int32_t overall = 0;  // AllPercent
        int32_t part = 0;     // PartNo
        int32_t state = wsIdle;
        int64_t doneBytes = 0;  // written over the whole job, and its length
        int64_t totalBytes = 0;
    };

    // Worker side.
    // Stores a state code.
    void Store(int32_t code);
    // Before every block: holds while a pause is requested and no stop is (wsPaused, told once
    // through the hold notification), then stores wsRunning.
    void WaitWhilePaused();
    // Right after WaitWhilePaused: true (and wsCancelled stored) when a stop is requested.
    bool StopRequested();
    // The 1-based number of the piece the worker starts.
    void StartPart(int32_t partNo);
    // Stores both percentages of a block written.
    void PublishProgress(int64_t pieceWritten, int64_t pieceLength, int64_t jobWritten, int64_t jobTotal);
    // The last step of a verified job: the whole job at 100.
    void Complete();
    // Remembers the file a failing job stumbled over and the cause: a catalogue key, or without one
    // the system's reason for the call that has just failed on this thread.
    void SetFailure(FailedFile file, const std::string& path, const std::string& causeKey = {});
    // The same, with the system's reason read earlier.
    void SetFailure(FailedFile file, const std::string& path, const std::string& causeKey, const std::string& reason);
    // Why a job failed where no file is to blame.
    void SetFailureReason(const std::string& reason);
    // What an unsuccessful job leaves on disk.
    void SetLeftovers(std::vector<std::string> left);

    // Controller side.
    // Asks the worker to hold at its next block boundary.
    void RequestPause();
    // Lets a held worker go on.
    void ReleasePause();
    // Asks the worker to abandon the job at its next block boundary; wakes a held worker at once.
    void RequestStop();
    // The stop request itself, for a signal handler, which may only store into a lock-free
    // atomic: storing 1 asks for a stop; a held worker sees it within 100 ms.
    std::atomic<int32_t>& StopFlag() { return stop_; }
    bool PauseRequested() const { return pause_.load() == 1; }
    bool StopRequestedByController() const { return stop_.load() == 1; }
    // Called on the worker's thread each time it begins to hold; attach before the job starts.
    void SetOnHeld(std::function<void()> held) { onHeld_ = std::move(held); }

    Progress Read() const;
    int32_t State() const { return state_.load(); }
    int32_t PartNo() const { return part_.load(); }
    // The final state with the failure's details.
    JobResult Result() const;

private:
    // The only lock: the percentages, the failure's texts, and the requests a held worker waits on.
    mutable std::mutex lock_;
    std::condition_variable wake_;
    int32_t current_ = 0;
    int32_t overall_ = 0;
    int64_t done_ = 0;
    int64_t total_ = 0;
    std::atomic<int32_t> part_{0};
    std::atomic<int32_t> state_{wsIdle};
    std::atomic<int32_t> pause_{0};
    std::atomic<int32_t> stop_{0};
    FailedFile file_ = FailedFile::Unknown;
    std::string path_;
    std::string key_;
    std::string reason_;
    std::vector<std::string> left_;
    std::function<void()> onHeld_;
};

}  // namespace quorzel
