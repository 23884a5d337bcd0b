// Keypoint pools and the part scheduler: fresh pools, the weighted turns of
// the parts, the outcomes' moves between the pool regions, the demotion of
// good keypoints, and the repeatability of the seeded random source.

#include "ZEDI/ImageTargets/DataSets/PartScheduler.h"
#include "ZEDI/ImageTargets/DataSets/TargetTrackingState.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <random>

namespace {

struct PartsFixture
{
    TrackerImageTarget* AddPart(uint32_t keypoints, float weight)
    {
        const float size[2] = {1.0f, 1.0f};
        targets_.push_back(std::make_unique<TrackerImageTarget>("part", size));
        targets_.back()->placedKeypoints.resize(keypoints);
        state_.AddPart(targets_.back().get(), weight);
        return targets_.back().get();
    }

    KeypointPool& Pool(size_t part, uint32_t level = 0) { return state_.parts[part].pools[level]; }

    // The pool still holds every keypoint index once.
    void ExpectPermutation(const KeypointPool& pool, uint32_t keypoints)
    {
        std::vector<uint16_t> indices;
        for (const KeypointPoolItem& item : pool.items) {
            indices.push_back(item.keypoint);
        }
        std::sort(indices.begin(), indices.end());
        ASSERT_EQ(indices.size(), keypoints);
        for (uint32_t i = 0; i < keypoints; ++i) {
            EXPECT_EQ(indices[i], i);
        }
        EXPECT_LE(pool.goodCount + pool.failedCount, pool.items.size());
    }

    std::vector<std::unique_ptr<TrackerImageTarget>> targets_;
    TargetTrackingState state_;
};

class PartSchedulerTest : public ::testing::Test, protected PartsFixture {};

} // namespace

TEST_F(PartSchedulerTest, APartWithNewKeypointsGetsAFreshPool)
{
    AddPart(6, 1.0f);
    PrepareKeypointPools(&state_);
    for (uint32_t level = 0; level < 4; ++level) {
        const KeypointPool& pool = Pool(0, level);
        ASSERT_EQ(pool.items.size(), 6u);
        for (uint16_t i = 0; i < 6; ++i) {
            EXPECT_EQ(pool.items[i].keypoint, i);
            EXPECT_EQ(pool.items[i].score, 0);
        }
        EXPECT_EQ(pool.goodCount, 0u);
    }

    // Once good keypoints exist, a change of the keypoint count starts over.
    Pool(0).goodCount = 3;
    targets_[0]->placedKeypoints.resize(4);
    PrepareKeypointPools(&state_);
    EXPECT_EQ(Pool(0).items.size(), 4u);
    EXPECT_EQ(Pool(0).goodCount, 0u);
}

TEST_F(PartSchedulerTest, WeightsAreNormalisedAndNearOneBecomesExactlyOne)
{
    AddPart(4, 2.0f);
    AddPart(4, 1.0f);
    AddPart(4, 1.9999f);
    state_.scheduler.Reset();
    EXPECT_EQ(state_.parts[0].weight, 1.0f);
    EXPECT_EQ(state_.parts[1].weight, 0.5f);
    EXPECT_EQ(state_.parts[2].weight, 1.0f);
}

TEST_F(PartSchedulerTest, PicksAreSpreadByWeight)
{
    AddPart(100, 2.0f);
    AddPart(100, 1.0f);
    PrepareKeypointPools(&state_);
    int picks[2] = {};
    for (int i = 0; i < 30; ++i) {
        TrackingPart* part = nullptr;
        uint16_t keypoint = 0;
        ASSERT_TRUE(state_.scheduler.Next(0, &part, &keypoint));
        const auto index = size_t(part - state_.parts.data());
        // Keypoints come out of each pool in pool order.
        EXPECT_EQ(keypoint, picks[index]);
        ++picks[index];
        state_.scheduler.MarkMatched(90);
    }
    EXPECT_EQ(picks[0], 20);
    EXPECT_EQ(picks[1], 10);
}

TEST_F(PartSchedulerTest, ExhaustedPartsDropOutUntilNoneIsLeft)
{
    AddPart(2, 1.0f);
    AddPart(5, 1.0f);
    PrepareKeypointPools(&state_);
    int picks[2] = {};
    TrackingPart* part = nullptr;
    uint16_t keypoint = 0;
    while (state_.scheduler.Next(1, &part, &keypoint)) {
        ++picks[part - state_.parts.data()];
        state_.scheduler.MarkFailed();
        ASSERT_LE(picks[0] + picks[1], 7);
    }
    EXPECT_EQ(picks[0], 2);
    EXPECT_EQ(picks[1], 5);
    EXPECT_FALSE(state_.scheduler.Next(1, &part, &keypoint));
}

TEST_F(PartSchedulerTest, PartsWithoutPositiveWeightEndTheCycle)
{
    AddPart(5, 0.0f);
    AddPart(5, -1.0f);
    PrepareKeypointPools(&state_);
    TrackingPart* part = nullptr;
    uint16_t keypoint = 0;
    EXPECT_FALSE(state_.scheduler.Next(0, &part, &keypoint));
}

