#include "Runtime/Graphics/Texture2D.h"

#include <cstring>
#include <limits>
#include <future>
#include <thread>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/ImageCodecs.h"
#include "Runtime/Graphics/Image/ImageDecompression.h"
#include "Tests/Runtime/Graphics/TextureTestFixture.h"

namespace
{

void ExpectColour(const ColorRGBAf& actual, float r, float g, float b, float a)
{
    EXPECT_NEAR(actual.r, r, 1e-6f);
    EXPECT_NEAR(actual.g, g, 1e-6f);
    EXPECT_NEAR(actual.b, b, 1e-6f);
    EXPECT_NEAR(actual.a, a, 1e-6f);
}

// A DXT1 block of one opaque 565 colour (all indices 0).
void WriteSolidDXT1Block(uint8_t* block, uint16_t colour565)
{
    std::memset(block, 0, 8);
    block[0] = static_cast<uint8_t>(colour565);
    block[1] = static_cast<uint8_t>(colour565 >> 8);
}
}

struct SizeCase
{
    int width;
    int height;
    int format;
    bool accepted;
    const char* message;
};

class Texture2DCreateTest : public TextureTest, public ::testing::WithParamInterface<SizeCase>
{
};

TEST_P(Texture2DCreateTest, SizesAndFormatsAreCheckedBeforeAllocating)
{
    const SizeCase& c = GetParam();
    Texture2D& texture = MakeTexture2D();
    EXPECT_EQ(texture.CreateImageStorage(c.width, c.height, c.format, 0, 1), c.accepted);
    if (c.accepted)
    {
        EXPECT_NE(texture.GetRawImageData(), nullptr);
        EXPECT_EQ(texture.GetImageWidth(), c.width);
        EXPECT_EQ(texture.GetDimension(), kTexDim2D);
    }
    else
    {
        EXPECT_EQ(texture.GetRawImageData(), nullptr);
        EXPECT_EQ(m_Log.WithMessage(c.message).size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Texture2DCreateTest,
    ::testing::Values(SizeCase{10000, 1, kTexFormatAlpha8, true, ""},
                      SizeCase{1, 10000, kTexFormatAlpha8, true, ""},
                      SizeCase{10001, 1, kTexFormatAlpha8, false, "Texture has out of range widht / height"},
                      SizeCase{4, -1, kTexFormatAlpha8, false, "Texture has out of range widht / height"},
                      SizeCase{4, 4, 21, false, "TextureFormat is invalid!"},
                      SizeCase{4, 4, 0, false, "TextureFormat is invalid!"},
                      SizeCase{4, 4, 29, false, "TextureFormat is invalid!"},
                      SizeCase{4, 4, kTexFormatPVRTC_RGB2, true, ""}));

TEST_F(TextureTest, StorageHoldsEveryFrameWithItsMipChain)
{
    Texture2D& texture = MakeTexture2D();
    ASSERT_TRUE(texture.CreateImageStorage(8, 4, kTexFormatRGBA32, kTextureCreateMipMap, 3));
    // Levels 8x4, 4x2, 2x1, 1x1.
    EXPECT_EQ(texture.GetCompleteImageSize(), (32 + 8 + 2 + 1) * 4);
    EXPECT_EQ(texture.GetMipmapCount(), 4);
    EXPECT_EQ(texture.GetImageCount(), 3);
    EXPECT_TRUE(texture.HasMipLevels());
    // The last byte of the last frame is writable and readable through the API.
    texture.SetPixel(2, 7, 3, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    ExpectColour(texture.GetPixel(2, 7, 3), 0, 1, 0, 1);
}

TEST_F(TextureTest, APowerOfTwoTextureUploadsItsOwnDataOnce)
{
    Texture2D& texture = MakeTexture2D(128, 64, kTexFormatRGB24);
    texture.SetPixel(0, 3, 2, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    texture.UploadImageToDevice(false);
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    const RecordedUpload& upload = m_Device.uploads[0];
    EXPECT_EQ(upload.texture, texture.GetTextureID());
    EXPECT_EQ(upload.width, 128);
    EXPECT_EQ(upload.height, 64);
    EXPECT_EQ(upload.format, kTexFormatRGB24);
    EXPECT_EQ(std::memcmp(upload.bytes.data(), texture.GetRawImageData(), upload.bytes.size()), 0);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 1.0f / 128.0f);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeY(), 1.0f / 64.0f);
    EXPECT_EQ(texture.GetOriginalTextureID(), texture.GetTextureID());
    EXPECT_FALSE(texture.IsPaddedCopyUploaded());
}

TEST_F(TextureTest, ANonPowerOfTwoTextureUploadsAResampledAndAPaddedCopy)
{
    Texture2D& texture = MakeTexture2D(100, 60, kTexFormatRGB24);
    const ColorRGBA32 inside(10, 20, 30, 255);
    std::vector<ColorRGBAf> colours(100 * 60, ColorRGBAf(inside));
    ASSERT_TRUE(texture.SetPixels(0, 0, 100, 60, colours.data(), static_cast<int>(colours.size()), 0));
    // The last column differs so the repeated edge is visible.
    for (int y = 0; y < 60; ++y)
        texture.SetPixel(0, 99, y, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    texture.UploadImageToDevice(false);

    const std::vector<RecordedUpload> scaled = UploadsTo(texture.GetTextureID());
    const std::vector<RecordedUpload> padded = UploadsTo(texture.GetPaddedTextureID());
    ASSERT_EQ(scaled.size(), 1u);
    ASSERT_EQ(padded.size(), 1u);
    EXPECT_EQ(scaled[0].width, 128);
    EXPECT_EQ(scaled[0].height, 64);
    EXPECT_EQ(padded[0].width, 128);
    EXPECT_EQ(padded[0].height, 64);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeX(), 1.0f / 128.0f);
    EXPECT_FLOAT_EQ(texture.GetTexelSizeY(), 1.0f / 64.0f);
    EXPECT_EQ(texture.GetOriginalTextureID(), texture.GetPaddedTextureID());

    auto pixel = [](const RecordedUpload& upload, int x, int y) {
        const uint8_t* p = upload.bytes.data() + (y * upload.width + x) * 3;
        return ColorRGBA32(p[0], p[1], p[2], 255);
    };
    // Padded: the image in the corner, its last column and row repeated.
    EXPECT_EQ(pixel(padded[0], 0, 0), inside);
    EXPECT_EQ(pixel(padded[0], 99, 10), ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(pixel(padded[0], 127, 10), ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(pixel(padded[0], 50, 63), inside);
    EXPECT_EQ(pixel(padded[0], 127, 63), ColorRGBA32(255, 0, 0, 255));
    // Resampled: the whole image stretched, so the red column lands at the far right.
    EXPECT_EQ(pixel(scaled[0], 0, 0), inside);
    EXPECT_EQ(pixel(scaled[0], 127, 30), ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(pixel(scaled[0], 100, 30), inside);
}

// The resampled and the padded copy go up one after the other, so a large
// texture never holds both temporary images at once.
TEST_F(TextureTest, ANonPowerOfTwoTextureHoldsOneTemporaryImageAtATime)
{
    Texture2D& texture = MakeTexture2D(100, 60, kTexFormatRGBA32, kTextureCreateMipMap);
    int64_t oneImage = 0;
    CalculateMipMapOffset(128, 64, kTexFormatRGBA32, CalculateMipMapCount(128, 64), oneImage);
    const BaseAllocator& allocator = *GetMemoryManager().GetAllocatorForLabel(kMemTextureTemp);
    const size_t before = allocator.GetUsedBytes();
    std::vector<size_t> heldDuringUploads;
    m_Device.duringUpload = [&] { heldDuringUploads.push_back(allocator.GetUsedBytes() - before); };
    texture.UploadImageToDevice(false);
    ASSERT_EQ(heldDuringUploads.size(), 2u);
    for (const size_t held : heldDuringUploads)
    {
        EXPECT_GE(held, static_cast<size_t>(oneImage));
        EXPECT_LT(held, static_cast<size_t>(oneImage) * 3 / 2);
    }
    EXPECT_EQ(allocator.GetUsedBytes(), before);
}

TEST_F(TextureTest, ANonPowerOfTwoCompressedTextureResamplesDecodedPixelsAndPadsBlocksWithZeros)
{
    Texture2D& texture = MakeTexture2D(12, 4, kTexFormatDXT1);
    for (int block = 0; block < 3; ++block)
        WriteSolidDXT1Block(texture.GetRawImageData() + block * 8, 0x001F);  // blue
    texture.UploadImageToDevice(false);
    const std::vector<RecordedUpload> scaled = UploadsTo(texture.GetTextureID());
    const std::vector<RecordedUpload> padded = UploadsTo(texture.GetPaddedTextureID());
    ASSERT_EQ(scaled.size(), 1u);
    ASSERT_EQ(padded.size(), 1u);
    EXPECT_EQ(scaled[0].format, kTexFormatRGBA32);
    EXPECT_EQ(scaled[0].width, 16);
    EXPECT_EQ(std::vector<uint8_t>(scaled[0].bytes.begin() + 15 * 4, scaled[0].bytes.begin() + 16 * 4),
              (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(padded[0].format, kTexFormatDXT1);
    ASSERT_EQ(padded[0].bytes.size(), 32u);
    EXPECT_EQ(std::memcmp(padded[0].bytes.data(), texture.GetRawImageData(), 24), 0);
    EXPECT_EQ(std::vector<uint8_t>(padded[0].bytes.begin() + 24, padded[0].bytes.end()), std::vector<uint8_t>(8, 0));
}

TEST_F(TextureTest, UploadFlagsMarkNewTexturesAndCarryTheMasterLimit)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32, kTextureCreateMipMap);
    texture.UploadImageToDevice(false);
    Texture::SetMasterTextureLimit(1, false);
    texture.UploadImageToDevice(false);
    texture.UploadImageToDevice(true);
    ASSERT_EQ(m_Device.uploads.size(), 3u);
    EXPECT_EQ(m_Device.uploads[0].flags & 1u, 1u);
    EXPECT_EQ(m_Device.uploads[1].flags & 1u, 0u);
    EXPECT_EQ(m_Device.uploads[2].flags & 1u, 1u);
    EXPECT_EQ(m_Device.uploads[0].masterTextureLimit, 0);
    EXPECT_EQ(m_Device.uploads[1].masterTextureLimit, 1);
    EXPECT_EQ(m_Device.uploads[0].mipCount, 3);
}

TEST_F(TextureTest, ANonReadableTextureDropsItsCPUCopyAfterUpload)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    texture.SetIsReadable(false);
    texture.UploadImageToDevice(false);
    EXPECT_EQ(texture.GetRawImageData(), nullptr);
    EXPECT_EQ(texture.GetCompleteImageSize(), 0);
    ExpectColour(texture.GetPixel(0, 0, 0), 1, 1, 1, 1);
    EXPECT_EQ(m_Log.WithMessage("Texture '' is not readable, the texture memory can not be accessed from scripts. "
                                "You can make the texture readable in the Texture Import Settings.")
                  .size(),
              1u);
    texture.UploadImageToDevice(false);
    EXPECT_EQ(m_Log.WithMessage("No Texture memory available to upload").size(), 1u);
}

TEST_F(TextureTest, ApplyWithNoLongerReadableDropsTheDataForGood)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    texture.Apply(false, true);
    EXPECT_EQ(m_Device.uploads.size(), 1u);
    EXPECT_FALSE(texture.IsReadable());
    EXPECT_TRUE(texture.HasDroppedData());
    EXPECT_EQ(texture.GetRawImageData(), nullptr);
    texture.ReuploadToDevice();
    EXPECT_EQ(m_Device.uploads.size(), 1u);
}

TEST_F(TextureTest, ReuploadDeletesBothDeviceTexturesAndUploadsAnew)
{
    Texture2D& texture = MakeTexture2D(3, 3, kTexFormatRGBA32);
    texture.UploadImageToDevice(false);
    m_Device.uploads.clear();
    texture.ReuploadToDevice();
    EXPECT_EQ(m_Device.deleted, (std::vector<TextureID>{texture.GetTextureID(), texture.GetPaddedTextureID()}));
    ASSERT_EQ(m_Device.uploads.size(), 2u);
    EXPECT_EQ(m_Device.uploads[0].flags & 1u, 1u);
    EXPECT_EQ(m_Device.uploads[1].flags & 1u, 1u);
}

TEST_F(TextureTest, DestroyingATextureDeletesItsDeviceTextures)
{
    Texture2D& texture = MakeTexture2D(3, 3, kTexFormatRGBA32);
    texture.UploadImageToDevice(false);
    const TextureID main = texture.GetTextureID();
    const TextureID padded = texture.GetPaddedTextureID();
    DestroyTexture(texture);
    EXPECT_EQ(m_Device.deleted, (std::vector<TextureID>{main, padded}));
}

TEST_F(TextureTest, AfterLoadUploadsUnlessThereIsNothingToDo)
{
    Texture2D& empty = MakeTexture2D();
    empty.AfterLoad(0);
    empty.AfterLoad(4);
    EXPECT_TRUE(m_Device.uploads.empty());
    EXPECT_TRUE(m_Log.Logs().empty());

    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    texture.AfterLoad(0);
    EXPECT_EQ(m_Device.uploads.size(), 1u);
    texture.AfterLoad(2);
    EXPECT_EQ(m_Device.uploads.size(), 1u);
}

// ---------------------------------------------------------------- the upload queue

TEST_F(TextureTest, QueuedTexturesUploadOnTheMainThread)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    std::thread loader([&texture] { texture.AfterLoadPrepare(); });
    loader.join();
    EXPECT_TRUE(m_Device.uploads.empty());
    Texture2D::UploadQueuedTextures();
    EXPECT_EQ(m_Device.uploads.size(), 1u);
    Texture2D::UploadQueuedTextures();
    EXPECT_EQ(m_Device.uploads.size(), 1u);
}

TEST_F(TextureTest, ATextureDestroyedWhileQueuedIsNotUploaded)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    texture.AfterLoadPrepare();
    DestroyTexture(texture);
    Texture2D::UploadQueuedTextures();
    EXPECT_TRUE(m_Device.uploads.empty());
}

struct QueueLockCase
{
    int extraBytes;
    bool loaderWaits;
};

class UploadQueueLockTest : public TextureTest, public ::testing::WithParamInterface<QueueLockCase>
{
};

TEST_P(UploadQueueLockTest, TheLockIsHeldWhileUploadingMoreThan512KiB)
{
    // 512 KiB as RGBA32 is 256 x 512; Alpha8 textures add single bytes.
    Texture2D& large = MakeTexture2D(256, 512, kTexFormatRGBA32);
    large.AfterLoadPrepare();
    if (GetParam().extraBytes > 0)
        MakeTexture2D(GetParam().extraBytes, 1, kTexFormatAlpha8).AfterLoadPrepare();
    Texture2D& later = MakeTexture2D(1, 1, kTexFormatAlpha8);

    bool loaderFinishedDuringUpload = false;
    std::future<void> queued;
    m_Device.duringUpload = [&] {
        if (m_Device.uploads.size() != 1)
            return;
        // A loading thread queueing another texture gets through only when the lock is free.
        queued = std::async(std::launch::async, [&later] { later.AfterLoadPrepare(); });
        const auto wait = GetParam().loaderWaits ? std::chrono::milliseconds(100) : std::chrono::seconds(10);
        loaderFinishedDuringUpload = queued.wait_for(wait) == std::future_status::ready;
    };
    Texture2D::UploadQueuedTextures();
    queued.wait();
    m_Device.duringUpload = nullptr;
    EXPECT_EQ(loaderFinishedDuringUpload, !GetParam().loaderWaits);
    // The texture queued meanwhile waits for the next drain.
    m_Device.uploads.clear();
    Texture2D::UploadQueuedTextures();
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    EXPECT_EQ(m_Device.uploads[0].texture, later.GetTextureID());
}

INSTANTIATE_TEST_SUITE_P(Cases, UploadQueueLockTest,
                         ::testing::Values(QueueLockCase{0, false}, QueueLockCase{1, true}));

// ---------------------------------------------------------------- pixel access

struct PixelFormatCase
{
    int format;
    ColorRGBAf written;
    ColorRGBAf read;
};

class Texture2DPixelTest : public TextureTest, public ::testing::WithParamInterface<PixelFormatCase>
{
};

TEST_P(Texture2DPixelTest, WrittenPixelsReadBackInTheFormatsPrecision)
{
    const PixelFormatCase& c = GetParam();
    Texture2D& texture = MakeTexture2D(4, 2, c.format);
    texture.SetPixel(0, 1, 1, c.written);
    const ColorRGBAf read = texture.GetPixel(0, 1, 1);
    ExpectColour(read, c.read.r, c.read.g, c.read.b, c.read.a);
    // Repeat wrapping reaches the same pixel from outside the image.
    const ColorRGBAf wrapped = texture.GetPixel(0, 5, -1);
    ExpectColour(wrapped, c.read.r, c.read.g, c.read.b, c.read.a);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Texture2DPixelTest,
    ::testing::Values(
        PixelFormatCase{kTexFormatRGBA32, ColorRGBAf(0.2f, 0.4f, 0.6f, 0.8f),
                        ColorRGBAf(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 204 / 255.0f)},
        PixelFormatCase{kTexFormatARGB32, ColorRGBAf(0.2f, 0.4f, 0.6f, 0.8f),
                        ColorRGBAf(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 204 / 255.0f)},
        PixelFormatCase{kTexFormatRGB24, ColorRGBAf(0.2f, 0.4f, 0.6f, 0.8f),
                        ColorRGBAf(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1.0f)},
        PixelFormatCase{kTexFormatAlpha8, ColorRGBAf(0.2f, 0.4f, 0.6f, 0.8f),
                        ColorRGBAf(1.0f, 1.0f, 1.0f, 204 / 255.0f)}));

TEST_F(TextureTest, PixelCallsOnAMissingFrameReportAndGiveWhite)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    ExpectColour(texture.GetPixel(1, 0, 0), 1, 1, 1, 1);
    EXPECT_EQ(m_Log.WithMessage("GetPixel called on an undefined image (valid values are 0 - 0").size(), 1u);
    ExpectColour(texture.GetPixelBilinear(-1, 0.5f, 0.5f), 1, 1, 1, 1);
    EXPECT_EQ(m_Log.WithMessage("GetPixelBilinear called on an undefined image (valid values are 0 - 0").size(), 1u);
    texture.SetPixel(1, 0, 0, ColorRGBAf(0, 0, 0, 0));
    EXPECT_EQ(m_Log.WithMessage("SetPixel called on an undefined image (valid values are 0 - 0").size(), 1u);
}

