// The marker tracker node end to end: rendered frames in as camera images,
// pose items out, and the public tracker's results from them.

#include "Tools/MarkerRender/Library/MarkerRenderer.h"
#include "Tests/ZEDI/Markers/MarkerTrackingFixture.h"
#include "ZEDI/Markers/MarkerEntry.h"
#include "ZEDI/Markers/MarkerHandle.h"
#include "ZEDI/Markers/MarkerTrackerImpl.h"
#include "ZEDI/Markers/Target.h"
#include "ZEDI/Graph/ISourceNode.h"
#include "ZEDI/Graph/RunQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

constexpr float kMarkerSide = 80.0f;
constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;

class MarkerTrackingPipelineTest : public MarkerTrackingFixture {
protected:
    void SetUp() override { PrepareNode(); }

    void PrepareNode()
    {
        ASSERT_TRUE(node->SetCalibration(&calibration));
        ASSERT_TRUE(node->CreateStages());
        const float size[2] = {kMarkerSide, kMarkerSide};
        ASSERT_NE(node->CreateFrameMarker("m5", 5, size), nullptr);
    }

    // A node of its own, so that no pose is filtered against another case's.
    void ReplaceNode()
    {
        KitReleaseObject(facade);
        facade = graph->CreateNode("MarkerTracker");
        facade->AddRef();
        node = static_cast<MarkerTrackerNode*>(facade->GetNode());
        PrepareNode();
    }

    std::vector<uint8_t> Frame(const Matrix34F& pose, int32_t id = 5)
    {
        RenderedMarker marker;
        marker.id = id;
        marker.size = kMarkerSide;
        marker.pose = pose;
        return RenderMarkers(PinholeCamera{}, {marker});
    }

    std::vector<uint8_t> EmptyFrame() { return RenderMarkers(PinholeCamera{}, {}); }

    std::vector<PublishedPose> PosesAt(double time)
    {
        std::vector<PublishedPose> found;
        for (const PublishedPose& pose : PublishedPoses()) {
            if (pose.time == time) {
                found.push_back(pose);
            }
        }
        return found;
    }

    void Track(const std::vector<uint8_t>& pixels, double time)
    {
        PublishImage(pixels, kWidth, kHeight, time);
        node->Process();
    }
};

TEST_F(MarkerTrackingPipelineTest, RenderedMarkerIsPublishedTwiceWithItsPose)
{
    struct Case {
        float tx, ty, z, tilt, roll;
    };
    const Case cases[] = {
        {0, 0, 600, 0, 0},
        {60, -40, 700, 0, 0},
        {0, 0, 600, 30, 0},
        {-30, 20, 650, 0, 45},
        {20, 10, 500, 40, 120},
    };
    double time = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.tx << " " << c.ty << " " << c.z << " tilt " << c.tilt
                                        << " roll " << c.roll);
        const Matrix34F truth = MarkerPose(c.tx, c.ty, c.z, c.tilt, c.roll);
        Track(Frame(truth), time);
        const std::vector<PublishedPose> poses = PosesAt(time);
        ASSERT_EQ(poses.size(), 2u);
        EXPECT_EQ(poses[0].flags, 0u);
        EXPECT_EQ(poses[1].flags, 4u);
        for (const PublishedPose& pose : poses) {
            EXPECT_EQ(pose.name, "m5");
            EXPECT_EQ(pose.source, "MarkerTracker");
            const float distance = std::sqrt(c.tx * c.tx + c.ty * c.ty + c.z * c.z);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(pose.pose[9 + axis], truth.m[axis][3], 0.01f * distance) << "axis " << axis;
            }
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 3; ++column) {
                    EXPECT_NEAR(pose.pose[row * 3 + column], truth.m[row][column], 0.05f) << row << column;
                }
            }
        }
        ReplaceNode();
        time += 1.0;
    }
}

// A shadow across part of the marker: tiles holding the shadow's edge take a
// threshold above the shadowed paper, which then joins the marker's border;
// beside a far marker, the shadowed paper along the edge is darker than the
// mean around it and joins the border as well.
TEST_F(MarkerTrackingPipelineTest, MarkerPartlyInShadowIsPublishedInItsFirstFrame)
{
    struct Case {
        float tilt, roll;
        // The shadow covers the points with x + slope y > edge.
        float slope, edge;
        float distance;
        // Share of the distance the position may be off.
        float tolerance;
    };
    // The third one's edge runs across the code cells; the last two markers
    // are about 35 pixels wide.
    const Case cases[] = {{0, 10, 0.3f, 330, 550, 0.01f},
                          {25, 40, -0.5f, 200, 550, 0.01f},
                          {35, -20, 1.5f, 660, 550, 0.01f},
                          {20, 30, 0.4f, 419, 1800, 0.02f},
                          {40, -60, -1.2f, 40, 1800, 0.02f}};
    double time = 1.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tilt " << c.tilt << " roll " << c.roll);
        const Matrix34F truth = MarkerPose(10, -5, c.distance, c.tilt, c.roll);
        std::vector<uint8_t> pixels = Frame(truth);
        // Half the light in the shadow, over an edge four pixels wide.
        for (int32_t y = 0; y < kHeight; ++y) {
            for (int32_t x = 0; x < kWidth; ++x) {
                const float inside = std::clamp((float(x) + c.slope * float(y) - c.edge) / 4 + 0.5f, 0.0f, 1.0f);
                uint8_t& grey = pixels[size_t(y) * kWidth + size_t(x)];
                grey = uint8_t(float(grey) * (1 - 0.5f * inside) + 0.5f);
            }
        }
        Track(pixels, time);
        const std::vector<PublishedPose> poses = PosesAt(time);
        ASSERT_EQ(poses.size(), 2u);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(poses[1].pose[9 + axis], truth.m[axis][3], c.tolerance * c.distance) << "axis " << axis;
        }
        ReplaceNode();
        time += 1.0;
    }
}

