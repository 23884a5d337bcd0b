#include "Runtime/Graphics/Image/ImageBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

namespace
{
uint64_t HeapAllocations()
{
    return GetMemoryManager().GetHeapAllocationTotal();
}
}

TEST(ImageBuffer, OwnsAnAlignedBlockOfItsRows)
{
    const ImageBuffer buffer(5, 3, kTexFormatRGB24);
    ASSERT_NE(buffer.image, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.image) % 16, 0u);
    EXPECT_EQ(buffer.rowBytes, 15);
    EXPECT_EQ(buffer.width, 5);
    EXPECT_EQ(buffer.height, 3);
    EXPECT_EQ(buffer.format, kTexFormatRGB24);
}

TEST(ImageBuffer, SetDimensionsKeepsABlockThatFitsAndReplacesOneThatDoesNot)
{
    ImageBuffer buffer(4, 4, kTexFormatRGBA32);
    buffer.image[0] = 0x5A;
    const uint64_t before = HeapAllocations();
    // Smaller, not exact: the 64-byte block stays with its bytes.
    buffer.SetDimensions(2, 2, kTexFormatRGBA32, false);
    EXPECT_EQ(HeapAllocations(), before);
    EXPECT_EQ(buffer.image[0], 0x5A);
    EXPECT_EQ(buffer.rowBytes, 8);
    // The same byte count in another format is still an exact fit.
    buffer.SetDimensions(4, 4, kTexFormatARGB32, true);
    EXPECT_EQ(HeapAllocations(), before);
    EXPECT_EQ(buffer.format, kTexFormatARGB32);
    // Smaller but exact, then larger: a new block each time.
    buffer.SetDimensions(2, 2, kTexFormatRGBA32, true);
    EXPECT_EQ(HeapAllocations(), before + 1);
    buffer.SetDimensions(8, 8, kTexFormatRGBA32, false);
    EXPECT_EQ(HeapAllocations(), before + 2);
    ASSERT_NE(buffer.image, nullptr);
    std::memset(buffer.image, 1, static_cast<size_t>(buffer.rowBytes) * buffer.height);
}

TEST(ImageBuffer, AnImageThatCannotBeBlittedGetsNoBlock)
{
    const uint64_t before = HeapAllocations();
    ImageBuffer compressed(8, 8, kTexFormatDXT1);
    ImageBuffer empty(0, 4, kTexFormatRGBA32);
    EXPECT_EQ(compressed.image, nullptr);
    EXPECT_EQ(empty.image, nullptr);
    EXPECT_EQ(HeapAllocations(), before);
    ImageBuffer buffer(2, 2, kTexFormatRGBA32);
    buffer.SetDimensions(2, 2, kTexFormatDXT5, false);
    EXPECT_EQ(buffer.image, nullptr);
}

TEST(ImageBuffer, ReformatImageBlitsTheOldPixelsIntoTheNewLayout)
{
    ImageBuffer buffer(2, 2, kTexFormatRGBA32);
    const uint8_t rgba[16] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160};
    std::memcpy(buffer.image, rgba, sizeof(rgba));
    buffer.ReformatImage(2, 2, kTexFormatARGB32, ImageBlitMode::kCopy);
    ASSERT_NE(buffer.image, nullptr);
    EXPECT_EQ(buffer.format, kTexFormatARGB32);
    const uint8_t argb[16] = {40, 10, 20, 30, 80, 50, 60, 70, 120, 90, 100, 110, 160, 130, 140, 150};
    EXPECT_EQ(std::memcmp(buffer.image, argb, sizeof(argb)), 0);
    // Halving with filtering averages the four pixels.
    buffer.ReformatImage(1, 1, kTexFormatRGBA32, ImageBlitMode::kFiltered);
    EXPECT_EQ(buffer.width, 1);
    EXPECT_EQ(buffer.rowBytes, 4);
    const uint8_t average[4] = {70, 80, 90, 100};
    EXPECT_EQ(std::memcmp(buffer.image, average, sizeof(average)), 0);
}
