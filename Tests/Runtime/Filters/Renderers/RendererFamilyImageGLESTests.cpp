// The line, trail and projector drawn on the ES 1.1 device, compared with golden images.

#include "Tests/Runtime/Filters/Renderers/RendererFamilyImageScene.h"
#include "Tests/Runtime/GfxDevice/opengles/ContextDeviceGLES.h"
#include "Tests/Runtime/GfxDevice/opengles/GoldenImageGLES.h"

namespace
{
class RendererFamilyImageGLESTest : public ContextDeviceGLES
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

TEST_F(RendererFamilyImageGLESTest, ALineAndATrailFaceTheCameraWithTheirWidthsAndColours)
{
    RendererFamilyScene scene(m_Context.GetDrawableDesc().width);
    RenderLineAndTrail(scene);
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "renderer_family_line_trail"));
}

TEST_F(RendererFamilyImageGLESTest, AProjectorAddsItsMaterialOntoTheRenderersInItsFrustum)
{
    RendererFamilyScene scene(m_Context.GetDrawableDesc().width);
    RenderProjection(scene);
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "renderer_family_projector"));
}
} // namespace
