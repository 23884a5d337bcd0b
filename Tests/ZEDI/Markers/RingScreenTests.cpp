// The look at an outline before its ring is read: frame markers pass it,
// however small, tilted, blurred or shadowed, and solid blobs do not.

#include "Tests/ZEDI/Markers/TestPipeline.h"
#include "Tools/MarkerRender/Library/MarkerRenderer.h"
#include "ZEDI/Markers/FrameRingLayout.h"
#include "ZEDI/Markers/MarkerDetector.h"
#include "ZEDI/Markers/RingDarkness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace ZEDI::Kit;

struct View {
    const char* name;
    float z;
    float tilt;
    float roll;
    float blur;
    // Greys right of the picture's middle darkened by this share, as a
    // shadow's edge across the ring.
    float shadow;
};

// 100 units wide: 80 pixels across at z = 1000, 12 at about 6700.
const View kViews[] = {
    {"large and sharp", 1000, 10, 15, 0.5f, 0},
    {"20 pixels, blurred", 4000, 0, 20, 0.8f, 0},
    {"16 pixels, tilted", 4200, 45, 70, 0.6f, 0},
    {"12 pixels, tilted 60 degrees", 3300, 60, 200, 0.7f, 0},
    {"12 pixels, blurred", 6600, 10, 250, 0.9f, 0},
    {"large under a shadow's edge", 1200, 20, 35, 0.5f, 0.4f},
    {"16 pixels under a shadow's edge", 5000, 30, 110, 0.7f, 0.4f},
    {"12 pixels, tilted 60 degrees, out of focus", 3300, 60, 45, 1.5f, 0},
};

class RingScreenTest : public ::testing::Test {
protected:
    struct Outline {
        std::unique_ptr<TestImage> image;
        PointF corners[4];
    };

    // The marker drawn centred at the view's pose, and its outline as the
    // fiducial detector gives it: whole pixels, clockwise on screen.
    Outline Render(RenderedMarker marker, const View& view) const
    {
        marker.size = 100;
        marker.pose = MarkerPose(0, 0, view.z, view.tilt, view.roll);
        std::vector<uint8_t> pixels = RenderMarkers(camera, {marker}, 2, view.blur);
        for (int32_t y = 0; y < camera.height; ++y) {
            for (int32_t x = camera.width / 2; x < camera.width; ++x) {
                uint8_t& grey = pixels[size_t(y * camera.width + x)];
                grey = uint8_t(std::lround(float(grey) * (1 - view.shadow)));
            }
        }
        Outline outline;
        outline.image = std::make_unique<TestImage>(camera.width, camera.height, 0);
        std::copy(pixels.begin(), pixels.end(), outline.image->Get().Data());
        float truth[4][2];
        ProjectMarkerCorners(camera, marker, truth);
        for (int32_t k = 0; k < 4; ++k) {
            outline.corners[k] = PointF{std::round(truth[k][0]), std::round(truth[k][1])};
        }
        if (!IsStrictlyConvex(outline.corners)) {
            std::swap(outline.corners[1], outline.corners[3]);
        }
        return outline;
    }

    bool Passes(const RenderedMarker& marker, const View& view)
    {
        const Outline outline = Render(marker, view);
        return MayHoldFrameRing(outline.image->Get(), outline.corners, converter);
    }

    bool ShowsPaperInsideEverySide(const RenderedMarker& marker, const View& view)
    {
        const Outline outline = Render(marker, view);
        return PaperSeenInsideEverySide(outline.image->Get(), outline.corners, converter);
    }

    const PinholeCamera camera{};
    TestOwner owner;
    GreyConverter& converter = *owner.GetGreyConverter();
};

TEST_F(RingScreenTest, FrameMarkersPass)
{
    for (const int32_t id : {0, 9, 300, 511}) {
        RenderedMarker marker;
        marker.id = id;
        for (const View& view : kViews) {
            EXPECT_TRUE(Passes(marker, view)) << view.name << ", identifier " << id;
            // Out of focus, the short sides of a ring seen steeply blur
            // their frame into the paper.
            if (view.blur < 1) {
                EXPECT_TRUE(ShowsPaperInsideEverySide(marker, view)) << view.name << ", identifier " << id;
            }
        }
    }
}

// Blobs as dark inside as at their edge, drawn where the markers were.
TEST_F(RingScreenTest, SolidBlobsDoNotPass)
{
    // Grey at the outline, falling by fall a unit inwards.
    const auto blob = [](int32_t grey, int32_t fall) {
        RenderedMarker picture;
        picture.kind = RenderedKind::Picture;
        picture.pictureSide = 46;
        for (int32_t i = 0; i < 46 * 46; ++i) {
            const int32_t u = i % 46, v = i / 46;
            picture.picture.push_back(uint8_t(grey - fall * std::min(std::min(u, v), std::min(45 - u, 45 - v))));
        }
        return picture;
    };
    const struct {
        const char* name;
        RenderedMarker picture;
    } blobs[] = {
        {"a dark square", blob(20, 0)},
        {"a grey square", blob(120, 0)},
        {"a square darkening inwards", blob(90, 3)},
    };
    for (const auto& shape : blobs) {
        for (const View& view : kViews) {
            EXPECT_FALSE(Passes(shape.picture, view)) << shape.name << ", " << view.name;
        }
    }
}

// A dark ring whose paper inside is closed off along one side, as the
// outline of clutter often is: paper shows inside the others, so the look
// lets it be read, but not inside every side.
TEST_F(RingScreenTest, ARingClosedOffAlongOneSideShowsNoPaperInsideEverySide)
{
    RenderedMarker picture;
    picture.kind = RenderedKind::Picture;
    picture.pictureSide = 46;
    for (int32_t i = 0; i < 46 * 46; ++i) {
        const int32_t u = i % 46, v = i / 46;
        const int32_t depth = std::min(std::min(u, v), std::min(45 - u, 45 - v));
        const bool ring = depth <= int32_t(FrameRingLayout::kCellsInner);
        picture.picture.push_back(uint8_t(ring || v >= 30 ? 20 : 230));
    }
    for (const View& view : kViews) {
        EXPECT_TRUE(Passes(picture, view)) << view.name;
        EXPECT_FALSE(ShowsPaperInsideEverySide(picture, view)) << view.name;
    }
}

}  // namespace
