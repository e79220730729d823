#include "engine/worker_thread.h"

namespace engine {

WorkerThread::~WorkerThread() { Join(); }

bool WorkerThread::Start(std::function<void()> execute)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_) return false;
    // A worker that has finished is forgotten here, before its successor starts.
    if (thread_.joinable()) thread_.join();
    terminateRequested_ = false;
    running_ = true;
    thread_ = std::thread([this, execute = std::move(execute)] {
        execute();
        running_ = false;
    });
    return true;
}

void WorkerThread::Join()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
