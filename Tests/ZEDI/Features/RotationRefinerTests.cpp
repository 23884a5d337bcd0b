#include "ZEDI/Features/RotationRefiner.h"

#include "ZEDI/Features/KitRotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{

class RotationRefinement : public ::testing::Test
{
protected:
    // Pairs seen through the rotation truth, the first `outliers` of them
    // replaced by random targets.
    void MakePairs(uint32_t count, uint32_t outliers, float noise)
    {
        std::mt19937 random(17);
        std::uniform_real_distribution<float> unit(-0.4f, 0.4f);
        std::normal_distribution<float> gauss(0.0f, 1.0f);
        for (uint32_t i = 0; i < count; ++i)
        {
            const float sx = unit(random), sy = unit(random);
            const float X = truth.m[0] * sx + truth.m[1] * sy + truth.m[2];
            const float Y = truth.m[3] * sx + truth.m[4] * sy + truth.m[5];
            const float W = truth.m[6] * sx + truth.m[7] * sy + truth.m[8];
            RotationCorrespondence p{sx, sy, X / W + noise * gauss(random), Y / W + noise * gauss(random), 0};
            if (i < outliers)
            {
                p.targetX = unit(random);
                p.targetY = unit(random);
            }
            pairs.Append(p);
        }
    }

    float AngleToTruth() const
    {
        KitPose34f a, b;
        a.SetIdentity();
        b.SetIdentity();
        std::copy(refiner.transform, refiner.transform + 9, a.r);
        std::copy(truth.m, truth.m + 9, b.r);
        return RotationAngleBetween(a, b);
    }

    KitMat3f truth = [] {
        const float axisAngle[4] = {0.3f, -0.8f, 0.5f, 0.05f};
        KitMat3f m;
        AxisAngleToRotationMatrix(axisAngle, &m);
        return m;
    }();
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    KitArray<RotationCorrespondence> pairs;
    RotationRefiner refiner;
};

TEST_F(RotationRefinement, RecoversTheRotationDespiteOutliers)
{
    MakePairs(60, 12, 0.001f);
    ASSERT_TRUE(refiner.Refine(identity, pairs));
    EXPECT_LT(AngleToTruth(), 2e-3f);
    EXPECT_LT(refiner.error, refiner.initialError);
    // Still a rotation.
    KitMat3f result;
    std::copy(refiner.transform, refiner.transform + 9, result.m);
    EXPECT_NEAR(result.Determinant(), 1.0f, 1e-5f);
}

TEST_F(RotationRefinement, NeedsTwoCorrespondences)
{
    MakePairs(1, 0, 0.0f);
    refiner.error = 7.0f;
    EXPECT_FALSE(refiner.Refine(identity, pairs));
    EXPECT_EQ(refiner.error, 7.0f);
    MakePairs(1, 0, 0.001f); // a second pair
    EXPECT_TRUE(refiner.Refine(identity, pairs));
    EXPECT_TRUE(std::isfinite(refiner.error));
}

TEST_F(RotationRefinement, ThreeCorrespondencesWeighEveryPointFully)
{
    // 2n - 6 = 0 makes the scale infinite; the step still solves.
    MakePairs(3, 0, 0.0f);
    ASSERT_TRUE(refiner.Refine(identity, pairs));
    EXPECT_LT(refiner.error, 0.1f * refiner.initialError);
}

TEST_F(RotationRefinement, ExactCorrespondencesKeepTheStart)
{
    MakePairs(20, 0, 0.0f);
    ASSERT_TRUE(refiner.Refine(truth.m, pairs));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(refiner.transform[i], truth.m[i]);
    EXPECT_EQ(refiner.initialError, 0.0f);
    EXPECT_EQ(refiner.error, 0.0f);
}

TEST_F(RotationRefinement, AStepBelowTheScaleFloorFails)
{
    // Errors of about 1e-4 give a cut-off far below the floor of 0.01.
    MakePairs(20, 0, 1e-4f);
    float out[9] = {5, 5, 5, 5, 5, 5, 5, 5, 5};
    refiner.ComputeResiduals(truth.m, pairs);
    EXPECT_FALSE(refiner.Step(out));
    EXPECT_EQ(out[0], 5.0f);
}

// The small-image rotation estimate refines from four pairs at the thirds of
// the image; a turn of a few degrees comes back to well within one pixel.
TEST_F(RotationRefinement, FourExactPairsGiveTheTurnBack)
{
    const float angle = 0.05f, c = std::cos(angle), s = std::sin(angle);
    const float aboutY[9] = {c, 0, s, 0, 1, 0, -s, 0, c};
    const float from[4][2] = {{-0.2f, -0.1f}, {0.2f, -0.1f}, {-0.2f, 0.15f}, {0.25f, 0.2f}};
    for (const auto& f : from)
    {
        const float x = f[0], y = f[1];
        const float w = aboutY[6] * x + aboutY[7] * y + aboutY[8];
        pairs.Append(RotationCorrespondence{x, y, (aboutY[0] * x + aboutY[1] * y + aboutY[2]) / w,
                                            (aboutY[3] * x + aboutY[4] * y + aboutY[5]) / w, 0});
    }
    ASSERT_TRUE(refiner.Refine(identity, pairs));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(aboutY[i], refiner.transform[i], 1e-3f) << i;
    EXPECT_LT(refiner.error, 1e-3f);
    EXPECT_GT(refiner.initialError, 0.04f);
}

TEST_F(RotationRefinement, ResidualArraysTakeExactlyTheCorrespondences)
{
    MakePairs(21, 0, 0.001f);
    refiner.ComputeResiduals(identity, pairs);
    EXPECT_EQ(21u, refiner.Residuals().Count());
    EXPECT_EQ(21u, refiner.Residuals().Capacity());
}

} // namespace