TEST_F(TextureTest, SetPixelOnACompressedTextureNamesTheFormats)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatDXT1);
    texture.SetPixel(0, 0, 0, ColorRGBAf(0, 0, 0, 0));
    EXPECT_EQ(m_Log.WithMessage("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8").size(), 1u);
}

TEST_F(TextureTest, RectanglesOfZeroSizeSucceedAndBadMipLevelsAreRefused)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32, kTextureCreateMipMap);
    ColorRGBAf untouched(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_TRUE(texture.GetPixels(0, 0, 0, 4, 0, &untouched));
    ExpectColour(untouched, 0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_FALSE(texture.GetPixels(0, 0, 1, 1, -1, &untouched));
    EXPECT_FALSE(texture.GetPixels(0, 0, 1, 1, 3, &untouched));
    EXPECT_TRUE(texture.GetPixels(0, 0, 1, 1, 2, &untouched));
    EXPECT_EQ(m_Log.WithMessage("Invalid mip level").size(), 2u);
}

TEST_F(TextureTest, RectangleWritesLandOnTheirMipLevel)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32, kTextureCreateMipMap);
    const std::vector<ColorRGBAf> green(4, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    ASSERT_TRUE(texture.SetPixels(0, 0, 2, 2, green.data(), 4, 1));
    std::vector<ColorRGBA32> level1(4);
    ASSERT_TRUE(texture.GetPixels32(1, level1.data()));
    for (const ColorRGBA32& pixel : level1)
        EXPECT_EQ(pixel, ColorRGBA32(0, 255, 0, 255));
}

