#include "Tests/ZEDI/Markers/TestPipeline.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

// A camera model without the 16.16 forms.
class PlainCamera : public Camera {
public:
    bool Init() override { return true; }
    PointF UndistortPoint(PointF point) const override { return point; }
    PointF DistortPoint(PointF point) const override { return point; }
    bool SetSize(float, float) override { return true; }
    void GetIntrinsics(float out[9]) const override { std::fill(out, out + 9, 0.0f); }
    void GetInverseIntrinsics(float out[9]) const override { std::fill(out, out + 9, 0.0f); }
    void GetProjectionMatrix(float, float, float out[16]) const override { std::fill(out, out + 16, 0.0f); }
    void GetCalibration(CameraCalibration& out) const override { std::fill(out.values, out.values + 12, 0.0f); }
};

RenderedMarker FrameMarker(int32_t id, float tx)
{
    RenderedMarker marker;
    marker.id = id;
    marker.size = 80;
    marker.pose = MarkerPose(tx, 0, 500, 0, 0);
    return marker;
}

TEST(MarkerDetectors, UnknownIdsAreLearnedOnlyWhenAllowed)
{
    TestPipeline pipeline;
    const std::vector<uint8_t> frame = RenderMarkers(pipeline.cameraModel, {FrameMarker(77, 0)});
    ASSERT_TRUE(pipeline.Track(frame, 0));
    EXPECT_TRUE(pipeline.directory.owned.empty());
    pipeline.frameDetector->SetAutoLearn(true, 55);
    ASSERT_TRUE(pipeline.Track(frame, 33));
    ASSERT_EQ(pipeline.directory.owned.size(), 1u);
    Marker* learned = pipeline.directory.owned[0];
    EXPECT_TRUE(learned->IsKindOf(MarkerFrameSimpleId::GetClassType()));
    EXPECT_EQ(static_cast<MarkerFrameSimpleId*>(learned)->id, 77);
    EXPECT_EQ(learned->width, 55.0f);
    EXPECT_EQ(pipeline.directory.targets[0]->name, "auto-learned");
    EXPECT_TRUE(pipeline.directory.TargetFound(learned));
    ASSERT_EQ(pipeline.owner.reportedPositions.size(), 2u);
    EXPECT_NEAR(pipeline.owner.reportedPositions[0].first, 320, 2);
}

TEST(MarkerDetectors, TheSameIdTwiceUpdatesTheMarkerOnce)
{
    TestPipeline pipeline;
    const float size[2] = {80, 80};
    Marker* marker = pipeline.directory.Add(MarkerFrameSimpleId::Create(12, size));
    ASSERT_TRUE(pipeline.Track(RenderMarkers(pipeline.cameraModel, {FrameMarker(12, -80), FrameMarker(12, 80)}), 0));
    EXPECT_EQ(pipeline.fiducials->GetFiducials().Count(), 2u);
    EXPECT_EQ(pipeline.directory.found.size(), 1u);
    // The first fiducial in list order (the left one, found first by the row scan) wins.
    const Matrix34F& pose = static_cast<TestTarget*>(marker->target)->pose;
    EXPECT_NEAR(pose.m[0][3], -80, 2);
}

TEST(MarkerDetectors, CameraKindAndEmptyLists)
{
    TestOwner owner;
    TestDirectory directory;
    FiducialList empty;
    TestImage image(64, 48, 200);
    PlainCamera plain;
    std::unique_ptr<MarkerDetectorFrameSimpleId> frame(MarkerDetectorFrameSimpleId::Create());
    std::unique_ptr<MarkerDetectorTemplate> templates(MarkerDetectorTemplate::Create());
    std::unique_ptr<MarkerDetectorSimpleId> simple(MarkerDetectorSimpleId::Create());
    for (MarkerDetector* detector : std::initializer_list<MarkerDetector*>{frame.get(), templates.get(), simple.get()}) {
        detector->SetOwner(&owner);
        EXPECT_TRUE(detector->Init());
    }
    EXPECT_FALSE(frame->Detect(empty, image.Get(), plain, directory));
    EXPECT_FALSE(templates->Detect(empty, image.Get(), plain, directory));
    EXPECT_TRUE(simple->Detect(empty, image.Get(), plain, directory));
    ASSERT_EQ(owner.messages.size(), 2u);
    EXPECT_EQ(owner.messages[0], "1:MarkerDetectorFrameSimpleId: requires camera of type CameraX");
    EXPECT_EQ(owner.messages[1], "1:MarkerDetectorFrameSimpleIdFixed: requires camera of type CameraX");
    const float size[2] = {640, 480};
    const float focal[2] = {800, 800};
    const float principal[2] = {320, 240};
    const float distortion[6] = {};
    std::unique_ptr<CameraMatlab> camera(CameraMatlab::Create(size, focal, principal, distortion, 2));
    EXPECT_TRUE(frame->Detect(empty, image.Get(), *camera, directory));
    EXPECT_TRUE(templates->Detect(empty, image.Get(), *camera, directory));
    EXPECT_TRUE(directory.found.empty());
    EXPECT_FLOAT_EQ(frame->GetBorderRatio(), 3.0f / 46);
    EXPECT_FLOAT_EQ(simple->GetBorderRatio(), 0.125f);
    EXPECT_FLOAT_EQ(templates->GetMinConfidence(), 0.85f);
    EXPECT_EQ(frame->GetMode(), 2);
}

