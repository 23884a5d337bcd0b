#include <utility>

#include "Runtime/GfxDevice/ImageConversion.h"
#include "Tests/Runtime/GfxDevice/opengles/ContextDeviceGLES.h"
#include "Tests/Runtime/GfxDevice/opengles/RecordedDeviceGLES.h"
#include "Tools/GfxProbe/Scenes/GfxScenesGLES.h"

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
    EXPECT_EQ(CapturedLogGLES::CountMessages("Incorrect texture dimension! (dimension = 4)"), 1);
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

struct DecompressCase
{
    int format;
    const char* warning;
};

// A real context: what the device uploads for levels it cannot take is what a draw shows.
class UnsupportedCompressedFormats : public ContextDeviceGLES, public ::testing::WithParamInterface<DecompressCase>
{
protected:
    void DrawTexturedQuad(TextureID texture)
    {
        GfxScenesGLES::SetOrthoCamera(Device());
        GfxScenesGLES::ClearTo(Device(), 0.2f, 0.4f, 0.6f);
        TextureSamplerParams sampler;
        sampler.wrap = kTexWrapClamp;
        Device().SetTextureParams(texture, kTexDim2D, kTexFilterNearest, sampler);
        Device().ImmediateBegin(kPrimitiveQuads);
        Device().ImmediateColor(1, 1, 1, 1);
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& corner : corners)
        {
            Device().ImmediateTexCoordAll((corner[0] + 1) / 2, (corner[1] + 1) / 2, 0);
            Device().ImmediateVertex(corner[0], corner[1], 0);
        }
        Device().ImmediateEnd();
    }
};

TEST_P(UnsupportedCompressedFormats, DrawTheDefinedRgbaLevelsUploadedAfterOneWarning)
{
    const int format = GetParam().format;
    gGraphicsCaps.supportsTextureFormat[format] = false;
    std::vector<uint8_t> blocks(CalculateImageSize(8, 8, format) + CalculateImageSize(4, 4, format), 0xAB);
    const TextureID texture = Device().CreateTextureID();
    {
        GLESCallRecorder calls(&GetGLESFunctions());
        Device().UploadTexture2D(texture, kTexDim2D, blocks.data(), 8, 8, static_cast<TextureFormat>(format), 2, 0, 0);
        EXPECT_EQ(calls.CountCalls("glCompressedTexImage2D"), 0);
        const std::vector<GLESRecordedCall> uploads = calls.GetCallsNamed("glTexImage2D");
        ASSERT_EQ(uploads.size(), 2u);
        EXPECT_EQ(uploads[1].args[2], GL_RGBA);
        EXPECT_EQ(uploads[1].args[3], 4);
    }
    EXPECT_EQ(CapturedLogGLES::CountConsole(GetParam().warning), 1);

    // No decoder takes these blocks (PVRTC ones included, until PVRTC is
    // decoded): every pixel is the device's transparent black, neither the
    // white of an untextured quad (a texture without levels) nor the raw
    // block bytes.
    DrawTexturedQuad(texture);
    const std::vector<uint8_t> transparentBlack{0, 0, 0, 0};
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{kWidth / 2, kHeight / 2}, std::pair{kWidth - 2, kHeight - 2}})
        EXPECT_EQ(PixelAt(x, y), transparentBlack) << "at " << x << ", " << y;
    EXPECT_EQ(CapturedLogGLES::CountMessages("OpenGLES error"), 0);
    Device().DeleteTexture(texture);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, UnsupportedCompressedFormats,
    ::testing::Values(
        DecompressCase{kTexFormatDXT5, "WARNING: DXT texture format is not supported, decompressing texture\n"},
        DecompressCase{kTexFormatPVRTC_RGBA4, "WARNING: PVRTC texture format is not supported, decompressing texture\n"},
        DecompressCase{kTexFormatETC_RGB4, "WARNING: ETC texture format is not supported, decompressing texture\n"},
        DecompressCase{kTexFormatATC_RGB4, "WARNING: ATC texture format is not supported, decompressing texture\n"}));

TEST_F(TexturesGLESTests, SupportedCompressedFormatGoesStraightToGL)
{
    gGraphicsCaps.supportsTextureFormat[kTexFormatDXT1] = true;
    std::vector<uint8_t> blocks(CalculateImageSize(8, 8, kTexFormatDXT1));
    Device().UploadTexture2D(1, kTexDim2D, blocks.data(), 8, 8, kTexFormatDXT1, 1, 0, 0);
    EXPECT_TRUE(Calls().HasCall("glCompressedTexImage2D", {GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, 8, 0, 32}));
    EXPECT_TRUE(CapturedLogGLES::ConsoleLines().size() == 1) << "only the device creation line";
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

TEST(ImageConversionGLES, BlitsBetweenChannelOrders)
{
    const uint8_t argb[8] = {0x40, 0x10, 0x20, 0x30, 0xFF, 0x00, 0x80, 0xFF};
    uint8_t rgba[8] = {};
    const ImageReference from(2, 1, 8, kTexFormatARGB32, const_cast<uint8_t*>(argb));
    ImageReference to(2, 1, 8, kTexFormatRGBA32, rgba);
    ASSERT_TRUE(BlitImage(from, to));
    EXPECT_EQ((std::vector<uint8_t>(rgba, rgba + 8)), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40, 0x00, 0x80, 0xFF, 0xFF}));

    uint8_t rgb[6] = {};
    ImageReference toRgb(2, 1, 6, kTexFormatRGB24, rgb);
    ASSERT_TRUE(BlitImage(to, toRgb));
    EXPECT_EQ((std::vector<uint8_t>(rgb, rgb + 6)), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x00, 0x80, 0xFF}));

    ImageReference dxt(4, 4, 0, kTexFormatDXT1, rgba);
    EXPECT_FALSE(BlitImage(dxt, to));
    EXPECT_TRUE(IsAnyCompressedTextureFormat(kTexFormatETC_RGB4));
    EXPECT_FALSE(IsAnyCompressedTextureFormat(kTexFormatBGRA32));
    EXPECT_EQ(CalculateImageSize(5, 5, kTexFormatDXT5), 4 * 16);
}
}
