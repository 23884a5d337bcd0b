#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"

namespace
{
constexpr int kWindowSize = 64;

// Keeps the viewport, projection flip and read-back rectangles it is given, over a screen of the window's size.
class ViewportDevice : public ProgramDevice
{
public:
    ViewportDevice()
    {
        m_Screen.SetWidthAndHeight(kWindowSize, kWindowSize);
        SetScreenManager(&m_Screen);
    }
    ~ViewportDevice() override { SetScreenManager(nullptr); }

    void SetViewport(int x, int y, int width, int height) override { viewport = RectInt{x, y, width, height}; }
    void SetProjectionFlip(bool flip) override { projectionFlip = flip; }
    bool GetProjectionFlip() const override { return projectionFlip; }
    bool ReadbackImage(ImageReference&, int x, int y, int width, int height, int, int) override
    {
        readbacks.push_back(RectInt{x, y, width, height});
        return true;
    }

    RectInt viewport{-1, -1, -1, -1};
    std::vector<RectInt> readbacks;
    bool projectionFlip = false;

private:
    ScreenManager m_Screen;
};

// Render targets and read-backs that follow the render manager's current camera.
class CameraRenderTargetTest : public ::testing::Test
{
protected:
    void TearDown() override { m_Pool.Cleanup(); }

    RenderTexture* GetTemp(int width, int height)
    {
        return m_Pool.GetTempBuffer(width, height, kDepthFormat16, kRTFormatARGB32, false, false, kRTReadWriteDefault);
    }

    InstalledDevice<ViewportDevice> m_Device;  // before the scene, which needs it from the start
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

TEST_F(CameraRenderTargetTest, BackOnTheScreenTheViewportIsTheCurrentOneFlippedWhenTheDeviceFlips)
{
    GetRenderManager().SetCurrentViewport(RectInt{8, 4, 32, 16});
    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_EQ(m_Device.device.viewport, (RectInt{8, 4, 32, 16}));
    EXPECT_FALSE(m_Device.device.projectionFlip);

    // A device drawing upside down takes the rectangle measured from the top.
    m_Device.device.projectionFlip = true;
    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_EQ(m_Device.device.viewport, (RectInt{8, kWindowSize - 20, 32, 16}));
    EXPECT_FALSE(m_Device.device.projectionFlip);
}

TEST_F(CameraRenderTargetTest, ReadingTheScreenBackStartsAtTheWindowsPosition)
{
    auto* texture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemTexture, CreateLocked));
    texture->Reset();
    ASSERT_TRUE(texture->CreateImageStorage(8, 8, kTexFormatARGB32, 0, 1));
    GetRenderManager().SetWindowRect(Rectf(10.0f, 20.0f, kWindowSize, kWindowSize));
    Texture2D::SetInsideRenderPhase(true);
    texture->ReadPixels(Rectf(1.0f, 2.0f, 4.0f, 4.0f), 0, 0, false);
    // A negative source corner still shortens the rectangle after the move.
    texture->ReadPixels(Rectf(-12.0f, -21.0f, 6.0f, 6.0f), 0, 0, false);
    Texture2D::SetInsideRenderPhase(false);
    EXPECT_EQ(m_Device.device.readbacks, (std::vector<RectInt>{{11, 22, 4, 4}, {0, 0, 4, 5}}));
}
