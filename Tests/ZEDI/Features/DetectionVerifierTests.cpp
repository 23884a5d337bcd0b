#include "ZEDI/Features/DetectionVerifier.h"

#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/Features/KitRotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 40, kHeight = 30;

using Texture = std::function<float(float u, float v)>;

float PrintedPicture(float u, float v)
{
    return 128.0f + 50.0f * std::sin(12.0f * u + 1.0f) * std::cos(9.0f * v) + 30.0f * std::sin(7.0f * (u + v));
}

float OtherPicture(float u, float v)
{
    return 128.0f + 60.0f * std::cos(17.0f * u - 8.0f * v) * std::sin(14.0f * v + 2.0f);
}

KitCameraModel SmallCamera()
{
    return KitPinholeCameraModel(kWidth, kHeight, 48.0f, 48.0f, 20.0f, 15.0f);
}

// Row-major rotation by angle about one axis (0 x, 1 y, 2 z).
KitMat3f AxisRotation(int axis, float angle)
{
    KitMat3f m{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    m.m[3 * a + a] = m.m[3 * b + b] = std::cos(angle);
    m.m[3 * a + b] = -std::sin(angle);
    m.m[3 * b + a] = std::sin(angle);
    return m;
}

KitMat3f Multiply(const KitMat3f& a, const KitMat3f& b)
{
    KitMat3f out{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                out.m[3 * i + j] += a.m[3 * i + k] * b.m[3 * k + j];
    return out;
}

// The view of a camera turned by `turn` from the one that stored the
// picture (X_current = turn X_stored): a pure rotation, so every pixel sees
// the picture through the homography K turn^T K^-1, sampled exactly.
std::vector<uint8_t> Render(const Texture& picture, const KitMat3f& turn)
{
    const KitCameraModel camera = SmallCamera();
    std::vector<uint8_t> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float ray[3] = {(float(x) - camera.cx) / camera.fx, (float(y) - camera.cy) / camera.fy, 1.0f};
            float stored[3] = {};
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 3; ++k)
                    stored[i] += turn.m[3 * k + i] * ray[k];
            pixels[y * kWidth + x] = uint8_t(picture(stored[0] / stored[2], stored[1] / stored[2]));
        }
    return pixels;
}

KitImage8 View(std::vector<uint8_t>& pixels)
{
    return KitImage8{pixels.data(), kWidth, kHeight, 0, 1};
}

const KitMat3f kNoTurn{{1, 0, 0, 0, 1, 0, 0, 0, 1}};

TEST(DetectionVerifier, TurnedCameraGivesTheTargetsPoseInTheCurrentView)
{
    // A frontal target 4 units ahead as the stored view had it, then the
    // camera panned, tilted and rolled by a few degrees.
    KitPose34f stored{{1, 0, 0, 0, -1, 0, 0, 0, -1}, {0.1f, -0.05f, 4.0f}};
    const KitMat3f turn = Multiply(AxisRotation(2, 0.04f), Multiply(AxisRotation(1, 0.03f), AxisRotation(0, -0.02f)));
    std::vector<uint8_t> storedPixels = Render(PrintedPicture, kNoTurn);
    std::vector<uint8_t> currentPixels = Render(PrintedPicture, turn);

    DetectionVerifier verifier;
    verifier.SetCamera(SmallCamera());
    float m[9];
    ASSERT_TRUE(verifier.Verify(View(storedPixels), View(currentPixels), m));

    // The pose in the current view is (M^T R, M^T t); the truth is (turn R, turn t).
    KitMat3f transposed;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            transposed.m[3 * i + j] = m[3 * j + i];
    KitMat3f rotation;
    std::copy(stored.r, stored.r + 9, rotation.m);
    const KitMat3f found = Multiply(transposed, rotation);
    const KitMat3f truth = Multiply(turn, rotation);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(truth.m[i], found.m[i], 0.006f) << i;
}

TEST(DetectionVerifier, WrongOrFlatStoredViewsAreRefused)
{
    std::vector<uint8_t> current = Render(PrintedPicture, AxisRotation(1, 0.02f));
    std::vector<uint8_t> wrong = Render(OtherPicture, kNoTurn);
    std::vector<uint8_t> flat(kWidth * kHeight, 120);
    DetectionVerifier verifier;
    verifier.SetCamera(SmallCamera());
    for (std::vector<uint8_t>* stored : {&wrong, &flat}) {
        float m[9] = {2, 2, 2, 2, 2, 2, 2, 2, 2};
        EXPECT_FALSE(verifier.Verify(View(*stored), View(current), m));
        EXPECT_EQ(2.0f, m[0]) << "a refused view leaves the rotation alone";
    }
}

TEST(DetectionVerifier, VerifiesOnlyOnceItsCameraIsSet)
{
    std::vector<uint8_t> pixels = Render(PrintedPicture, kNoTurn);
    DetectionVerifier verifier;
    float m[9];
    EXPECT_FALSE(verifier.Verify(View(pixels), View(pixels), m));
    verifier.SetCamera(SmallCamera());
    EXPECT_TRUE(verifier.Verify(View(pixels), View(pixels), m));
}

TEST(DetectionVerifier, TeardownGivesBackEveryBlock)
{
    const int32_t blocks = KitAllocationCount(), buffers = KitBufferCount();
    {
        std::vector<uint8_t> stored = Render(PrintedPicture, kNoTurn);
        std::vector<uint8_t> current = Render(PrintedPicture, AxisRotation(1, 0.02f));
        DetectionVerifier verifier;
        verifier.SetCamera(SmallCamera());
        float m[9];
        ASSERT_TRUE(verifier.Verify(View(stored), View(current), m));
        EXPECT_GT(KitAllocationCount(), blocks) << "pairs, spans and residuals are held";
        EXPECT_GT(KitBufferCount(), buffers) << "the warped image and the two differences are held";
    }
    EXPECT_EQ(blocks, KitAllocationCount());
    EXPECT_EQ(buffers, KitBufferCount());
}

} // namespace
