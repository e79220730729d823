/*
 * Keeps the run's stop state and the threads its stages run on. Whatever standard exception,
 * Failure or Stopped a stage's body throws is caught at the top of its thread, and a failure goes
 * through Fail to Stop, which runs the registered stoppers. Start counts a stage in and Ended
 * counts it out, and WaitEnded watches that count.
 */
#include "stage_threads.h"

#include <exception>

#include "failure.h"

namespace vtrans {

void RunControl::OnStop(std::function<void()> stopper)
{
    {
        std::lock_guard lock(mutex_);
        if (!stopped_.load(std::memory_order_acquire)) {
            stoppers_.push_back(std::move(stopper));
            return;
        }
    }
    stopper();  // too late to wait for the stop: it has happened
}

void RunControl::Fail(const std::string& text)
{
    {
        std::lock_guard lock(mutex_);
        if (failure_.empty()) failure_ = text;
    }
    Stop();
}

void RunControl::Stop()
{
    std::vector<std::function<void()>> stoppers;
    {
        std::lock_guard lock(mutex_);
        if (stopped_.exchange(true, std::memory_order_acq_rel)) return;
        // Copied so the stoppers run without the mutex held: one that calls back into this object
        // cannot deadlock.
        stoppers = stoppers_;
    }
    for (auto& stopper : stoppers) stopper();
}

std::string RunControl::FailureText() const
{
    std::lock_guard lock(mutex_);
    return failure_;
}

StageThreads::~StageThreads()
{
    control_.Stop();
    JoinAll();
}

void StageThreads::Start(std::function<void()> body)
{
    {
        std::lock_guard lock(mutex_);
        // Counted before the thread exists, so WaitEnded cannot see zero while a stage is
        // starting; the outer catch takes the count back.
        ++running_;
    }
    try {
        threads_.emplace_back([this, body = std::move(body)] {
            try {
                body();
            } catch (const Failure& f) {
                control_.Fail(f.text);
            } catch (const Stopped&) {
            } catch (const std::exception&) {
                control_.Fail("the conversion ran out of resources");
            }
            Ended();
        });
    } catch (...) {
        Ended();
        throw;
    }
}

void StageThreads::Ended()
{
    std::lock_guard lock(mutex_);
    --running_;
    endedSignal_.notify_all();
}

bool StageThreads::WaitEnded(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return endedSignal_.wait_for(lock, timeout, [&] { return running_ == 0; });
}

void StageThreads::JoinAll()
{
    for (auto& thread : threads_)
        if (thread.joinable()) thread.join();
    threads_.clear();
}

}  // namespace vtrans
