// Base of the split and merge workers: one thread that runs a job and then the end notification,
// on the worker thread itself. The window turns that notification into a call on its own thread.
//
// The base owns the job, so destroying a worker first waits for its thread and only then destroys
// the job: no worker class has to remember to wait in its own destructor. The object is never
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
    // The last state code this worker stored into the channel's WorkState; wsIdle before it runs.
    int32_t State() const { return state_.load(); }

    // Worker side (called by the job on the worker thread).
    // Stores code into the channel's WorkState and as this worker's own state.
    void Store(int32_t code);
    // The pause and stop checks before a block (WaitWhilePaused, then StopRequested), keeping the
    // own state equal to what they store; true when the job is to be abandoned.
    bool StopAtBlockBoundary();

protected:
    const WorkerJob& job() const { return *job_; }

private:
    void Run();

    std::unique_ptr<WorkerJob> job_;
    std::thread thread_;
    Notification onTerminate_;
    std::atomic<bool> finished_{false};
    std::atomic<int32_t> state_{0};
    // The thread waits for Start() to have stored its handle, so that a job which ends at once
    // never races with that store.
    std::mutex startLock_;
    std::condition_variable startSignal_;
    bool started_ = false;
};

}  // namespace quorzel
