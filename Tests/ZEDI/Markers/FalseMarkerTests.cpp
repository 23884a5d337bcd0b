#include "Tests/ZEDI/Markers/TestPipeline.h"
#include "Tools/MarkerRender/Library/ClutterScene.h"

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

}  // namespace
