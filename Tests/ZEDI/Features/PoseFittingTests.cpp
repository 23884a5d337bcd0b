#include "ZEDI/Features/PlanarPoseFlip.h"
#include "ZEDI/Features/PoseHypotheses.h"
#include "ZEDI/Features/PoseRansac.h"
#include "ZEDI/Features/PoseRefiner.h"

#include "SyntheticCorrespondences.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

TEST(TriangleAngles, RejectNeedlesAndShortSides)
{
    const float limit = 0.9961947f; // 5 degrees
    const float a[2] = {0, 0}, b[2] = {1, 0}, c[2] = {0.5f, 0.8f};
    EXPECT_TRUE(TriangleAnglesAcceptable(a, b, c, limit));
    const float flat[2] = {0.5f, 0.03f}; // about 3.4 degrees at a and b
    EXPECT_FALSE(TriangleAnglesAcceptable(a, b, flat, limit));
    const float wide[2] = {0.5f, 0.05f}; // about 5.7 degrees
    EXPECT_TRUE(TriangleAnglesAcceptable(a, b, wide, limit));
    const float near[2] = {0.0005f, 0.0005f};
    EXPECT_FALSE(TriangleAnglesAcceptable(a, near, c, limit));
    EXPECT_FALSE(TriangleAnglesAcceptable(a, b, c, 0.1f));
    // A limit of exactly 1 accepts even a point triangle.
    EXPECT_TRUE(TriangleAnglesAcceptable(a, a, a, 1.0f));
}

TEST(ReprojectionError, LimitsDifferNearTheCameraPlane)
{
    KitPose34f pose;
    pose.SetIdentity();
    float error = -1.0f;
    const SpatialPair close{0.001f, 0.0f, 0.0005f, 1.0f, 0.0f};
    EXPECT_FALSE(SquaredReprojectionError(close, pose, &error));
    ASSERT_TRUE(SquaredReprojectionErrorPrecise(close, pose, &error));
    EXPECT_NEAR(error, 1.0f, 1e-5f);
    // Behind the camera is not refused here.
    const SpatialPair behind{1.0f, 2.0f, -2.0f, 0.0f, 0.0f};
    ASSERT_TRUE(SquaredReprojectionError(behind, pose, &error));
    EXPECT_FLOAT_EQ(error, 0.25f + 1.0f);
}

