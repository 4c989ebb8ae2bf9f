/*
 * The channel a worker and its controller share. The worker publishes percentages, its state and
 * failure details; the controller asks for a pause or stop and reads snapshots. The part number,
 * state and both requests are atomics readable without the lock. The percentages, byte counts and
 * failure texts sit under lock_, which also pairs with wake_ so that ReleasePause and RequestStop
 * can wake a held worker.
 */
#include "JobChannel.h"

#include <algorithm>
#include <chrono>

#include "platform/Platform.h"

namespace quorzel {

int32_t PiecePercent(int64_t p, int64_t P) {
    // An empty piece or nothing written yet gives 0, and a piece overrun gives 100: 5 of 4 gives
    // 100, 1 of 3 gives 33.
    if (P <= 0 || p <= 0) return 0;
    return p >= P ? 100 : static_cast<int32_t>(p * 100 / P);
}

int32_t JobPercent(int64_t d, int64_t T) {
    // Checked before the division, so reaching the total gives 99 and leaves 100 to Complete; 50
    // of 200 gives 25.
    if (d >= T) return 99;
    return d > 0 ? static_cast<int32_t>(d * 100 / T) : 0;
}

void JobChannel::Store(int32_t code) { state_.exchange(code); }

void JobChannel::WaitWhilePaused() {
    if (pause_.load() == 1 && stop_.load() == 0) {
        // wsPaused is stored before onHeld_ runs, so the hold notification already sees the paused
        // state.
        state_.exchange(wsPaused);
        if (onHeld_) onHeld_();
        std::unique_lock lock(lock_);
        // A request made through RequestStop or ReleasePause wakes the worker at once; a stop
        // stored by a signal handler cannot notify and is seen at the next look.
        while (pause_.load() == 1 && stop_.load() == 0) wake_.wait_for(lock, std::chrono::milliseconds(100));
    }
    // Reached with or without a pause, so every block boundary restores wsRunning; StopRequested,
    // called next, overwrites it with wsCancelled.
    state_.exchange(wsRunning);
}

bool JobChannel::StopRequested() {
    if (stop_.load() != 1) return false;
    state_.exchange(wsCancelled);
    return true;
}

void JobChannel::StartPart(int32_t partNo) { part_.exchange(partNo); }

void JobChannel::PublishProgress(int64_t pieceWritten, int64_t pieceLength, int64_t jobWritten, int64_t jobTotal) {
    const int32_t cur = PiecePercent(pieceWritten, pieceLength);
    const int32_t all = JobPercent(jobWritten, jobTotal);
    std::lock_guard lock(lock_);
    current_ = cur;
    overall_ = all;
    // Clamped so that a last block running past the end never shows more bytes than the job has.
    done_ = std::min(jobWritten, jobTotal);
    total_ = jobTotal;
}

void JobChannel::Complete() {
    std::lock_guard lock(lock_);
    overall_ = 100;
}

void JobChannel::SetFailure(FailedFile file, const std::string& path, const std::string& causeKey) {
    // The system's text is read here, right after the failing call, and only when no catalogue key
    // explains the failure.
    SetFailure(file, path, causeKey, causeKey.empty() ? platform::SystemErrorText() : std::string());
}

void JobChannel::SetFailure(FailedFile file, const std::string& path, const std::string& causeKey,
                            const std::string& reason) {
    std::lock_guard lock(lock_);
    file_ = file;
    path_ = path;
    key_ = causeKey;
    reason_ = reason;
}

void JobChannel::SetFailureReason(const std::string& reason) {
    std::lock_guard lock(lock_);
    reason_ = reason;
}

void JobChannel::SetLeftovers(std::vector<std::string> left) {
    std::lock_guard lock(lock_);
    left_ = std::move(left);
}

void JobChannel::RequestPause() {
    std::lock_guard lock(lock_);
    pause_.store(1);
}

void JobChannel::ReleasePause() {
    {
        std::lock_guard lock(lock_);
        // Stored under lock_ before the notify, so a worker between its loop check and wait_for
        // cannot miss the wake-up.
        pause_.store(0);
    }
    wake_.notify_all();
}

void JobChannel::RequestStop() {
    {
        std::lock_guard lock(lock_);
        stop_.store(1);
    }
    wake_.notify_all();
}

JobChannel::Progress JobChannel::Read() const {
    Progress p;
    {
        std::lock_guard lock(lock_);
        p.current = current_;
        p.overall = overall_;
        p.doneBytes = done_;
        p.totalBytes = total_;
    }
    // Read after the lock is released, so part and state may be a moment newer than the
    // percentages.
    p.part = part_.load();
    p.state = state_.load();
    return p;
}

JobResult JobChannel::Result() const {
    std::lock_guard lock(lock_);
    return {state_.load(), file_, path_, key_, reason_, left_};
}

}  // namespace quorzel