TEST_F(MarkerTrackingPipelineTest, FramesWithoutTheMarkerPublishNothing)
{
    Track(EmptyFrame(), 1.0);
    Track(Frame(MarkerPose(0, 0, 600, 0, 0), 6), 2.0);
    EXPECT_TRUE(PublishedPoses().empty()) << "another identifier is no marker of ours";
}

TEST_F(MarkerTrackingPipelineTest, EachImageIsTrackedOnceAndOnlyAtTheExpectedSize)
{
    const std::vector<uint8_t> frame = Frame(MarkerPose(0, 0, 600, 0, 0));
    Track(frame, 1.0);
    ASSERT_EQ(PosesAt(1.0).size(), 2u);
    node->Process();
    EXPECT_EQ(PosesAt(1.0).size(), 2u) << "the same image is not taken again";

    std::vector<uint8_t> small(320 * 240, 220);
    PublishImage(small, 320, 240, 2.0);
    node->Process();
    EXPECT_TRUE(PosesAt(2.0).empty()) << "an image of another size is ignored";

    PublishImage(frame, kWidth, kHeight, 3.0, "camera-front");
    node->Process();
    EXPECT_TRUE(PosesAt(3.0).empty()) << "an image of another camera is ignored";
}

TEST_F(MarkerTrackingPipelineTest, NewestOfSeveralImagesIsTracked)
{
    PublishImage(Frame(MarkerPose(0, 0, 600, 0, 0)), kWidth, kHeight, 1.0);
    PublishImage(Frame(MarkerPose(50, 0, 600, 0, 0)), kWidth, kHeight, 2.0);
    node->Process();
    EXPECT_TRUE(PosesAt(1.0).empty());
    const std::vector<PublishedPose> poses = PosesAt(2.0);
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_NEAR(poses[1].pose[9], 50.0f, 6.0f);
}

TEST_F(MarkerTrackingPipelineTest, MarkerHiddenBrieflyKeepsItsPoseAndThenGoes)
{
    Track(Frame(MarkerPose(0, 0, 600, 0, 0)), 1.0);
    const std::vector<PublishedPose> seen = PosesAt(1.0);
    ASSERT_EQ(seen.size(), 2u);

    // The frames' own times count, not how long a pass takes: 125 ms is
    // within the 200 ms the filter keeps a target alive.
    Track(EmptyFrame(), 1.125);
    const std::vector<PublishedPose> kept = PosesAt(1.125);
    ASSERT_EQ(kept.size(), 2u) << "a marker hidden for a moment is still reported";
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(kept[1].pose[i], seen[1].pose[i], 1e-3f) << i;
    }

    Track(EmptyFrame(), 1.5);
    EXPECT_TRUE(PosesAt(1.5).empty()) << "hidden longer than the keep-alive time";
}

TEST_F(MarkerTrackingPipelineTest, PublishedPoseIsTheFilteredOne)
{
    Track(Frame(MarkerPose(0, 0, 600, 0, 0)), 1.0);
    Track(Frame(MarkerPose(40, 0, 600, 0, 0)), 2.0);
    const std::vector<PublishedPose> poses = PosesAt(2.0);
    ASSERT_EQ(poses.size(), 2u);
    Target* target = node->GetMarker(0)->GetTarget();
    const float* filtered = target->GetTranslation(true);
    const float* raw = target->GetTranslation(false);
    ASSERT_GT(std::fabs(filtered[0] - raw[0]), 1.0f) << "the filter moved the pose";
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(poses[1].pose[9 + axis], filtered[axis]) << axis;
    }
}

