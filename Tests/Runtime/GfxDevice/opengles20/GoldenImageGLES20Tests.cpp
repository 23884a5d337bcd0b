#include "Tests/Runtime/GfxDevice/TextureUploadScenes.h"
#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"
#include "Tests/Runtime/GfxDevice/opengles20/GoldenImageGLES20.h"
#include "Tools/GfxProbe/Scenes/GfxScenesGLES20.h"

namespace
{
using GoldenImageGLES20Test = GLES20DeviceTest;

TEST_F(GoldenImageGLES20Test, Clear)
{
    GfxScenesGLES20::DrawClear(*m_Device);
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "clear"));
}

TEST_F(GoldenImageGLES20Test, LitFixedFunctionDrawWithLinearFog)
{
    GfxScenesGLES20::DrawLitFog(*m_Device);
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "lit_fog"));
}

TEST_F(GoldenImageGLES20Test, TexturedDrawOfA2x2Texture)
{
    GfxScenesGLES20::DrawTextured(*m_Device);
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "textured"));
}

TEST_F(GoldenImageGLES20Test, ImmediateModePrimitivesWithVertexColours)
{
    GfxScenesGLES20::DrawImmediate(*m_Device);
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "immediate"));
}

TEST_F(GoldenImageGLES20Test, RenderToTextureThenDrawItAndReadItBack)
{
    GfxScenesGLES20::RenderTextureReadback readback;
    std::string error;
    ASSERT_TRUE(GfxScenesGLES20::DrawRenderToTexture(*m_Device, kTestDrawableSize, kTestDrawableSize, readback, error))
        << error;

    // The render texture read back: lower left red, upper right green.
    const std::vector<uint8_t>& pixels = readback.pixels;
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    const size_t upperRight = (15 * 16 + 15) * 4;
    EXPECT_EQ(pixels[upperRight], 0);
    EXPECT_EQ(pixels[upperRight + 1], 255);
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "render_to_texture"));
}
}

namespace
{
// Uploads in every format, the compressed ones decoded by the device as on a
// context without them.
class TextureUploadGoldenGLES20 : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        for (const TextureUploadScenes::TextureSample& sample : TextureUploadScenes::CompressedSamples())
            gGraphicsCaps.supportsTextureFormat[sample.format] = false;
    }
};

TEST_F(TextureUploadGoldenGLES20, EveryFormat)
{
    EXPECT_TRUE(TextureUploadScenes::ShowsExpectedPixels(*m_Device, TextureUploadScenes::DrawFormatGrid(*m_Device)));
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "texture_formats"));
}

TEST_F(TextureUploadGoldenGLES20, MipLevels)
{
    EXPECT_TRUE(TextureUploadScenes::ShowsExpectedPixels(*m_Device, TextureUploadScenes::DrawMipChains(*m_Device)));
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "texture_mips"));
}
}