TEST(ThreePointPose, ReproducesTheGeneratingPose)
{
    const KitPose34f truth = SyntheticPose(0.3f, -0.4f, 0.2f, 0.1f, -0.05f, 3.0f);
    const float world[3][3] = {{-0.4f, -0.3f, 0.1f}, {0.5f, -0.2f, -0.1f}, {0.0f, 0.45f, 0.2f}};
    SpatialPair sample[3];
    for (int i = 0; i < 3; ++i)
    {
        sample[i] = SpatialPair{world[i][0], world[i][1], world[i][2], 0.0f, 0.0f};
        Project(truth, world[i][0], world[i][1], world[i][2], &sample[i].u, &sample[i].v);
    }
    ThreePointPoses poses;
    ASSERT_TRUE(PoseFromThreePoints(sample, &poses));
    ASSERT_GE(poses.count, 1);
    bool reproduced = false;
    for (int32_t k = 0; k < poses.count; ++k)
    {
        reproduced = reproduced ||
                     (RotationDistance(poses.poses[k], truth) < 1e-3f && TranslationDistance(poses.poses[k], truth) < 1e-3f);
        // Every solution maps the three points exactly, in front of the camera.
        for (const SpatialPair& p : sample)
        {
            float error;
            ASSERT_TRUE(SquaredReprojectionError(p, poses.poses[k], &error));
            EXPECT_LT(error, 1e-9f);
        }
        KitMat3f r;
        std::copy(poses.poses[k].r, poses.poses[k].r + 9, r.m);
        EXPECT_NEAR(r.Determinant(), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(reproduced);
}

TEST(ThreePointPose, RefusesDegenerateSamples)
{
    ThreePointPoses poses;
    const SpatialPair collinearImage[3] = {
        {0, 0, 0, 0.0f, 0.0f}, {1, 0, 0, 0.1f, 0.1f}, {0, 1, 0, 0.2f, 0.2f}};
    EXPECT_FALSE(PoseFromThreePoints(collinearImage, &poses));
    const SpatialPair collinearTarget[3] = {
        {0, 0, 0, 0.0f, 0.0f}, {1, 1, 0, 0.1f, 0.0f}, {2, 2, 0, 0.0f, 0.1f}};
    EXPECT_FALSE(PoseFromThreePoints(collinearTarget, &poses));
    EXPECT_EQ(poses.count, 0);
}

TEST(PoseFromHomography, AScaledIdentityLooksStraightOnFromUnitDistance)
{
    const float h[9] = {2, 0, 0, 0, 2, 0, 0, 0, 2};
    KitPose34f pose;
    PoseFromHomography(h, &pose);
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(pose.r[i], identity[i]);
    EXPECT_FLOAT_EQ(pose.t[0], 0.0f);
    EXPECT_FLOAT_EQ(pose.t[1], 0.0f);
    EXPECT_FLOAT_EQ(pose.t[2], 1.0f);

    const KitPose34f truth = SyntheticPose(0.5f, -0.3f, 0.7f, 0.2f, -0.1f, 2.5f);
    const SyntheticScene scene = MakeScene(truth, 4, 0.0f, 0.0f, 0.0f, 1);
    PoseFromHomography(scene.homography, &pose);
    EXPECT_LT(RotationDistance(pose, truth), 1e-5f);
    EXPECT_LT(TranslationDistance(pose, truth), 1e-5f);
}

class PoseRefinement : public ::testing::Test
{
protected:
    KitPose34f truth = SyntheticPose(0.35f, 0.2f, -0.25f, 0.1f, 0.05f, 2.5f);
    PoseRefiner refiner;
};

TEST_F(PoseRefinement, ConvergesFromAPerturbedPoseOnPointsAndOnPlanes)
{
    // Planar records reach the refiner as points with Z = 0 through their accessor.
    const KitPose34f start = SyntheticPose(0.45f, 0.1f, -0.2f, 0.2f, 0.0f, 2.8f);
    const SyntheticScene box = MakeScene(truth, 50, 0.2f, 0.0005f, 0.3f, 9);
    const SyntheticScene plane = MakeScene(truth, 40, 0.1f, 0.0005f, 0.0f, 10);
    auto expectConverged = [&] {
        EXPECT_LT(RotationDistance(refiner.pose, truth), 5e-3f);
        EXPECT_LT(TranslationDistance(refiner.pose, truth), 1e-2f);
        EXPECT_LT(refiner.rms, refiner.initialRms);
    };
    ASSERT_TRUE(refiner.RefinePoints(start, SpatialCorrespondences{box.spatial.data(), 50}, 50));
    expectConverged();
    ASSERT_TRUE(refiner.RefinePoints(start, PlanarCorrespondences{plane.planar.data(), 40}, 40));
    expectConverged();
}

TEST_F(PoseRefinement, NeedsSixObservations)
{
    const SyntheticScene scene = MakeScene(truth, 6, 0.0f, 0.001f, 0.3f, 12);
    const SpatialCorrespondences points{scene.spatial.data(), 6};
    IndexList list;
    for (uint32_t i = 0; i < 5; ++i)
        list.Append(i);
    const KitPose34f start = SyntheticPose(0.3f, 0.2f, -0.2f, 0.1f, 0.0f, 2.6f);
    EXPECT_FALSE(refiner.RefineIndexed(start, points, list));
    EXPECT_FLOAT_EQ(refiner.pose.r[0], 1.0f); // still the identity it was built with
    list.Append(5);
    ASSERT_TRUE(refiner.RefineIndexed(start, points, list));
    EXPECT_LT(refiner.rms, refiner.initialRms);
}

TEST_F(PoseRefinement, AnExactPoseIsLeftAsItIs)
{
    // Straight on from distance 2, every projection is exact in floats: the
    // median error is 0, the scale vanishes and the first step is refused.
    const KitPose34f straight = SyntheticPose(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f);
    const SyntheticScene scene = MakeScene(straight, 20, 0.0f, 0.0f, 0.0f, 13);
    const SpatialCorrespondences points{scene.spatial.data(), 20};
    ASSERT_TRUE(refiner.RefinePoints(straight, points, 20));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(refiner.pose.r[i], straight.r[i]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(refiner.pose.t[i], straight.t[i]);
    EXPECT_EQ(refiner.initialRms, 0.0f);
    EXPECT_EQ(refiner.rms, 0.0f);
}

TEST_F(PoseRefinement, AStepWithoutUsableWeightsIsRejected)
{
    // Every point on the camera plane: depths of 0 leave nothing finite to solve.
    SyntheticScene scene = MakeScene(truth, 10, 0.0f, 0.001f, 0.3f, 14);
    const SpatialCorrespondences points{scene.spatial.data(), 10};
    KitPose34f at = truth;
    at.r[6] = at.r[7] = at.r[8] = 0.0f;
    at.t[2] = 0.0f;
    refiner.ResidualsPoints(at, points, 10);
    const KitPose34f before = at;
    EXPECT_FALSE(refiner.Step(&at));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(at.t[i], before.t[i]);
}

TEST_F(PoseRefinement, AHomographyPoseIsRefinedAndScaledToTheTargetSize)
{
    // The target is 0.3 by 0.2 units; plane points are in units of its larger side.
    const SyntheticScene scene = MakeScene(truth, 30, 0.0f, 0.0005f, 0.0f, 15);
    const PlanarCorrespondences points{scene.planar.data(), 30};
    float rough[9];
    std::copy(scene.homography, scene.homography + 9, rough);
    rough[2] += 0.01f;
    rough[1] -= 0.02f;
    IndexList inliers;
    for (uint32_t i = 0; i < 30; ++i)
        inliers.Append(i);
    KitPose34f pose;
    float rms = 0.0f;
    IndexList close;
    const CloseRefit none{30, 0.0f, 31, &close};
    ASSERT_TRUE(PoseFromHomographyRefined(&refiner, rough, points, inliers, none, 0.3f, 0.2f, &pose, &rms));
    EXPECT_LT(RotationDistance(pose, truth), 5e-3f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(pose.t[i], 0.3f * truth.t[i], 3e-3f);
    EXPECT_LT(rms, 0.002f);

    // Too few inliers to refine: the homography's own pose, scaled all the same.
    IndexList five;
    for (uint32_t i = 0; i < 5; ++i)
        five.Append(i);
    const CloseRefit anyClose{30, 0.01f, 6, &close};
    EXPECT_FALSE(
        PoseFromHomographyRefined(&refiner, scene.homography, points, five, anyClose, 0.2f, 0.4f, &pose, &rms));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(pose.t[i], 0.4f * truth.t[i], 1e-4f);
}

TEST_F(PoseRefinement, ARefitOnTheCloseCandidatesUndoesThePullOfWideInliers)
{
    // A third of the inliers lie 4.5 pixels (focal length 1000) to one side,
    // inside a 5 pixel inlier distance, and the homography fitted to them
    // all lies 1.5 pixels that way: from there the robust scale keeps them.
    constexpr float kPixel = 0.001f;
    SyntheticScene scene = MakeScene(truth, 60, 0.0f, 0.3f * kPixel, 0.0f, 16);
    IndexList inliers;
    for (uint32_t i = 0; i < 60; ++i)
    {
        if (i % 3 == 0)
            scene.planar[i].X += 4.5f * kPixel;
        if (i < 40)
            inliers.Append(i);
    }
    const PlanarCorrespondences points{scene.planar.data(), 60};
    float pulled[9];
    std::copy(scene.homography, scene.homography + 9, pulled);
    for (int i = 0; i < 3; ++i)
        pulled[i] += 1.5f * kPixel * pulled[6 + i];
    const float size[2] = {1.0f, 1.0f};
    IndexList close;
    struct Case
    {
        const char* what;
        CloseRefit refit;
        bool nearTruth;
    };
    const Case cases[] = {
        {"too few close candidates to refit", {60, 2.5f * kPixel, 61, &close}, false},
        {"a refit within 2.5 px", {60, 2.5f * kPixel, 18, &close}, true},
    };
    for (const Case& c : cases)
    {
        KitPose34f pose;
        float rms = 0.0f;
        ASSERT_TRUE(
            PoseFromHomographyRefined(&refiner, pulled, points, inliers, c.refit, size[0], size[1], &pose, &rms))
            << c.what;
        // The pose's image of the target's centre against the truth's, in pixels.
        const float offset = std::hypot(pose.t[0] / pose.t[2] - truth.t[0] / truth.t[2],
                                        pose.t[1] / pose.t[2] - truth.t[1] / truth.t[2]) /
                             kPixel;
        std::printf("%s: centre %.2f px from the truth, rms %.2f px\n", c.what, offset, rms / kPixel);
        if (c.nearTruth)
            EXPECT_LT(offset, 0.3f) << c.what;
        else
            EXPECT_GT(offset, 0.6f) << c.what;
    }
}

TEST(PoseResiduals, TheRmsSumsTheSquaredErrorsInObservationOrder)
{
    // Four observations are projected at a time and the rest one by one; the
    // errors must still be summed one after the other in list order, so that
    // the error a refinement reports is the same bit for bit however many
    // observations it has.
    const KitPose34f pose = SyntheticPose(0.3f, -0.2f, 0.1f, 0.05f, -0.02f, 2.0f);
    for (const uint32_t n : {1u, 4u, 7u, 13u, 301u})
    {
        const SyntheticScene scene = MakeScene(pose, n, 0.2f, 0.001f, 0.4f, 40 + n);
        const SpatialCorrespondences points{scene.spatial.data(), n};
        IndexList list;
        for (uint32_t i = 0; i < n; ++i)
            list.Append(n - 1 - i);
        float sum = 0.0f;
        for (const uint32_t index : list)
        {
            const SpatialPair p = points.Spatial(index);
            const float* r = pose.r;
            const float zc = r[6] * p.X + r[7] * p.Y + r[8] * p.Z + pose.t[2];
            const float iz = 1.0f / zc;
            const float du = p.u - (r[0] * p.X + r[1] * p.Y + r[2] * p.Z + pose.t[0]) * iz;
            const float dv = p.v - (r[3] * p.X + r[4] * p.Y + r[5] * p.Z + pose.t[1]) * iz;
            sum += du * du + dv * dv;
        }
        const float expected = std::sqrt(sum / float(n));
        PoseRefiner refiner;
        EXPECT_EQ(std::bit_cast<uint32_t>(refiner.ResidualsIndexed(pose, points, list)),
                  std::bit_cast<uint32_t>(expected))
            << n;
    }
}

// Correspondences under the identity pose about a distance d and a depth
// `plane` either side of the camera plane, and whether each lies within both.
struct SupportCase
{
    const char* what;
    SpatialCorrespondence point;
    bool supports;
};

std::vector<SupportCase> SupportCases(float d, float plane)
{
    return {
        {"exact", {0.2f, 0.1f, 2.0f, 0.1f, 0.05f, 0}, true},
        {"just within", {0.0f, 0.0f, 1.0f, 0.99f * d, 0.0f, 0}, true},
        {"just beyond", {0.0f, 0.0f, 1.0f, 0.0f, 1.01f * d, 0}, false},
        {"on the camera plane", {0.0f, 0.0f, 0.5f * plane, 0.0f, 0.0f, 0}, false},
        {"just off the camera plane", {plane, 0.0f, 2.0f * plane, 0.5f, 0.0f, 0}, true},
        {"behind, on its ray", {0.3f, 0.6f, -3.0f, -0.1f, -0.2f, 0}, true},
        {"behind the plane, very close", {0.0f, 0.0f, -0.5f * plane, 0.0f, 0.0f, 0}, false},
        {"far off", {0.0f, 0.0f, 1.0f, 0.3f, 0.3f, 0}, false},
        {"undefined", {NAN, 0.0f, 1.0f, 0.0f, 0.0f, 0}, false},
    };
}

TEST(WindowSupport, ListsAndSumsTheCloseCorrespondencesInWindowOrder)
{
    // Under the identity pose: within the distance, at a depth of at least
    // 0.001 either side of the camera plane. Rotated and shifted, every case
    // sits in each lane of the fours the window is scored in, and in the
    // partial four at the end; the window runs backwards through the records.
    const float d = 0.005f;
    const std::vector<SupportCase> cases = SupportCases(d, 0.001f);
    const uint32_t caseCount = static_cast<uint32_t>(cases.size());
    KitPose34f identity;
    identity.SetIdentity();
    for (uint32_t run = 0; run < 4 * caseCount; ++run)
    {
        // `first` correspondences off by a little, then the cases from `rotation` on.
        const uint32_t first = run % 4, rotation = run / 4;
        std::vector<SpatialCorrespondence> data;
        for (uint32_t i = 0; i < first; ++i)
            data.push_back({0.1f * float(i), 0.0f, 1.0f, 0.1f * float(i) + 0.001f, 0.0003f, 0});
        for (uint32_t i = 0; i < caseCount; ++i)
            data.push_back(cases[(rotation + i) % caseCount].point);
        const uint32_t count = static_cast<uint32_t>(data.size());
        std::vector<uint32_t> window;
        for (uint32_t i = count; i-- > 0;)
            window.push_back(i);
        const SpatialCorrespondences all{data.data(), count};
        std::vector<uint32_t> wanted;
        float wantedSum = 0.0f;
        for (const uint32_t i : window)
        {
            const bool isCase = i >= first;
            float error;
            const bool close = SquaredReprojectionError(all.Spatial(i), identity, &error) && error < d * d;
            EXPECT_EQ(close, !isCase || cases[(rotation + i - first) % caseCount].supports)
                << cases[(rotation + i - first) % caseCount].what;
            if (close)
            {
                wanted.push_back(i);
                wantedSum += error;
            }
        }
        const std::string where = std::to_string(first) + " before, then from " + cases[rotation].what;
        IndexList support;
        float sum = 0.0f;
        EXPECT_TRUE(WindowSupport(all, window.data(), count, identity, d * d, 0, INFINITY, &support, &sum)) << where;
        EXPECT_EQ(std::vector<uint32_t>(support.begin(), support.end()), wanted) << where;
        EXPECT_EQ(std::bit_cast<uint32_t>(sum), std::bit_cast<uint32_t>(wantedSum)) << where;
        // Exactly as many as are close can be needed, not one more; with as
        // many as are close needed, a sum to beat above theirs lets the
        // support stand and one at theirs does not.
        const uint32_t close = static_cast<uint32_t>(wanted.size());
        sum = 0.0f;
        EXPECT_TRUE(WindowSupport(all, window.data(), count, identity, d * d, close, INFINITY, &support, &sum))
            << where;
        sum = 0.0f;
        EXPECT_FALSE(WindowSupport(all, window.data(), count, identity, d * d, close + 1, INFINITY, &support, &sum))
            << where;
        sum = 0.0f;
        EXPECT_TRUE(WindowSupport(all, window.data(), count, identity, d * d, close,
                                  std::nextafter(wantedSum, INFINITY), &support, &sum))
            << where;
        EXPECT_EQ(std::bit_cast<uint32_t>(sum), std::bit_cast<uint32_t>(wantedSum)) << where;
        sum = 0.0f;
        EXPECT_FALSE(WindowSupport(all, window.data(), count, identity, d * d, close, wantedSum, &support, &sum))
            << where;
        // Needing fewer than are close, a support can still beat any sum by its count.
        if (close > 0)
        {
            sum = 0.0f;
            EXPECT_TRUE(WindowSupport(all, window.data(), count, identity, d * d, close - 1, 0.0f, &support, &sum))
                << where;
        }
    }
}

TEST(WindowSupport, StopsOnceItsSumHasReachedTheSumToBeatWithNoCountToSpare)
{
    // Eight correspondences in two fours, every one close, the first four's
    // errors summing past the sum to beat: the scoring ends after them when
    // all eight are needed, and goes on to the end when seven are.
    KitPose34f identity;
    identity.SetIdentity();
    std::vector<SpatialCorrespondence> data;
    for (uint32_t i = 0; i < 8; ++i)
        data.push_back({0.1f * float(i), 0.0f, 1.0f, 0.1f * float(i) + 0.003f, 0.0f, 0});
    const SpatialCorrespondences all{data.data(), 8};
    const uint32_t window[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    float firstFour = 0.0f;
    for (uint32_t i = 0; i < 4; ++i)
    {
        float error;
        ASSERT_TRUE(SquaredReprojectionError(all.Spatial(i), identity, &error));
        firstFour += error;
    }
    IndexList support;
    float sum = 0.0f;
    EXPECT_FALSE(WindowSupport(all, window, 8, identity, 1e-4f, 8, firstFour, &support, &sum));
    EXPECT_EQ(support.Count(), 4u);
    EXPECT_EQ(sum, firstFour);
    sum = 0.0f;
    EXPECT_TRUE(WindowSupport(all, window, 8, identity, 1e-4f, 7, firstFour, &support, &sum));
    EXPECT_EQ(support.Count(), 8u);
}

class PoseFitting : public ::testing::Test
{
protected:
    void Load(const SyntheticScene& source)
    {
        scene = source;
        points = SpatialCorrespondences{scene.spatial.data(), static_cast<uint32_t>(scene.spatial.size())};
        fitter.Random().Seed(77);
        fitter.distanceThreshold = 0.005f;
        fitter.confidence = 0.98f;
        fitter.initialOutlierRatio = 0.75f;
        fitter.minIterations = 50;
        fitter.minInliers = 18;
    }

    SyntheticScene scene;
    SpatialCorrespondences points{};
    PoseRansac<SpatialCorrespondences> fitter;
};

TEST_F(PoseFitting, RecoversThePoseUnderOutliers)
{
    const KitPose34f truth = SyntheticPose(0.5f, -0.3f, 0.4f, -0.1f, 0.1f, 3.0f);
    for (const float outliers : {0.0f, 0.3f, 0.5f, 0.7f})
    {
        Load(MakeScene(truth, 240, outliers, 0.0005f, 0.4f, 31));
        KitPose34f pose;
        ASSERT_TRUE(fitter.RankAndEstimate(points, points.count, points.count / 3, &pose)) << outliers;
        EXPECT_LT(RotationDistance(pose, truth), 5e-3f) << outliers;
        EXPECT_LT(TranslationDistance(pose, truth), 2e-2f) << outliers;
        uint32_t wrong = 0;
        for (const uint32_t index : fitter.RefinedInliers())
            wrong += scene.outlier[index] ? 1 : 0;
        const uint32_t inliers = static_cast<uint32_t>(240 - outliers * 240);
        EXPECT_GE(fitter.RefinedInliers().Count(), inliers * 95 / 100) << outliers;
        EXPECT_LE(wrong, 2u) << outliers;
    }
}

TEST_F(PoseFitting, TheReturnedPoseIsRefinedOverItsWholeSupport)
{
    // Started from the same pose, a refinement over the returned support
    // must not move it: the fitter's last refinement ran over that support.
    const KitPose34f truth = SyntheticPose(0.4f, 0.3f, -0.5f, -0.1f, 0.05f, 3.0f);
    Load(MakeScene(truth, 300, 0.3f, 0.0005f, 0.4f, 36));
    KitPose34f pose;
    ASSERT_TRUE(fitter.RankAndEstimate(points, 300, 100, &pose));
    PoseRefiner check;
    ASSERT_TRUE(check.RefineIndexed(pose, points, fitter.RefinedInliers()));
    EXPECT_LT(RotationDistance(check.pose, pose), 2e-4f);
    EXPECT_LT(TranslationDistance(check.pose, pose), 2e-4f);
    EXPECT_LT(RotationDistance(pose, truth), 2e-3f);
}

TEST_F(PoseFitting, ARefinementReturnsTheErrorOfItsPoseOverItsSupport)
{
    // Whether the support grows, holds its size as refined over or is cut
    // back, and when the start is too small to refine: the error returned
    // is that of the returned pose over the returned support, bit for bit.
    const KitPose34f truth = SyntheticPose(0.4f, 0.3f, -0.5f, -0.1f, 0.05f, 3.0f);
    // The fitter trades lists with the one it is given to fill, so each
    // outlives every later run.
    IndexList outputs[9];
    IndexList* output = outputs;
    for (const float outliers : {0.0f, 0.3f})
    {
        Load(MakeScene(truth, 120, outliers, 0.0005f, 0.4f, 37));
        KitPose34f fitted;
        ASSERT_TRUE(fitter.RankAndEstimate(points, 120, 40, &fitted)) << outliers;
        KitPose34f nearby = truth;
        nearby.t[0] += 0.002f;
        KitPose34f far = truth;
        far.t[2] += 0.3f;
        struct Case
        {
            const char* what;
            KitPose34f pose;
            uint32_t startCount;
        };
        const Case cases[] = {{"every inlier", truth, 120}, {"a few near the truth", nearby, 12},
                              {"too few to refine", nearby, 5}, {"far off", far, 30}};
        for (const Case& c : cases)
        {
            IndexList start;
            for (uint32_t i = 0; i < 120 && start.Count() < c.startCount; ++i)
            {
                if (!scene.outlier[i])
                    start.Append(i);
            }
            IndexList* result = output++;
            KitPose34f pose = c.pose;
            const float rms = fitter.Refine(points, start, &pose, result);
            PoseRefiner check;
            const float expected = check.ResidualsIndexed(pose, points, *result);
            EXPECT_EQ(std::bit_cast<uint32_t>(rms), std::bit_cast<uint32_t>(expected))
                << outliers << ", " << c.what << ": " << rms << " against " << expected << " over "
                << result->Count();
        }
    }
    // Five correspondences, all close to the pose: the refiner refuses them
    // and the support holds its size unrefined.
    Load(MakeScene(truth, 5, 0.0f, 0.0005f, 0.4f, 38));
    fitter.minInliers = 3;
    KitPose34f fitted;
    fitter.RankAndEstimate(points, 5, 3, &fitted);
    IndexList start;
    for (const uint32_t index : fitter.Indices())
        start.Append(index);
    IndexList* result = output;
    KitPose34f pose = truth;
    const float rms = fitter.Refine(points, start, &pose, result);
    ASSERT_EQ(result->Count(), 5u);
    PoseRefiner check;
    EXPECT_EQ(std::bit_cast<uint32_t>(rms), std::bit_cast<uint32_t>(check.ResidualsIndexed(pose, points, *result)));
}

TEST_F(PoseFitting, ASupportHoldsEveryCorrespondenceWithinTheDistanceInOrder)
{
    // A start too small to refine leaves the pose as given, so the support
    // returned is that of the identity pose: within the distance, at a depth
    // of at least 1e-7 either side of the camera plane, in candidate order.
    // Rotated and shifted, every case sits in each lane of the fours the
    // support is taken in, and in the partial four at the end.
    const float d = 0.005f;
    const std::vector<SupportCase> cases = SupportCases(d, 1e-7f);
    const uint32_t caseCount = static_cast<uint32_t>(cases.size());
    for (uint32_t run = 0; run < 4 * caseCount; ++run)
    {
        // `first` exact correspondences, then the cases from `rotation` on.
        const uint32_t first = run % 4, rotation = run / 4;
        std::vector<SpatialCorrespondence> data;
        std::vector<bool> expected;
        for (uint32_t i = 0; i < first; ++i)
        {
            data.push_back({0.1f * float(i), 0.0f, 1.0f, 0.1f * float(i), 0.0f, 0});
            expected.push_back(true);
        }
        for (uint32_t i = 0; i < caseCount; ++i)
        {
            const SupportCase& c = cases[(rotation + i) % caseCount];
            data.push_back(c.point);
            expected.push_back(c.supports);
        }
        const SpatialCorrespondences all{data.data(), static_cast<uint32_t>(data.size())};
        fitter.distanceThreshold = d;
        fitter.Indices().Clear();
        for (uint32_t i = 0; i < all.count; ++i)
            fitter.Indices().Append(i);
        // A fit sets the squared distance the support is taken with.
        fitter.minInliers = 3;
        KitPose34f ignored;
        fitter.Estimate(all, &ignored, 3);
        IndexList start;
        start.Append(0);
        KitPose34f pose;
        pose.SetIdentity();
        IndexList storage;
        IndexList* result = &storage;
        fitter.Refine(all, start, &pose, result);
        std::vector<uint32_t> wanted;
        for (uint32_t i = 0; i < expected.size(); ++i)
        {
            if (expected[i])
                wanted.push_back(i);
        }
        const std::vector<uint32_t> got(result->begin(), result->end());
        EXPECT_EQ(got, wanted) << first << " exact, then from " << cases[rotation].what;
    }
}

TEST_F(PoseFitting, PlanarTargetsFitThroughTheSameCode)
{
    const KitPose34f truth = SyntheticPose(0.4f, 0.2f, 0.1f, 0.0f, -0.1f, 2.0f);
    const SyntheticScene source = MakeScene(truth, 150, 0.4f, 0.0005f, 0.0f, 32);
    PoseRansac<PlanarCorrespondences> planar;
    planar.distanceThreshold = 0.005f;
    planar.minIterations = 50;
    const PlanarCorrespondences records{source.planar.data(), 150};
    for (uint32_t i = 0; i < 150; ++i)
        planar.Indices().Append(i);
    KitPose34f pose;
    ASSERT_TRUE(planar.Estimate(records, &pose, 150));
    EXPECT_LT(RotationDistance(pose, truth), 1e-2f);
    EXPECT_LT(TranslationDistance(pose, truth), 2e-2f);
}

TEST_F(PoseFitting, TooFewCorrespondencesLeaveThePoseAlone)
{
    Load(MakeScene(SyntheticPose(0.2f, 0.2f, 0.0f, 0.0f, 0.0f, 2.0f), 17, 0.0f, 0.0f, 0.4f, 33));
    KitPose34f pose;
    pose.SetIdentity();
    pose.t[0] = 42.0f;
    EXPECT_FALSE(fitter.RankAndEstimate(points, 17, 6, &pose));
    EXPECT_EQ(pose.t[0], 42.0f);
    Load(MakeScene(SyntheticPose(0.2f, 0.2f, 0.0f, 0.0f, 0.0f, 2.0f), 18, 0.0f, 0.0f, 0.4f, 33));
    EXPECT_TRUE(fitter.RankAndEstimate(points, 18, 6, &pose));
    EXPECT_EQ(fitter.RefinedInliers().Count(), 18u);
}

TEST_F(PoseFitting, RankingPutsTheBestWeightsFirst)
{
    Load(MakeScene(SyntheticPose(0.2f, 0.2f, 0.0f, 0.0f, 0.0f, 2.0f), 30, 0.0f, 0.0f, 0.4f, 34));
    for (uint32_t i = 0; i < 30; ++i)
        scene.spatial[i].weight = (i % 3 == 0) ? 500 : 1000;
    scene.spatial[7].weight = -20;   // below the key's range: ranks last
    scene.spatial[8].weight = 99999; // above it: ranks first
    KitPose34f pose;
    fitter.RankAndEstimate(points, 30, 10, &pose);
    const IndexList& ranked = fitter.Indices();
    ASSERT_EQ(ranked.Count(), 30u);
    EXPECT_EQ(ranked[0], 8u);
    EXPECT_EQ(ranked[29], 7u);
    for (uint32_t i = 1; i < 29; ++i)
    {
        const int32_t before = std::clamp(scene.spatial[ranked[i - 1]].weight, 0, 4095);
        const int32_t after = std::clamp(scene.spatial[ranked[i]].weight, 0, 4095);
        EXPECT_TRUE(before > after || (before == after && ranked[i - 1] < ranked[i])) << i;
    }
}

TEST_F(PoseFitting, ExactDataStopsAfterTheMinimumIterations)
{
    Load(MakeScene(SyntheticPose(0.3f, -0.2f, 0.1f, 0.0f, 0.0f, 2.5f), 90, 0.0f, 0.0f, 0.4f, 35));
    KitPose34f pose;
    ASSERT_TRUE(fitter.RankAndEstimate(points, 90, 30, &pose));
    EXPECT_EQ(fitter.RefinedInliers().Count(), 90u);
    EXPECT_GE(fitter.Iterations(), 50u);
    EXPECT_LT(fitter.Iterations(), 248u);
}

TEST(PlanarPoseFlip, MirrorsTheNormalAboutTheOpticalAxisKeepingTheCentroid)
{
    for (const float tilt : {0.3f, -0.5f, 0.8f})
    {
        const KitPose34f pose = SyntheticPose(tilt, 0.2f * tilt, 0.1f, 0.05f, -0.02f, 2.0f);
        const SyntheticScene scene = MakeScene(pose, 12, 0.0f, 0.0f, 0.0f, 40);
        const PlanarCorrespondences points{scene.planar.data(), 12};
        KitPose34f flipped;
        ASSERT_TRUE(PlanarPoseFlip(&flipped, pose, points, 12));
        EXPECT_NEAR(flipped.r[2], -pose.r[2], 1e-5f);
        EXPECT_NEAR(flipped.r[5], -pose.r[5], 1e-5f);
        EXPECT_NEAR(flipped.r[8], pose.r[8], 1e-5f);
        float before[3] = {}, after[3] = {};
        for (const PlanarCorrespondence& c : scene.planar)
        {
            for (int i = 0; i < 3; ++i)
            {
                before[i] += pose.r[3 * i] * c.x + pose.r[3 * i + 1] * c.y + pose.t[i];
                after[i] += flipped.r[3 * i] * c.x + flipped.r[3 * i + 1] * c.y + flipped.t[i];
            }
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(after[i], before[i], 1e-4f);
    }
}

TEST(PlanarPoseFlip, AFrontalTargetHasNoSecondPose)
{
    KitPose34f frontal;
    frontal.SetIdentity();
    frontal.t[2] = 2.0f;
    const PlanarCorrespondence one{0.1f, 0.1f, 0.0f, 0.0f, 0};
    const PlanarCorrespondences points{&one, 1};
    KitPose34f out;
    out.t[0] = 3.0f;
    EXPECT_FALSE(PlanarPoseFlip(&out, frontal, points, 1));
    EXPECT_EQ(out.t[0], 3.0f);
    EXPECT_FALSE(PlanarPoseFlip(&out, SyntheticPose(0.3f, 0, 0, 0, 0, 2), points, 0));
}

} // namespace
