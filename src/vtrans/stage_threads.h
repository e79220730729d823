// The stages' threads and the run's stop rule (the map is in stream_pipeline.h).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vtrans {

class RunControl {
public:
    // How to wake the stages that wait on a queue once the run stops.
    void OnStop(std::function<void()> stopper);
    // The first failure's text is the one the run reports. Stops every stage.
    void Fail(const std::string& text);
    void Stop();
    bool Stopped() const { return stopped_.load(std::memory_order_acquire); }
    // Empty while nothing failed.
    std::string FailureText() const;
    const std::atomic<bool>& StopFlag() const { return stopped_; }

private:
    mutable std::mutex mutex_;
    std::string failure_;
    std::vector<std::function<void()>> stoppers_;
    std::atomic<bool> stopped_{false};
};

class StageThreads {
public:
    explicit StageThreads(RunControl& control) : control_(control) {}
    // Stops whatever still runs and waits for it: no stage outlives its run.
    ~StageThreads();
    StageThreads(const StageThreads&) = delete;
    StageThreads& operator=(const StageThreads&) = delete;

    // Runs `body` on a thread of its own. A Failure it throws becomes the
    // run's failure; Stopped ends it quietly.
    void Start(std::function<void()> body);
    // True once every stage has ended; waits at most `timeout` for that.
    bool WaitEnded(std::chrono::milliseconds timeout);
    void JoinAll();

private:
    void Ended();

    RunControl& control_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable endedSignal_;
    int running_ = 0;
};

}  // namespace vtrans
