#include "ZEDI/Markers/PoseFilter.h"

#include "Tests/ZEDI/Markers/TestPipeline.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

TEST(Desp, FirstPoseEqualsTheMeasurementThenSmooths)
{
    DespState state;
    DespReset(state);
    DespSetWeights(state, 0.7f, 0.4f);
    const float zero[3] = {0, 0, 0};
    const float identity[4] = {0, 0, 0, 1};
    float t[3] = {-1, -1, -1};
    float q[4] = {-1, -1, -1, -1};
    DespPredict(state, 0, t, q);
    EXPECT_EQ(t[0], -1.0f);  // nothing started: untouched
    DespUpdate(state, zero, identity);
    DespPredict(state, 0, t, q);
    EXPECT_FLOAT_EQ(t[0], 0);
    EXPECT_FLOAT_EQ(q[3], 1);
    const float one[3] = {1, 0, 0};
    DespUpdate(state, one, identity);
    EXPECT_FLOAT_EQ(state.s1Pos[0], 0.7f);
    EXPECT_FLOAT_EQ(state.s2Pos[0], 0.49f);
    DespPredict(state, 0, t, q);
    EXPECT_FLOAT_EQ(t[0], 0.91f);
    // Forecast two frames ahead: d = 0.7 * 2 / 0.3.
    DespPredict(state, 2, t, q);
    const float d = 0.7f * 2 / 0.3f;
    EXPECT_FLOAT_EQ(t[0], (2 + d) * 0.7f - (1 + d) * 0.49f);
}

TEST(Desp, WithoutSmoothingTheForecastIsTwoS1MinusS2)
{
    DespState state;
    DespReset(state);
    DespSetWeights(state, 1, 1);
    const float a[3] = {2, 4, 6};
    const float q[4] = {0, 0, 0.6f, 0.8f};
    DespUpdate(state, a, q);
    float t[3];
    float r[4];
    DespPredict(state, 5, t, r);
    EXPECT_FLOAT_EQ(t[1], 4);
    EXPECT_FLOAT_EQ(r[2], 0.6f);
}

class FilterStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        const float size[2] = {80, 80};
        first = directory.Add(MarkerFrameSimpleId::Create(1, size));
        second = directory.Add(MarkerFrameSimpleId::Create(2, size));
    }
    TestTarget& TargetOf(Marker* marker) { return *static_cast<TestTarget*>(marker->target); }
    void Found(Marker* marker, float x)
    {
        TargetOf(marker).pose = MarkerPose(x, 0, 300, 0, 0);
        directory.AddFoundTarget(marker->target);
    }

    TestDirectory directory;
    std::unique_ptr<PoseFilterDESP> filter{PoseFilterDESP::Create()};
    Marker* first = nullptr;
    Marker* second = nullptr;
};

TEST_F(FilterStage, KeepAliveUntilTheTimeRunsOut)
{
    Found(first, 10);
    Found(second, 20);
    filter->Filter(directory, 1000);
    EXPECT_FLOAT_EQ(TargetOf(first).filteredTranslation[0], 10);
    EXPECT_EQ(filter->GetEntryCount(), 2u);
    directory.foundTargets.clear();
    Found(second, 20);
    filter->Filter(directory, 1033);
    ASSERT_EQ(directory.foundTargets.size(), 2u);  // the first one kept alive
    EXPECT_EQ(directory.foundTargets[1], first->target);
    directory.foundTargets.clear();
    filter->Filter(directory, 1199);
    EXPECT_EQ(directory.foundTargets.size(), 2u);
    directory.foundTargets.clear();
    // 200 ms after the first was last seen it is dropped; the second, seen
    // at 1033, is still kept.
    filter->Filter(directory, 1200);
    ASSERT_EQ(directory.foundTargets.size(), 1u);
    EXPECT_EQ(directory.foundTargets[0], second->target);
    EXPECT_EQ(filter->GetEntryCount(), 1u);
    directory.foundTargets.clear();
    filter->Filter(directory, 1233);
    EXPECT_TRUE(directory.foundTargets.empty());
    EXPECT_EQ(filter->GetEntryCount(), 0u);
}

TEST_F(FilterStage, RemovedTargetLosesItsEntryAndClockWrapIsHarmless)
{
    Found(first, 10);
    filter->Filter(directory, 0xFFFFFFF0u);
    directory.foundTargets.clear();
    filter->Filter(directory, 0x10u);  // 32 ms later, across the wrap
    EXPECT_EQ(directory.foundTargets.size(), 1u);
    directory.foundTargets.clear();
    directory.targets.erase(directory.targets.begin());
    first->target = nullptr;
    filter->Filter(directory, 0x20u);
    EXPECT_TRUE(directory.foundTargets.empty());
    EXPECT_EQ(filter->GetEntryCount(), 0u);
}

TEST_F(FilterStage, WeightsComeFromTheTarget)
{
    TargetOf(first).positionSmoothing = 0.3f;
    Found(first, 0);
    filter->Filter(directory, 0);
    directory.foundTargets.clear();
    Found(first, 1);
    filter->Filter(directory, 33);
    EXPECT_NEAR(TargetOf(first).filteredTranslation[0], 0.91f, 1e-5f);
}

TEST_F(FilterStage, TargetMadeWhereARemovedOneLivedStartsAfresh)
{
    Found(first, 10);
    filter->Filter(directory, 1000);
    // The target is destroyed and another made at the same address.
    TestTarget* reused = &TargetOf(first);
    std::destroy_at(reused);
    std::construct_at(reused);
    directory.foundTargets.clear();
    filter->Filter(directory, 1033);
    EXPECT_TRUE(directory.foundTargets.empty());  // nothing kept alive for it
    EXPECT_EQ(filter->GetEntryCount(), 0u);
    Found(first, 50);
    filter->Filter(directory, 1066);
    EXPECT_FLOAT_EQ(reused->filteredTranslation[0], 50);  // no smoothing with the old 10
}

}  // namespace
