#include "ZEDI/Features/HomographyRansac.h"

#include "SyntheticCorrespondences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{

struct IterationCase
{
    float confidence;
    float outlierRatio;
    int32_t sampleSize;
    uint32_t cap;
    uint32_t expected;
};

TEST(RansacIterations, FollowTheOutlierRatio)
{
    const IterationCase cases[] = {
        {0.995f, 0.7f, 4, 1000, 651}, {0.995f, 0.5f, 4, 1000, 82}, {0.995f, 0.4f, 4, 1000, 38},
        {0.995f, 0.2f, 4, 1000, 10},  {0.995f, 0.1f, 4, 1000, 5},  {0.99f, 0.5f, 4, 0, 71},
        {0.99f, 0.5f, 4, 50, 50},     {0.98f, 0.75f, 3, 0, 248},   {0.98f, 0.5f, 3, 0, 29},
        {0.98f, 0.3f, 3, 0, 9},       {0.98f, 0.1f, 3, 0, 3},      {0.995f, 0.0f, 4, 0, 0},
        {0.995f, 1.0f, 4, 0, 0},
    };
    for (const IterationCase& c : cases)
    {
        RansacIterationState state{c.confidence, 0.0f, c.sampleSize, 12345, 0, c.cap};
        RansacUpdateIterations(&state, c.outlierRatio);
        EXPECT_EQ(state.requiredIterations, c.expected) << c.confidence << " " << c.outlierRatio;
        EXPECT_EQ(state.outlierRatio, c.outlierRatio);
    }
}

TEST(RansacSchedule, TheOrderIsTheCandidatesThenTheirFirstOnesWithTheLeadingPoolShuffled)
{
    IndexList candidates;
    for (uint32_t i = 0; i < 23; ++i)
        candidates.Append(100 + 7 * i);
    RansacSchedule schedule;
    schedule.Random().Seed(3);
    // Twice, so that the second order is built over the first.
    for (const auto& [repeated, pool] : {std::pair{5u, 9u}, std::pair{2u, 23u}})
    {
        ASSERT_TRUE(schedule.Reshuffle(candidates, repeated, pool));
        const IndexList& order = schedule.Order();
        ASSERT_EQ(order.Count(), 23u + repeated);
        std::vector<uint32_t> shuffled(order.begin(), order.begin() + pool);
        std::vector<uint32_t> leading(candidates.begin(), candidates.begin() + pool);
        EXPECT_NE(shuffled, leading) << pool;
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, leading) << pool;
        for (uint32_t i = pool; i < 23; ++i)
            EXPECT_EQ(order[i], candidates[i]) << i;
        for (uint32_t i = 0; i < repeated; ++i)
            EXPECT_EQ(order[23 + i], candidates[i]) << i;
    }
}

TEST(SquareToQuad, MapsTheUnitSquareOntoTheCorners)
{
    float m[9];
    ASSERT_TRUE(SquareToQuad(0, 0, 1, 0, 1, 1, 0, 1, m));
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(m[i], identity[i]);

    const float quad[8] = {0.1f, 0.2f, 1.3f, 0.1f, 1.1f, 1.4f, -0.2f, 0.9f};
    ASSERT_TRUE(SquareToQuad(quad[0], quad[1], quad[2], quad[3], quad[4], quad[5], quad[6], quad[7], m));
    const float square[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k)
    {
        const float u = square[k][0], v = square[k][1];
        const float w = u * m[2] + v * m[5] + m[8];
        EXPECT_NEAR((u * m[0] + v * m[3] + m[6]) / w, quad[2 * k], 1e-5f);
        EXPECT_NEAR((u * m[1] + v * m[4] + m[7]) / w, quad[2 * k + 1], 1e-5f);
    }

    float untouched[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(SquareToQuad(0, 0, 1, 0, 2, 0, 3, 0, untouched));
    EXPECT_EQ(untouched[0], 7.0f);
}

TEST(HomographyTransferError, SkipsPointsWhoseDenominatorVanishes)
{
    const float h[9] = {1, 0, 0, 0, 1, 0, 1, 0, 1}; // w = x + 1
    float error = -1.0f;
    EXPECT_FALSE(HomographyTransferError(h, PlanarPair{-1.00005f, 0.0f, 0.0f, 0.0f}, &error));
    EXPECT_EQ(error, -1.0f);
    ASSERT_TRUE(HomographyTransferError(h, PlanarPair{1.0f, 2.0f, 0.5f, 1.5f}, &error));
    EXPECT_FLOAT_EQ(error, 0.25f);
}

TEST(TriangleOrientation, ComparesTheTurnOfBothPointSets)
{
    const PlanarPair a{0, 0, 0, 0}, b{1, 0, 1, 0};
    const PlanarPair same{0, 1, 0.2f, 0.7f};      // counter-clockwise in both sets
    const PlanarPair flipped{0, 1, 0.2f, -0.7f};  // counter-clockwise, then clockwise
    const PlanarPair flat{0, 1, 3.0f, 0.0f};      // no area in the image
    EXPECT_TRUE(TriangleOrientationAgrees(a, b, same, false));
    EXPECT_FALSE(TriangleOrientationAgrees(a, b, same, true));
    EXPECT_FALSE(TriangleOrientationAgrees(a, b, flipped, false));
    EXPECT_TRUE(TriangleOrientationAgrees(a, b, flipped, true));
    EXPECT_TRUE(TriangleOrientationAgrees(a, b, flat, true));
    EXPECT_FALSE(TriangleOrientationAgrees(a, b, flat, false));
}

class HomographyRefinement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = MakeScene(SyntheticPose(0.3f, -0.2f, 0.1f, 0.05f, -0.03f, 2.0f), 60, 0.3f, 0.0f, 0.0f, 11);
        points = PlanarCorrespondences{scene.planar.data(), 60};
        for (uint32_t i = 0; i < 60; ++i)
            candidates.Append(i);
    }

    SyntheticScene scene;
    PlanarCorrespondences points{};
    IndexList candidates, start, listA, listB;
    IndexList* result = &listA;
    IndexList* scratch = &listB;
};

