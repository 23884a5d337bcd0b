// The line, trail and projector drawn on the ES 2.0 device, compared with golden images.

#include "Tests/Runtime/Filters/Renderers/RendererFamilyImageScene.h"
#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"
#include "Tests/Runtime/GfxDevice/opengles20/GoldenImageGLES20.h"

namespace
{
using RendererFamilyImageGLES20Test = GLES20DeviceTest;

TEST_F(RendererFamilyImageGLES20Test, ALineAndATrailFaceTheCameraWithTheirWidthsAndColours)
{
    RendererFamilyScene scene(kTestDrawableSize);
    RenderLineAndTrail(scene);
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "renderer_family_line_trail"));
}

TEST_F(RendererFamilyImageGLES20Test, AProjectorAddsItsMaterialOntoTheRenderersInItsFrustum)
{
    RendererFamilyScene scene(kTestDrawableSize);
    RenderProjection(scene);
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "renderer_family_projector"));
}
} // namespace