TEST_F(TextureTest, Pixels32ConvertIntoAndOutOfTheStoredFormat)
{
    Texture2D& texture = MakeTexture2D(2, 2, kTexFormatARGB32);
    const std::vector<ColorRGBA32> pixels = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    ASSERT_TRUE(texture.SetPixels32(0, pixels.data(), 4));
    // ARGB32 stores alpha first.
    EXPECT_EQ(texture.GetRawImageData()[0], 4);
    EXPECT_EQ(texture.GetRawImageData()[1], 1);
    std::vector<ColorRGBA32> read(4);
    ASSERT_TRUE(texture.GetPixels32(0, read.data()));
    EXPECT_EQ(read, pixels);
    EXPECT_FALSE(texture.SetPixels32(0, pixels.data(), 3));
}

// An array of at least the level's pixels is taken, its first ones written
// (a buffer kept from a larger texture, say); a shorter one changes nothing.
TEST_F(TextureTest, Pixels32TakeAnArrayOfAtLeastTheLevelsPixels)
{
    const struct
    {
        int count;
        bool taken;
    } cases[] = {{3, false}, {4, true}, {5, true}, {17, true}};
    for (const auto& c : cases)
    {
        Texture2D& texture = MakeTexture2D(2, 2, kTexFormatRGBA32);
        const std::vector<ColorRGBA32> before(4, ColorRGBA32(0, 0, 0, 0));
        ASSERT_TRUE(texture.SetPixels32(0, before.data(), 4));
        std::vector<ColorRGBA32> pixels(size_t(c.count));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = ColorRGBA32(uint8_t(10 + i), uint8_t(20 + i), uint8_t(30 + i), 255);
        EXPECT_EQ(texture.SetPixels32(0, pixels.data(), c.count), c.taken) << c.count;
        std::vector<ColorRGBA32> read(4);
        ASSERT_TRUE(texture.GetPixels32(0, read.data()));
        EXPECT_EQ(read, c.taken ? std::vector<ColorRGBA32>(pixels.begin(), pixels.begin() + 4) : before) << c.count;
    }
}

