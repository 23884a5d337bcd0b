#include "Tests/ZEDI/Markers/TestPipeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

constexpr uint32_t kFrameMs = 33;

class Following : public ::testing::Test {
protected:
    void SetUp() override
    {
        const float size[2] = {80, 80};
        marker = pipeline.directory.Add(MarkerFrameSimpleId::Create(42, size));
        rendered.id = 42;
        rendered.size = 80;
    }

    std::vector<uint8_t> Frame(float tx, float ty, float z, float roll) const
    {
        RenderedMarker shown = rendered;
        shown.pose = MarkerPose(tx, ty, z, 0, roll);
        return RenderMarkers(pipeline.cameraModel, {shown});
    }

    TestPipeline pipeline;
    Marker* marker = nullptr;
    RenderedMarker rendered;
};

TEST_F(Following, MovingMarkerStaysFoundAndFollowsItsPose)
{
    for (int frame = 0; frame < 8; ++frame) {
        const float tx = -40 + 3.0f * frame;
        const float roll = 2.0f * frame;
        ASSERT_TRUE(pipeline.Track(Frame(tx, 5, 400, roll), kFrameMs * frame));
        ASSERT_TRUE(pipeline.directory.TargetFound(marker)) << frame;
        const Matrix34F& pose = static_cast<TestTarget*>(marker->target)->pose;
        EXPECT_NEAR(pose.m[0][3], tx, 2.0f) << frame;
        EXPECT_NEAR(pose.m[2][3], 400, 4.0f) << frame;
        if (frame > 0) {
            // Found from its previous corners: adopted, not decoded again.
            EXPECT_FALSE(marker->flags & Marker::kDetected) << frame;
        }
    }
}

TEST_F(Following, MarkerWhoseFiducialIsLostIsFollowedAlongItsEdges)
{
    ASSERT_TRUE(pipeline.Track(Frame(0, 0, 400, 10), 0));
    ASSERT_TRUE(pipeline.directory.TargetFound(marker));
    // The next frame's fiducial is removed before the follower sees it, as if
    // the outline had not closed: the edge search alone must find the marker.
    pipeline.fiducials->SetMinArea(1 << 30);
    ASSERT_TRUE(pipeline.Track(Frame(3, 2, 400, 11), kFrameMs));
    EXPECT_TRUE(pipeline.directory.TargetFound(marker));
    EXPECT_TRUE(marker->followed);
    const Matrix34F& pose = static_cast<TestTarget*>(marker->target)->pose;
    EXPECT_NEAR(pose.m[0][3], 3, 1.5f);
    EXPECT_NEAR(pose.m[1][3], 2, 1.5f);
}

TEST_F(Following, MarkerHiddenBrieflyIsKeptThenDropped)
{
    ASSERT_TRUE(pipeline.Track(Frame(0, 0, 400, 0), 0));
    ASSERT_TRUE(pipeline.Track(Frame(2, 0, 400, 0), kFrameMs));
    ASSERT_TRUE(pipeline.directory.TargetFound(marker));
    const std::vector<uint8_t> empty = RenderMarkers(pipeline.cameraModel, {});
    uint32_t now = kFrameMs;
    // Hidden for under 200 ms: still reported, with a forecast pose.
    for (int frame = 0; frame < 5; ++frame) {
        now += kFrameMs;
        ASSERT_TRUE(pipeline.Track(empty, now));
        EXPECT_TRUE(pipeline.directory.TargetFound(marker)) << now;
    }
    EXPECT_GT(static_cast<TestTarget*>(marker->target)->filteredTranslation[0], 2.0f);
    now = kFrameMs + 200;
    ASSERT_TRUE(pipeline.Track(empty, now));
    EXPECT_FALSE(pipeline.directory.TargetFound(marker));
    EXPECT_EQ(pipeline.filter->GetEntryCount(), 0u);
}

