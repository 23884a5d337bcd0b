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

} // namespace
} // namespace ZEDI::Kit
