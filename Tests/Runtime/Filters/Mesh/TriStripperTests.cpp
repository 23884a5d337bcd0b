#include "Runtime/Filters/Mesh/TriStripper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "Runtime/Filters/Mesh/RankSorter.h"
#include "Tests/Runtime/Filters/Mesh/MeshTestFixture.h"

namespace
{
std::vector<uint32_t> StripOf(const std::vector<uint32_t>& triangles)
{
    std::vector<uint32_t> strip;
    EXPECT_TRUE(Stripify(triangles.data(), static_cast<int>(triangles.size()), strip));
    return strip;
}

// The triangle rotated so its smallest index comes first: the same triangle with the same winding.
std::array<uint32_t, 3> Canonical(const uint32_t* t)
{
    const int first = static_cast<int>(std::min_element(t, t + 3) - t);
    return {t[first], t[(first + 1) % 3], t[(first + 2) % 3]};
}

std::vector<std::array<uint32_t, 3>> TriangleSet(const std::vector<uint32_t>& list)
{
    std::vector<std::array<uint32_t, 3>> set;
    for (size_t i = 0; i + 2 < list.size(); i += 3)
        set.push_back(Canonical(&list[i]));
    std::sort(set.begin(), set.end());
    return set;
}
} // namespace

TEST(TriStripperTest, CountingAndReadingStrips)
{
    const uint16_t strip[] = {0, 1, 2, 3};
    std::vector<uint32_t> list;
    Destripify(strip, 4, list);
    EXPECT_EQ(list, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
    const uint16_t degenerate[] = {0, 0, 1, 2};
    EXPECT_EQ(CountTrianglesInStrip(degenerate, 4), 1);
    list.clear();
    Destripify(degenerate, 4, list);
    EXPECT_EQ(list, (std::vector<uint32_t>{1, 0, 2}));
    EXPECT_EQ(CountTrianglesInStrip(strip, 2), 0);
}

TEST(TriStripperTest, StripsOfSmallLists)
{
    EXPECT_EQ(StripOf({0, 1, 2}), (std::vector<uint32_t>{2, 0, 1}));
    EXPECT_EQ(StripOf({0, 1, 2, 2, 1, 3}), (std::vector<uint32_t>{3, 2, 1, 0}));
    EXPECT_EQ(StripOf({0, 1, 2, 3, 4, 5}), (std::vector<uint32_t>{2, 0, 1, 1, 5, 5, 5, 3, 4}));
}

TEST(TriStripperTest, AnEdgeOfThreeTrianglesCannotBeStripped)
{
    const uint32_t fan[] = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    std::vector<uint32_t> strip = {42};
    EXPECT_FALSE(Stripify(fan, 9, strip));
    EXPECT_EQ(strip, (std::vector<uint32_t>{42}));
    EXPECT_FALSE(Stripify(fan, 2, strip));
}

TEST(TriStripperTest, AGridComesBackAsTheSameTrianglesWithTheirWinding)
{
    // A 6x5 grid with every other cell split the other way, plus one neighbour wound against the rest.
    std::vector<uint32_t> list;
    for (uint32_t row = 0; row < 5; ++row)
        for (uint32_t column = 0; column < 6; ++column)
        {
            const uint32_t a = row * 7 + column, b = a + 1, c = a + 7, d = c + 1;
            if ((row + column) % 2 == 0)
                list.insert(list.end(), {a, c, b, b, c, d});
            else
                list.insert(list.end(), {a, c, d, a, d, b});
        }
    list.insert(list.end(), {0, 1, 100});
    const std::vector<uint32_t> strip = StripOf(list);
    std::vector<uint16_t> strip16(strip.begin(), strip.end());
    std::vector<uint32_t> back;
    Destripify(strip16.data(), static_cast<int>(strip16.size()), back);
    EXPECT_EQ(TriangleSet(back), TriangleSet(list));
    // Strips must save indices over the list on a connected grid.
    EXPECT_LT(strip.size(), list.size());
}

TEST(RankSorterTest, ChainedSortsRefineEachOther)
{
    const uint32_t low[] = {1, 0, 1, 0};
    const uint32_t high[] = {5, 5, 2, static_cast<uint32_t>(-3)};
    RankSorter sorter;
    const uint32_t* ranks = sorter.Sort(low, 4, true).Sort(high, 4, true).GetRanks();
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + 4), (std::vector<uint32_t>{3, 2, 1, 0}));
    RankSorter unsignedSorter;
    ranks = unsignedSorter.Sort(high, 4, false).GetRanks();
    EXPECT_EQ(ranks[3], 3u);
}

TEST_F(MeshTest, OptimizeTurnsListsIntoStrips)
{
    Mesh& mesh = MakeMeshWithTriangles(4, {0, 1, 2, 2, 1, 3});
    mesh.Optimize();
    EXPECT_EQ(mesh.GetSubMesh(0).isTriStrip, 2u);
    EXPECT_EQ(mesh.GetSubMesh(0).triangleCount, 2u);
    std::vector<uint32_t> triangles;
    mesh.GetTriangles(triangles);
    EXPECT_EQ(TriangleSet(triangles), TriangleSet({0, 1, 2, 2, 1, 3}));
}
