#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/ImageBlit.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
struct StorageCase
{
    int format;
    std::vector<uint8_t> stored;
};

class ImageStorage : public testing::TestWithParam<StorageCase> {};

// Red 0x11, green 0x22, blue 0x33, alpha 0x44 stored in each format's byte order.
TEST_P(ImageStorage, ConvertsToAndFromTheFormatsByteOrder)
{
    const StorageCase& test = GetParam();
    std::vector<uint8_t> rgba = {0x11, 0x22, 0x33, 0x44};
    std::vector<uint8_t> stored(test.stored.size(), 0xEE);
    ImageReference source(1, 1, 4, kTexFormatRGBA32, rgba.data());
    ImageReference destination(1, 1, static_cast<int>(stored.size()), test.format, stored.data());
    BlitImage(source, destination, ImageBlitMode::kCopy);
    EXPECT_EQ(stored, test.stored);

    std::vector<uint8_t> back(4, 0xEE);
    ImageReference readBack(1, 1, 4, kTexFormatARGB32, back.data());
    BlitImage(destination, readBack, ImageBlitMode::kCopy);
    const bool hasAlpha = test.format != kTexFormatRGB24 && test.format != 8;
    const bool hasColour = test.format != kTexFormatAlpha8;
    EXPECT_EQ(back, (std::vector<uint8_t>{
        static_cast<uint8_t>(hasAlpha ? 0x44 : 0xFF),
        static_cast<uint8_t>(hasColour ? 0x11 : 0xFF),
        static_cast<uint8_t>(hasColour ? 0x22 : 0xFF),
        static_cast<uint8_t>(hasColour ? 0x33 : 0xFF)}));
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageStorage, testing::Values(
    StorageCase{kTexFormatAlpha8, {0x44}},
    StorageCase{kTexFormatARGB4444, {0x23, 0x41}},
    StorageCase{kTexFormatRGB24, {0x11, 0x22, 0x33}},
    StorageCase{kTexFormatRGBA32, {0x11, 0x22, 0x33, 0x44}},
    StorageCase{kTexFormatARGB32, {0x44, 0x11, 0x22, 0x33}},
    StorageCase{8, {0x11, 0x22, 0x33}},
    StorageCase{kTexFormatBGRA32, {0x33, 0x22, 0x11, 0x44}}));

TEST(ImageBlit, FormatsWithoutABlitLayoutAreInvalid)
{
    for (int format : std::vector<int>{0, 6, 9, kTexFormatDXT1, kTexFormatDXT5, kTexFormatPVRTC_RGB2, kTexFormatETC_RGB4, 38})
        EXPECT_FALSE(GetImagePixelFormat(format).IsValid()) << format;
    EXPECT_EQ(GetImagePixelFormat(kTexFormatRGB565).BytesPerPixel(), 2);
}

TEST(ImageBlit, FloatBlitsAreRefusedAndReported)
{
    LogRecorder logs;
    std::vector<uint8_t> floats(16, 0);
    std::vector<uint8_t> bytes(4, 0xEE);
    ImageReference floatImage(1, 1, 16, 6, floats.data());
    ImageReference byteImage(1, 1, 4, kTexFormatRGBA32, bytes.data());
    BlitImage(floatImage, byteImage, ImageBlitMode::kCopy);
    BlitImageAt(byteImage, 0, 0, floatImage);
    EXPECT_EQ(logs.WithMessage("Float blitting is not supported in the standalone player").size(), 2u);
    EXPECT_EQ(bytes, std::vector<uint8_t>(4, 0xEE));
}

TEST(ImageBlit, MipChainHalvesEachLevelToBlockAverages)
{
    // 4 x 2 Alpha8 level 0, then 2 x 1 and 1 x 1.
    std::vector<uint8_t> chain = {0, 2, 100, 100, 4, 2, 200, 204, 0xEE, 0xEE, 0xEE};
    CreateMipMap(chain.data(), 4, 2, kTexFormatAlpha8);
    EXPECT_EQ(chain, (std::vector<uint8_t>{0, 2, 100, 100, 4, 2, 200, 204, 2, 151, 77}));
}

TEST(ImageBlit, MipChainOfRGBA32AveragesEveryChannel)
{
    std::vector<uint8_t> chain = {
        0, 0, 0, 255,   255, 0, 0, 255,
        0, 255, 0, 1,   0, 0, 255, 0,
        0xEE, 0xEE, 0xEE, 0xEE};
    CreateMipMap(chain.data(), 2, 2, kTexFormatRGBA32);
    EXPECT_EQ(std::vector<uint8_t>(chain.begin() + 16, chain.end()), (std::vector<uint8_t>{64, 64, 64, 128}));
}

TEST(ImageBlit, SubImageIsClampedToTheImage)
{
    std::vector<uint8_t> bytes(4 * 3, 0);
    const ImageReference image(4, 3, 4, kTexFormatAlpha8, bytes.data());
    const ImageReference inside = GetSubImage(image, 1, 2, 10, 10);
    EXPECT_EQ(inside.width, 3);
    EXPECT_EQ(inside.height, 1);
    EXPECT_EQ(inside.rowBytes, 4);
    EXPECT_EQ(inside.image, bytes.data() + 2 * 4 + 1);
    const ImageReference before = GetSubImage(image, -5, -1, 2, 2);
    EXPECT_EQ(before.image, bytes.data());
    EXPECT_EQ(before.width, 2);
    const ImageReference beyond = GetSubImage(image, 9, 1, 2, 2);
    EXPECT_EQ(beyond.width, 0);
    EXPECT_EQ(beyond.height, 2);
    const ImageReference noData = GetSubImage(ImageReference(4, 3, 4, kTexFormatAlpha8, nullptr), 0, 0, 1, 1);
    EXPECT_EQ(noData.width, 0);
    EXPECT_EQ(noData.image, nullptr);
}

TEST(ImageBlit, BlitAtAndFlipWorkInTheImagesOwnLayout)
{
    std::vector<uint8_t> source = {0x11, 0x22, 0x33, 0x44};
    std::vector<uint8_t> target(3 * 2 * 3, 0);
    ImageReference from(1, 1, 4, kTexFormatRGBA32, source.data());
    ImageReference into(3, 2, 9, kTexFormatRGB24, target.data());
    BlitImageAt(into, 2, 0, from);
    FlipImageY(into);
    EXPECT_EQ(target, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x22, 0x33}));
}
}
