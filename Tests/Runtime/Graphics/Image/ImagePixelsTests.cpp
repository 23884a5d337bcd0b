#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/ImageDecompression.h"
#include "Runtime/Graphics/Image/ImagePixels.h"
#include "Tests/Platform/Foundation/NoiseBytes.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
const char* const kUnsupportedRead = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";

struct ReadCase
{
    int format;
    std::vector<uint8_t> stored;
    ColorRGBA32 expected;
};

class PixelRead : public testing::TestWithParam<ReadCase> {};

TEST_P(PixelRead, ReadsTheFormatsByteOrder)
{
    const ReadCase& test = GetParam();
    const ColorRGBA32 read = ImageGetPixel(test.stored.data(), 1, 1, test.format, kImageWrapClamp, 0, 0);
    EXPECT_EQ(read, test.expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, PixelRead, testing::Values(
    ReadCase{kTexFormatAlpha8, {0x44}, ColorRGBA32(255, 255, 255, 0x44)},
    ReadCase{kTexFormatRGB24, {1, 2, 3}, ColorRGBA32(1, 2, 3, 255)},
    ReadCase{kTexFormatRGBA32, {1, 2, 3, 4}, ColorRGBA32(1, 2, 3, 4)},
    ReadCase{kTexFormatARGB32, {4, 1, 2, 3}, ColorRGBA32(1, 2, 3, 4)},
    ReadCase{kTexFormatBGRA32, {3, 2, 1, 4}, ColorRGBA32(1, 2, 3, 4)}));

TEST(ImagePixels, UnsupportedReadsReportAndGiveWhite)
{
    LogRecorder logs;
    const std::vector<uint8_t> bytes(16, 0);
    EXPECT_EQ(ImageGetPixel(bytes.data(), 2, 2, kTexFormatRGB565, kImageWrapClamp, 0, 0), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(ImageGetPixelBilinear(bytes.data(), 4, 4, kTexFormatPVRTC_RGB4, kImageWrapClamp, 0.5f, 0.5f), ColorRGBAf(1, 1, 1, 1));
    std::vector<ColorRGBAf> colours(1);
    EXPECT_FALSE(ImageGetPixels(bytes.data(), 4, 4, kTexFormatETC_RGB4, 0, 0, 1, 1, colours.data()));
    EXPECT_EQ(logs.WithMessage(kUnsupportedRead).size(), 3u);
}

TEST(ImagePixels, DXTReadsFindTheirBlockInRowsOfCeilWidthOverFour)
{
    // 5 x 8 DXT1: two blocks a row, solid red, blue, then green, black.
    const std::vector<uint8_t> blocks = {
        0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0,
        0x1F, 0x00, 0x1F, 0x00, 0, 0, 0, 0,
        0xE0, 0x07, 0xE0, 0x07, 0, 0, 0, 0,
        0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0};
    EXPECT_EQ(ImageGetPixel(blocks.data(), 5, 8, kTexFormatDXT1, kImageWrapClamp, 1, 3), ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(ImageGetPixel(blocks.data(), 5, 8, kTexFormatDXT1, kImageWrapClamp, 4, 2), ColorRGBA32(0, 0, 255, 255));
    EXPECT_EQ(ImageGetPixel(blocks.data(), 5, 8, kTexFormatDXT1, kImageWrapClamp, 0, 5), ColorRGBA32(0, 255, 0, 255));
    std::vector<ColorRGBAf> colours(2);
    ASSERT_TRUE(ImageGetPixels(blocks.data(), 5, 8, kTexFormatDXT1, 3, 0, 2, 1, colours.data()));
    EXPECT_EQ(colours[0], ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(colours[1], ColorRGBAf(0, 0, 1, 1));
}

TEST(ImagePixels, WrapRepeatsOrClampsOutsideCoordinates)
{
    const std::vector<uint8_t> row = {10, 11, 12, 13};
    EXPECT_EQ(ImageGetPixel(row.data(), 4, 1, kTexFormatAlpha8, kImageWrapRepeat, -1, 0).a, 13);
    EXPECT_EQ(ImageGetPixel(row.data(), 4, 1, kTexFormatAlpha8, kImageWrapClamp, -1, 0).a, 10);
    EXPECT_EQ(ImageGetPixel(row.data(), 4, 1, kTexFormatAlpha8, kImageWrapRepeat, 9, 3).a, 11);
    EXPECT_EQ(ImageGetPixel(row.data(), 4, 1, kTexFormatAlpha8, kImageWrapClamp, 9, -3).a, 13);
}

TEST(ImagePixels, BilinearReadBlendsTheFourTexels)
{
    // 2 x 2 Alpha8: 0 and 255 on the bottom row, 255 and 255 on the top.
    const std::vector<uint8_t> image = {0, 255, 255, 255};
    const ColorRGBAf centre = ImageGetPixelBilinear(image.data(), 2, 2, kTexFormatAlpha8, kImageWrapClamp, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(centre.a, 0.75f);
    const ColorRGBAf corner = ImageGetPixelBilinear(image.data(), 2, 2, kTexFormatAlpha8, kImageWrapClamp, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(corner.a, 0.0f);
}

TEST(ImagePixels, RectangleReadReportsTheLastFailingBound)
{
    LogRecorder logs;
    const std::vector<uint8_t> image(4 * 4 * 4, 0);
    std::vector<ColorRGBAf> colours(16);
    EXPECT_FALSE(ImageGetPixels(image.data(), 4, 4, kTexFormatRGBA32, -2, 0, 1, 1, colours.data()));
    EXPECT_EQ(logs.WithMessage("Texture rectangle is out of bounds (-2 < 0)").size(), 1u);
    EXPECT_FALSE(ImageGetPixels(image.data(), 4, 4, kTexFormatRGBA32, -1, 3, 2, 2, colours.data()));
    EXPECT_EQ(logs.WithMessage("Texture rectangle is out of bounds (3 + 2 > 4)").size(), 1u);
    EXPECT_FALSE(ImageGetPixels(image.data(), 4, 4, kTexFormatRGBA32, 0, 0, 0, 1, colours.data()));
    EXPECT_EQ(logs.WithMessage("Width and height must be positive").size(), 1u);
}

TEST(ImagePixels, RectangleWriteStoresBytesAndReadsBack)
{
    std::vector<uint8_t> image(3 * 2 * 4, 0);
    const std::vector<ColorRGBAf> colours = {ColorRGBAf(1, 0, 0.5f, 1), ColorRGBAf(2, -1, 0.2f, 0)};
    ASSERT_TRUE(ImageSetPixels(image.data(), 3, 2, kTexFormatARGB32, 1, 1, 2, 1, colours.data(), 2));
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 16, image.end()), (std::vector<uint8_t>{255, 255, 0, 128, 0, 255, 0, 51}));
    std::vector<ColorRGBAf> read(2);
    ASSERT_TRUE(ImageGetPixels(image.data(), 3, 2, kTexFormatARGB32, 1, 1, 2, 1, read.data()));
    EXPECT_FLOAT_EQ(read[1].b, 51 / 255.0f);
}

TEST(ImagePixels, RectangleWriteRefusals)
{
    LogRecorder logs;
    std::vector<uint8_t> image(2 * 2 * 4, 7);
    const std::vector<ColorRGBAf> colours(4, ColorRGBAf(0, 0, 0, 0));
    EXPECT_FALSE(ImageSetPixels(image.data(), 2, 2, kTexFormatRGBA32, 0, 0, 2, 2, colours.data(), 3));
    EXPECT_EQ(logs.WithMessage("Array size must be at least width*height").size(), 1u);
    EXPECT_FALSE(ImageSetPixels(image.data(), 2, 2, kTexFormatRGBA32, 1, 0, 2, 2, colours.data(), 4));
    EXPECT_EQ(logs.WithMessage("Texture rectangle is out of bounds").size(), 1u);
    EXPECT_FALSE(ImageSetPixels(image.data(), 2, 2, kTexFormatBGRA32, 0, 0, 1, 1, colours.data(), 4));
    EXPECT_EQ(logs.WithMessage("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8").size(), 1u);
    EXPECT_FALSE(ImageSetPixels(image.data(), 2, 2, kTexFormatRGBA32, 0, 0, 65536, 65536, colours.data(), 4));
    EXPECT_EQ(image, std::vector<uint8_t>(16, 7));
}

TEST(ImagePixels, SinglePixelWriteWrapsAndStoresAlphaForAlpha8)
{
    std::vector<uint8_t> bytes = {0, 0, 0, 0};
    ImageReference image(4, 1, 4, kTexFormatAlpha8, bytes.data());
    ImageSetPixel(image, -1, 0, kImageWrapRepeat, ColorRGBAf(0, 0, 0, 0.5f));
    ImageSetPixel(image, -1, 0, kImageWrapClamp, ColorRGBAf(0, 0, 0, 1));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{255, 0, 0, 128}));
}

TEST(ImagePixels, PadImageEdgesRepeatsLastColumnAndRow)
{
    // 2 x 1 content in a 3 x 3 Alpha8 view.
    std::vector<uint8_t> bytes = {1, 2, 0, 0, 0, 0, 0, 0, 0};
    ImageReference image(3, 3, 3, kTexFormatAlpha8, bytes.data());
    PadImageEdges(image, 2, 1);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 2, 1, 2, 2, 1, 2, 2}));
}
}