TEST_F(Following, NothingIsReportedOnFramesWithoutMarkers)
{
    std::vector<uint8_t> scene = RenderMarkers(pipeline.cameraModel, {});
    // Dark squares without a code, and a textured patch.
    for (int y = 100; y < 200; ++y) {
        for (int x = 100; x < 200; ++x) {
            scene[size_t(y) * 640 + x] = 30;
        }
        for (int x = 350; x < 500; ++x) {
            scene[size_t(y) * 640 + x] = uint8_t(((x / 7) ^ (y / 5)) & 1 ? 220 : 30);
        }
    }
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(pipeline.Track(scene, kFrameMs * frame));
        EXPECT_TRUE(pipeline.directory.foundTargets.empty());
        EXPECT_TRUE(pipeline.directory.found.empty());
    }
}

class FollowerUnit : public ::testing::Test {
protected:
    void SetUp() override
    {
        const float size[2] = {80, 80};
        marker = directory.Add(MarkerFrameSimpleId::Create(1, size));
        const float corners[4][2] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
        for (int k = 0; k < 4; ++k) {
            marker->data->corners[k] = Point2F{corners[k][0], corners[k][1]};
        }
        follower->SetOwner(&owner);
        follower->SetMaxCornerDistance(10);
    }

    Fiducial* MakeFiducial(const int corners[4][2])
    {
        auto* fiducial = new Fiducial();
        fiducial->pointCount = 4;
        fiducial->lastIndex = 3;
        fiducial->points = new KitPointInt[4];
        for (int k = 0; k < 4; ++k) {
            fiducial->points[k] = KitPointInt{corners[k][0], corners[k][1]};
            fiducial->corners[k] = k;
        }
        return fiducial;
    }

    TestOwner owner;
    TestDirectory directory;
    std::unique_ptr<MarkerFollowerRect> follower{MarkerFollowerRect::Create()};
    Marker* marker = nullptr;
};

