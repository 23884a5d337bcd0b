#include "ZEDI/Markers/FrameModelReading.h"

#include "Tests/ZEDI/Markers/TestImages.h"
#include "Tools/MarkerRender/Library/MarkerRenderer.h"
#include "ZEDI/Markers/CodeDecoding.h"
#include "ZEDI/Markers/GreyConverter.h"
#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/MarkerDetector.h"
#include "ZEDI/Markers/MemoryManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace ZEDI::Kit;

namespace {

struct SmallView {
    int32_t id;
    float z;  // a 100 mm marker at 800 px focal length: side 80000 / z pixels
    float tilt;
    float roll;
    float blur;
};

class FrameModelReading : public ::testing::Test {
protected:
    void SetUp() override { converter.Init(&memory); }

    // The true corners in a fiducial's winding (clockwise on screen), each
    // pushed outwards by offset pixels as a rough outline leaves them.
    static void StartCorners(const PinholeCamera& camera, const RenderedMarker& marker, float offset,
                             PointF truth[4], PointF start[4])
    {
        float projected[4][2];
        ProjectMarkerCorners(camera, marker, projected);
        for (int32_t k = 0; k < 4; ++k) {
            truth[k] = PointF{projected[k][0], projected[k][1]};
        }
        if (!IsStrictlyConvex(truth)) {
            std::swap(truth[1], truth[3]);
        }
        const float cx = (truth[0].x + truth[1].x + truth[2].x + truth[3].x) / 4;
        const float cy = (truth[0].y + truth[1].y + truth[2].y + truth[3].y) / 4;
        for (int32_t k = 0; k < 4; ++k) {
            const float dx = truth[k].x - cx;
            const float dy = truth[k].y - cy;
            const float length = std::hypot(dx, dy);
            start[k] = PointF{truth[k].x + offset * dx / length, truth[k].y + offset * dy / length};
        }
    }

