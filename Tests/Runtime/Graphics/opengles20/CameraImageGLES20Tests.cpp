// A level drawn by its camera on the ES 2.0 device: compared with a golden
// image, and the GL calls of one frame.

#include <vector>

#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Camera/OverlayGoldenScene.h"
#include "Tests/Runtime/Filters/StaticBatchScene.h"
#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"
#include "Tests/Runtime/GfxDevice/opengles20/GoldenImageGLES20.h"

namespace
{
using CameraImageGLES20Test = GLES20DeviceTest;

TEST_F(CameraImageGLES20Test, TheCameraDrawsBothCubesInTheirColoursOverItsClearColour)
{
    CameraRenderScene scene(kTestDrawableSize);
    scene.RenderFrame();
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "camera_two_cubes"));
}

// The frame's viewport, clear and draw calls, in order.
TEST_F(CameraImageGLES20Test, OneCameraRenderSetsTheViewportClearsAndDrawsEachCubeOnce)
{
    CameraRenderScene scene(kTestDrawableSize);
    GLES20CallRecorder& calls = Record();
    scene.RenderFrame();
    std::vector<GLES20RecordedCall> frame;
    for (const GLES20RecordedCall& call : calls.GetCalls())
        if (call.name == "glViewport" || call.name == "glClearColor" || call.name == "glClear" ||
            call.name == "glDrawElements" || call.name == "glDrawArrays")
            frame.push_back({call.name, call.args});
    const double blue = static_cast<double>(0.4f);
    // Selecting the screen sets the camera's viewport, and the camera then sets it itself.
    const std::vector<GLES20RecordedCall> expected = {
        {"glViewport", {0, 0, kTestDrawableSize, kTestDrawableSize}},
        {"glViewport", {0, 0, kTestDrawableSize, kTestDrawableSize}},
        {"glClearColor", {0, 0, blue, 1}},
        {"glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT}},
        {"glDrawElements", {GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, 0}},
        {"glDrawElements", {GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, 0}},
    };
    EXPECT_EQ(frame, expected);
}

TEST_F(CameraImageGLES20Test, AStaticallyBatchedGroupDrawsAsItsCubesDid)
{
    CameraRenderScene scene(kTestDrawableSize);
    CombineCubesIntoStaticBatch(scene);
    scene.RenderFrame();
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "camera_static_batch"));
}

// Text in the world and on the screen, a GUI texture, a halo and a lens flare over the level.
TEST_F(CameraImageGLES20Test, TextGUIElementsAHaloAndAFlareDrawOverTheScene)
{
    OverlayGoldenScene scene(kTestDrawableSize);
    scene.RenderFrames();
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "overlays"));
}
}
