// Base of the split and merge workers: one thread that runs Execute() and then the end
// notification, on the worker thread itself. The window turns that notification into a call on
// its own thread. The object is never freed by its thread; the owner destroys it, which waits
// for the thread to end. (An owner that frees it from inside the notification is safe too: the
// thread then touches nothing of the object any more.)
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace quorzel {

class WorkerThread {
public:
    using Notification = std::function<void(WorkerThread* sender)>;

    WorkerThread() = default;
    virtual ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Attach before Start(), so that even a job that ends at once is reported.
    void SetOnTerminate(Notification notification) { onTerminate_ = std::move(notification); }
    // Starts the thread; call once.
    void Start();
    // Waits until the thread has run Execute() and the end notification.
    void WaitFor();
    // True once Execute() has returned.
    bool Finished() const { return finished_.load(); }

protected:
    // The job; runs on the worker thread. Must not throw.
    virtual void Execute() = 0;

private:
    void Run();

    std::thread thread_;
    Notification onTerminate_;
    std::atomic<bool> finished_{false};
    // The thread waits for Start() to have stored its handle, so that a job which ends at once
    // never races with that store.
    std::mutex startLock_;
    std::condition_variable startSignal_;
    bool started_ = false;
};

}  // namespace quorzel
