#include "JobChannel.h"

#include <chrono>
#include <thread>

#include "platform/Platform.h"

namespace quorzel {

JobChannel& Channel() {
    static JobChannel channel;
    return channel;
}

void WaitWhilePaused(std::atomic<int32_t>* own) {
    JobChannel& c = Channel();
    auto store = [&](int32_t code) {
        if (own) own->store(code);
        c.WorkState.exchange(code);
    };
    while (c.PauseRequest.load() == 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        store(wsPaused);
    }
    store(wsRunning);
}

bool StopRequested() {
    JobChannel& c = Channel();
    if (c.StopRequest.load() == 1) {
        c.WorkState.exchange(wsCancelled);
        return true;
    }
    return false;
}

void ResetChannel() {
    JobChannel& c = Channel();
    {
        std::lock_guard lock(c.JobLock);
        c.CurPercent = 0;
        c.AllPercent = 0;
        c.FailedPath.clear();
        c.FailureKey.clear();
        c.FailureReason.clear();
    }
    c.StopRequest = 0;
    c.PartNo = 0;
    c.PauseRequest = 0;
    c.WorkState = wsIdle;
    c.JobFinished = 0;
}

int32_t PiecePercent(int64_t p, int64_t P) { return P > 0 ? static_cast<int32_t>(p * 100 / P) : 0; }

int32_t JobPercent(int64_t d, int64_t T) {
    if (d == T) return 99;
    return T > 0 ? static_cast<int32_t>(d * 100 / T) : 0;
}

void PublishProgress(int64_t pieceWritten, int64_t pieceLength, int64_t jobWritten, int64_t jobTotal) {
    JobChannel& c = Channel();
    const int32_t cur = PiecePercent(pieceWritten, pieceLength);
    const int32_t all = JobPercent(jobWritten, jobTotal);
    std::lock_guard lock(c.JobLock);
    c.CurPercent = cur;
    c.AllPercent = all;
}

namespace {
void StoreText(std::string JobChannel::*field, const std::string& text) {
    JobChannel& c = Channel();
    std::lock_guard lock(c.JobLock);
    c.*field = text;
}
std::string LoadText(std::string JobChannel::*field) {
    JobChannel& c = Channel();
    std::lock_guard lock(c.JobLock);
    return c.*field;
}
}  // namespace

void SetFailure(const std::string& path, const std::string& causeKey) {
    SetFailure(path, causeKey, causeKey.empty() ? platform::SystemErrorText() : std::string());
}
void SetFailure(const std::string& path, const std::string& causeKey, const std::string& reason) {
    JobChannel& c = Channel();
    std::lock_guard lock(c.JobLock);
    c.FailedPath = path;
    c.FailureKey = causeKey;
    c.FailureReason = reason;
}
std::string FailedPath() { return LoadText(&JobChannel::FailedPath); }
std::string FailureKey() { return LoadText(&JobChannel::FailureKey); }
void SetFailureReason(const std::string& reason) { StoreText(&JobChannel::FailureReason, reason); }
std::string FailureReason() { return LoadText(&JobChannel::FailureReason); }

}  // namespace quorzel
