#include "ZEDI/Kernels/BlockRanks.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

using Testing::ForEachKernelIsa;
using Testing::RandomBytes;

// Every rank of blocks from one pixel to 16 x 16, inside a wider image, of
// noise, of two values and of one value at either end of the grey range,
// against the sorted block.
TEST(BlockRanks, EveryRankOfEveryBlockShapeIsTheSortedBlocksValue)
{
    constexpr int32_t kStride = 21;
    ForEachKernelIsa([&](KernelIsa isa) {
        for (const int content : {0, 1, 2, 3})
        {
            std::vector<uint8_t> image = RandomBytes(size_t(kStride) * 18, uint32_t(content) + 9);
            for (uint8_t& g : image)
                g = content == 1 ? uint8_t(g < 100 ? 40 : 220) : content == 2 ? 0 : content == 3 ? 255 : g;
            for (int32_t height = 1; height <= 16; ++height)
            {
                for (int32_t width = 1; width <= 16; ++width)
                {
                    const uint8_t* block = image.data() + kStride + 2;
                    std::vector<uint8_t> sorted;
                    for (int32_t y = 0; y < height; ++y)
                        sorted.insert(sorted.end(), block + y * kStride, block + y * kStride + width);
                    std::sort(sorted.begin(), sorted.end());
                    for (int32_t index = 0; index < width * height; ++index)
                        ASSERT_EQ(BlockRankValue(block, kStride, width, height, index), sorted[size_t(index)])
                            << width << "x" << height << " index " << index << " content " << content << " level "
                            << int(isa);
                }
            }
        }
    });
}

// Bands of up to 19 blocks, over every height and a few ranks, each block
// of the band against its sorted pixels: runs of blocks of any length leave
// tails of every kind to the narrower forms.
TEST(BlockRanks, BandsOfBlocksRankEachBlockAsItsSortedPixels)
{
    constexpr int32_t kBlocks = 19;
    constexpr int32_t kStride = 16 * kBlocks + 5;
    ForEachKernelIsa([&](KernelIsa isa) {
        for (const int content : {0, 1, 2, 3})
        {
            // Noise, a ramp along the band, two values, and two neighbouring values.
            std::vector<uint8_t> image = RandomBytes(size_t(kStride) * 17, uint32_t(content) + 30);
            for (size_t i = 0; i < image.size(); ++i)
            {
                uint8_t& g = image[i];
                const int32_t x = int32_t(i % kStride);
                if (content == 1)
                    g = uint8_t(x * 255 / kStride);
                else if (content == 2)
                    g = g < 100 ? 0 : 255;
                else if (content == 3)
                    g = uint8_t(128 + (g & 1));
            }
            const uint8_t* band = image.data() + kStride + 3;
            for (int32_t height = 1; height <= 16; ++height)
            {
                std::vector<std::vector<uint8_t>> sorted(kBlocks);
                for (int32_t k = 0; k < kBlocks; ++k)
                {
                    for (int32_t y = 0; y < height; ++y)
                        sorted[size_t(k)].insert(sorted[size_t(k)].end(), band + y * kStride + 16 * k,
                                                 band + y * kStride + 16 * k + 16);
                    std::sort(sorted[size_t(k)].begin(), sorted[size_t(k)].end());
                }
                for (int32_t count = 0; count <= kBlocks; ++count)
                {
                    for (const int32_t index : {0, 1, 16 * height * 60 / 100, 16 * height - 2, 16 * height - 1})
                    {
                        std::vector<int32_t> values(size_t(count) + 1, -1);
                        BlockRankValues(band, kStride, height, count, index, values.data());
                        for (int32_t k = 0; k < count; ++k)
                            ASSERT_EQ(values[size_t(k)], sorted[size_t(k)][size_t(index)])
                                << "block " << k << " of " << count << " height " << height << " index " << index
                                << " content " << content << " level " << int(isa);
                        ASSERT_EQ(values[size_t(count)], -1) << count << " blocks";
                    }
                }
            }
        }
    });
}

} // namespace
} // namespace ZEDI::Kit
