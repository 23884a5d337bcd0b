#include "ZEDI/Markers/EdgeCornerFit.h"

#include "Tests/ZEDI/Markers/TestImages.h"
#include "Tools/MarkerRender/Library/MarkerRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

using namespace ZEDI;
using namespace ZEDI::Kit;

namespace {

class EdgeCornerFit : public ::testing::Test {
protected:
    void SetUp() override { converter.Init(&memory); }

    struct Case {
        float side;
        float tilt;
        float blur;
        // A shadow with a soft edge two pixels wide darkens the picture by
        // this share beyond a line through the marker's centre.
        float shadow;
        float within;
        // The outline lies this many times half a pixel off the edge.
        float off = 1;
        // A dark blob this many pixels across sits on the first side's
        // edge, a third along it.
        float blob = 0;
    };

    // The mean distance of the fitted corners from the true ones over
    // several poses of a marker drawn as c says, from outlines that lie up
    // to half a pixel (times c.off) off its edge; fits counts the outlines
    // fitted.
    float FittedError(const Case& c, int32_t& fits)
    {
        constexpr int32_t kPoses = 4;
        const PinholeCamera camera;
        float error = 0;
        fits = 0;
        for (int32_t r = 0; r < kPoses; ++r) {
            RenderedMarker marker;
            marker.id = 300 + r;
            marker.size = 100;
            marker.pose = MarkerPose(-37.0f + 11 * r, 23.0f - 7 * r, 800 * 100 / c.side, c.tilt, 13.0f + 41 * r);
            std::vector<uint8_t> pixels = RenderMarkers(camera, {marker}, 2, c.blur, 0, 100 + uint32_t(r));
            float truth[4][2];
            ProjectMarkerCorners(camera, marker, truth);
            const float cx = (truth[0][0] + truth[2][0]) / 2;
            const float cy = (truth[0][1] + truth[2][1]) / 2;
            const float angle = 0.7f + 1.9f * float(r);
            for (int32_t y = 0; y < camera.height && c.shadow > 0; ++y) {
                for (int32_t x = 0; x < camera.width; ++x) {
                    const float depth = std::cos(angle) * (float(x) - cx) + std::sin(angle) * (float(y) - cy);
                    uint8_t& grey = pixels[size_t(y) * size_t(camera.width) + size_t(x)];
                    grey = uint8_t(float(grey) * (1 - c.shadow * std::clamp(depth / 2 + 0.5f, 0.0f, 1.0f)));
                }
            }
            const float bx = truth[0][0] + (truth[1][0] - truth[0][0]) / 3;
            const float by = truth[0][1] + (truth[1][1] - truth[0][1]) / 3;
            for (int32_t y = 0; y < camera.height && c.blob > 0; ++y) {
                for (int32_t x = 0; x < camera.width; ++x) {
                    if (std::hypot(float(x) - bx, float(y) - by) < c.blob / 2) {
                        pixels[size_t(y) * size_t(camera.width) + size_t(x)] = 20;
                    }
                }
            }
            TestImage image(camera.width, camera.height, 0);
            std::copy(pixels.begin(), pixels.end(), image.Get().Data());
            PointF corners[4];
            for (int32_t k = 0; k < 4; ++k) {
                corners[k] = PointF{truth[k][0] + c.off * 0.4f * float((k * 7 + r) % 3 - 1), truth[k][1] + c.off * 0.3f};
            }
            if (!FitCornersToEdges(corners, image.Get(), converter)) {
                continue;
            }
            ++fits;
            for (int32_t k = 0; k < 4; ++k) {
                error += std::hypot(corners[k].x - truth[k][0], corners[k].y - truth[k][1]) / (4 * kPoses);
            }
        }
        return error;
    }

    // Every case's outlines fitted, each case's error within its bound.
    void ExpectFitted(std::span<const Case> cases)
    {
        for (const Case& c : cases) {
            int32_t fits = 0;
            const float error = FittedError(c, fits);
            const std::string name = "side " + std::to_string(c.side) + " tilt " + std::to_string(c.tilt) + " blur " +
                                     std::to_string(c.blur) + " shadow " + std::to_string(c.shadow) + " off " +
                                     std::to_string(c.off) + " blob " + std::to_string(c.blob);
            EXPECT_EQ(fits, 4) << name;
            EXPECT_LT(error, c.within) << name;
        }
    }

    MemoryManager memory;
    GreyConverter converter;
};

// Frame markers from 16 pixels up, face on and tilted, sharp and blurred,
// from outlines up to half a pixel off: the corners come to within a few
// hundredths to a few tenths of a pixel, the closer the sharper and larger
// the frame, also where a shadow's edge runs across the marker, and where a
// blur as wide as the frame's depth moves the centre of its outer rise
// outwards and the frame's inner edge would take the corners with it.
TEST_F(EdgeCornerFit, CornersComeToTheFrameEdgeFromOutlinesHalfAPixelOff)
{
    const Case cases[] = {
        {20, 0, 0.4f, 0, 0.15f},  {20, 0, 0.8f, 0, 0.32f},  {20, 60, 0.4f, 0, 0.3f},      {30, 0, 0.4f, 0, 0.07f},
        {30, 0, 0.8f, 0, 0.18f},  {30, 45, 0.6f, 0, 0.18f}, {30, 60, 0.4f, 0, 0.18f},     {45, 0, 0.6f, 0, 0.09f},
        {45, 0, 1.0f, 0, 0.2f},   {45, 60, 0.6f, 0, 0.16f}, {30, 0, 0.4f, 0.5f, 0.07f}, {45, 45, 0.6f, 0.5f, 0.14f},
        {16, 0, 1.0f, 0, 0.45f},  {20, 0, 1.3f, 0, 0.55f},  {30, 0, 1.3f, 0, 0.34f},
    };
    ExpectFitted(cases);
}

// From outlines a pixel off, whose profiles first cross the edge askew, the
// second pass samples across the sides as the first fitted them; and where
// a blob on a side's edge puts some profiles' rise elsewhere, the line
// through the rest keeps the corners as close.
TEST_F(EdgeCornerFit, CornersComeToTheFrameEdgeFromOutlinesAPixelOffAndPastABlob)
{
    const Case cases[] = {
        {30, 0, 0.4f, 0, 0.05f, 2},    {30, 45, 0.6f, 0, 0.25f, 2},   {120, 0, 0.6f, 0, 0.04f, 2},
        {120, 60, 0.6f, 0, 0.06f, 2},  {30, 0, 0.4f, 0, 0.045f, 1, 3}, {45, 45, 0.6f, 0, 0.055f, 1, 4},
        {120, 0, 0.6f, 0, 0.04f, 2, 8},
    };
    ExpectFitted(cases);
}

}  // namespace
