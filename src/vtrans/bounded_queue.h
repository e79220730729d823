// A small queue between two stages: a full queue holds the producer back, an
// empty one the consumer, so no stage runs far ahead of the next and memory
// stays bounded.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace vtrans {

template <typename T>
class BoundedQueue {
public:
    // `producers` stages feed it; the stream ends when the last says it is done.
    explicit BoundedQueue(size_t capacity, int producers = 1)
        : capacity_(capacity), wakeConsumerAt_(std::max<size_t>(1, capacity / 4)), producers_(producers)
    {}

    BoundedQueue(const BoundedQueue&) = delete;
    BoundedQueue& operator=(const BoundedQueue&) = delete;

    // Waits while the queue is full. False once the queue is stopped (the
    // item is then dropped).
    bool Push(T item)
    {
        std::unique_lock lock(mutex_);
        notFull_.wait(lock, [&] { return stopped_ || items_.size() < capacity_; });
        if (stopped_) return false;
        items_.push_back(std::move(item));
        if (items_.size() >= wakeConsumerAt_) notEmpty_.notify_one();
        return true;
    }

    // Waits while the queue is empty. Nothing once every producer is done and
    // the queue is drained, or once it is stopped.
    std::optional<T> Pop()
    {
        std::unique_lock lock(mutex_);
        // A consumer that emptied the queue sleeps until a few items are there, for the same reason;
        // the items never wait on a full queue or the stream's end, both of which wake it.
        if (items_.empty())
            notEmpty_.wait(lock, [&] { return stopped_ || items_.size() >= wakeConsumerAt_ || producers_ == 0; });
        if (stopped_ || items_.empty()) return std::nullopt;
        std::optional<T> item(std::move(items_.front()));
        items_.pop_front();
        // A held-back producer waits until half the queue is free and then refills it in one go:
        // waking it for every slot costs two thread switches an item.
        if (items_.size() <= capacity_ / 2) notFull_.notify_all();
        return item;
    }

    void ProducerDone()
    {
        std::lock_guard lock(mutex_);
        if (producers_ > 0 && --producers_ == 0) notEmpty_.notify_all();
    }

    bool Stopped()
    {
        std::lock_guard lock(mutex_);
        return stopped_;
    }

    // Ends the stream for both sides at once, whatever it still holds.
    void Stop()
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        items_.clear();
        notEmpty_.notify_all();
        notFull_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable notEmpty_;
    std::condition_variable notFull_;
    std::deque<T> items_;
    const size_t capacity_;
    const size_t wakeConsumerAt_;
    int producers_;
    bool stopped_ = false;
};

}  // namespace vtrans
