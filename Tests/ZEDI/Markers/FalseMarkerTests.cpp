#include "Tests/ZEDI/Markers/TestPipeline.h"
#include "Tools/MarkerRender/Library/ClutterScene.h"
#include "Tools/MarkerRender/Library/EvaluationScenes.h"

#include <gtest/gtest.h>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

constexpr uint32_t kFrameMs = 33;

// Pictures of natural-scene clutter with every frame and simple-ID
// identifier configured, so that any outline decoded as a code is a false
// report; the scenes follow one another like frames, so the follower gets
// its chance to keep a wrong marker too.
TEST(FalseMarkers, ClutterScenesReportNoMarkerOfAnyIdentifier)
{
    TestPipeline pipeline;
    const float size[2] = {80, 80};
    for (int32_t id = 0; id < 512; ++id) {
        pipeline.directory.Add(MarkerFrameSimpleId::Create(id, size));
        pipeline.directory.Add(MarkerSimpleId::Create(id, size));
    }
    for (uint32_t scene = 0; scene < 8; ++scene) {
        ASSERT_TRUE(pipeline.Track(RenderClutterScene(640, 480, 1000 + scene), kFrameMs * scene));
        EXPECT_TRUE(pipeline.directory.found.empty()) << "scene " << scene;
        EXPECT_TRUE(pipeline.directory.foundTargets.empty()) << "scene " << scene;
    }
    EXPECT_GT(pipeline.offeredFiducials, 40) << "the scenes should offer the detectors quadrilaterals to reject";
}

// Small blurred frame markers with every identifier configured, in views
// where one of a marker's outlines read by its ink alone named an identifier
// a bit away from the shown one, or the only outline did: nothing but the
// shown identifier may be reported.
TEST(FalseMarkers, SmallMarkersWithEveryIdentifierConfiguredAreNotTakenForANeighbour)
{
    struct Case {
        uint32_t seed;
        float side;
        float tilt;
        size_t index;
    };
    const Case cases[] = {{1, 16, 0, 14}, {3, 12, 60, 1}, {2, 12, 60, 12}, {3, 12, 45, 2}};
    const PinholeCamera camera;
    for (const Case& c : cases) {
        const EvaluationView view = MakeBucketViews(camera, c.side, c.tilt, 20, c.seed)[c.index];
        std::vector<uint8_t> pixels = RenderEvaluationView(camera, view, &view.marker);
        // As a camera frame hands a grey picture over: its limited-range luma.
        for (uint8_t& grey : pixels) {
            grey = uint8_t(((220 * grey + 128) >> 8) + 16);
        }
        TestPipeline pipeline(camera);
        const float size[2] = {100, 100};
        for (int32_t id = 0; id < 512; ++id) {
            pipeline.directory.Add(MarkerFrameSimpleId::Create(id, size));
        }
        ASSERT_TRUE(pipeline.Track(pixels, 0));
        for (const Marker* marker : pipeline.directory.found) {
            EXPECT_EQ(static_cast<const MarkerFrameSimpleId*>(marker)->id, view.marker.id)
                << "seed " << c.seed << " side " << c.side << " tilt " << c.tilt << " view " << c.index;
        }
    }
}

}  // namespace
