#include "Runtime/Graphics/Image/ImageDecompression.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

struct ImageSizeCase
{
    int format;
    int width;
    int height;
    int bytes;
};

class ImageSizeTest : public ::testing::TestWithParam<ImageSizeCase>
{
};

TEST_P(ImageSizeTest, EveryValidFormatHasItsByteSize)
{
    const ImageSizeCase& c = GetParam();
    EXPECT_EQ(CalculateImageSize(c.width, c.height, c.format), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImageSizeTest,
    ::testing::Values(ImageSizeCase{kTexFormatAlpha8, 3, 5, 15}, ImageSizeCase{kTexFormatRGB24, 3, 5, 45},
                      ImageSizeCase{6, 2, 3, 96},                      // four floats
                      ImageSizeCase{8, 2, 3, 18},                      // 24-bit
                      ImageSizeCase{9, 2, 3, 12},                      // 16-bit single channel
                      ImageSizeCase{kTexFormatDXT1, 5, 5, 32}, ImageSizeCase{kTexFormatDXT5, 5, 5, 64},
                      ImageSizeCase{13, 9, 8, 64},                     // 8 x 8 blocks, 4 bits: 16 x 8 pixels
                      ImageSizeCase{14, 8, 5, 64},                     // 8 x 4 blocks, 8 bits: 8 x 8
                      ImageSizeCase{16, 5, 4, 64},                     // 4 x 4 blocks, 16 bits: 8 x 4
                      ImageSizeCase{19, 4, 4, 64},                     // 32 bits
                      ImageSizeCase{20, 1, 1, 32},                     // 8 x 8 blocks, 4 bits
                      ImageSizeCase{kTexFormatPVRTC_RGB2, 4, 4, 32}, ImageSizeCase{kTexFormatPVRTC_RGBA4, 4, 4, 32},
                      ImageSizeCase{kTexFormatETC_RGB4, 2, 2, 8}, ImageSizeCase{38, 64, 64, 0},
                      // ETC1 stores partial edge blocks whole: 2 x 2 blocks, not 5 x 5 pixels at 4 bits.
                      ImageSizeCase{kTexFormatETC_RGB4, 5, 5, 32}, ImageSizeCase{kTexFormatATC_RGBA8, 5, 1, 32},
                      // Sizes an int cannot hold are -1, not a wrapped small number.
                      ImageSizeCase{6, 16384, 16384, -1}, ImageSizeCase{kTexFormatRGBA32, 65536, 32768, -1},
                      ImageSizeCase{kTexFormatDXT5, 65536, 65536, -1}, ImageSizeCase{13, 65536, 65536, -1},
                      ImageSizeCase{kTexFormatPVRTC_RGBA4, 65536, 65536, -1}));

TEST(ImageMipChain, CountsOffsetsAndSizes)
{
    EXPECT_EQ(CalculateMipMapCount(1, 1), 1);
    EXPECT_EQ(CalculateMipMapCount(100, 60), 7);
    EXPECT_EQ(CalculateMipMapCount(1, 1024), 11);
    int64_t offset = -1;
    ASSERT_TRUE(CalculateMipMapOffset(8, 2, kTexFormatRGBA32, 2, offset));
    EXPECT_EQ(offset, (16 + 4) * 4);
    ASSERT_TRUE(CalculateMipMapOffset(0, 8, kTexFormatRGBA32, 3, offset));
    EXPECT_EQ(offset, 0);
    int64_t size = 0;
    ASSERT_TRUE(CalculateMipMapsSize(8, 8, kTexFormatDXT1, size));
    // 8x8, 4x4, then 2x2 and 1x1 still take a whole block each.
    EXPECT_EQ(size, 32 + 8 + 8 + 8);
}

TEST(ImageMipChain, BlockSizesForDecodeBuffers)
{
    EXPECT_EQ(GetTextureFormatBlockSize(kTexFormatDXT3), 4);
    EXPECT_EQ(GetTextureFormatBlockSize(kTexFormatPVRTC_RGBA2), 16);
    EXPECT_EQ(GetTextureFormatBlockSize(kTexFormatPVRTC_RGB4), 8);
    EXPECT_EQ(GetTextureFormatBlockSize(kTexFormatATC_RGB4), 4);
    EXPECT_EQ(GetTextureFormatBlockSize(kTexFormatRGB24), 1);
}

TEST(ImageDecompression, DXTDecodesBlockByBlockIntoRoundedRows)
{
    // Two DXT1 blocks side by side: red, then green (565 colours, indices 0).
    const uint8_t blocks[16] = {0x00, 0xF8, 0, 0, 0, 0, 0, 0, 0xE0, 0x07, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> rgba(8 * 4 * 4, 0xCD);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatDXT1, 6, 3, blocks, rgba.data()));
    const uint8_t red[4] = {255, 0, 0, 255};
    const uint8_t green[4] = {0, 255, 0, 255};
    EXPECT_EQ(std::memcmp(rgba.data(), red, 4), 0);
    EXPECT_EQ(std::memcmp(rgba.data() + 4 * 4, green, 4), 0);
    // Row 3, column 7: the last pixel of the rounded area.
    EXPECT_EQ(std::memcmp(rgba.data() + (3 * 8 + 7) * 4, green, 4), 0);
}

