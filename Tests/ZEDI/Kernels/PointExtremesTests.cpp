#include "ZEDI/Kernels/PointExtremes.h"

#include "Tests/ZEDI/Kernels/KernelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace ZEDI::Kit
{
namespace
{

using Testing::ForEachKernelIsa;

// Points whose coordinates span `spread` from `low`: a narrow spread makes
// many equal values, where the earliest point must win.
std::vector<int32_t> RandomPoints(int32_t count, int32_t low, int32_t spread, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int32_t> coordinate(low, low + spread - 1);
    std::vector<int32_t> xy(size_t(2 * count));
    for (int32_t& c : xy)
        c = coordinate(rng);
    return xy;
}

struct Case
{
    int32_t low;
    int32_t spread;
    int32_t ox, oy, wx, wy;
};

// Coordinates over the whole allowed range with the largest weights, narrow
// spreads with ties, and weights of either sign.
const Case kCases[] = {
    {0, 32768, 0, 32767, 32767, -32767},
    {0, 32768, 32767, 0, -32767, 32767},
    {100, 4, 101, 102, 3, -2},
    {500, 2, 500, 500, 0, 1},
    {0, 640, 320, 240, -41, 17},
};

PointExtremes LinearReference(const std::vector<int32_t>& xy, int32_t begin, int32_t end, const Case& c,
                              PointExtremes found)
{
    for (int32_t k = begin; k < end; ++k)
    {
        const int64_t value = int64_t(xy[size_t(2 * k)] - c.ox) * c.wx + int64_t(xy[size_t(2 * k + 1)] - c.oy) * c.wy;
        if (value > found.largest.value)
            found.largest = {int32_t(value), k};
        if (value < found.smallest.value)
            found.smallest = {int32_t(value), k};
    }
    return found;
}

PointBest FarthestReference(const std::vector<int32_t>& xy, int32_t begin, int32_t end, const Case& c, PointBest found)
{
    for (int32_t k = begin; k < end; ++k)
    {
        const int64_t dx = xy[size_t(2 * k)] - c.ox;
        const int64_t dy = xy[size_t(2 * k + 1)] - c.oy;
        if (dx * dx + dy * dy > found.value)
            found = {int32_t(dx * dx + dy * dy), k};
    }
    return found;
}

// Every level against the plain sums of 64 bits, over ranges of every length
// up to a few vectors and every start, from a seed that the first points may
// or may not beat.
TEST(PointExtremes, EveryLevelFindsTheEarliestExtremes)
{
    ForEachKernelIsa([&](KernelIsa isa) {
        uint32_t seed = 1;
        for (const Case& c : kCases)
        {
            const std::vector<int32_t> xy = RandomPoints(48, c.low, c.spread, seed++);
            for (int32_t begin = 0; begin < 9; ++begin)
            {
                for (int32_t end = begin; end <= 48; ++end)
                {
                    for (const int32_t start : {0, 1 << 20})
                    {
                        const PointExtremes seedExtremes{{-start, -1}, {start, -1}};
                        PointExtremes found = seedExtremes;
                        TakeLinearExtremes(xy.data(), begin, end, c.ox, c.oy, c.wx, c.wy, found);
                        const PointExtremes expected = LinearReference(xy, begin, end, c, seedExtremes);
                        ASSERT_EQ(found.largest.at, expected.largest.at) << begin << "-" << end << " " << int(isa);
                        ASSERT_EQ(found.largest.value, expected.largest.value) << begin << "-" << end;
                        ASSERT_EQ(found.smallest.at, expected.smallest.at) << begin << "-" << end << " " << int(isa);
                        ASSERT_EQ(found.smallest.value, expected.smallest.value) << begin << "-" << end;

                        PointBest farthest{start, -1};
                        TakeFarthest(xy.data(), begin, end, c.ox, c.oy, farthest);
                        const PointBest expectedFarthest = FarthestReference(xy, begin, end, c, {start, -1});
                        ASSERT_EQ(farthest.at, expectedFarthest.at) << begin << "-" << end << " level " << int(isa);
                        ASSERT_EQ(farthest.value, expectedFarthest.value) << begin << "-" << end;
                    }
                }
            }
        }
    });
}

TEST(PointExtremes, EveryLevelBoundsEveryPoint)
{
    ForEachKernelIsa([&](KernelIsa isa) {
        for (int32_t count = 1; count <= 40; ++count)
        {
            const std::vector<int32_t> xy = RandomPoints(count, 0, 32768, uint32_t(count));
            PointBounds expected{xy[0], xy[0], xy[1], xy[1]};
            for (int32_t k = 0; k < count; ++k)
            {
                expected.minX = std::min(expected.minX, xy[size_t(2 * k)]);
                expected.maxX = std::max(expected.maxX, xy[size_t(2 * k)]);
                expected.minY = std::min(expected.minY, xy[size_t(2 * k + 1)]);
                expected.maxY = std::max(expected.maxY, xy[size_t(2 * k + 1)]);
            }
            const PointBounds bounds = BoundsOfPoints(xy.data(), count);
            ASSERT_EQ(bounds.minX, expected.minX) << count << " level " << int(isa);
            ASSERT_EQ(bounds.maxX, expected.maxX) << count << " level " << int(isa);
            ASSERT_EQ(bounds.minY, expected.minY) << count << " level " << int(isa);
            ASSERT_EQ(bounds.maxY, expected.maxY) << count << " level " << int(isa);
        }
    });
}

} // namespace
} // namespace ZEDI::Kit