TEST_F(TextureTest, Pixels32DecodeCompressedLevelsThatAreNotWholeBlocks)
{
    Texture2D& texture = MakeTexture2D(6, 2, kTexFormatDXT1);
    WriteSolidDXT1Block(texture.GetRawImageData(), 0xF800);      // red
    WriteSolidDXT1Block(texture.GetRawImageData() + 8, 0x07E0);  // green
    std::vector<ColorRGBA32> read(12);
    ASSERT_TRUE(texture.GetPixels32(0, read.data()));
    EXPECT_EQ(read[0], ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(read[3], ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(read[4], ColorRGBA32(0, 255, 0, 255));
    EXPECT_EQ(read[6 + 5], ColorRGBA32(0, 255, 0, 255));
}

TEST_F(TextureTest, Pixels32DecodePVRTC)
{
    Texture2D& texture = MakeTexture2D(8, 8, kTexFormatPVRTC_RGB4);
    // Four blocks: modulation word 0, colour word with opaque colour A all ones.
    for (int block = 0; block < 4; ++block)
    {
        uint8_t* b = texture.GetRawImageData() + block * 8;
        std::memset(b, 0, 8);
        b[4] = 0xFE;
        b[5] = 0xFF;
    }
    std::vector<ColorRGBA32> read(64);
    ASSERT_TRUE(texture.GetPixels32(0, read.data()));
    for (const ColorRGBA32& pixel : read)
        EXPECT_EQ(pixel, ColorRGBA32(255, 255, 255, 255));
}

TEST_F(TextureTest, MipMapsAreRebuiltByHalving)
{
    Texture2D& texture = MakeTexture2D(2, 2, kTexFormatRGBA32, kTextureCreateMipMap);
    const std::vector<ColorRGBA32> pixels = {{0, 0, 0, 0}, {100, 100, 100, 100}, {0, 0, 0, 0}, {100, 100, 100, 100}};
    ASSERT_TRUE(texture.SetPixels32(0, pixels.data(), 4));
    texture.RebuildMipMap();
    ColorRGBA32 level1;
    ASSERT_TRUE(texture.GetPixels32(1, &level1));
    EXPECT_EQ(level1, ColorRGBA32(50, 50, 50, 50));

    Texture2D& compressed = MakeTexture2D(4, 4, kTexFormatDXT5, kTextureCreateMipMap);
    compressed.RebuildMipMap();
    EXPECT_EQ(m_Log.WithMessage("Rebuilding mipmaps of compressed textures is not supported").size(), 1u);
}

TEST_F(TextureTest, ResizeRefusesUnreadableTexturesAndCompressedFormats)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    EXPECT_FALSE(texture.ResizeWithFormat(8, 8, kTexFormatDXT1, false));
    EXPECT_EQ(m_Log.WithMessage("Can't resize to a compressed texture format").size(), 1u);
    EXPECT_TRUE(texture.ResizeWithFormat(8, 2, kTexFormatRGB24, true));
    EXPECT_EQ(texture.GetImageWidth(), 8);
    EXPECT_EQ(texture.GetTextureFormat(), kTexFormatRGB24);
    EXPECT_EQ(texture.GetMipmapCount(), 4);
    texture.SetIsReadable(false);
    EXPECT_FALSE(texture.ResizeWithFormat(2, 2, kTexFormatRGB24, false));
    EXPECT_EQ(m_Log.WithMessage("Texture is not readable.").size(), 1u);
}

TEST_F(TextureTest, CompressWarnsAboutUnreadableTextures)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    texture.SetName("sky");
    texture.Compress(true);
    EXPECT_TRUE(m_Log.Logs().empty());
    texture.SetIsReadable(false);
    texture.Compress(true);
    EXPECT_EQ(m_Log.WithMessage("Texture 'sky' is not readable, Compress will not work. You can make the texture "
                                "readable in the Texture Import Settings.")
                  .size(),
              1u);
    EXPECT_EQ(texture.GetTextureFormat(), kTexFormatRGBA32);
}