TEST_F(FollowerUnit, CornerDistanceBounds)
{
    struct Case {
        int corners[4][2];
        bool match;
        int32_t rotation;
    };
    const Case cases[] = {
        {{{100, 100}, {200, 100}, {200, 200}, {100, 200}}, true, 0},
        // The first corner exactly at the distance matches, the others must be closer.
        {{{110, 100}, {200, 100}, {200, 200}, {100, 200}}, true, 0},
        {{{100, 100}, {210, 100}, {200, 200}, {100, 200}}, false, 0},
        {{{100, 100}, {209, 100}, {200, 200}, {100, 200}}, true, 0},
        // Corners listed from another start: the rotation says which.
        {{{100, 200}, {100, 100}, {200, 100}, {200, 200}}, true, 1},
        {{{200, 200}, {100, 200}, {100, 100}, {200, 100}}, true, 2},
        {{{150, 150}, {250, 150}, {250, 250}, {150, 250}}, false, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Fiducial> fiducial(MakeFiducial(c.corners));
        int32_t rotation = -1;
        EXPECT_EQ(follower->MatchFiducialToMarker(*fiducial, *marker, rotation), c.match) << c.corners[0][0];
        if (c.match) {
            EXPECT_EQ(rotation, c.rotation);
        }
    }
}

TEST_F(FollowerUnit, TiedFirstCornersTakeTheLowerIndex)
{
    // Corners 0 and 2 of a degenerate outline both sit on the marker's first corner.
    const int corners[4][2] = {{100, 100}, {200, 100}, {100, 100}, {100, 200}};
    std::unique_ptr<Fiducial> fiducial(MakeFiducial(corners));
    marker->data->corners[2] = Point2F{100, 100};
    int32_t rotation = -1;
    follower->SetMaxCornerDistance(150);
    ASSERT_TRUE(follower->MatchFiducialToMarker(*fiducial, *marker, rotation));
    EXPECT_EQ(rotation, 0);
}

TEST_F(FollowerUnit, TwoMatchingFiducialsAreRemovedAndTheMarkerReportedOnce)
{
    class Detector : public FiducialDetectorRect {};
    std::unique_ptr<FiducialDetectorRect> detector(FiducialDetectorRect::Create());
    const int near[4][2] = {{101, 101}, {201, 99}, {199, 201}, {101, 199}};
    const int other[4][2] = {{400, 400}, {450, 400}, {450, 450}, {400, 450}};
    detector->GetFiducials().Append(MakeFiducial(near));
    detector->GetFiducials().Append(MakeFiducial(other));
    detector->GetFiducials().Append(MakeFiducial(near));
    directory.found.push_back(marker);
    directory.BeginFrame();
    TestImage image(640, 480, 220);
    const float size[2] = {640, 480};
    const float focal[2] = {800, 800};
    const float principal[2] = {320, 240};
    const float distortion[6] = {};
    std::unique_ptr<CameraMatlab> camera(CameraMatlab::Create(size, focal, principal, distortion, 2));
    ASSERT_TRUE(follower->Follow(*detector, image.Get(), *camera, directory));
    ASSERT_EQ(detector->GetFiducials().Count(), 1u);
    EXPECT_EQ(detector->GetFiducials()[0]->Corner(0).x, 400);
    EXPECT_EQ(directory.found.size(), 1u);
    EXPECT_TRUE(marker->followed);
    EXPECT_EQ(marker->flags, Marker::kFloatCornersCurrent | Marker::kPoseValid);
}


// A followed marker keeps the pose accuracy of its detection: the corners
// adopted from the fiducial must not drift off the marker's true outline.
struct FollowedAccuracyCase {
    float sidePixels;
    float pixelsPerFrame;
    // From the second frame on no fiducial is found: the marker is followed
    // along its edges in the thresholded picture.
    bool fiducialLost;
};

std::ostream& operator<<(std::ostream& out, const FollowedAccuracyCase& c)
{
    return out << c.sidePixels << " px side, " << c.pixelsPerFrame << " px per frame"
               << (c.fiducialLost ? ", along the edges" : "");
}

class FollowedAccuracy : public ::testing::TestWithParam<FollowedAccuracyCase> {};

// Within 1% of the distance on every frame; along the edges within 1.5%,
// where the corners found in the thresholded picture are put back on the
// outline in the grey picture (they stood up to a pixel outside it, 3% at
// these sides).
TEST_P(FollowedAccuracy, PoseStaysNearTheTruthOnEveryFrame)
{
    constexpr float kMarkerSize = 60;
    TestPipeline pipeline;
    const float size[2] = {kMarkerSize, kMarkerSize};
    Marker* marker = pipeline.directory.Add(MarkerFrameSimpleId::Create(9, size));
    RenderedMarker shown;
    shown.id = 9;
    shown.size = kMarkerSize;
    const float z = pipeline.cameraModel.fx * kMarkerSize / GetParam().sidePixels;
    const float unitsPerPixel = z / pipeline.cameraModel.fx;
    const Matrix34F& pose = static_cast<TestTarget*>(marker->target)->pose;
    for (int frame = 0; frame < 6; ++frame) {
        const float tx = GetParam().pixelsPerFrame * unitsPerPixel * float(frame);
        shown.pose = MarkerPose(tx, 0, z, 0, 0);
        if (frame == 1 && GetParam().fiducialLost) {
            pipeline.fiducials->SetMinArea(1 << 30);
        }
        ASSERT_TRUE(pipeline.Track(RenderMarkers(pipeline.cameraModel, {shown}), kFrameMs * frame));
        ASSERT_TRUE(pipeline.directory.TargetFound(marker)) << "frame " << frame;
        const float error = std::hypot(pose.m[0][3] - tx, pose.m[1][3], pose.m[2][3] - z);
        EXPECT_LT(error, (GetParam().fiducialLost ? 0.015f : 0.01f) * z) << "frame " << frame << " z " << pose.m[2][3] << " of " << z;
    }
}

INSTANTIATE_TEST_SUITE_P(StillAndSlowlyMoving, FollowedAccuracy,
                         ::testing::Values(FollowedAccuracyCase{40, 0, false}, FollowedAccuracyCase{60, 0, false},
                                           FollowedAccuracyCase{150, 0, false}, FollowedAccuracyCase{40, 0.7f, false},
                                           FollowedAccuracyCase{60, 0.7f, false}, FollowedAccuracyCase{150, 0.7f, false},
                                           FollowedAccuracyCase{40, 0, true}, FollowedAccuracyCase{60, 0, true},
                                           FollowedAccuracyCase{150, 0, true}, FollowedAccuracyCase{40, 0.7f, true},
                                           FollowedAccuracyCase{60, 0.7f, true}, FollowedAccuracyCase{150, 0.7f, true}));

}  // namespace
