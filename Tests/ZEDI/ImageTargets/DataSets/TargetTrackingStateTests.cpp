// The per-target tracking state: a fresh state and a restart of its
// smoothing, its cycle (what a new cycle clears and keeps, how the stage
// times are collected), its parts and the pools' counters.

#include "ZEDI/ImageTargets/DataSets/TargetTrackingState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

void ExpectSmoothingUnset(const TargetTrackingState& state)
{
    for (const KitQuatf& filter : state.rotationFilters) {
        EXPECT_EQ(filter.x, kUnsetFilter);
    }
    for (const KitVec3f& filter : state.translationFilters) {
        EXPECT_EQ(filter.x, kUnsetFilter);
    }
    for (const auto& pair : state.motionRing) {
        EXPECT_EQ(pair[0], 1.0f);
        EXPECT_EQ(pair[1], 1.0f);
    }
    EXPECT_EQ(state.motionRingIndex, 0);
    EXPECT_EQ(state.consecutiveTrackedFrames, 0);
}

TEST(TargetTrackingStateTest, AFreshStateAndARestartedOneHaveTheirSmoothingUnset)
{
    TargetTrackingState state;
    ExpectSmoothingUnset(state);

    state.rotationFilters[1] = {0.1f, 0.0f, 0.0f, 0.99f};
    state.translationFilters[0] = {0.1f, 0.2f, 0.5f};
    state.motionRing[3][0] = 0.25f;
    state.motionRing[9][1] = 0.5f;
    state.motionRingIndex = 4;
    state.consecutiveTrackedFrames = 12;
    state.ResetSmoothing();
    ExpectSmoothingUnset(state);
}

TEST(TargetTrackingStateTest, TimesCollectedWithoutACycleStartCountFromConstruction)
{
    TargetTrackingState state;
    state.stopwatches[0].Start(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    state.stopwatches[0].Stop();
    state.CollectTimes();
    EXPECT_GE(state.cycleTime, 0.002f);
    EXPECT_LT(state.cycleTime, 10.0f) << "counted from the state's construction";
    EXPECT_GE(state.levels[0].searchSeconds, 0.002f);
    EXPECT_FLOAT_EQ(state.levelTimeSum, state.levels[0].searchSeconds);
}

TEST(TargetTrackingStateTest, ClearedPartsLeaveNoListAndNoPools)
{
    TargetTrackingState state;
    for (float weight : {1.0f, 0.5f, 0.25f}) {
        state.AddPart(nullptr, weight);
    }
    ASSERT_EQ(state.parts.size(), 3u);
    EXPECT_EQ(state.parts[2].weight, 0.25f);
    state.parts[1].pools[0].items = {{1, 80}};
    state.ClearParts();
    EXPECT_TRUE(state.parts.empty());
    EXPECT_EQ(state.parts.capacity(), 0u);
}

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
    // Time between the stages belongs to the cycle only; without it the
    // cycle and the stages' sum can round to the same microsecond.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    state.stopwatches[6].Start(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    state.stopwatches[6].Stop();
    state.CollectTimes();
    EXPECT_GE(state.levels[1].searchSeconds, 0.002f);
    EXPECT_GE(state.levels[2].poseSeconds, 0.001f);
    EXPECT_EQ(state.levels[0].searchSeconds, 0.0f);
    EXPECT_FLOAT_EQ(state.levelTimeSum, state.levels[1].searchSeconds + state.levels[2].poseSeconds);
    EXPECT_GE(state.cycleTime, state.levelTimeSum + 0.0009f);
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
