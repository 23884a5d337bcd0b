#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

class KitPlatformTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        timer_ = KitPlatformTimerCreate();
        ASSERT_NE(timer_, nullptr);
        KitTakeError();
    }
    void TearDown() override
    {
        if (timer_ != nullptr) {
            KitPlatformTimerDestroy(timer_);
        }
    }

    KitPlatformTimer* timer_ = nullptr;
};

TEST_F(KitPlatformTimerTest, CreatedTimerIsAllZero)
{
    EXPECT_EQ(timer_->running, 0);
    EXPECT_EQ(timer_->start.seconds, 0);
    EXPECT_EQ(timer_->elapsed.microseconds, 0);
}

TEST_F(KitPlatformTimerTest, StopOfATimerThatNeverStartedFailsWithInvalidState)
{
    uint64_t elapsed = 99;
    EXPECT_EQ(KitPlatformTimerStop(timer_, &elapsed), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidState);
    EXPECT_EQ(elapsed, 99u);
}

TEST_F(KitPlatformTimerTest, SecondStopFailsAndTheFirstMeasurementStays)
{
    ASSERT_EQ(KitPlatformTimerStart(timer_), 0);
    EXPECT_EQ(timer_->running, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    uint64_t first = 0;
    ASSERT_EQ(KitPlatformTimerStop(timer_, &first), 0);
    EXPECT_EQ(timer_->running, 0);
    EXPECT_GE(first, 1000u);
    EXPECT_EQ(first, KitTimeValueMicroseconds(timer_->elapsed));
    EXPECT_LT(timer_->elapsed.microseconds, 1000000);

    uint64_t second = 7;
    EXPECT_EQ(KitPlatformTimerStop(timer_, &second), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidState);
    EXPECT_EQ(second, 7u);
    EXPECT_EQ(KitTimeValueMicroseconds(timer_->elapsed), first);
}

TEST_F(KitPlatformTimerTest, ElapsedReadsWithoutStoppingTheTimer)
{
    ASSERT_EQ(KitPlatformTimerStart(timer_), 0);
    uint64_t elapsed = 0;
    ASSERT_EQ(KitPlatformTimerElapsed(timer_, &elapsed), 0);
    EXPECT_EQ(timer_->running, 1);
    uint64_t stopped = 0;
    EXPECT_EQ(KitPlatformTimerStop(timer_, &stopped), 0);
    EXPECT_GE(stopped, elapsed);
}

TEST_F(KitPlatformTimerTest, MissingOutputsFailWithInvalidArgument)
{
    ASSERT_EQ(KitPlatformTimerStart(timer_), 0);
    EXPECT_EQ(KitPlatformTimerStop(timer_, nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(KitPlatformTimerElapsed(timer_, nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    EXPECT_EQ(timer_->running, 1);
}

TEST_F(KitPlatformTimerTest, EveryOperationOnADestroyedOrNullTimerFailsWithInvalidHandle)
{
    ASSERT_EQ(KitPlatformTimerDestroy(timer_), 0);
    KitPlatformTimer* destroyed = timer_;
    timer_ = nullptr;
    uint64_t elapsed = 0;
    for (KitPlatformTimer* timer : {destroyed, static_cast<KitPlatformTimer*>(nullptr)}) {
        EXPECT_EQ(KitPlatformTimerStart(timer), -1);
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
        EXPECT_EQ(KitPlatformTimerStop(timer, &elapsed), -1);
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
        EXPECT_EQ(KitPlatformTimerElapsed(timer, &elapsed), -1);
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
        EXPECT_EQ(KitPlatformTimerDestroy(timer), -1);
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidHandle);
    }
}

TEST(KitPlatformTimerListTest, ManyTimersOutgrowTheListAndStayUsableInAnyOrder)
{
    std::vector<KitPlatformTimer*> timers;
    for (int i = 0; i < 40; ++i) {
        timers.push_back(KitPlatformTimerCreate());
    }
    // Destroy every other timer from the front; the rest must stay listed.
    for (size_t i = 0; i < timers.size(); i += 2) {
        ASSERT_EQ(KitPlatformTimerDestroy(timers[i]), 0);
    }
    for (size_t i = 1; i < timers.size(); i += 2) {
        SCOPED_TRACE(i);
        EXPECT_EQ(KitPlatformTimerStart(timers[i]), 0);
        EXPECT_EQ(KitPlatformTimerDestroy(timers[i]), 0);
    }
}

TEST(KitPlatformTimerListTest, TimersComeAndGoOnSeveralThreads)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) {
                KitPlatformTimer* timer = KitPlatformTimerCreate();
                uint64_t elapsed = 0;
                KitPlatformTimerStart(timer);
                KitPlatformTimerStop(timer, &elapsed);
                ASSERT_EQ(KitPlatformTimerDestroy(timer), 0);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace
