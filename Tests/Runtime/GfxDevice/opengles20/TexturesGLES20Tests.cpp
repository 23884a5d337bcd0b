#include <algorithm>
#include <vector>

#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"
#include "Tests/Runtime/GfxDevice/ForeignTextureNames.h"
#include "Tests/Runtime/GfxDevice/HeldTextureNames.h"
#include "Tests/Runtime/GfxDevice/TextureUploadScenes.h"
#include "Tests/Runtime/GfxDevice/opengles20/GLES20TestContext.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
class TexturesGLES20Test : public GLES20DeviceTest
{
protected:
    std::vector<GLES20RecordedCall> Uploads(GLES20CallRecorder& calls)
    {
        std::vector<GLES20RecordedCall> uploads = calls.GetCallsNamed("glTexImage2D");
        for (GLES20RecordedCall& call : uploads)
            call.args.pop_back();  // the pixel address
        return uploads;
    }
};

TEST_F(TexturesGLES20Test, MasterTextureLimitSkipsTopLevels)
{
    std::vector<uint8_t> data(16 * 16 * 4 * 2);
    TextureID texture = m_Device->CreateTextureID();
    GLES20CallRecorder& calls = Record();
    m_Device->UploadTexture2D(texture, kTexDim2D, data.data(), 16, 16, kTexFormatRGBA32, 5, 0, 2);
    EXPECT_EQ(Uploads(calls), (std::vector<GLES20RecordedCall>{
                                  {"glTexImage2D", {GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE}},
                                  {"glTexImage2D", {GL_TEXTURE_2D, 1, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE}},
                                  {"glTexImage2D", {GL_TEXTURE_2D, 2, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE}}}));
    if (gGraphicsCaps.hasMipMaxLevel)
    {
        EXPECT_EQ(calls.GetCallsNamed("glTexParameteri").front(),
                  (GLES20RecordedCall{"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, 4}}));
    }

    calls.Clear();
    m_Device->UploadTexture2D(texture, kTexDim2D, data.data(), 16, 16, kTexFormatRGBA32, 3, 0, 10);
    EXPECT_EQ(Uploads(calls), (std::vector<GLES20RecordedCall>{
                                  {"glTexImage2D", {GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE}}}));
    m_Device->DeleteTexture(texture);
}

TEST_F(TexturesGLES20Test, WrongDimensionUploadsNothing)
{
    uint8_t data[4] = {};
    const TextureID texture = m_Device->CreateTextureID();
    GLES20CallRecorder& calls = Record();
    m_Device->UploadTexture2D(texture, kTexDimCUBE, data, 1, 1, kTexFormatRGBA32, 1, 0, 0);
    EXPECT_TRUE(calls.GetCalls().empty()) << calls.Describe();
}

TEST_F(TexturesGLES20Test, UploadFormatFallbacks)
{
    struct Case
    {
        int format;
        int uploaded;
        bool compressed;
        bool decompress;
    };
    const bool s3tc = gGraphicsCaps.supportsTextureFormat[kTexFormatDXT5];
    const Case cases[] = {
        {kTexFormatRGBA32, kTexFormatRGBA32, false, false},
        {kTexFormatARGB32, kTexFormatRGBA32, false, false},
        {kTexFormatBGRA32, gGraphicsCaps.supportsTextureFormat[kTexFormatBGRA32] ? kTexFormatBGRA32 : kTexFormatRGBA32,
         false, false},
        {8, kTexFormatRGB24, false, false},
        {kTexFormatPVRTC_RGB4, kTexFormatRGBA32, false, true},
        {kTexFormatATC_RGBA8, kTexFormatRGBA32, false, true},
        {kTexFormatDXT5, s3tc ? kTexFormatDXT5 : kTexFormatRGBA32, s3tc, !s3tc},
    };
    for (const Case& c : cases)
    {
        UploadFormatGLES20 upload = GetUploadTextureFormatGLES20(c.format);
        EXPECT_EQ(upload.format, c.uploaded) << c.format;
        EXPECT_EQ(upload.compressedUpload, c.compressed) << c.format;
        EXPECT_EQ(upload.decompress, c.decompress) << c.format;
    }
}

TEST(TextureSizesGLES20, CompressedLevelSizes)
{
    struct Case
    {
        int format, width, height, bytes;
    };
    const Case cases[] = {
        {kTexFormatDXT1, 5, 5, 4 * 8},           {kTexFormatDXT5, 4, 4, 16},
        {kTexFormatPVRTC_RGB2, 4, 4, 32},        {kTexFormatPVRTC_RGBA4, 1, 1, 32},
        {kTexFormatETC_RGB4, 8, 4, 16},          {kTexFormatATC_RGBA8, 1, 1, 16},
    };
    for (const Case& c : cases)
    {
        int internalFormat = 0, bytes = 0;
        GetCompressedUploadInfoGLES20(c.format, c.width, c.height, internalFormat, bytes);
        EXPECT_EQ(bytes, c.bytes) << c.format;
    }
}

TEST_F(TexturesGLES20Test, ReadbackIntoARGB32GoesThroughRGBA)
{
    const float color[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    m_Device->Clear(kGfxClearColor, color, 1.0f, 0);
    std::vector<uint8_t> pixels(2 * 2 * 4, 7);
    ImageReference image(2, 2, 8, kTexFormatARGB32, pixels.data());
    ASSERT_TRUE(m_Device->ReadbackImage(image, 0, 0, 2, 2, 0, 0));
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{255, 255, 0, 0}));

    ImageReference unhandled(2, 2, 8, kTexFormatDXT1, pixels.data());
    EXPECT_FALSE(m_Device->ReadbackImage(unhandled, 0, 0, 2, 2, 0, 0));
}

// A real context: what the device uploads for the levels it cannot take is
// what a draw shows.
class UnsupportedCompressedFormats : public TexturesGLES20Test,
                                     public ::testing::WithParamInterface<TextureUploadScenes::TextureSample>
{
protected:
    LogRecorder m_Log;
};

TEST_P(UnsupportedCompressedFormats, DrawTheirDecodedColoursAfterOneWarning)
{
    const TextureUploadScenes::TextureSample& sample = GetParam();
    gGraphicsCaps.supportsTextureFormat[sample.format] = false;
    const TextureID texture = m_Device->CreateTextureID();
    GLES20CallRecorder& calls = Record();
    m_Device->UploadTexture2D(texture, kTexDim2D, sample.data.data(), sample.width, sample.height,
                              static_cast<TextureFormat>(sample.format), 1, 0, 0);
    EXPECT_EQ(calls.CountCalls("glCompressedTexImage2D"), 0);
    EXPECT_EQ(Uploads(calls), (std::vector<GLES20RecordedCall>{{"glTexImage2D",
                                                                {GL_TEXTURE_2D, 0, GL_RGBA, double(sample.width),
                                                                 double(sample.height), 0, GL_RGBA, GL_UNSIGNED_BYTE}}}));
    EXPECT_EQ(m_Log.CountConsole("texture format is not supported, decompressing texture", LogRecorder::kPrintLevel),
              1u);

    TextureUploadScenes::DrawFullTarget(*m_Device, texture);
    EXPECT_TRUE(TextureUploadScenes::ShowsExpectedPixels(*m_Device, TextureUploadScenes::UniformTarget(sample)));
    m_Device->DeleteTexture(texture);
}

INSTANTIATE_TEST_SUITE_P(Formats, UnsupportedCompressedFormats,
                         ::testing::ValuesIn(TextureUploadScenes::CompressedSamples()),
                         [](const auto& info) { return info.param.name; });
}

namespace
{
// Camera and video frames arrive as BGRA rectangles; without the BGRA
// extension the device swizzles them to RGBA.
TEST_F(TexturesGLES20Test, BgraRectangleShowsItsColoursWithoutTheExtension)
{
    gGraphicsCaps.supportsTextureFormat[kTexFormatBGRA32] = false;
    const std::vector<uint8_t> black(2 * 2 * 4, 0);
    const TextureID texture = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(texture, kTexDim2D, black.data(), 2, 2, kTexFormatRGBA32, 1, 0, 0);
    const std::vector<TextureUploadScenes::TextureSample> samples = TextureUploadScenes::UncompressedSamples();
    const auto found = std::find_if(samples.begin(), samples.end(),
                                    [](const auto& sample) { return sample.format == kTexFormatBGRA32; });
    ASSERT_NE(found, samples.end());
    const TextureUploadScenes::TextureSample& bgra = *found;
    m_Device->UploadTextureSubData2D(texture, bgra.data.data(), 0, 0, 0, 2, 2, kTexFormatBGRA32);

    TextureUploadScenes::DrawFullTarget(*m_Device, texture);
    EXPECT_TRUE(TextureUploadScenes::ShowsExpectedPixels(
        *m_Device, {{"bottom left", 16, 16, bgra.texels[0]}, {"bottom right", 48, 16, bgra.texels[1]},
                    {"top left", 16, 48, bgra.texels[2]}, {"top right", 48, 48, bgra.texels[3]}}));
    m_Device->DeleteTexture(texture);
}
}

namespace
{
// Where the context samples DXT itself, the hand-made blocks must show the
// colours the device's own decoder gives them elsewhere.
TEST_F(TexturesGLES20Test, NativeDXTShowsTheDecodedColours)
{
    int drawn = 0;
    for (const TextureUploadScenes::TextureSample& sample : TextureUploadScenes::CompressedSamples())
    {
        if (sample.format < kTexFormatDXT1 || sample.format > kTexFormatDXT5 ||
            !gGraphicsCaps.supportsTextureFormat[sample.format])
            continue;
        const TextureID texture = m_Device->CreateTextureID();
        GLES20CallRecorder& calls = Record();
        m_Device->UploadTexture2D(texture, kTexDim2D, sample.data.data(), sample.width, sample.height,
                                  static_cast<TextureFormat>(sample.format), 1, 0, 0);
        EXPECT_EQ(calls.CountCalls("glCompressedTexImage2D"), 1) << sample.name;
        TextureUploadScenes::DrawFullTarget(*m_Device, texture);
        EXPECT_TRUE(TextureUploadScenes::ShowsExpectedPixels(*m_Device, TextureUploadScenes::UniformTarget(sample)));
        m_Device->DeleteTexture(texture);
        ++drawn;
    }
    if (drawn == 0)
        GTEST_SKIP() << "the context samples no DXT format";
}
}

namespace
{
// A converted level goes up in bands of rows, so the device never holds a
// converted copy of a whole large level; the bands together are the image.
TEST_F(TexturesGLES20Test, ALargeConvertedLevelGoesUpInBandsThatMakeTheWholeImage)
{
    gGraphicsCaps.supportsTextureFormat[kTexFormatARGB32] = false;
    constexpr int kWidth = 1024, kHeight = 512;
    // ARGB32: blue in the bottom half, red in the top half.
    std::vector<uint8_t> argb(static_cast<size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            uint8_t* texel = &argb[(static_cast<size_t>(y) * kWidth + x) * 4];
            texel[0] = 255;
            texel[1] = y < kHeight / 2 ? 0 : 255;
            texel[2] = 0;
            texel[3] = y < kHeight / 2 ? 255 : 0;
        }
    const TextureID texture = m_Device->CreateTextureID();
    GLES20CallRecorder& calls = Record();
    m_Device->UploadTexture2D(texture, kTexDim2D, argb.data(), kWidth, kHeight, kTexFormatARGB32, 1, 0, 0);
    const std::vector<GLES20RecordedCall> bands = calls.GetCallsNamed("glTexSubImage2D");
    ASSERT_GE(bands.size(), 2u) << calls.Describe();
    int rows = 0;
    for (const GLES20RecordedCall& band : bands)
    {
        EXPECT_EQ(band.args[3], rows);
        EXPECT_LE(band.args[4] * band.args[5] * 4, double(1 << 20));
        rows += static_cast<int>(band.args[5]);
    }
    EXPECT_EQ(rows, kHeight);
    m_Recorder.reset();

    TextureUploadScenes::DrawFullTarget(*m_Device, texture);
    EXPECT_TRUE(TextureUploadScenes::ShowsExpectedPixels(
        *m_Device, {{"bottom", 32, 16, {0, 0, 255, 255}}, {"top", 32, 48, {255, 0, 0, 255}}}));
    m_Device->DeleteTexture(texture);
}
}

TEST_F(TexturesGLES20Test, ForeignTextureNamesMissEveryIssuedID)
{
    ExpectForeignTextureNamesMissIssuedIDs(
        *m_Device, [](int count, GLuint* names) { glGenTextures(count, names); },
        [](int count, const GLuint* names) { glDeleteTextures(count, names); });
}

TEST_F(TexturesGLES20Test, TextureNamesStayFlatOverFrames)
{
    ExpectTextureNamesStayFlatOverFrames<CountedTextureNames<GLES20Functions, &SetGLES20Functions>>(
        *m_Device, m_Real, [this] {
            SetGfxDevice(nullptr);
            m_Device.reset();
        });
}
