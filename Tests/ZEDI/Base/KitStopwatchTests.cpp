#include "ZEDI/Base/KitStopwatch.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(KitStopwatchTest, MeasuresFromStartToStop)
{
    KitStopwatch stopwatch;
    EXPECT_EQ(stopwatch.ElapsedMicroseconds(0), 0u);
    stopwatch.Start(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_GE(stopwatch.ElapsedMicroseconds(1), 2000u);
    ASSERT_EQ(stopwatch.Stop(), 0);
    const uint64_t measured = stopwatch.ElapsedMicroseconds(0);
    EXPECT_GE(measured, 2000u);
    EXPECT_FLOAT_EQ(stopwatch.ElapsedSeconds(0), static_cast<float>(measured) / 1000000.0f);
}

TEST(KitStopwatchTest, SecondStopFailsAndKeepsTheFirstDuration)
{
    KitStopwatch stopwatch;
    stopwatch.Start(1);
    ASSERT_EQ(stopwatch.Stop(), 0);
    const uint64_t first = stopwatch.ElapsedMicroseconds(0);
    KitTakeError();
    EXPECT_EQ(stopwatch.Stop(), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidState);
    EXPECT_EQ(stopwatch.ElapsedMicroseconds(0), first);
}

TEST(KitStopwatchTest, StopOfAnIdleStopwatchFails)
{
    KitStopwatch stopwatch;
    KitTakeError();
    EXPECT_EQ(stopwatch.Stop(), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidState);
    EXPECT_EQ(stopwatch.ElapsedMicroseconds(0), 0u);
}

TEST(KitStopwatchTest, StartWithoutClearKeepsTheLastDurationUntilTheNextStop)
{
    KitStopwatch stopwatch;
    stopwatch.Start(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(stopwatch.Stop(), 0);
    const uint64_t first = stopwatch.ElapsedMicroseconds(0);
    ASSERT_GT(first, 0u);
    stopwatch.Start(0);
    EXPECT_EQ(stopwatch.ElapsedMicroseconds(0), first);
    stopwatch.Start(1);
    EXPECT_EQ(stopwatch.ElapsedMicroseconds(0), 0u);
    stopwatch.Stop();
    stopwatch.Reset();
    EXPECT_EQ(stopwatch.ElapsedMicroseconds(0), 0u);
}

TEST(KitStopwatchTest, DestroyedStopwatchLeavesTheTimerList)
{
    KitPlatformTimer* timer = nullptr;
    {
        KitStopwatch stopwatch;
        // The newest timer in the list is this stopwatch's: a fresh one made
        // right after it must be distinct and usable.
        timer = KitPlatformTimerCreate();
        ASSERT_EQ(KitPlatformTimerStart(timer), 0);
    }
    EXPECT_EQ(KitPlatformTimerDestroy(timer), 0);
}

}  // namespace
