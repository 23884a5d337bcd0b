#include "ZEDI/Kernels/StageTimers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

TEST(StageTimers, IndexAboveTwoIsRefused)
{
    StageTimersCreate();
    EXPECT_EQ(0, StageTimerStart(3));
    EXPECT_EQ(0, StageTimerStop(3));
    EXPECT_EQ(-1.0f, StageTimerLastDuration(3));
}

TEST(StageTimers, StopWithoutStartFailsAndForgetsTheDuration)
{
    StageTimersCreate();
    ASSERT_EQ(1, StageTimerStart(kStageTimerBackgroundDrawing));
    ASSERT_EQ(1, StageTimerStop(kStageTimerBackgroundDrawing));
    EXPECT_GE(StageTimerLastDuration(kStageTimerBackgroundDrawing), 0.0f);
    EXPECT_EQ(0, StageTimerStop(kStageTimerBackgroundDrawing)); // no longer running
    EXPECT_EQ(-1.0f, StageTimerLastDuration(kStageTimerBackgroundDrawing));
    EXPECT_EQ(-1.0f, StageTimerLastDuration(kStageTimerCameraInterval));
}

// The trackers add from their threads while the player takes from its own:
// no step is lost or counted twice, and each take starts its kind over.
TEST(StageTimers, TrackingWorkTakesEveryStepOnceAndKeepsTheKindsApart)
{
    TrackingWorkTake(kTrackingWorkMarkers);
    TrackingWorkTake(kTrackingWorkImageTargets);
    constexpr int kStepsPerThread = 2000;
    std::vector<std::thread> trackers;
    for (int t = 0; t < 4; ++t)
        trackers.emplace_back([t] {
            for (int i = 0; i < kStepsPerThread; ++i)
                TrackingWorkAdd(kTrackingWorkMarkers, i == kStepsPerThread / 2 ? 0.5 + t : 0.001);
        });
    uint32_t taken = 0;
    double worst = 0.0, total = 0.0;
    while (taken < 4 * kStepsPerThread)
    {
        const TrackingWorkTotals part = TrackingWorkTake(kTrackingWorkMarkers);
        taken += part.steps;
        total += part.totalSeconds;
        worst = std::max(worst, part.worstSeconds);
    }
    for (std::thread& tracker : trackers)
        tracker.join();
    EXPECT_EQ(taken, 4u * kStepsPerThread);
    EXPECT_NEAR(total, 4 * (kStepsPerThread - 1) * 0.001 + 0.5 + 1.5 + 2.5 + 3.5, 1e-6);
    EXPECT_EQ(worst, 3.5);
    EXPECT_EQ(TrackingWorkTake(kTrackingWorkMarkers).steps, 0u);
    EXPECT_EQ(TrackingWorkTake(kTrackingWorkImageTargets).steps, 0u);

    {
        const ScopedTrackingWork step(kTrackingWorkImageTargets);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const TrackingWorkTotals timed = TrackingWorkTake(kTrackingWorkImageTargets);
    EXPECT_EQ(timed.steps, 1u);
    EXPECT_GE(timed.totalSeconds, 0.002);
    EXPECT_EQ(timed.worstSeconds, timed.totalSeconds);
}

} // namespace
} // namespace ZEDI::Kit
