#include "ZEDI/Platform/PLTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

void CountFiring(void* userData)
{
    static_cast<std::atomic<int>*>(userData)->fetch_add(1);
}

TEST(PLTimerTest, OneShotTimerWithIntervalZeroFiresOnceAfterAMillisecond)
{
    std::atomic<int> firings{0};
    PLTimer timer;
    timer.setCb(&CountFiring);
    timer.setUserData(&firings);
    timer.scheduleTimer();
    EXPECT_EQ(firings.load(), 1);
    EXPECT_FALSE(timer.isExecuting());
    EXPECT_FALSE(timer.cancel());
    EXPECT_DOUBLE_EQ(timer.interval(), 0.001);
}

TEST(PLTimerTest, TerminateOfAnIdleTimerReturnsAtOnce)
{
    PLTimer timer;
    EXPECT_TRUE(timer.terminate());
    EXPECT_FALSE(timer.cancel());
}

TEST(PLTimerTest, PeriodicTimerRepeatsUntilTerminated)
{
    std::atomic<int> firings{0};
    PLTimer timer;
    timer.setCb(&CountFiring);
    timer.setUserData(&firings);
    timer.setPeriodic(1);
    timer.setInterval(0.001);
    std::thread runner([&] { timer.scheduleTimer(); });
    while (firings.load() < 3) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(timer.terminate());
    runner.join();
    EXPECT_FALSE(timer.isExecuting());
    EXPECT_FALSE(timer.cancel());
}

// A callback that blocks until the test lets it go.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
    int firings = 0;
};

void BlockUntilOpen(void* userData)
{
    auto* gate = static_cast<Gate*>(userData);
    std::unique_lock lock(gate->mutex);
    ++gate->firings;
    gate->entered = true;
    gate->changed.notify_all();
    gate->changed.wait(lock, [gate] { return gate->open; });
}

TEST(PLTimerTest, TerminateGivesUpAfterOneSecondAndTheTimerStopsAfterTheCallback)
{
    Gate gate;
    PLTimer timer;
    timer.setCb(&BlockUntilOpen);
    timer.setUserData(&gate);
    timer.setPeriodic(1);
    timer.setInterval(0.001);
    std::thread runner([&] { timer.scheduleTimer(); });
    {
        std::unique_lock lock(gate.mutex);
        gate.changed.wait(lock, [&] { return gate.entered; });
    }
    EXPECT_FALSE(timer.terminate());
    EXPECT_TRUE(timer.cancel());
    EXPECT_TRUE(timer.isExecuting());
    {
        std::lock_guard lock(gate.mutex);
        gate.open = true;
    }
    gate.changed.notify_all();
    runner.join();
    EXPECT_EQ(gate.firings, 1);
    EXPECT_FALSE(timer.isExecuting());
    EXPECT_FALSE(timer.cancel());
}

}  // namespace