TEST(ImageDecompression, OtherFormatsAreRefusedAndNothingIsWritten)
{
    const uint8_t source[8] = {};
    uint8_t destination[64];
    std::memset(destination, 0xCD, sizeof(destination));
    EXPECT_FALSE(DecompressNativeTextureFormat(kTexFormatETC_RGB4, 4, 4, source, destination));
    EXPECT_FALSE(DecompressNativeTextureFormat(kTexFormatRGBA32, 4, 4, source, destination));
    EXPECT_FALSE(DecompressNativeTextureFormat(kTexFormatDXT1, 0, 4, source, destination));
    EXPECT_EQ(destination[0], 0xCD);
    EXPECT_TRUE(CanDecompressTextureFormat(kTexFormatPVRTC_RGB2));
    EXPECT_FALSE(CanDecompressTextureFormat(kTexFormatATC_RGBA8));
}

TEST(ImageRowBytes, FormatsTheBlitterCannotConvertStillHaveTheirPixelBytes)
{
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(3, 6), 48);
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(3, 8), 9);
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(3, 9), 6);
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(3, kTexFormatDXT1), 0);
}

struct PaddedCopyCase
{
    int format;
    int width;
    int height;
    int destinationWidth;
    int destinationHeight;
    int blockBytes;
    int blockWidth;
    int blockHeight;
};

class CompressedPaddedCopy : public ::testing::TestWithParam<PaddedCopyCase>
{
};

// Every source byte numbered, the destination pre-filled with 0xCD: each
// destination block row must begin with the source's row and end in zeros.
TEST_P(CompressedPaddedCopy, CopiesBlockRowsAndZerosTheRest)
{
    const PaddedCopyCase& c = GetParam();
    const int sourceBytes = CalculateImageSize(c.width, c.height, c.format);
    const int destinationBytes = CalculateImageSize(c.destinationWidth, c.destinationHeight, c.format);
    std::vector<uint8_t> source(static_cast<size_t>(sourceBytes));
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(i + 1);
    for (const bool zeroFill : {true, false})
    {
        std::vector<uint8_t> destination(static_cast<size_t>(destinationBytes), 0xCD);
        ASSERT_TRUE(CopyCompressedImagePadded(c.format, source.data(), c.width, c.height, destination.data(),
                                              c.destinationWidth, c.destinationHeight, zeroFill));
        const int sourceRowBytes = (c.width + c.blockWidth - 1) / c.blockWidth * c.blockBytes;
        const int destinationRowBytes = (c.destinationWidth + c.blockWidth - 1) / c.blockWidth * c.blockBytes;
        const int sourceRows = (c.height + c.blockHeight - 1) / c.blockHeight;
        for (int i = 0; i < destinationBytes; ++i)
        {
            const int row = i / destinationRowBytes;
            const int column = i % destinationRowBytes;
            const bool copied = row < sourceRows && column < sourceRowBytes;
            const uint8_t expected =
                copied ? source[static_cast<size_t>(row) * sourceRowBytes + column] : (zeroFill ? 0 : 0xCD);
            ASSERT_EQ(destination[i], expected) << "byte " << i << (zeroFill ? " with" : " without") << " zero fill";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CompressedPaddedCopy,
    ::testing::Values(PaddedCopyCase{kTexFormatDXT1, 6, 5, 8, 16, 8, 4, 4},
                      PaddedCopyCase{kTexFormatDXT5, 12, 4, 16, 8, 16, 4, 4},
                      PaddedCopyCase{kTexFormatETC_RGB4, 3, 3, 16, 4, 8, 4, 4},
                      PaddedCopyCase{13, 9, 8, 32, 16, 32, 8, 8},    // 8 x 8 blocks at 4 bits
                      PaddedCopyCase{14, 8, 5, 16, 16, 32, 8, 4},    // 8 x 4 blocks at 8 bits
                      PaddedCopyCase{19, 4, 8, 8, 8, 64, 4, 4}));    // 4 x 4 blocks at 32 bits

TEST(CompressedPaddedCopy, FormatsWithoutBlockRowsAreRefused)
{
    uint8_t source[32] = {};
    uint8_t destination[32];
    std::memset(destination, 0xCD, sizeof(destination));
    EXPECT_FALSE(CopyCompressedImagePadded(kTexFormatPVRTC_RGB4, source, 8, 8, destination, 8, 8, true));
    EXPECT_FALSE(CopyCompressedImagePadded(kTexFormatRGBA32, source, 2, 2, destination, 2, 2, true));
    EXPECT_EQ(destination[0], 0xCD);
}

TEST(ExpandDXT1, EachBlockGetsAnOpaqueAlphaHalfInRowsOfTheDestinationWidth)
{
    // 8 x 8 DXT1: four blocks numbered 1..4, into a 12-wide destination of three blocks a row.
    std::vector<uint8_t> source(32);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(1 + i / 8);
    std::vector<uint8_t> destination(static_cast<size_t>(CalculateImageSize(12, 8, kTexFormatDXT3)), 0xCD);
    ExpandDXT1Blocks(source.data(), 8, 8, destination.data(), 12);
    const int expectedBlock[2][3] = {{1, 2, 0}, {3, 4, 0}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const uint8_t* block = &destination[(static_cast<size_t>(row) * 3 + column) * 16];
            for (int i = 0; i < 16; ++i)
            {
                const int number = expectedBlock[row][column];
                const uint8_t expected = number == 0 ? 0xCD : (i < 8 ? 0xFF : number);
                ASSERT_EQ(block[i], expected) << "block " << column << ", " << row << " byte " << i;
            }
        }
    // The expanded blocks decode to the DXT1 colours with alpha 255.
    const uint8_t red[8] = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
    uint8_t expanded[16];
    ExpandDXT1Blocks(red, 4, 4, expanded, 4);
    uint8_t rgba[16 * 4];
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatDXT3, 4, 4, expanded, rgba));
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 0);
    EXPECT_EQ(rgba[3], 255);
    EXPECT_EQ(rgba[15 * 4 + 3], 255);
}
