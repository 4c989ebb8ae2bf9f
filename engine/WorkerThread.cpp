#include "WorkerThread.h"

#include <exception>

#include "JobChannel.h"

namespace quorzel {

WorkerThread::WorkerThread(std::unique_ptr<WorkerJob> job) : job_(std::move(job)) {}

WorkerThread::~WorkerThread() {
    // The job is a member of this base, so it is destroyed only after the thread has ended here.
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();  // destroyed from its own end notification
        else
            thread_.join();
    }
}

void WorkerThread::Start() {
    std::lock_guard lock(startLock_);
    thread_ = std::thread([this] { Run(); });
    started_ = true;
    startSignal_.notify_one();
}

void WorkerThread::WaitFor() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void WorkerThread::Store(int32_t code) {
    state_ = code;
    Channel().WorkState.exchange(code);
}

bool WorkerThread::StopAtBlockBoundary() {
    WaitWhilePaused(&state_);
    if (StopRequested()) {
        state_ = wsCancelled;
        return true;
    }
    return false;
}

void WorkerThread::Run() {
    {
        std::unique_lock lock(startLock_);
        startSignal_.wait(lock, [this] { return started_; });
    }
    // No failure may cross the thread boundary: a job that throws has failed, and says why
    // through the channel like any other failure.
    try {
        if (job_) job_->Execute(*this);
    } catch (const std::exception& e) {
        SetFailureReason(e.what());
        Store(wsFailed);
    } catch (...) {
        SetFailureReason("unknown exception");
        Store(wsFailed);
    }
    finished_ = true;
    // A copy, because the notification may free this object while it runs.
    const Notification notify = onTerminate_;
    if (notify) {
        try {
            notify(this);
        } catch (...) {}
    }
}

}  // namespace quorzel
