#include "ZEDI/Kernels/KitImageBuffer.h"

#include "ZEDI/Base/KitMemory.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

TEST(KitImageBuffer, ResizeReallocatesOnlyForANewPixelCountOrLargerAlignment)
{
    KitImage8 image;
    image.Resize(8, 4, 16);
    ASSERT_NE(nullptr, image.data);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(image.data) % 16);
    EXPECT_EQ(1, image.ownsData);
    uint8_t* first = image.data;
    image.Resize(4, 8, 16); // same pixel count
    EXPECT_EQ(first, image.data);
    EXPECT_EQ(4, image.width);
    EXPECT_EQ(8, image.height);
    image.Resize(4, 8, 8); // smaller alignment keeps the block
    EXPECT_EQ(first, image.data);
    const int32_t buffers = KitBufferCount();
    image.Resize(4, 8, 64);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(image.data) % 64);
    EXPECT_EQ(64u, image.alignment);
    EXPECT_EQ(buffers, KitBufferCount()) << "the old block is released";
    image.Release();
    EXPECT_EQ(buffers - 1, KitBufferCount());
    EXPECT_EQ(nullptr, image.data);
}

TEST(KitImageBuffer, NewSigned16BlocksAreZeroed)
{
    KitImage16 image;
    image.Resize(5, 3, 16);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(0, image.data[i]);
    image.data[7] = -5;
    image.Resize(3, 5, 16); // same block, contents kept
    EXPECT_EQ(-5, image.data[7]);
    image.Resize(6, 3, 16);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(0, image.data[i]);
    image.Release();
}

TEST(KitImageBuffer, NewByteBlocksAreZeroedAndReusedOnesKeepTheirPixels)
{
    KitImage8 image;
    EXPECT_EQ(16u, image.alignment) << "a default image asks for 16-byte blocks";
    image.Resize(7, 5, 16);
    ASSERT_NE(nullptr, image.data);
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(0, image.data[i]) << i;
    image.data[12] = 200;
    image.Resize(5, 7, 16);
    EXPECT_EQ(200, image.data[12]) << "same pixel count, same block";
    image.Resize(9, 5, 16);
    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(0, image.data[i]) << i;
    image.Release();
}

TEST(KitImageBuffer, SizesWithoutPixelsHoldNoBlock)
{
    struct Case
    {
        int32_t width, height;
    };
    const Case cases[] = {{0, 0}, {0, 5}, {6, 0}, {-3, 4}};
    for (const Case& c : cases)
    {
        KitImage8 image;
        image.Resize(4, 4, 16);
        const int32_t buffers = KitBufferCount();
        image.Resize(c.width, c.height, 16);
        EXPECT_EQ(nullptr, image.data) << c.width << "x" << c.height;
        EXPECT_EQ(0, image.ownsData) << c.width << "x" << c.height;
        EXPECT_EQ(c.width, image.width);
        EXPECT_EQ(c.height, image.height);
        EXPECT_EQ(buffers - 1, KitBufferCount()) << "the old block goes and no new one comes";
        image.Release();
        EXPECT_EQ(buffers - 1, KitBufferCount());
    }
}

TEST(KitImageBuffer, ReleasingAWrappingImageLeavesTheForeignPixelsAlone)
{
    uint8_t pixels[12] = {1, 2, 3};
    KitImage8 image{pixels, 4, 3, 0, 16};
    const int32_t buffers = KitBufferCount();
    image.Release();
    EXPECT_EQ(pixels, image.data) << "the pointer of a wrapping image stays";
    EXPECT_EQ(0, image.width);
    EXPECT_EQ(0, image.height);
    EXPECT_EQ(0, image.ownsData);
    EXPECT_EQ(16u, image.alignment);
    EXPECT_EQ(buffers, KitBufferCount());
    EXPECT_EQ(3, pixels[2]);

    image.Resize(2, 2, 16);
    EXPECT_NE(pixels, image.data) << "a new size takes a block of its own";
    EXPECT_EQ(1, image.ownsData);
    image.Release();
    EXPECT_EQ(nullptr, image.data);
}

// A source whose own allocation failed keeps its size but has no pixels.
TEST(KitImageBuffer, CopyTakesThePixelsOfARealSourceOnly)
{
    uint8_t pixels[] = {1, 2, 3, 4, 5, 6};
    const KitImage8 source{pixels, 3, 2, 0, 1};
    KitImage8 copy;
    ASSERT_TRUE(copy.CopyFrom(source, 16));
    EXPECT_EQ(3, copy.width);
    EXPECT_EQ(2, copy.height);
    EXPECT_EQ(1, copy.ownsData);
    EXPECT_NE(pixels, copy.data);
    EXPECT_EQ(6, copy.data[5]);

    EXPECT_TRUE(copy.CopyFrom(copy, 16)) << "a copy onto itself keeps the pixels";
    EXPECT_EQ(6, copy.data[5]);

    const KitImage8 unallocated{nullptr, 64, 64, 0, 16};
    EXPECT_FALSE(copy.CopyFrom(unallocated, 16));
    copy.Release();
}

TEST(KitImageBuffer, BilinearSampleUsesSixteenFractionBitsAndTruncates)
{
    uint8_t pixels[] = {0, 100, 10, 21, 50, 255, 0, 0, 0, 0, 0, 0};
    const KitImage8 image{pixels, 4, 3, 0, 1};
    struct Case
    {
        int32_t x, y;
        uint8_t expected;
    };
    const Case cases[] = {
        {0, 0, 0},
        {1 << 16, 0, 100},
        {32768, 0, 50},                     // halfway 0..100
        {0, 16384, 12},                     // a quarter of the way to 50, 12.5 truncated
        {32768, 32768, 101},                // (0 + 100 + 50 + 255) / 4 = 101.25
        {65535, 0, 99},                     // just left of 100
        {(2 << 16) + 32768, 0, 15},         // halfway 10..21, 15.5 truncated
        {(1 << 16) + 49152, 1 << 16, 63},   // 255 + 0.75 * (0 - 255) = 63.75
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, image.SampleBilinearFixed(c.x, c.y)) << c.x << ", " << c.y;
}

} // namespace
