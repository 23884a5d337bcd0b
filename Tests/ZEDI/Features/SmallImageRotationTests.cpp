#include "ZEDI/Features/SmallImageRotation.h"

#include "ZEDI/Features/SmallImageRotationEstimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

constexpr int kWidth = 40, kHeight = 30;

// Smooth texture sampled with a horizontal offset, so shifted copies are exact.
std::vector<uint8_t> Texture(float offsetX)
{
    std::vector<uint8_t> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const float u = float(x) + offsetX;
            pixels[y * kWidth + x] =
                uint8_t(128.0f + 60.0f * std::sin(u * 0.3f) * std::cos(y * 0.25f) + 30.0f * std::sin((u + y) * 0.15f));
        }
    return pixels;
}

KitImage8 View(std::vector<uint8_t>& pixels, int width = kWidth, int height = kHeight)
{
    return KitImage8{pixels.data(), width, height, 0, 1};
}

KitCameraModel SmallCamera()
{
    KitCameraModel camera;
    camera.imageWidth = kWidth;
    camera.imageHeight = kHeight;
    camera.fx = camera.fy = 40.0f;
    camera.cx = 20.0f;
    camera.cy = 15.0f;
    camera.inverseFx = camera.inverseFy = 1.0f / 40.0f;
    return camera;
}

const KitAffine2f kIdentity{};

void ExpectNear(const KitAffine2f& expected, const KitAffine2f& actual, float tolerance)
{
    EXPECT_NEAR(expected.m00, actual.m00, tolerance);
    EXPECT_NEAR(expected.m01, actual.m01, tolerance);
    EXPECT_NEAR(expected.m10, actual.m10, tolerance);
    EXPECT_NEAR(expected.m11, actual.m11, tolerance);
    EXPECT_NEAR(expected.tx, actual.tx, tolerance);
    EXPECT_NEAR(expected.ty, actual.ty, tolerance);
}

TEST(SmallImageRotation, IdenticalImagesGiveTheIdentity)
{
    std::vector<uint8_t> pixels = Texture(0.0f);
    SmallImageAlignWorkspace workspace;
    KitAffine2f transform;
    const float error = AlignSmallImageSE2(View(pixels), View(pixels), transform, workspace, kIdentity);
    EXPECT_EQ(0.0f, error);
    ExpectNear(kIdentity, transform, 1e-4f);

    SmallImageRotationEstimator estimator;
    RotationEstimatorSetup(estimator, SmallCamera());
    EXPECT_FLOAT_EQ((40.0f / 3.0f - 20.0f) / 40.0f, estimator.pairs[0].sourceX);
    EXPECT_FLOAT_EQ(2.0f * (30.0f / 3.0f), estimator.samplePoints[3][1]);
    float rotation[9];
    ASSERT_EQ(1, EstimateRotationFromSmallImages(estimator, View(pixels), View(pixels), rotation));
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(identity[i], rotation[i], 1e-4f) << i;
}

TEST(SmallImageRotation, OnePixelShiftIsFound)
{
    std::vector<uint8_t> sampled = Texture(0.0f), templ = Texture(1.0f); // templ(x) = sampled(x + 1)
    SmallImageAlignWorkspace workspace;
    KitAffine2f transform;
    const float error = AlignSmallImageSE2(View(sampled), View(templ), transform, workspace, kIdentity);
    EXPECT_LT(error, 0.03f);
    EXPECT_NEAR(1.0f, transform.tx, 0.1f);
    EXPECT_NEAR(0.0f, transform.ty, 0.1f);
    EXPECT_NEAR(1.0f, transform.m00, 0.01f);

    // Seen through the camera, a pixel of shift is a turn of about 1/40 rad
    // about the vertical axis.
    SmallImageRotationEstimator estimator;
    RotationEstimatorSetup(estimator, SmallCamera());
    float rotation[9];
    ASSERT_EQ(1, EstimateRotationFromSmallImages(estimator, View(sampled), View(templ), rotation));
    EXPECT_NEAR(1.0f / 40.0f, std::fabs(rotation[2]), 0.006f);
    EXPECT_NEAR(0.0f, rotation[5], 0.006f);
    EXPECT_NEAR(1.0f, rotation[4], 1e-3f);
}

TEST(SmallImageRotation, SizeMismatchesFail)
{
    std::vector<uint8_t> pixels = Texture(0.0f);
    std::vector<uint8_t> smaller(20 * 15, 100);
    SmallImageAlignWorkspace workspace;
    KitAffine2f transform;
    EXPECT_EQ(kAlignmentFailed, AlignSmallImageSE2(View(pixels), View(smaller, 20, 15), transform, workspace, kIdentity));

    SmallImageRotationEstimator estimator;
    RotationEstimatorSetup(estimator, SmallCamera());
    float rotation[9] = {};
    EXPECT_EQ(0, EstimateRotationFromSmallImages(estimator, View(pixels), View(smaller, 20, 15), rotation));
    // A keyframe not of the camera's size is refused before any alignment.
    EXPECT_EQ(0, EstimateRotationFromSmallImages(estimator, View(smaller, 20, 15), View(smaller, 20, 15), rotation));
    EXPECT_EQ(0, estimator.workspace.warped.width);
}

TEST(SmallImageRotation, FlatImagesStopWithTheStartTransform)
{
    std::vector<uint8_t> flat(kWidth * kHeight, 90);
    SmallImageAlignWorkspace workspace;
    const KitAffine2f start{1, 0, 0, 1, 0.5f, -0.25f};
    KitAffine2f transform;
    const float error = AlignSmallImageSE2(View(flat), View(flat), transform, workspace, start);
    EXPECT_EQ(0.0f, error);
    ExpectNear(start, transform, 0.0f);
}

} // namespace
} // namespace ZEDI::Kit