    MemoryManager memory;
    GreyConverter converter;
};

// Markers from 13 to 20 pixels, whose code cells are under a pixel deep.
TEST_F(FrameModelReading, SmallBlurredMarkersAreReadAndTheirCornersPlaced)
{
    const SmallView views[] = {
        {9, 6000, 0, 20, 0.5f},    {23, 5000, 30, -35, 0.8f}, {41, 4500, 50, 70, 0.7f},
        {0, 4000, 20, 150, 0.95f}, {17, 3200, 55, 10, 0.6f},  {36, 6000, 10, 100, 0.8f},
    };
    const PinholeCamera camera;
    for (const SmallView& view : views) {
        RenderedMarker marker;
        marker.id = view.id;
        marker.size = 100;
        marker.pose = MarkerPose(200, -150, view.z, view.tilt, view.roll);
        const std::vector<uint8_t> pixels = RenderMarkers(camera, {marker}, 2, view.blur, 0, uint32_t(view.id));
        TestImage image(camera.width, camera.height, 0);
        std::copy(pixels.begin(), pixels.end(), image.Get().Data());
        PointF truth[4];
        PointF corners[4];
        StartCorners(camera, marker, 0.6f, truth, corners);
        DecodedId decoded{};
        ASSERT_TRUE(ReadFrameRingByModel(image.Get(), corners, converter, decoded)) << "id " << view.id;
        EXPECT_EQ(decoded.id, view.id);
        EXPECT_GE(decoded.confidence, 17.0f / 18 - 1e-4f) << "id " << view.id;
        float error = 0;
        for (int32_t k = 0; k < 4; ++k) {
            error += std::hypot(corners[k].x - truth[k].x, corners[k].y - truth[k].y) / 4;
        }
        EXPECT_LT(error, 0.3f) << "id " << view.id;
    }
}

// A shadow's edge across small markers: the paper on either side of it
// lights the ring differently.
TEST_F(FrameModelReading, SmallMarkersUnderAShadowsEdgeAreRead)
{
    struct ShadowView {
        int32_t id;
        float z;
        float tilt;
        float roll;
        float edgeAngle;  // degrees, of the shadow edge's normal
        float edgeOffset; // pixels from the marker's centre
    };
    const ShadowView views[] = {{3, 4200, 25, 160, 250, 0}, {3, 4200, 25, 160, 250, 3}, {21, 3800, 30, 60, 200, -3}};
    const PinholeCamera camera;
    for (const ShadowView& view : views) {
        RenderedMarker marker;
        marker.id = view.id;
        marker.size = 100;
        marker.pose = MarkerPose(-250, 120, view.z, view.tilt, view.roll);
        std::vector<uint8_t> pixels = RenderMarkers(camera, {marker}, 2, 0.6f, 0, uint32_t(view.id));
        PointF truth[4];
        PointF corners[4];
        StartCorners(camera, marker, 0.3f, truth, corners);
        const float cx = (truth[0].x + truth[1].x + truth[2].x + truth[3].x) / 4;
        const float cy = (truth[0].y + truth[1].y + truth[2].y + truth[3].y) / 4;
        const float nx = std::cos(view.edgeAngle * 3.14159265f / 180);
        const float ny = std::sin(view.edgeAngle * 3.14159265f / 180);
        for (int32_t y = 0; y < camera.height; ++y) {
            for (int32_t x = 0; x < camera.width; ++x) {
                const float depth = nx * (float(x) - cx) + ny * (float(y) - cy) - view.edgeOffset;
                const float inside = std::clamp(depth / 2 + 0.5f, 0.0f, 1.0f);
                uint8_t& grey = pixels[size_t(y * camera.width + x)];
                grey = uint8_t(float(grey) * (1 - 0.45f * inside) + 0.5f);
            }
        }
        TestImage image(camera.width, camera.height, 0);
        std::copy(pixels.begin(), pixels.end(), image.Get().Data());
        DecodedId decoded{};
        ASSERT_TRUE(ReadFrameRingByModel(image.Get(), corners, converter, decoded)) << "id " << view.id;
        EXPECT_EQ(decoded.id, view.id);
        EXPECT_GE(decoded.confidence, 17.0f / 18 - 1e-4f) << "id " << view.id;
    }
}

// Dark squares of a marker's size without a code: all cells dark, or a frame
// with all cells white. Neither reads as a confident identifier.
TEST_F(FrameModelReading, SquaresWithoutACodeAreNotReadConfidently)
{
    const PinholeCamera camera;
    for (const bool solid : {true, false}) {
        RenderedMarker square;
        square.kind = RenderedKind::Picture;
        square.size = 100;
        square.pose = MarkerPose(-100, 80, 5000, 25, 40);
        // A 46 x 46 picture of the frame's layout: black to 3 units deep,
        // then black (solid) or white to the middle.
        square.pictureSide = 46;
        square.picture.assign(46 * 46, 30);
        for (int32_t v = 0; v < 46; ++v) {
            for (int32_t u = 0; u < 46; ++u) {
                const int32_t inset = std::min(std::min(u, v), std::min(45 - u, 45 - v));
                if (!solid && inset >= 3) {
                    square.picture[size_t(v * 46 + u)] = 220;
                }
            }
        }
        const std::vector<uint8_t> pixels = RenderMarkers(camera, {square}, 2, 0.7f, 0, 5);
        TestImage image(camera.width, camera.height, 0);
        std::copy(pixels.begin(), pixels.end(), image.Get().Data());
        PointF truth[4];
        PointF corners[4];
        StartCorners(camera, square, 0.5f, truth, corners);
        DecodedId decoded{};
        const bool read = ReadFrameRingByModel(image.Get(), corners, converter, decoded);
        EXPECT_FALSE(read && decoded.confidence >= 17.0f / 18 - 1e-4f)
            << (solid ? "solid" : "empty frame") << " read as " << decoded.id << " at " << decoded.confidence;
    }
}

TEST_F(FrameModelReading, RingsAtTheImageBorderAreLeftAlone)
{
    TestImage image(64, 48, 200);
    PointF corners[4] = {{1, 1}, {20, 1}, {20, 20}, {1, 20}};
    DecodedId decoded{};
    EXPECT_FALSE(ReadFrameRingByModel(image.Get(), corners, converter, decoded));
    EXPECT_FLOAT_EQ(corners[0].x, 1);
}

}  // namespace
