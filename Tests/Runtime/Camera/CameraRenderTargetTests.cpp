#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"

namespace
{
constexpr int kWindowSize = 64;

// Render targets and read-backs that follow the render manager's current camera.
class CameraRenderTargetTest : public ::testing::Test
{
protected:
    void TearDown() override { m_Pool.Cleanup(); }

    RenderTexture* GetTemp(int width, int height)
    {
        return m_Pool.GetTempBuffer(width, height, kDepthFormat16, kRTFormatARGB32, false, false, kRTReadWriteDefault);
    }

    InstalledProgramDevice m_Device;  // before the scene, which needs it from the start
    CameraRenderScene m_Scene{kWindowSize};
    RenderBufferManager m_Pool;
};
} // namespace

TEST_F(CameraRenderTargetTest, ATemporarySizeOfMinusOneIsTheCurrentCamerasPixelSize)
{
    EXPECT_EQ(GetTemp(-1, -1), nullptr);
    Camera& camera = m_Scene.GetCamera();
    camera.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.5f, 0.25f));
    GetRenderManager().SetCurrentCamera(&camera);
    struct Case
    {
        int width, height, expectedWidth, expectedHeight;
    };
    for (const Case& c : {Case{-1, -1, 32, 16}, Case{-1, 8, 32, 8}, Case{24, -1, 24, 16}})
    {
        RenderTexture* texture = GetTemp(c.width, c.height);
        ASSERT_NE(texture, nullptr) << c.width << " x " << c.height;
        EXPECT_EQ(texture->GetWidth(), c.expectedWidth);
        EXPECT_EQ(texture->GetHeight(), c.expectedHeight);
    }
    // Only -1 stands for the camera's size.
    EXPECT_EQ(GetTemp(0, -1), nullptr);
    GetRenderManager().SetCurrentCamera(nullptr);
}