TEST_F(TextureTest, ReadImageCopyScalesTheClosestLevel)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32, kTextureCreateMipMap);
    const std::vector<ColorRGBAf> level0(16, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    const std::vector<ColorRGBAf> level1(4, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
    texture.SetPixels(0, 0, 4, 4, level0.data(), 16, 0);
    texture.SetPixels(0, 0, 2, 2, level1.data(), 4, 1);
    std::vector<uint8_t> bytes(2 * 2 * 3);
    ImageReference image(2, 2, 6, kTexFormatRGB24, bytes.data());
    ASSERT_TRUE(texture.ReadImageCopy(image, 0));
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[2], 255);

    Texture2D& empty = MakeTexture2D();
    EXPECT_FALSE(empty.ReadImageCopy(image, 0));
    EXPECT_EQ(m_Log.WithMessage("Texture is not accessible.").size(), 1u);
}

// ---------------------------------------------------------------- read-back

TEST_F(TextureTest, ReadPixelsOutsideTheRenderPhaseWaitsForIt)
{
    Texture2D& texture = MakeTexture2D(8, 8, kTexFormatARGB32);
    texture.ReadPixels(Rectf(2, 3, 4, 4), 1, 1, false);
    texture.Apply(false, false);
    EXPECT_TRUE(m_Device.readbacks.empty());
    EXPECT_TRUE(m_Device.uploads.empty());

    Texture2D::SetInsideRenderPhase(true);
    Texture2D::PerformDelayedReadPixels();
    ASSERT_EQ(m_Device.readbacks.size(), 1u);
    EXPECT_EQ(m_Device.readbacks[0], (std::vector<int>{2, 3, 4, 4, 1, 1}));
    // The Apply attached to the request runs after it.
    EXPECT_EQ(m_Device.uploads.size(), 1u);
    ExpectColour(texture.GetPixel(0, 1, 1), 2 / 255.0f, 3 / 255.0f, 7 / 255.0f, 1.0f);
    Texture2D::PerformDelayedReadPixels();
    EXPECT_EQ(m_Device.readbacks.size(), 1u);
}

TEST_F(TextureTest, ReadPixelsClipsToTheTextureAndFlipsWhenTheProjectionIs)
{
    Texture2D::SetInsideRenderPhase(true);
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGB24);
    texture.ReadPixels(Rectf(-1, 0, 10, 2), 2, 0, false);
    ASSERT_EQ(m_Device.readbacks.size(), 1u);
    EXPECT_EQ(m_Device.readbacks[0], (std::vector<int>{0, 0, 2, 2, 2, 0}));
    EXPECT_EQ(m_Log.WithMessage("Texture2D.ReadPixels of '': the rectangle (-1, 0, 10, 2) reaches past the screen or "
                                "past the texture's 4 x 4 from (2, 0); 2 x 2 pixels are read.")
                  .size(),
              1u);
    texture.ReadPixels(Rectf(0, 0, 1e9f, 1e9f), 0, 0, false);
    ASSERT_EQ(m_Device.readbacks.size(), 2u);
    EXPECT_EQ(m_Device.readbacks[1], (std::vector<int>{0, 0, 4, 4, 0, 0}));
    EXPECT_EQ(m_Log.WithMessage("Texture2D.ReadPixels of '': the rectangle (0, 0, 1000000000, 1000000000) reaches past "
                                "the screen or past the texture's 4 x 4 from (0, 0); 4 x 4 pixels are read.")
                  .size(),
              1u);
    const size_t clippedReads = m_Log.Logs().size();

    m_Device.projectionFlip = true;
    texture.ReadPixels(Rectf(0, 0, 1, 2), 0, 0, false);
    // Frame-buffer row 0 was written to row 0, then the rectangle flipped.
    ExpectColour(texture.GetPixel(0, 0, 0), 0, 1 / 255.0f, 7 / 255.0f, 1);
    ExpectColour(texture.GetPixel(0, 0, 1), 0, 0, 7 / 255.0f, 1);

    EXPECT_EQ(m_Log.Logs().size(), clippedReads);
    texture.ReadPixels(Rectf(0, 0, 1, 1), 4, 0, false);
    EXPECT_EQ(m_Device.readbacks.size(), 3u);
}

