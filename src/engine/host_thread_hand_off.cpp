/*
 * Passes work from other threads to the constructing thread through a mutex-guarded queue, emptied
 * first in, first out by RunPending. Invoke sleeps until its own task is done or the queue closes,
 * while Post leaves its task behind. Closing is final, since closed_ is never reset.
 */
#include "engine/host_thread_hand_off.h"

namespace engine {

QueuedHandOff::QueuedHandOff() : windowThread_(std::this_thread::get_id()) {}

bool QueuedHandOff::Enqueue(std::shared_ptr<Task> task)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) return false;
        pending_.push_back(std::move(task));
    }
    WakeWindowThread();
    return true;
}

bool QueuedHandOff::Invoke(const std::function<void()>& work)
{
    if (OnWindowThread()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (closed_) return false;
        }
        // What was handed over earlier must not be overtaken.
        RunPending();
        work();
        return true;
    }
    auto task = std::make_shared<Task>();
    task->work = work;
    if (!Enqueue(task)) return false;
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return task->done || closed_; });
    return task->done;
}

void QueuedHandOff::Post(std::function<void()> work)
{
    auto task = std::make_shared<Task>();
    task->work = std::move(work);
    // After Close the task is dropped silently, as the result is ignored.
    Enqueue(std::move(task));
}

void QueuedHandOff::Close()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        pending_.clear();
    }
    finished_.notify_all();
}

void QueuedHandOff::RunPending()
{
    for (;;) {
        std::shared_ptr<Task> task;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (closed_ || pending_.empty()) return;
            task = std::move(pending_.front());
            pending_.pop_front();
        }
        // Runs unlocked, so the work may itself call Invoke, Post or Close without deadlocking on
        // mutex_.
        task->work();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the lock, or a waiter between its check and its sleep could miss the
            // wake-up.
            task->done = true;
        }
        // Callers share one condition variable, so all wake and each checks its own task.
        finished_.notify_all();
    }
}

}  // namespace engine
