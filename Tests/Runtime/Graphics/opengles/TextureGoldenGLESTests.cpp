// Texture2D uploads drawn by the ES 1.1 device and compared with golden images.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Tests/Runtime/GfxDevice/opengles/ContextDeviceGLES.h"
#include "Tests/Runtime/GfxDevice/opengles/GoldenImageGLES.h"
#include "Tests/Runtime/Graphics/TextureGoldenScenes.h"

namespace
{
class TextureGoldenGLESTest : public ContextDeviceGLES
{
protected:
    void SetUp() override
    {
        ContextDeviceGLES::SetUp();
        SetGfxDevice(m_Device.get());
        SetUpTextureScenes();
    }
    void TearDown() override
    {
        DestroySceneTextures();
        ResetObjectSystemForTests();
        SetGfxDevice(nullptr);
        ContextDeviceGLES::TearDown();
    }
};

TEST_F(TextureGoldenGLESTest, EveryFormatUploadsItsPattern)
{
    DrawTextureFormatsScene(Device());
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "texture2d_formats"));
}

TEST_F(TextureGoldenGLESTest, CompressedFormatsDrawTheirDecodedColours)
{
    DrawCompressedTexturesScene(Device());
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "texture2d_compressed"));
}

TEST_F(TextureGoldenGLESTest, NonPowerOfTwoCopiesAndMipLevels)
{
    DrawTexturePaddingAndMipsScene(Device());
    EXPECT_TRUE(MatchesGoldenImage(m_Context, "texture2d_padding_mips"));
}
}