// A rectangle that is no rectangle of pixels is refused by the texture's name
// and reads nothing; its values would overflow the pixel arithmetic.
TEST_F(TextureTest, ReadPixelsOfARectangleThatIsNotOfPixelsIsRefusedByName)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        Rectf rect;
        const char* shown;
    };
    const Case cases[] = {
        {Rectf(nan, nan, nan, nan), "(NaN, NaN, NaN, NaN)"},
        {Rectf(-nan, 0, 1, 1), "(NaN, 0, 1, 1)"},
        {Rectf(0, 0, inf, 1), "(0, 0, inf, 1)"},
        {Rectf(-3e9f, 0, 4, 4), "(-3e+09, 0, 4, 4)"},
        {Rectf(0, 1e30f, 4, -1e30f), "(0, 1e+30, 4, -1e+30)"},
    };
    Texture2D::SetInsideRenderPhase(true);
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatARGB32);
    texture.SetName("Canvas");
    for (const Case& c : cases)
    {
        texture.ReadPixels(c.rect, 0, 0, false);
        EXPECT_EQ(m_Log.WithMessage(std::string("Texture2D.ReadPixels of 'Canvas': the rectangle ") + c.shown +
                                    " is not one of pixels (finite numbers within 1.07374e+09); nothing is read.")
                      .size(),
                  1u)
            << c.shown;
    }
    EXPECT_TRUE(m_Device.readbacks.empty());
    texture.ReadPixels(Rectf(0, 0, 2, 2), 0, 0, false);
    EXPECT_EQ(m_Device.readbacks.size(), 1u);
}

// A colour or bias that is not finite has no value to store: refused by name,
// and the pixel and the setting keep theirs.
TEST_F(TextureTest, SetPixelAndMipMapBiasRefuseValuesThatAreNotFinite)
{
    Texture2D& texture = MakeTexture2D(2, 2, kTexFormatARGB32);
    texture.SetPixel(0, 1, 1, ColorRGBAf(1, 0, 0, 1));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    texture.SetPixel(0, 1, 1, ColorRGBAf(nan, 1, 0, 1));
    ExpectColour(texture.GetPixel(0, 1, 1), 1, 0, 0, 1);
    EXPECT_EQ(m_Log.WithMessage("Texture2D.SetPixel's colour must be finite numbers, not (NaN, 1, 0, 1); it keeps its value.")
                  .size(),
              1u);
    texture.SetMipMapBias(0.5f);
    texture.SetMipMapBias(nan);
    EXPECT_EQ(texture.GetMipMapBias(), 0.5f);
    EXPECT_EQ(m_Log.WithMessage("Texture.mipMapBias must be a finite number, not NaN; it keeps its value.").size(), 1u);
}

TEST_F(TextureTest, ReadPixelsNeedsAnUncompressedColourFormat)
{
    Texture2D::SetInsideRenderPhase(true);
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatRGBA32);
    texture.ReadPixels(Rectf(0, 0, 1, 1), 0, 0, false);
    EXPECT_EQ(m_Log.WithMessage("Unsupported image format - the texture needs to be ARGB32 or RGB24").size(), 1u);
    EXPECT_TRUE(m_Device.readbacks.empty());
}

TEST_F(TextureTest, ADestroyedTextureDropsItsQueuedReadPixels)
{
    Texture2D& texture = MakeTexture2D(4, 4, kTexFormatARGB32);
    texture.ReadPixels(Rectf(0, 0, 1, 1), 0, 0, false);
    DestroyTexture(texture);
    Texture2D::PerformDelayedReadPixels();
    EXPECT_TRUE(m_Device.readbacks.empty());
}

// ---------------------------------------------------------------- PNG

