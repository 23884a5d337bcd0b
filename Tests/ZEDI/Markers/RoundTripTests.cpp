#include "Tests/ZEDI/Markers/TestPipeline.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

struct PoseCase {
    RenderedKind kind;
    int32_t id;
    float tx, ty, z;
    float tilt, roll, yaw;
    float noise = 0;
    float blur = 0;
};

float TranslationError(const Matrix34F& a, const Matrix34F& b)
{
    return std::sqrt((a.m[0][3] - b.m[0][3]) * (a.m[0][3] - b.m[0][3]) + (a.m[1][3] - b.m[1][3]) * (a.m[1][3] - b.m[1][3]) +
                     (a.m[2][3] - b.m[2][3]) * (a.m[2][3] - b.m[2][3]));
}

// Angle in degrees of the rotation between the two poses.
float RotationError(const Matrix34F& a, const Matrix34F& b)
{
    float trace = 0;
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) {
            trace += a.m[k][i] * b.m[k][i];
        }
    }
    return std::acos(std::clamp((trace - 1) / 2, -1.0f, 1.0f)) * 180 / 3.14159265f;
}

class RoundTrip : public ::testing::TestWithParam<PoseCase> {};

TEST_P(RoundTrip, RenderedMarkerIsFoundWithItsPose)
{
    const PoseCase& c = GetParam();
    TestPipeline pipeline;
    const float size[2] = {80, 80};
    Marker* marker = c.kind == RenderedKind::FrameId
                         ? static_cast<Marker*>(MarkerFrameSimpleId::Create(c.id, size))
                         : static_cast<Marker*>(MarkerSimpleId::Create(c.id, size));
    pipeline.directory.Add(marker);
    // A marker of another id, never shown, must not be reported.
    Marker* other = pipeline.directory.Add(c.kind == RenderedKind::FrameId
                                               ? static_cast<Marker*>(MarkerFrameSimpleId::Create(c.id ^ 1, size))
                                               : static_cast<Marker*>(MarkerSimpleId::Create(c.id ^ 1, size)));
    RenderedMarker rendered;
    rendered.kind = c.kind;
    rendered.id = c.id;
    rendered.size = 80;
    rendered.pose = MarkerPose(c.tx, c.ty, c.z, c.tilt, c.roll, c.yaw);
    ASSERT_TRUE(pipeline.Track(RenderMarkers(pipeline.cameraModel, {rendered}, c.noise, c.blur), 0));
    ASSERT_TRUE(pipeline.directory.TargetFound(marker)) << "fiducials " << pipeline.fiducials->GetFiducials().Count();
    EXPECT_FALSE(pipeline.directory.TargetFound(other));
    const Matrix34F& pose = static_cast<TestTarget*>(marker->target)->pose;
    EXPECT_LT(TranslationError(pose, rendered.pose), 0.01f * c.z);
    EXPECT_LT(RotationError(pose, rendered.pose), 2.0f);
    EXPECT_EQ(marker->flags & (Marker::kPoseValid | Marker::kPoseWritten), Marker::kPoseValid | Marker::kPoseWritten);
}

// A video camera's greys span 16 to 235 (BT.601), and a brightness gradient
// darkens one side: the frame-wide threshold then lies above the bright cells
// of a marker on the dark side, which is still plainly visible.
TEST(RoundTripLighting, MarkersInShadeAreFoundAtTheirPoseInTheFirstFrame)
{
    TestPipeline pipeline;
    const float size[2] = {60, 60};
    RenderedMarker shaded;
    shaded.id = 3;
    shaded.size = 60;
    shaded.pose = MarkerPose(-150, -100, 600, 10, 0);
    RenderedMarker lit = shaded;
    lit.id = 7;
    lit.pose = MarkerPose(150, -100, 500, 0, 20);
    std::vector<uint8_t> pixels = RenderMarkers(pipeline.cameraModel, {shaded, lit}, 2, 0.8f, 30);
    for (uint8_t& grey : pixels) {
        grey = uint8_t(16 + (219 * grey + 127) / 255);
    }
    Marker* markers[2] = {pipeline.directory.Add(MarkerFrameSimpleId::Create(3, size)),
                          pipeline.directory.Add(MarkerFrameSimpleId::Create(7, size))};
    ASSERT_TRUE(pipeline.Track(pixels, 0));
    const RenderedMarker* rendered[2] = {&shaded, &lit};
    for (int32_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(rendered[k]->id);
        ASSERT_TRUE(pipeline.directory.TargetFound(markers[k]));
        const Matrix34F& pose = static_cast<TestTarget*>(markers[k]->target)->pose;
        EXPECT_LT(TranslationError(pose, rendered[k]->pose), 0.006f * rendered[k]->pose.m[2][3]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, RoundTrip,
    ::testing::Values(PoseCase{RenderedKind::FrameId, 5, 0, 0, 400, 0, 0, 0},
                      PoseCase{RenderedKind::FrameId, 511, 30, -20, 300, 0, 90, 0},
                      PoseCase{RenderedKind::FrameId, 0, -40, 10, 350, 0, 180, 0},
                      PoseCase{RenderedKind::FrameId, 300, 0, 0, 400, 0, 270, 0},
                      PoseCase{RenderedKind::FrameId, 77, 10, 5, 350, 30, 37, 0},
                      PoseCase{RenderedKind::FrameId, 123, 0, 0, 300, 50, 0, 20},
                      PoseCase{RenderedKind::FrameId, 256, -20, 0, 300, 0, -15, 45},
                      // A side of about 40 pixels, a little out of focus: code cells a pixel and a half deep.
                      PoseCase{RenderedKind::FrameId, 19, -40, 30, 1600, 25, 130, 0, 2, 0.6f},
                      PoseCase{RenderedKind::SimpleId, 5, 0, 0, 500, 0, 0, 0},
                      PoseCase{RenderedKind::SimpleId, 400, 40, 30, 450, 20, 90, 0},
                      PoseCase{RenderedKind::SimpleId, 1, 0, 0, 500, 40, 200, 10},
                      PoseCase{RenderedKind::SimpleId, 510, -30, 0, 600, 0, 270, 0},
                      PoseCase{RenderedKind::FrameId, 99, 0, 0, 400, 10, 20, 0, 2},
                      PoseCase{RenderedKind::FrameId, 200, 20, 0, 500, 30, 0, 0, 3},
                      PoseCase{RenderedKind::SimpleId, 33, 0, 20, 500, 20, 45, 0, 3},
                      PoseCase{RenderedKind::FrameId, 450, 10, 10, 400, 40, 60, 0, 2, 1},
                      PoseCase{RenderedKind::FrameId, 19, 0, 0, 300, 60, 0, 0, 0, 0.7f},
                      PoseCase{RenderedKind::SimpleId, 250, 0, 0, 500, 30, 10, 0, 2, 1}));

}  // namespace