TEST(MarkerDetectors, UnreadOutlinesMatchCornersAndReadingExactly)
{
    const KitPointInt quad[4] = {{10, 10}, {40, 11}, {41, 40}, {9, 39}};
    UnreadOutlines unread;
    unread.Add(quad, 100, true);
    EXPECT_FALSE(unread.Contains(quad, 100, true)) << "kept outside a frame";
    unread.Begin();
    unread.Add(quad, 100, true);
    struct Case {
        const char* name;
        KitPointInt corners[4];
        int32_t threshold;
        bool configuredOnly;
        bool contained;
    };
    const Case cases[] = {
        {"same", {{10, 10}, {40, 11}, {41, 40}, {9, 39}}, 100, true, true},
        {"one corner a pixel off", {{10, 10}, {40, 11}, {41, 41}, {9, 39}}, 100, true, false},
        {"first corner elsewhere", {{40, 11}, {41, 40}, {9, 39}, {10, 10}}, 100, true, false},
        {"other threshold", {{10, 10}, {40, 11}, {41, 40}, {9, 39}}, 101, true, false},
        {"any identifier", {{10, 10}, {40, 11}, {41, 40}, {9, 39}}, 100, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unread.Contains(c.corners, c.threshold, c.configuredOnly), c.contained) << c.name;
    }
    unread.End();
    EXPECT_FALSE(unread.Contains(quad, 100, true));
    unread.Begin();
    EXPECT_FALSE(unread.Contains(quad, 100, true)) << "a new frame starts empty";
}

// An outline read without a result is skipped by later reads of the same
// frame, not by those of the next: shown by first reading the marker's
// outline on a blank picture, which breaks the same-image rule on purpose.
TEST(MarkerDetectors, AnOutlineUnreadInAFrameIsSkippedUntilTheNext)
{
    TestPipeline pipeline;
    const float size[2] = {80, 80};
    Marker* marker = pipeline.directory.Add(MarkerFrameSimpleId::Create(5, size));
    ASSERT_TRUE(pipeline.Track(RenderMarkers(pipeline.cameraModel, {FrameMarker(5, 0)}), 0));
    ASSERT_EQ(pipeline.directory.found.size(), 1u);
    TestImage picture(pipeline.cameraModel.width, pipeline.cameraModel.height, 0);
    const std::vector<uint8_t> pixels = RenderMarkers(pipeline.cameraModel, {FrameMarker(5, 0)});
    std::copy(pixels.begin(), pixels.end(), picture.Get().Data());
    TestImage blank(pipeline.cameraModel.width, pipeline.cameraModel.height, 128);
    FiducialList& outlines = pipeline.fiducials->GetFiducials();
    MarkerDetectorFrameSimpleId& detector = *pipeline.frameDetector;
    for (const bool withinFrame : {false, true}) {
        pipeline.directory.BeginFrame();
        if (withinFrame) {
            detector.BeginFrame();
        }
        ASSERT_TRUE(detector.Detect(outlines, blank.Get(), *pipeline.camera, pipeline.directory));
        EXPECT_TRUE(pipeline.directory.found.empty());
        ASSERT_TRUE(detector.Detect(outlines, picture.Get(), *pipeline.camera, pipeline.directory));
        EXPECT_EQ(pipeline.directory.found.size(), withinFrame ? 0u : 1u) << withinFrame;
        detector.EndFrame(pipeline.directory);
    }
    pipeline.directory.BeginFrame();
    detector.BeginFrame();
    ASSERT_TRUE(detector.Detect(outlines, picture.Get(), *pipeline.camera, pipeline.directory));
    ASSERT_EQ(pipeline.directory.found.size(), 1u);
    EXPECT_EQ(pipeline.directory.found[0], marker);
    detector.EndFrame(pipeline.directory);
    // A found outline is not taken for unread: the next frame reads it again.
    pipeline.directory.BeginFrame();
    detector.BeginFrame();
    ASSERT_TRUE(detector.Detect(outlines, picture.Get(), *pipeline.camera, pipeline.directory));
    EXPECT_EQ(pipeline.directory.found.size(), 1u);
    detector.EndFrame(pipeline.directory);
}

TEST(MarkerDetectors, DebugPicturesOfSampledPatterns)
{
    TestPipeline pipeline;
    const float size[2] = {80, 80};
    pipeline.directory.Add(MarkerFrameSimpleId::Create(3, size));
    pipeline.owner.debugImages = true;
    std::remove("framesimpleid_patt_0.pgm");
    std::remove("thresholds.pgm");
    std::remove("contour.pgm");
    ASSERT_TRUE(pipeline.Track(RenderMarkers(pipeline.cameraModel, {FrameMarker(3, 0)}), 0));
    for (const char* name : {"framesimpleid_patt_0.pgm", "thresholds.pgm", "thresholded.pgm", "contour.pgm"}) {
        std::FILE* file = std::fopen(name, "rb");
        EXPECT_NE(file, nullptr) << name;
        if (file != nullptr) {
            std::fclose(file);
        }
    }
}

}  // namespace
