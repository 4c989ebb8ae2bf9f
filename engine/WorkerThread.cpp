#include "WorkerThread.h"

#include <exception>

namespace quorzel {

WorkerThread::WorkerThread(std::unique_ptr<WorkerJob> job) : job_(std::move(job)) {}

WorkerThread::~WorkerThread() {
    // The job is a member of this base, so it is destroyed only after the thread has ended here.
    if (thread_.joinable()) {
        // Nobody is left to hear how the job ends: it is abandoned as a cancel would.
        if (!finished_.load()) channel_.RequestStop();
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
        channel_.SetFailureReason(e.what());
        Store(wsFailed);
    } catch (...) {
        channel_.SetFailureReason("unknown exception");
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
