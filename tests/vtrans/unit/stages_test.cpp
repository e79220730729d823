// The queues between the stages and the threads that run them: bounded, in order, and every
// way a run ends (done, failed, stopped) wakes whoever waits, so nothing hangs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bounded_queue.h"
#include "failure.h"
#include "stage_threads.h"

namespace vtrans {
namespace {

using namespace std::chrono_literals;

TEST(BoundedQueue, HoldsTheProducerBackAtCapacityAndKeepsOrder)
{
    BoundedQueue<int> queue(2);
    std::atomic<int> pushed{0};
    std::thread producer([&] {
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(queue.push(i));
            ++pushed;
        }
        queue.producerDone();
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(pushed.load(), 2) << "the producer ran past a full queue";
    std::vector<int> got;
    while (auto item = queue.pop()) got.push_back(*item);
    producer.join();
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(queue.stopped());
}

TEST(BoundedQueue, EndsOnlyWhenTheLastProducerIsDone)
{
    BoundedQueue<int> queue(4, 2);
    queue.push(1);
    queue.producerDone();
    EXPECT_EQ(queue.pop(), 1);
    std::thread late([&] {
        std::this_thread::sleep_for(50ms);
        queue.push(2);
        queue.producerDone();
    });
    EXPECT_EQ(queue.pop(), 2) << "the stream ended while a producer was still at work";
    EXPECT_EQ(queue.pop(), std::nullopt);
    late.join();
}

// The two sides wake each other in bursts; no wake-up may be lost on the way, whether the
// producers run far ahead, stop short of a burst or race each other.
TEST(BoundedQueue, HandsOnEveryItemInBurstsWithoutHanging)
{
    constexpr int kPerProducer = 20000;
    BoundedQueue<int> queue(32, 2);
    auto produce = [&](int first) {
        for (int i = 0; i < kPerProducer; ++i) {
            ASSERT_TRUE(queue.push(first + i));
            if (i % 997 == 0) std::this_thread::sleep_for(1ms);  // now and then the consumer drains it dry
        }
        queue.producerDone();
    };
    std::thread a(produce, 0), b(produce, kPerProducer);
    std::vector<int> lastOf(2, -1);
    int got = 0;
    while (auto item = queue.pop()) {
        const auto producer = static_cast<std::size_t>(*item / kPerProducer);
        EXPECT_GT(*item, lastOf[producer]) << "a producer's items came out of order";
        lastOf[producer] = *item;
        ++got;
    }
    a.join();
    b.join();
    EXPECT_EQ(got, 2 * kPerProducer);

    // Fewer items than a burst, then the end: they still come out.
    BoundedQueue<int> few(32);
    std::thread late([&] {
        std::this_thread::sleep_for(20ms);
        few.push(1);
        few.push(2);
        std::this_thread::sleep_for(20ms);
        few.producerDone();
    });
    EXPECT_EQ(few.pop(), 1);
    EXPECT_EQ(few.pop(), 2);
    EXPECT_EQ(few.pop(), std::nullopt);
    late.join();
}

TEST(BoundedQueue, StopWakesBothSidesAndRefusesMore)
{
    BoundedQueue<int> full(1), empty(1);
    full.push(0);
    bool pushResult = true;
    std::optional<int> popResult = 7;
    std::thread producer([&] { pushResult = full.push(1); });
    std::thread consumer([&] { popResult = empty.pop(); });
    std::this_thread::sleep_for(50ms);
    full.stop();
    empty.stop();
    producer.join();
    consumer.join();
    EXPECT_FALSE(pushResult);
    EXPECT_EQ(popResult, std::nullopt);
    EXPECT_TRUE(full.stopped());
    EXPECT_EQ(full.pop(), std::nullopt) << "a stopped queue still handed out what it held";
}

// A stage that fails while its neighbour waits on a queue: the run takes the first failure's
// text, the neighbour is woken, and every thread has ended when the threads are gone.
TEST(StageThreads, TheFirstFailureStopsEveryStage)
{
    RunControl control;
    BoundedQueue<int> queue(1);
    control.onStop([&] { queue.stop(); });
    std::atomic<bool> neighbourLeft{false};
    {
        StageThreads threads(control);
        threads.start([&] {
            while (queue.pop()) {}
            if (queue.stopped()) throw Stopped{};
        });
        threads.start([&] {
            std::this_thread::sleep_for(30ms);
            throw Failure{"cannot encode the output"};
        });
        threads.start([&] {
            std::this_thread::sleep_for(60ms);
            neighbourLeft = true;
            throw Failure{"a later failure"};
        });
        while (!threads.waitEnded(10ms)) {}
        threads.joinAll();
    }
    EXPECT_TRUE(control.stopped());
    EXPECT_EQ(control.failureText(), "cannot encode the output");
    EXPECT_TRUE(neighbourLeft);
}

TEST(StageThreads, AnyOtherExceptionFailsTheRunCleanly)
{
    RunControl control;
    BoundedQueue<int> queue(1);
    {
        StageThreads threads(control);
        control.onStop([&] { queue.stop(); });
        threads.start([&] { queue.pop(); });  // waits until stopped
        threads.start([] { throw std::bad_alloc(); });
        EXPECT_TRUE(threads.waitEnded(5s));
    }
    EXPECT_EQ(control.failureText(), "the conversion ran out of resources");
}

TEST(RunControl, AStopBeforeAQueueIsKnownStillReachesIt)
{
    RunControl stoppedEarly;
    stoppedEarly.stop();
    BoundedQueue<int> late(1);
    stoppedEarly.onStop([&] { late.stop(); });
    EXPECT_TRUE(late.stopped());
    EXPECT_EQ(stoppedEarly.failureText(), "");
}

}  // namespace
}  // namespace vtrans
