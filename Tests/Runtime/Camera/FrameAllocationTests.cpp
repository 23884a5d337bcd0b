#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"
#include "Tests/Runtime/GfxDevice/ForgetfulRecordingDevice.h"
#include "Tests/Runtime/Graphics/RenderTargetTestDevice.h"

// Once its lists and pools have grown, a rendered frame allocates nothing
// from the heap: culling, the render-object lists, the light choice, the
// loops' sort, the draws and an image effect's temporaries all reuse what
// the first frames made.
namespace
{
struct FrameCase
{
    int renderingPath;
    bool imageEffect;
};

int s_EffectCalls = 0;

void LeavePictureAsItIs(Zorvo::Component&, RenderTexture* source, RenderTexture*)
{
    if (source != nullptr)
        ++s_EffectCalls;
}

class FrameAllocationTest : public ::testing::TestWithParam<FrameCase>
{
protected:
    void SetUp() override
    {
        m_SavedCaps = gGraphicsCaps;
        gGraphicsCaps.shaderCaps = 20;
        gGraphicsCaps.hasGLSL = GetParam().renderingPath == kRenderPathForward;
        gGraphicsCaps.hasRenderToTexture = true;
        gGraphicsCaps.npot = 1;
        gGraphicsCaps.maxRenderTextureSize = 512;
        gGraphicsCaps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        m_Scene.LightForGoldenImage();
        s_EffectCalls = 0;
        Camera& camera = m_Scene.GetCamera();
        camera.SetRenderingPath(GetParam().renderingPath);
        if (GetParam().imageEffect)
        {
            ImageFilterEntry entry;
            entry.effect = &camera;
            entry.callback = &LeavePictureAsItIs;
            camera.AddImageFilter(entry);
        }
    }
    void TearDown() override { gGraphicsCaps = m_SavedCaps; }

    GraphicsCaps m_SavedCaps;
    InstalledDevice<WithTextureCombiners<RenderTargetTestDevice>> m_Device;
    CameraRenderScene m_Scene{64};
};

TEST_P(FrameAllocationTest, AWarmFrameMakesNoHeapAllocation)
{
    constexpr int kWarmUpFrames = 3;
    constexpr int kMeasuredFrames = 5;
    for (int i = 0; i < kWarmUpFrames; ++i)
        m_Scene.RenderFrame();
    MemoryManager& memory = GetMemoryManager();
    for (int frame = 0; frame < kMeasuredFrames; ++frame)
    {
        const uint64_t before = memory.GetHeapAllocationTotal();
        m_Scene.RenderFrame();
        EXPECT_EQ(memory.GetHeapAllocationTotal() - before, 0u) << "frame " << frame;
    }
    EXPECT_EQ(s_EffectCalls, GetParam().imageEffect ? kWarmUpFrames + kMeasuredFrames : 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameAllocationTest,
                         ::testing::Values(FrameCase{kRenderPathForward, false}, FrameCase{kRenderPathVertexLit, false},
                                           FrameCase{kRenderPathForward, true}));
} // namespace
