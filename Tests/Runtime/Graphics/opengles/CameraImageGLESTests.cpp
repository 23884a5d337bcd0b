// A level drawn by its camera on the ES 1.1 device and compared with a golden image.

#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Camera/OverlayGoldenScene.h"
#include "Tests/Runtime/Filters/StaticBatchScene.h"
#include "Tests/Runtime/GfxDevice/opengles/ContextDeviceGLES.h"
#include "Tests/Runtime/GfxDevice/opengles/GoldenImageGLES.h"

namespace
{
class CameraImageGLESTest : public ContextDeviceGLES
{
protected:
    void SetUp() override
    {
        ContextDeviceGLES::SetUp();
        SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        ContextDeviceGLES::TearDown();
    }
};

TEST_F(CameraImageGLESTest, TheCameraDrawsBothCubesInTheirColoursOverItsClearColour)
{
    CameraRenderScene scene(m_Context.GetDrawableDesc().width);
    scene.RenderFrame();
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "camera_two_cubes"));
}

TEST_F(CameraImageGLESTest, AStaticallyBatchedGroupDrawsAsItsCubesDid)
{
    CameraRenderScene scene(m_Context.GetDrawableDesc().width);
    CombineCubesIntoStaticBatch(scene);
    scene.RenderFrame();
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "camera_static_batch"));
}

// Text in the world and on the screen, a GUI texture, a halo and a lens flare over the level.
TEST_F(CameraImageGLESTest, TextGUIElementsAHaloAndAFlareDrawOverTheScene)
{
    OverlayGoldenScene scene(m_Context.GetDrawableDesc().width);
    scene.RenderFrames();
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "overlays"));
}
}
