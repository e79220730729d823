#pragma once
// Carrying work from the conversion worker over to the host's thread: the window's, where every
// control lives, or the console program's own. Toolkit-free: a window wakes its own thread; a
// program without a window can run the work inline.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

// Thrown on the worker when the host has gone while work was being handed over or an encoder was
// being followed: the batch ends at once, showing nothing more.
struct HostGone {};

class HostThreadHandOff {
public:
    virtual ~HostThreadHandOff() = default;

    // Runs work on the window's thread and returns once it has run. Returns false, with the work not
    // run, when the window has gone (Close), so a worker never waits for a window that will not answer.
    virtual bool Invoke(const std::function<void()>& work) = 0;

    // Runs work on the window's thread later, in the order handed over; the caller goes on at once.
    virtual void Post(std::function<void()> work) = 0;

    // The window is going: work not yet run is dropped and waiting callers are released.
    virtual void Close() = 0;
};

// A queue that the window's thread empties (RunPending) whenever it is woken. The thread that
// constructs it counts as the window's thread; work handed over on that thread runs at once.
class QueuedHandOff : public HostThreadHandOff {
public:
    QueuedHandOff();
    bool Invoke(const std::function<void()>& work) override;
    void Post(std::function<void()> work) override;
    void Close() override;

    // Runs everything handed over so far. Window thread only.
    void RunPending();

protected:
    // Asks the window's thread to call RunPending soon. Called with no lock held.
    virtual void WakeWindowThread() = 0;

private:
    struct Task {
        std::function<void()> work;
        bool done = false;
    };

    bool OnWindowThread() const { return std::this_thread::get_id() == windowThread_; }
    bool Enqueue(std::shared_ptr<Task> task);

    const std::thread::id windowThread_;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Task>> pending_;
    bool closed_ = false;
};

}  // namespace engine