TEST_F(PartSchedulerTest, MatchingAFreshPoolInOrderMakesEveryKeypointGood)
{
    AddPart(5, 1.0f);
    PrepareKeypointPools(&state_);
    TrackingPart* part = nullptr;
    uint16_t keypoint = 0;
    int16_t score = 100;
    while (state_.scheduler.Next(0, &part, &keypoint)) {
        state_.scheduler.MarkMatched(score++);
    }
    const KeypointPool& pool = Pool(0);
    EXPECT_EQ(pool.goodCount, 5u);
    EXPECT_EQ(pool.triedCount, 5u);
    for (uint16_t i = 0; i < 5; ++i) {
        EXPECT_EQ(pool.items[i].keypoint, i);
        EXPECT_EQ(pool.items[i].score, 100 + i);
    }
}

TEST_F(PartSchedulerTest, AFailedGoodKeypointJoinsTheFailedRegion)
{
    AddPart(8, 1.0f);
    PrepareKeypointPools(&state_);
    TrackingPart* part = nullptr;
    uint16_t keypoint = 0;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(state_.scheduler.Next(0, &part, &keypoint));
        state_.scheduler.MarkMatched(100);
    }
    PrepareKeypointPools(&state_);
    EXPECT_EQ(Pool(0).goodCount, 4u);

    ASSERT_TRUE(state_.scheduler.Next(0, &part, &keypoint));
    EXPECT_EQ(keypoint, 0);
    state_.scheduler.MarkFailed();
    const KeypointPool& pool = Pool(0);
    EXPECT_EQ(pool.goodCount, 3u);
    EXPECT_EQ(pool.failedCount, 1u);
    EXPECT_EQ(pool.items.back().keypoint, 0);
    // The last good keypoint took the failed one's place and is tried next.
    EXPECT_EQ(pool.items[0].keypoint, 3);
    ASSERT_TRUE(state_.scheduler.Next(0, &part, &keypoint));
    EXPECT_EQ(keypoint, 3);
    ExpectPermutation(pool, 8);
}

TEST_F(PartSchedulerTest, AFailedUntriedKeypointSwapsWithTheLastUntried)
{
    AddPart(6, 1.0f);
    PrepareKeypointPools(&state_);
    TrackingPart* part = nullptr;
    uint16_t keypoint = 0;
    ASSERT_TRUE(state_.scheduler.Next(0, &part, &keypoint));
    state_.scheduler.MarkFailed();
    EXPECT_EQ(Pool(0).items[5].keypoint, 0);
    EXPECT_EQ(Pool(0).failedCount, 1u);
    ASSERT_TRUE(state_.scheduler.Next(0, &part, &keypoint));
    EXPECT_EQ(keypoint, 5);
}

TEST_F(PartSchedulerTest, GoodKeypointsAreTrimmedPerLevel)
{
    AddPart(20, 1.0f);
    PrepareKeypointPools(&state_);
    Pool(0, 0).goodCount = 10;
    Pool(0, 1).goodCount = 1;
    const uint32_t keep[4] = {2, 1, 1, 1};
    TrimGoodKeypoints(&state_, keep);
    EXPECT_EQ(Pool(0, 0).goodCount, 8u);
    EXPECT_EQ(Pool(0, 1).goodCount, 1u);
    EXPECT_EQ(Pool(0, 2).goodCount, 0u);
    ExpectPermutation(Pool(0, 0), 20);
}

TEST_F(PartSchedulerTest, ASeededRunRepeatsAndKeepsThePoolsWhole)
{
    const auto run = [](uint32_t seed) {
        PartsFixture fixture;
        fixture.AddPart(30, 1.0f);
        fixture.AddPart(12, 0.5f);
        fixture.state_.scheduler.Random().Seed(seed);
        std::mt19937 outcomes(7);
        std::vector<uint16_t> order;
        for (int cycle = 0; cycle < 6; ++cycle) {
            PrepareKeypointPools(&fixture.state_);
            const uint32_t keep[4] = {2, 1, 1, 1};
            TrimGoodKeypoints(&fixture.state_, keep);
            TrackingPart* part = nullptr;
            uint16_t keypoint = 0;
            uint32_t picks = 0;
            while (fixture.state_.scheduler.Next(0, &part, &keypoint)) {
                order.push_back(keypoint);
                ++picks;
                if (outcomes() % 3 == 0) {
                    fixture.state_.scheduler.MarkFailed();
                } else {
                    fixture.state_.scheduler.MarkMatched(int16_t(outcomes() % 128));
                }
            }
            EXPECT_EQ(picks, 42u);
            fixture.ExpectPermutation(fixture.Pool(0), 30);
            fixture.ExpectPermutation(fixture.Pool(1), 12);
        }
        return order;
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}