TEST_F(TextureTest, EncodeToPNGWritesTheTextureTopDown)
{
    Texture2D& texture = MakeTexture2D(3, 2, kTexFormatRGB24);
    texture.SetPixel(0, 0, 0, ColorRGBAf(1, 0, 0, 1));
    texture.SetPixel(0, 0, 1, ColorRGBAf(0, 0, 1, 1));
    std::vector<uint8_t> png;
    ASSERT_TRUE(texture.EncodeToPNG(png));
    DecodedImage decoded;
    ASSERT_TRUE(DecodePNGImage(png.data(), png.size(), decoded));
    ASSERT_EQ(decoded.width, 3);
    ASSERT_EQ(decoded.height, 2);
    // Decoded ARGB32, stored bottom-up again: the texture's own rows.
    EXPECT_EQ(std::vector<uint8_t>(decoded.pixels.begin(), decoded.pixels.begin() + 4), (std::vector<uint8_t>{255, 255, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(decoded.pixels.begin() + 12, decoded.pixels.begin() + 16),
              (std::vector<uint8_t>{255, 0, 0, 255}));

    Texture2D& rgba = MakeTexture2D(2, 2, kTexFormatRGBA32);
    EXPECT_FALSE(rgba.EncodeToPNG(png));
    EXPECT_EQ(m_Log.WithMessage("Unsupported image format - the texture needs to be ARGB32 or RGB24").size(), 1u);
    Texture2D& empty = MakeTexture2D();
    EXPECT_FALSE(empty.EncodeToPNG(png));
    EXPECT_EQ(m_Log.WithMessage("Unable to retrieve image reference").size(), 1u);
}

// The placeholder is shown, but the caller hears that the data was not an image.
TEST_F(TextureTest, LoadingAnUndecodableBufferGivesThePlaceholderAndTrue)
{
    Texture2D& texture = MakeTexture2D(16, 16, kTexFormatARGB32, kTextureCreateMipMap);
    const uint8_t signature[7] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A};
    bool decoded = true;
    EXPECT_TRUE(LoadMemoryBufferIntoTexture(texture, signature, sizeof(signature), false, false, &decoded));
    EXPECT_FALSE(decoded);
    EXPECT_EQ(m_Log.WithMessage("Could not decode 7 bytes as a PNG or JPEG image of at most 10000 x 10000 pixels; "
                                "the texture shows the placeholder image.")
                  .size(),
              1u);
    EXPECT_EQ(texture.GetImageWidth(), 8);
    EXPECT_EQ(texture.GetImageHeight(), 8);
    EXPECT_EQ(texture.GetTextureFormat(), kTexFormatRGB24);
    EXPECT_FALSE(texture.HasMipLevels());
    const DecodedImage placeholder = MakePlaceholderImage();
    EXPECT_EQ(std::memcmp(texture.GetRawImageData(), placeholder.pixels.data(), placeholder.pixels.size()), 0);
    EXPECT_EQ(m_Device.uploads.size(), 1u);
    EXPECT_TRUE(LoadMemoryBufferIntoTexture(texture, nullptr, 0, false, true));
    EXPECT_FALSE(texture.IsReadable());
    EXPECT_EQ(texture.GetRawImageData(), nullptr);
}

TEST_F(TextureTest, LoadingAPNGOfTheSameSizeAndFormatKeepsTheStorage)
{
    std::vector<uint8_t> rgb = {10, 20, 30, 40, 50, 60};
    ImageReference source(2, 1, 6, kTexFormatRGB24, rgb.data());
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeImageToPNG(source, png));
    Texture2D& texture = MakeTexture2D(2, 1, kTexFormatARGB32, kTextureCreateMipMap);
    const uint8_t* storage = texture.GetRawImageData();
    ASSERT_TRUE(LoadMemoryBufferIntoTexture(texture, png.data(), png.size(), false, false));
    // The PNG goes straight to its own decoder: no JPEG complaint about the signature.
    EXPECT_TRUE(m_Log.Logs().empty());
    EXPECT_EQ(texture.GetRawImageData(), storage);
    EXPECT_TRUE(texture.HasMipLevels());
    ExpectColour(texture.GetPixel(0, 1, 0), 40 / 255.0f, 50 / 255.0f, 60 / 255.0f, 1);
}

TEST_F(TextureTest, BilinearReadsSampleTheirFrameWithTheTexturesWrapMode)
{
    Texture2D& texture = MakeTexture2D();
    ASSERT_TRUE(texture.CreateImageStorage(4, 1, kTexFormatAlpha8, 0, 2));
    const uint8_t frames[8] = {0, 60, 120, 180, 255, 255, 255, 255};
    std::memcpy(texture.GetRawImageData(), frames, sizeof(frames));
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(1, 0.3f, 0.5f).a, 1.0f);
    EXPECT_LT(texture.GetPixelBilinear(0, 0.3f, 0.5f).a, 1.0f);

    texture.SetWrapMode(kTexWrapClamp);
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0, -0.5f, 0.5f).a, texture.GetPixelBilinear(0, 0.0f, 0.5f).a);
    texture.SetWrapMode(kTexWrapRepeat);
    EXPECT_FLOAT_EQ(texture.GetPixelBilinear(0, -0.6f, 0.5f).a, texture.GetPixelBilinear(0, 0.4f, 0.5f).a);
    EXPECT_NE(texture.GetPixelBilinear(0, -0.6f, 0.5f).a, texture.GetPixelBilinear(0, 0.0f, 0.5f).a);
}