namespace
{
struct DXTRectangleCase
{
    int format;
    int width;
    int height;
    int x;
    int y;
    int rectangleWidth;
    int rectangleHeight;
};

class DXTRectangleRead : public ::testing::TestWithParam<DXTRectangleCase>
{
};

// Noise blocks of the format, so that every pixel of a block differs from its neighbours.
std::vector<uint8_t> NoiseBlocks(int width, int height, int format)
{
    return NoiseBytes(static_cast<size_t>(CalculateImageSize(width, height, format)), 2463534242u);
}
}

TEST_P(DXTRectangleRead, GivesThePixelsOfTheWholeImageDecode)
{
    const DXTRectangleCase& c = GetParam();
    const std::vector<uint8_t> blocks = NoiseBlocks(c.width, c.height, c.format);
    const int roundedWidth = (c.width + 3) / 4 * 4;
    std::vector<uint8_t> decoded(static_cast<size_t>(roundedWidth) * ((c.height + 3) / 4 * 4) * 4);
    ASSERT_TRUE(DecompressNativeTextureFormat(c.format, c.width, c.height, blocks.data(), decoded.data()));

    std::vector<ColorRGBAf> colours(static_cast<size_t>(c.rectangleWidth) * c.rectangleHeight);
    ASSERT_TRUE(ImageGetPixels(blocks.data(), c.width, c.height, c.format, c.x, c.y, c.rectangleWidth, c.rectangleHeight,
                               colours.data()));
    for (int row = 0; row < c.rectangleHeight; ++row)
        for (int column = 0; column < c.rectangleWidth; ++column)
        {
            const uint8_t* p = &decoded[(static_cast<size_t>(c.y + row) * roundedWidth + c.x + column) * 4];
            ASSERT_EQ(colours[static_cast<size_t>(row) * c.rectangleWidth + column],
                      ColorRGBAf(ColorRGBA32(p[0], p[1], p[2], p[3])))
                << "pixel " << column << ", " << row;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, DXTRectangleRead,
    ::testing::Values(DXTRectangleCase{kTexFormatDXT1, 13, 10, 0, 0, 13, 10},   // the whole image, partial blocks
                      DXTRectangleCase{kTexFormatDXT5, 13, 10, 3, 2, 6, 7},     // straddles block edges both ways
                      DXTRectangleCase{kTexFormatDXT3, 13, 10, 5, 9, 1, 1},     // one pixel of the last block row
                      DXTRectangleCase{kTexFormatDXT5, 150, 9, 1, 3, 148, 5})); // a block row beyond the stack buffer

TEST(ImagePixels, DXTBilinearReadInsideBlendsTheDecodedTexels)
{
    const std::vector<uint8_t> blocks = NoiseBlocks(8, 8, kTexFormatDXT5);
    std::vector<uint8_t> decoded(8 * 8 * 4);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatDXT5, 8, 8, blocks.data(), decoded.data()));
    const auto texel = [&](int x, int y) {
        const uint8_t* p = &decoded[(static_cast<size_t>(y) * 8 + x) * 4];
        return ColorRGBAf(ColorRGBA32(p[0], p[1], p[2], p[3]));
    };
    // u, v at texel (3.25, 4.5): the four texels straddle the left and right blocks.
    const ColorRGBAf expected = Lerp(Lerp(texel(3, 4), texel(4, 4), 0.25f), Lerp(texel(3, 5), texel(4, 5), 0.25f), 0.5f);
    const ColorRGBAf read = ImageGetPixelBilinear(blocks.data(), 8, 8, kTexFormatDXT5, kImageWrapClamp, 3.25f / 8, 4.5f / 8);
    EXPECT_NEAR(read.r, expected.r, 1e-6f);
    EXPECT_NEAR(read.g, expected.g, 1e-6f);
    EXPECT_NEAR(read.b, expected.b, 1e-6f);
    EXPECT_NEAR(read.a, expected.a, 1e-6f);
}