TEST_F(HomographyRefinement, GrowsAStartSetToEveryInlier)
{
    for (uint32_t i = 0; i < 60 && start.Count() < 6; ++i)
    {
        if (!scene.outlier[i])
            start.Append(i);
    }
    float h[9];
    ASSERT_TRUE(RefineHomography(points, candidates, start, 1e-6f, h, result, scratch));
    EXPECT_LT(CornerTransferDistance(h, scene.homography), 1e-4f);
    EXPECT_EQ(h[8], 1.0f);
    uint32_t inliers = 0;
    for (const uint32_t index : *result)
    {
        EXPECT_FALSE(scene.outlier[index]) << index;
        ++inliers;
    }
    EXPECT_EQ(inliers, 42u);
    EXPECT_NE(result, scratch);
}

TEST_F(HomographyRefinement, RefusesAStartSetItCannotFit)
{
    // Three points leave the eight unknowns underdetermined: the first pass
    // cannot factorise, and there is no earlier model to fall back on.
    for (uint32_t i = 0; i < 60 && start.Count() < 3; ++i)
    {
        if (!scene.outlier[i])
            start.Append(i);
    }
    float h[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(RefineHomography(points, candidates, start, 1e-6f, h, result, scratch));
    EXPECT_EQ(h[0], 9.0f);
}

TEST_F(HomographyRefinement, AThresholdOfExactlyTheErrorExcludesThePoint)
{
    // Four exact points and a fifth displaced by 0.25 in x: its squared error
    // under the exact model is 0.0625 (a power of two, so exact in floats).
    const PlanarCorrespondence records[5] = {
        {0, 0, 0, 0, 0}, {1, 0, 1, 0, 0}, {1, 1, 1, 1, 0}, {0, 1, 0, 1, 0}, {0.5f, 0.5f, 0.75f, 0.5f, 0}};
    const PlanarCorrespondences square{records, 5};
    IndexList all, four;
    for (uint32_t i = 0; i < 5; ++i)
        all.Append(i);
    for (uint32_t i = 0; i < 4; ++i)
        four.Append(i);
    float h[9];
    ASSERT_TRUE(RefineHomography(square, all, four, 0.0625f, h, result, scratch));
    EXPECT_EQ(result->Count(), 4u);
    ASSERT_TRUE(RefineHomography(square, all, four, 0.0626f, h, result, scratch));
    EXPECT_EQ(result->Count(), 5u);
}

class HomographyFitting : public ::testing::Test
{
protected:
    void Load(const SyntheticScene& source)
    {
        scene = source;
        points = PlanarCorrespondences{scene.planar.data(), static_cast<uint32_t>(scene.planar.size())};
        fitter.Indices().Clear();
        for (uint32_t i = 0; i < points.count; ++i)
            fitter.Indices().Append(i);
        fitter.Random().Seed(2024);
    }

    SyntheticScene scene;
    PlanarCorrespondences points{};
    HomographyRansac<PlanarCorrespondences> fitter;
};

TEST_F(HomographyFitting, RecoversTheModelUnderOutliers)
{
    for (const float outliers : {0.0f, 0.3f, 0.5f, 0.6f})
    {
        Load(MakeScene(SyntheticPose(0.4f, 0.25f, -0.3f, 0.1f, 0.05f, 2.5f), 200, outliers, 0.0005f, 0.0f, 5));
        fitter.distanceThreshold = 0.004f;
        fitter.minIterations = 50;
        float h[9] = {};
        ASSERT_TRUE(fitter.Estimate(points, h, points.count)) << outliers;
        EXPECT_LT(CornerTransferDistance(h, scene.homography), 0.003f) << outliers;
        uint32_t wrong = 0;
        for (const uint32_t index : fitter.RefinedInliers())
            wrong += scene.outlier[index] ? 1 : 0;
        const uint32_t inliers = static_cast<uint32_t>(200 - outliers * 200);
        EXPECT_GE(fitter.RefinedInliers().Count(), inliers * 95 / 100) << outliers;
        EXPECT_LE(wrong, 2u) << outliers;
    }
}

TEST_F(HomographyFitting, AFixedSeedRepeatsTheRun)
{
    const SyntheticScene source =
        MakeScene(SyntheticPose(0.2f, 0.1f, 0.0f, 0.0f, 0.0f, 2.0f), 120, 0.5f, 0.001f, 0.0f, 8);
    float first[9], second[9];
    Load(source);
    fitter.distanceThreshold = 0.004f;
    ASSERT_TRUE(fitter.Estimate(points, first, points.count));
    const uint32_t iterations = fitter.Iterations();
    Load(source);
    ASSERT_TRUE(fitter.Estimate(points, second, points.count));
    EXPECT_EQ(fitter.Iterations(), iterations);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(first[i], second[i]);
}

TEST_F(HomographyFitting, ExactDataStopsAfterTheMinimumIterations)
{
    Load(MakeScene(SyntheticPose(0.2f, -0.1f, 0.3f, 0.0f, 0.1f, 2.0f), 80, 0.0f, 0.0f, 0.0f, 3));
    fitter.distanceThreshold = 0.001f;
    fitter.minIterations = 30;
    float h[9];
    ASSERT_TRUE(fitter.Estimate(points, h, points.count));
    EXPECT_EQ(fitter.RefinedInliers().Count(), 80u);
    EXPECT_EQ(fitter.RequiredIterations(), 0u);
    EXPECT_EQ(fitter.Iterations(), 30u);
}

TEST_F(HomographyFitting, TooFewCorrespondencesNeverSucceed)
{
    for (const uint32_t n : {3u, 4u, 5u, 11u})
    {
        SyntheticScene source = MakeScene(SyntheticPose(0.1f, 0.1f, 0.0f, 0.0f, 0.0f, 2.0f), n, 0.0f, 0.0f, 0.0f, n);
        Load(source);
        fitter.distanceThreshold = 0.01f;
        float h[9] = {5, 5, 5, 5, 5, 5, 5, 5, 5};
        EXPECT_FALSE(fitter.Estimate(points, h, n)) << n;
        EXPECT_EQ(h[0], 5.0f) << n;
    }
}

TEST_F(HomographyFitting, HandednessDecidesWhichSamplesCount)
{
    // Mirroring the image in x flips the handedness of every sample: the
    // unmirrored fitter finds nothing, the mirrored one the model.
    SyntheticScene source = MakeScene(SyntheticPose(0.2f, 0.1f, 0.1f, 0.0f, 0.0f, 2.0f), 60, 0.0f, 0.0f, 0.0f, 21);
    for (PlanarCorrespondence& c : source.planar)
        c.X = -c.X;
    for (int i = 0; i < 3; ++i)
        source.homography[i] = -source.homography[i];
    for (const bool mirrored : {false, true})
    {
        Load(source);
        fitter.mirrored = mirrored;
        fitter.distanceThreshold = 0.002f;
        float h[9];
        const bool found = fitter.Estimate(points, h, points.count);
        EXPECT_EQ(found, mirrored);
        if (found)
        {
            EXPECT_LT(CornerTransferDistance(h, source.homography), 1e-3f);
        }
    }
}

TEST_F(HomographyFitting, TheTiltTestRejectsSteepPlanes)
{
    Load(MakeScene(SyntheticPose(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f), 60, 0.0f, 0.0f, 0.0f, 4));
    fitter.distanceThreshold = 0.002f;
    fitter.checkTilt = true;
    float h[9];
    fitter.minTiltCosine = std::cos(1.2f);
    EXPECT_TRUE(fitter.Estimate(points, h, points.count));
    fitter.minTiltCosine = std::cos(0.8f);
    EXPECT_FALSE(fitter.Estimate(points, h, points.count));
}

} // namespace
