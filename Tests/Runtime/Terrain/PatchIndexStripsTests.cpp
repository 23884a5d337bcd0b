#include "Runtime/Terrain/PatchIndexStrips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "Runtime/Filters/Mesh/TriStripper.h"

namespace
{
using Triangle = std::array<uint32_t, 3>;

// Rotated so the smallest index comes first; the winding is kept.
Triangle Canonical(uint32_t a, uint32_t b, uint32_t c)
{
    if (b < a && b < c)
        return {b, c, a};
    if (c < a && c < b)
        return {c, a, b};
    return {a, b, c};
}

std::multiset<Triangle> Triangles(const std::vector<uint32_t>& list)
{
    std::multiset<Triangle> out;
    for (size_t t = 0; t + 2 < list.size(); t += 3)
        out.insert(Canonical(list[t], list[t + 1], list[t + 2]));
    return out;
}

// Twice the signed area in patch steps, i along x, j along z.
int SignedArea2(const Triangle& t)
{
    const int i0 = t[0] / 17, j0 = t[0] % 17, i1 = t[1] / 17, j1 = t[1] % 17, i2 = t[2] / 17, j2 = t[2] % 17;
    return (i1 - i0) * (j2 - j0) - (j1 - j0) * (i2 - i0);
}
}

TEST(PatchIndexStrips, EveryMaskCoversThePatchOnceWithOneWinding)
{
    for (int mask = 0; mask < 16; ++mask)
    {
        std::vector<uint32_t> list;
        BuildPatchTriangles(mask, list);
        const int setBits = __builtin_popcount(mask);
        EXPECT_EQ(list.size(), 3u * (480 + 8 * setBits)) << mask;
        int area2 = 0;
        for (const Triangle& t : Triangles(list))
        {
            const int a = SignedArea2(t);
            // From (i, j) to (i, j+1) to (i+1, j+1): negative in these axes.
            EXPECT_LT(a, 0) << "mask " << mask << " triangle " << t[0] << " " << t[1] << " " << t[2];
            area2 -= a;
        }
        EXPECT_EQ(area2, 2 * 256) << mask;

        // The strip draws exactly the listed triangles.
        const PatchIndexStrip strip = GetPatchIndexStrip(mask);
        ASSERT_NE(strip.indices, nullptr);
        std::vector<uint32_t> drawn;
        Destripify(strip.indices, static_cast<int>(strip.count), drawn);
        EXPECT_EQ(Triangles(drawn), Triangles(list)) << mask;
        // Cached: the same array on the next request, whatever the high bits.
        EXPECT_EQ(GetPatchIndexStrip(mask | 0x30).indices, strip.indices);
    }
}

TEST(PatchIndexStrips, StitchedSidesLeaveOutTheirOddVertices)
{
    const auto used = [](int mask) {
        std::vector<uint32_t> list;
        BuildPatchTriangles(mask, list);
        return std::set<uint32_t>(list.begin(), list.end());
    };
    EXPECT_EQ(used(15).size(), 289u);
    const std::set<uint32_t> none = used(0);
    EXPECT_EQ(none.size(), 289u - 32u);
    for (int odd = 1; odd < 16; odd += 2)
    {
        EXPECT_EQ(none.count(17 * 0 + odd), 0u);
        EXPECT_EQ(none.count(17 * 16 + odd), 0u);
        EXPECT_EQ(none.count(17 * odd + 0), 0u);
        EXPECT_EQ(none.count(17 * odd + 16), 0u);
    }
    const std::set<uint32_t> left = used(14);
    EXPECT_EQ(left.size(), 289u - 8u);
    for (int odd = 1; odd < 16; odd += 2)
        EXPECT_EQ(left.count(odd), 0u);
}