TEST_F(MarkerTrackingPipelineTest, PublicTrackerResultsComeFromTheNodesPoses)
{
    MarkerTrackerImpl implementation;
    INode* camera = graph->CreateNode("SourceNode");
    camera->AddRef();
    camera->SetLabel(KitString("camera-back"));
    ASSERT_TRUE(implementation.attachToGraph(graph, camera));
    ASSERT_TRUE(implementation.init());
    auto* bound = static_cast<MarkerTrackerNode*>(implementation.GetNode()->GetNode());
    ASSERT_TRUE(bound->SetCalibration(&calibration));
    ASSERT_TRUE(implementation.Start());
    const float size[2] = {kMarkerSide, kMarkerSide};
    ASSERT_NE(implementation.CreateFrameMarker("m12", 12, size), nullptr);

    PublishImage(Frame(MarkerPose(0, 0, 600, 0, 0), 12), kWidth, kHeight, 4.0);
    bound->Process();
    ResultList results;
    implementation.collectResults(graph->GetAttributeStore(), &results, 4.0);
    ASSERT_EQ(results.Count(), 1u);
    auto* result = static_cast<MarkerResult*>(results[0]);
    EXPECT_EQ(result->GetMarkerId(), 12);
    Matrix34F pose;
    result->GetPose(&pose);
    EXPECT_NEAR(pose.m[2][3], 600.0f, 6.0f);
    EXPECT_TRUE(implementation.releaseResult(result));
    implementation.deinit();
    implementation.detachFromGraph(graph, camera);
    KitReleaseObject(camera);
}

// The last frame's pose starts the next frame's refinement, so after a
// resize it has to fit the new size: from a depth twice too large the
// refinement diverged and the marker, still followed, was never posed again.
TEST_F(MarkerTrackingPipelineTest, AMarkerResizedBetweenFramesIsPosedAtItsNewSizeInTheNextFrame)
{
    const std::vector<uint8_t> frame = Frame(MarkerPose(0, 0, 600, 0, 0));
    // Sides in printed widths, one frame each.
    const float scales[] = {1, 2, 2, 1, 1, 2, 1, 0.5f, 0.5f, 2};
    double time = 1.0;
    for (const float scale : scales) {
        SCOPED_TRACE(testing::Message() << "frame " << time << " at " << scale << " times the width");
        const float size[2] = {kMarkerSide * scale, kMarkerSide * scale};
        ASSERT_TRUE(node->GetMarker(0)->SetSize(size));
        Track(frame, time);
        ASSERT_EQ(PosesAt(time).size(), 2u);
        const float* raw = node->GetMarker(0)->GetTarget()->GetTranslation(false);
        EXPECT_NEAR(raw[2], 600.0f * scale, 6.0f * scale);
        time += 1.0;
    }
}

// A script changes a marker's size on its own thread while the camera's
// thread tracks it; the node poses with the new size from the next pass on.
TEST_F(MarkerTrackingPipelineTest, AMarkerIsResizedWhileTheCameraThreadTracksIt)
{
    MarkerTrackerImpl implementation;
    INode* camera = graph->CreateNode("SourceNode");
    camera->AddRef();
    camera->SetLabel(KitString("camera-back"));
    auto* source = QueryInterfaceAs<ISourceNode>(camera);
    ASSERT_TRUE(graph->AddSourceNode(source));
    ASSERT_TRUE(implementation.attachToGraph(graph, camera));
    ASSERT_TRUE(implementation.init());
    auto* bound = static_cast<MarkerTrackerNode*>(implementation.GetNode()->GetNode());
    ASSERT_TRUE(bound->SetCalibration(&calibration));
    ASSERT_TRUE(implementation.Start());
    const float size[2] = {kMarkerSide, kMarkerSide};
    MarkerEntry* marker = implementation.CreateFrameMarker("m12", 12, size);
    ASSERT_NE(marker, nullptr);

    const std::vector<uint8_t> frame = Frame(MarkerPose(0, 0, 600, 0, 0), 12);
    std::atomic<bool> tracking{true};
    std::atomic<int> changes{0};
    // Each pass waits for a resize after the one before, so the two threads
    // overlap however the machine schedules them.
    std::thread cameraThread([&] {
        int seen = 0;
        for (int i = 1; i <= 12; ++i) {
            while (changes.load() == seen) {
                std::this_thread::yield();
            }
            seen = changes.load();
            PublishImage(frame, kWidth, kHeight, double(i));
            RunSource(source);
        }
        tracking = false;
    });
    while (tracking.load()) {
        const float side = changes.load() % 2 == 0 ? kMarkerSide * 2.0f : kMarkerSide;
        const float resized[2] = {side, side};
        EXPECT_TRUE(marker->SetSize(resized));
        ++changes;
    }
    cameraThread.join();

    const float doubled[2] = {kMarkerSide * 2.0f, kMarkerSide * 2.0f};
    ASSERT_TRUE(marker->SetSize(doubled));
    EXPECT_EQ(marker->GetSize().width, kMarkerSide * 2.0f);
    PublishImage(frame, kWidth, kHeight, 100.0);
    ASSERT_TRUE(RunSource(source));
    EXPECT_FALSE(PosesAt(100.0).empty());
    // The frame's own pose, before the filter blends in the earlier ones.
    const float* raw = bound->GetMarker(0)->GetTarget()->GetTranslation(false);
    EXPECT_NEAR(raw[2], 1200.0f, 12.0f) << "a marker believed twice as large is twice as far";
    implementation.deinit();
    implementation.detachFromGraph(graph, camera);
    graph->RemoveSourceNode(source);
    KitReleaseObject(camera);
}

}  // namespace
