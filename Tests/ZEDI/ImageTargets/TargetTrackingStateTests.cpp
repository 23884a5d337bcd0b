// The per-target tracking state's cycle: what a new cycle clears and keeps,
// how the stage times are collected, and the pools' counters.

#include "ZEDI/ImageTargets/TargetTrackingState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(TargetTrackingStateTest, ANewCycleClearsTheCycleButKeepsTheFailureCounts)
{
    TargetTrackingState state;
    for (LevelStatistics& level : state.levels) {
        level = {7, 8, 9, 10, 11, 0.5f, 1.0f, 2.0f};
    }
    state.flags = 3;
    state.StartCycle();
    for (const LevelStatistics& level : state.levels) {
        EXPECT_EQ(level.found, 0u);
        EXPECT_EQ(level.attempts, 0u);
        EXPECT_EQ(level.searchFailures, 9u);
        EXPECT_EQ(level.projectionFailures, 10u);
        EXPECT_EQ(level.averageScore, 0);
        EXPECT_EQ(level.error, 0.0f);
        EXPECT_EQ(level.searchSeconds, 0.0f);
        EXPECT_EQ(level.poseSeconds, 0.0f);
    }
    EXPECT_EQ(state.flags, 0u);
}

TEST(TargetTrackingStateTest, CollectedTimesAreTheStagesOfEveryLevelAndTheirSum)
{
    TargetTrackingState state;
    state.StartCycle();
    state.stopwatches[1].Start(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    state.stopwatches[1].Stop();
    state.stopwatches[6].Start(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    state.stopwatches[6].Stop();
    state.CollectTimes();
    EXPECT_GE(state.levels[1].searchSeconds, 0.002f);
    EXPECT_GE(state.levels[2].poseSeconds, 0.001f);
    EXPECT_EQ(state.levels[0].searchSeconds, 0.0f);
    EXPECT_FLOAT_EQ(state.levelTimeSum, state.levels[1].searchSeconds + state.levels[2].poseSeconds);
    EXPECT_GE(state.cycleTime, state.levelTimeSum);
}

TEST(TargetTrackingStateTest, ClearingTheLevelCountersKeepsThePoolsContents)
{
    TargetTrackingState state;
    state.AddPart(nullptr, 1.0f);
    KeypointPool& pool = state.parts[0].pools[2];
    pool.items = {{4, 90}, {2, 100}};
    pool.goodCount = 1;
    pool.failedCount = 1;
    pool.cursor = 2;
    pool.triedCount = 2;
    state.ClearLevelCounters();
    EXPECT_EQ(pool.goodCount, 0u);
    EXPECT_EQ(pool.failedCount, 0u);
    EXPECT_EQ(pool.cursor, 0u);
    EXPECT_EQ(pool.triedCount, 0u);
    ASSERT_EQ(pool.items.size(), 2u);
    EXPECT_EQ(pool.items[1].keypoint, 2);
}

} // namespace
