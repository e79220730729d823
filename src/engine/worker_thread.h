#pragma once
// The batch's worker: one thread at a time, started from the window and forgotten once it has run.

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();  // waits for a worker that still runs
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs execute once on a new thread. Ignored (false) while a worker exists.
    bool Start(std::function<void()> execute);

    // Sets the worker's terminate request; the worker decides whether to look at it.
    void Stop() { terminateRequested_ = true; }
    bool TerminateRequested() const { return terminateRequested_; }

    bool Running() const { return running_; }

    // Waits until the worker (if any) has ended.
    void Join();

private:
    std::mutex mutex_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> terminateRequested_{false};
};

}  // namespace engine
