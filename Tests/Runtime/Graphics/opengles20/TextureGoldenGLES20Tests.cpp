// Texture2D uploads drawn by the ES 2.0 device and compared with golden images.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"
#include "Tests/Runtime/GfxDevice/opengles20/GoldenImageGLES20.h"
#include "Tests/Runtime/Graphics/TextureGoldenScenes.h"

namespace
{
class TextureGoldenGLES20Test : public GLES20DeviceTest
{
protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        SetUpTextureScenes();
    }
    void TearDown() override
    {
        DestroySceneTextures();
        ResetObjectSystemForTests();
        GLES20DeviceTest::TearDown();
    }
};

TEST_F(TextureGoldenGLES20Test, EveryFormatUploadsItsPattern)
{
    DrawTextureFormatsScene(*m_Device);
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "texture2d_formats"));
}

TEST_F(TextureGoldenGLES20Test, CompressedFormatsUploadAsTheContextSamplesThem)
{
    DrawCompressedTexturesScene(*m_Device);
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "texture2d_compressed"));
}

TEST_F(TextureGoldenGLES20Test, NonPowerOfTwoCopiesAndMipLevels)
{
    DrawTexturePaddingAndMipsScene(*m_Device);
    EXPECT_TRUE(MatchesGoldenImage(GetSharedTestContext(), "texture2d_padding_mips"));
}
}
