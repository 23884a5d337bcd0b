// A level drawn by its camera on the ES 2.0 device: compared with a golden
// image, and the GL calls of one frame.

#include <algorithm>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/Cubemap.h"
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

// The same lit level on the forward and on the vertex-lit path.
class CameraLitImageGLES20Test : public GLES20DeviceTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(CameraLitImageGLES20Test, TexturedCubesLitByADirectionalAndAPointLightOverTheAmbient)
{
    CameraRenderScene scene(kTestDrawableSize);
    scene.LightForGoldenImage();
    scene.GetCamera().SetRenderingPath(GetParam());
    scene.RenderFrame();
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), GetParam() == kRenderPathForward
                                                              ? "camera_lit_textured"
                                                              : "camera_lit_textured_vertexlit"));
}

// The face looking along +z sees the red cube ahead, a little below the
// middle; the face looking back sees only the clear colour.
TEST_F(CameraImageGLES20Test, RenderingIntoACubemapFillsTheFacesTheCameraLooksAlong)
{
    CameraRenderScene scene(kTestDrawableSize);
    auto* cubemap = static_cast<Cubemap*>(CreateObjectFromClassID(Cubemap::kClassID, 0, kMemTexture, CreateLocked));
    cubemap->Reset();
    constexpr int kSide = 32;
    ASSERT_TRUE(cubemap->CreateImageStorage(kSide, kSide, kTexFormatARGB32, 0, 6));
    constexpr int kForward = 4, kBack = 5;
    ASSERT_TRUE(scene.GetCamera().RenderToCubemap(cubemap, (1 << kForward) | (1 << kBack)));
    std::vector<ColorRGBAf> forward(kSide * kSide), back(kSide * kSide);
    ASSERT_TRUE(cubemap->GetFacePixels(kForward, 0, forward.data()));
    ASSERT_TRUE(cubemap->GetFacePixels(kBack, 0, back.data()));
    auto redPixels = [](const std::vector<ColorRGBAf>& face) {
        return std::count_if(face.begin(), face.end(), [](const ColorRGBAf& pixel) { return pixel.r > 0.9f; });
    };
    // At 90 degrees a unit cube five units away spans about a tenth of the side.
    EXPECT_GE(redPixels(forward), 4);
    EXPECT_LE(redPixels(forward), 36);
    EXPECT_EQ(redPixels(back), 0);
    EXPECT_NEAR(forward[0].b, 0.4f, 0.02f);
    EXPECT_NEAR(back[0].b, 0.4f, 0.02f);
    Object::Delete(cubemap);
}

INSTANTIATE_TEST_SUITE_P(Paths, CameraLitImageGLES20Test, ::testing::Values(kRenderPathForward, kRenderPathVertexLit));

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
