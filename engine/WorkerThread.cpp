#include "WorkerThread.h"

namespace quorzel {

WorkerThread::~WorkerThread() {
    // A derived destructor has already run by now; the thread must be finished before that,
    // which the owner ensures by calling WaitFor() (or by destroying only finished workers).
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

void WorkerThread::Run() {
    {
        std::unique_lock lock(startLock_);
        startSignal_.wait(lock, [this] { return started_; });
    }
    // No failure may cross the thread boundary: the job reports through the channel.
    try {
        Execute();
    } catch (...) {
    }
    finished_ = true;
    // A copy, because the notification may free this object while it runs.
    const Notification notify = onTerminate_;
    if (notify) {
        try {
            notify(this);
        } catch (...) {
        }
    }
}

}  // namespace quorzel
