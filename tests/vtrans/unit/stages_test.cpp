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
            ASSERT_TRUE(queue.Push(i));
            ++pushed;
        }
        queue.ProducerDone();
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(pushed.load(), 2) << "the producer ran past a full queue";
    std::vector<int> got;
    while (auto item = queue.Pop()) got.push_back(*item);
    producer.join();
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(queue.Stopped());
}

TEST(BoundedQueue, EndsOnlyWhenTheLastProducerIsDone)
{
    BoundedQueue<int> queue(4, 2);
    queue.Push(1);
    queue.ProducerDone();
    EXPECT_EQ(queue.Pop(), 1);
    std::thread late([&] {
        std::this_thread::sleep_for(50ms);
        queue.Push(2);
        queue.ProducerDone();
    });
    EXPECT_EQ(queue.Pop(), 2) << "the stream ended while a producer was still at work";
    EXPECT_EQ(queue.Pop(), std::nullopt);
    late.join();
}

// The two sides wake each other in bursts; no wake-up may be lost on the way, whether the
// producers run far ahead, stop short of a burst or race each other.
TEST(BoundedQueue, HandsOnEveryItemInBurstsWithoutHanging)
{
    constexpr int PerProducer = 20000;
    BoundedQueue<int> queue(32, 2);
    auto produce = [&](int first) {
        for (int i = 0; i < PerProducer; ++i) {
            ASSERT_TRUE(queue.Push(first + i));
            if (i % 997 == 0) std::this_thread::sleep_for(1ms);  // now and then the consumer drains it dry
        }
        queue.ProducerDone();
    };
    std::thread a(produce, 0), b(produce, PerProducer);
    std::vector<int> lastOf(2, -1);
    int got = 0;
    while (auto item = queue.Pop()) {
        const auto producer = static_cast<std::size_t>(*item / PerProducer);
        EXPECT_GT(*item, lastOf[producer]) << "a producer's items came out of order";
        lastOf[producer] = *item;
        ++got;
    }
    a.join();
    b.join();
    EXPECT_EQ(got, 2 * PerProducer);

    // Fewer items than a burst, then the end: they still come out.
    BoundedQueue<int> few(32);
    std::thread late([&] {
        std::this_thread::sleep_for(20ms);
        few.Push(1);
        few.Push(2);
        std::this_thread::sleep_for(20ms);
        few.ProducerDone();
    });
    EXPECT_EQ(few.Pop(), 1);
    EXPECT_EQ(few.Pop(), 2);
    EXPECT_EQ(few.Pop(), std::nullopt);
    late.join();
}

TEST(BoundedQueue, StopWakesBothSidesAndRefusesMore)
{
    BoundedQueue<int> full(1), empty(1);
    full.Push(0);
    bool pushResult = true;
    std::optional<int> popResult = 7;
    std::thread producer([&] { pushResult = full.Push(1); });
    std::thread consumer([&] { popResult = empty.Pop(); });
    std::this_thread::sleep_for(50ms);
    full.Stop();
    empty.Stop();
    producer.join();
    consumer.join();
    EXPECT_FALSE(pushResult);
    EXPECT_EQ(popResult, std::nullopt);
    EXPECT_TRUE(full.Stopped());
    EXPECT_EQ(full.Pop(), std::nullopt) << "a stopped queue still handed out what it held";
}

// A stage that fails while its neighbour waits on a queue: the run takes the first failure's
// text, the neighbour is woken, and every thread has ended when the threads are gone.
TEST(StageThreads, TheFirstFailureStopsEveryStage)
{
    RunControl control;
    BoundedQueue<int> queue(1);
    control.OnStop([&] { queue.Stop(); });
    std::atomic<bool> neighbourLeft{false};
    {
        StageThreads threads(control);
        threads.Start([&] {
            while (queue.Pop()) {}
            if (queue.Stopped()) throw Stopped{};
        });
        threads.Start([&] {
            std::this_thread::sleep_for(30ms);
            throw Failure{"cannot encode the output"};
        });
        threads.Start([&] {
            std::this_thread::sleep_for(60ms);
            neighbourLeft = true;
            throw Failure{"a later failure"};
        });
        while (!threads.WaitEnded(10ms)) {}
        threads.JoinAll();
    }
    EXPECT_TRUE(control.Stopped());
    EXPECT_EQ(control.FailureText(), "cannot encode the output");
    EXPECT_TRUE(neighbourLeft);
}

TEST(StageThreads, AnyOtherExceptionFailsTheRunCleanly)
{
    RunControl control;
    BoundedQueue<int> queue(1);
    {
        StageThreads threads(control);
        control.OnStop([&] { queue.Stop(); });
        threads.Start([&] { queue.Pop(); });  // waits until stopped
        threads.Start([] { throw std::bad_alloc(); });
        EXPECT_TRUE(threads.WaitEnded(5s));
    }
    EXPECT_EQ(control.FailureText(), "the conversion ran out of resources");
}

TEST(RunControl, AStopBeforeAQueueIsKnownStillReachesIt)
{
    RunControl stoppedEarly;
    stoppedEarly.Stop();
    BoundedQueue<int> late(1);
    stoppedEarly.OnStop([&] { late.Stop(); });
    EXPECT_TRUE(late.Stopped());
    EXPECT_EQ(stoppedEarly.FailureText(), "");
}

}  // namespace
}  // namespace vtrans
