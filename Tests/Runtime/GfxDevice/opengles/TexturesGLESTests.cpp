#include <algorithm>

#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Tests/Runtime/GfxDevice/ForeignTextureNames.h"
#include "Tests/Runtime/GfxDevice/HeldTextureNames.h"
#include "Tests/Runtime/GfxDevice/TextureUploadScenes.h"
#include "Tests/Runtime/GfxDevice/opengles/ContextDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GLESFunctions.h"
#include "Tests/Runtime/GfxDevice/opengles/RecordedDeviceGLES.h"

namespace
{
class TexturesGLESTests : public RecordedDeviceGLES
{
protected:
    void ConfigureCaps(GraphicsCaps& caps) override
    {
        RecordedDeviceGLES::ConfigureCaps(caps);
        caps.hasMipMaxLevel = true;
    }
    std::vector<GLESRecordedCall> Uploads() { return Calls().GetCallsNamed("glTexImage2D"); }
};

TEST_F(TexturesGLESTests, WrongDimensionIsReportedWithItsValue)
{
    const uint8_t pixels[64] = {};
    Device().UploadTexture2D(1, kTexDimCUBE, pixels, 4, 4, kTexFormatRGBA32, 1, 0, 0);
    EXPECT_EQ(m_Log.Containing("Incorrect texture dimension! (dimension = 4)").size(), 1u);
    EXPECT_TRUE(Uploads().empty());
}

TEST_F(TexturesGLESTests, ArgbIsConvertedToRgbaLevelByLevel)
{
    std::vector<uint8_t> pixels(CalculateImageSize(4, 4, kTexFormatARGB32) + CalculateImageSize(2, 2, kTexFormatARGB32) +
                                CalculateImageSize(1, 1, kTexFormatARGB32));
    Device().UploadTexture2D(1, kTexDim2D, pixels.data(), 4, 4, kTexFormatARGB32, 3, 0, 0);
    const std::vector<GLESRecordedCall> uploads = Uploads();
    ASSERT_EQ(uploads.size(), 3u);
    for (int level = 0; level < 3; ++level)
    {
        EXPECT_EQ(uploads[level].args[1], level);
        EXPECT_EQ(uploads[level].args[2], GL_RGBA);
        EXPECT_EQ(uploads[level].args[3], 4 >> level);
        EXPECT_EQ(uploads[level].args[7], GL_UNSIGNED_BYTE);
        EXPECT_NE(uploads[level].args[8], static_cast<double>(reinterpret_cast<uintptr_t>(pixels.data())))
            << "converted data, not the source";
    }
    EXPECT_TRUE(Calls().HasCall("glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, 2}));
    EXPECT_TRUE(Calls().HasCall("glPixelStorei", {GL_UNPACK_ALIGNMENT, 1}));
}

TEST_F(TexturesGLESTests, NullDataAllocatesEveryLevelWithoutPixels)
{
    Device().UploadTexture2D(1, kTexDim2D, nullptr, 4, 4, kTexFormatARGB32, 3, 0, 0);
    const std::vector<GLESRecordedCall> uploads = Uploads();
    ASSERT_EQ(uploads.size(), 3u);
    for (const GLESRecordedCall& upload : uploads)
        EXPECT_EQ(upload.args[8], 0.0) << "level " << upload.args[1] << " reads no memory";
}

TEST_F(TexturesGLESTests, SkippedLevelsShiftTheGLLevels)
{
    std::vector<uint8_t> pixels(4096);
    Device().UploadTexture2D(1, kTexDim2D, pixels.data(), 16, 16, kTexFormatRGBA32, 5, 0, 2);
    const std::vector<GLESRecordedCall> uploads = Uploads();
    ASSERT_EQ(uploads.size(), 3u);
    EXPECT_EQ(uploads[0].args[1], 0);
    EXPECT_EQ(uploads[0].args[3], 4) << "source level 2 is 4 pixels wide";
    const uintptr_t level2 = reinterpret_cast<uintptr_t>(pixels.data()) + (16 * 16 + 8 * 8) * 4;
    EXPECT_EQ(uploads[0].args[8], static_cast<double>(level2));
    EXPECT_TRUE(Calls().HasCall("glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, 4}));
}

// A real context: what the device uploads for the levels it cannot take is
// what a draw shows.
class UnsupportedCompressedFormats : public ContextDeviceGLES,
                                     public ::testing::WithParamInterface<TextureUploadScenes::TextureSample>
{
};

TEST_P(UnsupportedCompressedFormats, DrawTheirDecodedColoursAfterOneWarning)
{
    const TextureUploadScenes::TextureSample& sample = GetParam();
    gGraphicsCaps.supportsTextureFormat[sample.format] = false;
    const TextureID texture = Device().CreateTextureID();
    {
        GLESCallRecorder calls(&GetGLESFunctions());
        Device().UploadTexture2D(texture, kTexDim2D, sample.data.data(), sample.width, sample.height,
                                 static_cast<TextureFormat>(sample.format), 1, 0, 0);
        EXPECT_EQ(calls.CountCalls("glCompressedTexImage2D"), 0);
        const std::vector<GLESRecordedCall> uploads = calls.GetCallsNamed("glTexImage2D");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(uploads[0].args[2], GL_RGBA);
        EXPECT_EQ(uploads[0].args[3], sample.width);
        EXPECT_EQ(uploads[0].args[6], GL_RGBA);
        EXPECT_EQ(uploads[0].args[7], GL_UNSIGNED_BYTE);
    }
    EXPECT_EQ(m_Log.CountConsole("texture format is not supported, decompressing texture", LogRecorder::kPrintLevel),
              1u);

    TextureUploadScenes::DrawFullTarget(Device(), texture);
    EXPECT_TRUE(TextureUploadScenes::ShowsExpectedPixels(Device(), TextureUploadScenes::UniformTarget(sample)));
    EXPECT_EQ(m_Log.Containing("OpenGLES error").size(), 0u);
    Device().DeleteTexture(texture);
}

INSTANTIATE_TEST_SUITE_P(Formats, UnsupportedCompressedFormats,
                         ::testing::ValuesIn(TextureUploadScenes::CompressedSamples()),
                         [](const auto& info) { return info.param.name; });

// Mesa's ES 1.1 context lists GL_EXT_texture_compression_dxt1 and then
// refuses its levels: the device decodes them rather than leaving the texture blank.
TEST_F(ContextDeviceGLES, AListedCompressedFormatTheContextRefusesStillDrawsItsColours)
{
    const std::vector<TextureUploadScenes::TextureSample> samples = TextureUploadScenes::CompressedSamples();
    const auto dxt1 = std::find_if(samples.begin(), samples.end(),
                                   [](const auto& sample) { return sample.format == kTexFormatDXT1; });
    ASSERT_NE(dxt1, samples.end());
    gGraphicsCaps.supportsTextureFormat[kTexFormatDXT1] = true;
    const TextureID texture = Device().CreateTextureID();
    Device().UploadTexture2D(texture, kTexDim2D, dxt1->data.data(), dxt1->width, dxt1->height, kTexFormatDXT1, 1, 0,
                             0);
    TextureUploadScenes::DrawFullTarget(Device(), texture);
    EXPECT_TRUE(TextureUploadScenes::ShowsExpectedPixels(Device(), TextureUploadScenes::UniformTarget(*dxt1)));
    EXPECT_EQ(m_Log.Containing("OpenGLES error").size(), 0u);
    Device().DeleteTexture(texture);
}

TEST_F(TexturesGLESTests, SupportedCompressedFormatGoesStraightToGL)
{
    gGraphicsCaps.supportsTextureFormat[kTexFormatDXT1] = true;
    std::vector<uint8_t> blocks(CalculateImageSize(8, 8, kTexFormatDXT1));
    Device().UploadTexture2D(1, kTexDim2D, blocks.data(), 8, 8, kTexFormatDXT1, 1, 0, 0);
    EXPECT_TRUE(Calls().HasCall("glCompressedTexImage2D", {GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, 8, 0, 32}));
    EXPECT_TRUE(m_Log.ConsoleLines(LogRecorder::kPrintLevel).size() == 1) << "only the device creation line";
}

TEST_F(TexturesGLESTests, BgraWithoutTheExtensionIsConverted)
{
    std::vector<uint8_t> pixels(2 * 2 * 4);
    Device().UploadTextureSubData2D(1, pixels.data(), 0, 1, 1, 2, 2, kTexFormatBGRA32);
    const std::vector<GLESRecordedCall> uploads = Calls().GetCallsNamed("glTexSubImage2D");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].args[6], GL_RGBA);
    EXPECT_NE(uploads[0].args[8], static_cast<double>(reinterpret_cast<uintptr_t>(pixels.data())));

    gGraphicsCaps.supportsTextureFormat[kTexFormatBGRA32] = true;
    Calls().Clear();
    Device().UploadTextureSubData2D(1, pixels.data(), 0, 1, 1, 2, 2, kTexFormatBGRA32);
    EXPECT_TRUE(Calls().HasCall("glTexSubImage2D", {GL_TEXTURE_2D, 0, 1, 1, 2, 2, GL_BGRA_EXT, GL_UNSIGNED_BYTE}));
}

TEST_F(TexturesGLESTests, ReadbackOfUnknownFormatsReadsNothing)
{
    uint8_t pixels[32] = {};
    ImageReference image(2, 2, 4, kTexFormatRGB565, pixels);
    EXPECT_FALSE(Device().ReadbackImage(image, 0, 0, 2, 2, 0, 0));
    EXPECT_EQ(Calls().CountCalls("glReadPixels"), 0);

    ImageReference rgb(2, 2, 6, kTexFormatRGB24, pixels);
    EXPECT_TRUE(Device().ReadbackImage(rgb, 0, 0, 2, 2, 0, 0));
    EXPECT_TRUE(Calls().HasCall("glReadPixels", {0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE})) << "through RGBA bytes";
}
}

class ForeignTextureNamesGLESTests : public ContextDeviceGLES
{
};

TEST_F(ForeignTextureNamesGLESTests, ForeignTextureNamesMissEveryIssuedID)
{
    ExpectForeignTextureNamesMissIssuedIDs(
        Device(), [](int count, GLuint* names) { GetGLESFunctions().GenTextures(count, names); },
        [](int count, const GLuint* names) { GetGLESFunctions().DeleteTextures(count, names); });
}

TEST_F(ForeignTextureNamesGLESTests, TextureNamesStayFlatOverFrames)
{
    const GLESFunctions real = GetGLESFunctions();
    ExpectTextureNamesStayFlatOverFrames<CountedTextureNames<GLESFunctions, &SetGLESFunctions>>(
        Device(), real, [this] { m_Device.reset(); });
}

// After a lost context the reload handler brings the textures back, and the
// texture name held before went with the context: the next frame holds one anew.
TEST_F(ForeignTextureNamesGLESTests, AContextResetReloadsAndHoldsANewTextureName)
{
    Device().BeginFrame();
    int reloads = 0;
    Device().SetReloadResourcesHandler([&] { ++reloads; });
    GLESCallRecorder calls(&GetGLESFunctions());
    Device().ResetDynamicResources();
    EXPECT_EQ(reloads, 1);
    calls.Clear();
    Device().BeginFrame();
    EXPECT_EQ(calls.CountCalls("glGenTextures"), 1) << calls.Describe();
}
