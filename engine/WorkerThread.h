// Base of the split and merge workers: one thread that runs a job and then the end notification,
// on the worker thread itself. The window turns that notification into a call on its own thread.
//
// The base owns the job and its channel, so destroying a worker first stops the job at its next
// block boundary and waits for its thread, and only then destroys the job: no worker class has to
// remember to wait in its own destructor. The object is never
// freed by its thread; the owner destroys it, which waits for the thread to end. (An owner that
// frees it from inside the notification is safe too: the thread then touches nothing of the
// object any more.)
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "JobChannel.h"

namespace quorzel {

class WorkerThread;

// What a worker does on its thread. A job that throws ends in wsFailed with the exception's text
// as the reason of the failure; nothing crosses the thread boundary.
class WorkerJob {
public:
    virtual ~WorkerJob() = default;
    virtual void Execute(WorkerThread& worker) = 0;
};

class WorkerThread {
public:
    using Notification = std::function<void(WorkerThread* sender)>;

    explicit WorkerThread(std::unique_ptr<WorkerJob> job);
    virtual ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Attach before Start(), so that even a job that ends at once is reported.
    void SetOnTerminate(Notification notification) { onTerminate_ = std::move(notification); }
    // Starts the thread; call once.
    void Start();
    // Waits until the thread has run the job and the end notification.
    void WaitFor();
    // True once the job has returned.
    bool Finished() const { return finished_.load(); }
    // The job's channel: its progress, its requests and its outcome.
    JobChannel& Channel() { return channel_; }
    const JobChannel& Channel() const { return channel_; }
    // The last state code the job stored; wsIdle before it runs.
    int32_t State() const { return channel_.State(); }
    // How the job ended; read once it has.
    JobResult Result() const { return channel_.Result(); }

    // Worker side (called by the job on the worker thread).
    void Store(int32_t code) { channel_.Store(code); }
    // The pause and stop checks before a block; true when the job is to be abandoned.
    bool StopAtBlockBoundary() {
        channel_.WaitWhilePaused();
        return channel_.StopRequested();
    }

protected:
    const WorkerJob& job() const { return *job_; }

private:
    void Run();

    std::unique_ptr<WorkerJob> job_;
    std::thread thread_;
    Notification onTerminate_;
    std::atomic<bool> finished_{false};
    JobChannel channel_;
    // The thread waits for Start() to have stored its handle, so that a job which ends at once
    // never races with that store.
    std::mutex startLock_;
    std::condition_variable startSignal_;
    bool started_ = false;
};

}  // namespace quorzel
