#include "Runtime/Filters/Mesh/TriStripper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "Runtime/Filters/Mesh/RankSorter.h"
#include "Tests/Runtime/Filters/Mesh/MeshTestFixture.h"
#include "Tests/Support/Xorshift.h"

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

// The triangles a strip can hold: degenerate ones stand for none.
std::vector<std::array<uint32_t, 3>> TriangleSet(const std::vector<uint32_t>& list)
{
    std::vector<std::array<uint32_t, 3>> set;
    for (size_t i = 0; i + 2 < list.size(); i += 3)
        if (list[i] != list[i + 1] && list[i] != list[i + 2] && list[i + 1] != list[i + 2])
            set.push_back(Canonical(&list[i]));
    std::sort(set.begin(), set.end());
    return set;
}

uint64_t Digest(const std::vector<uint32_t>& values)
{
    uint64_t digest = 1469598103934665603ull;
    for (uint32_t value : values)
        digest = (digest ^ value) * 1099511628211ull;
    return digest;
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

TEST(TriStripperTest, TheThreeReadersAgreeOnEveryStrip)
{
    struct Case
    {
        std::vector<uint16_t> strip;
        std::vector<uint32_t> list;
    };
    const Case cases[] = {
        {{}, {}},
        {{0, 1}, {}},
        {{0, 1, 2}, {0, 1, 2}},
        {{0, 1, 2, 3, 4}, {0, 1, 2, 2, 1, 3, 2, 3, 4}},
        // A degenerate at an even candidate: the odd one after it still swaps.
        {{0, 0, 1, 2}, {1, 0, 2}},
        // Two strips joined by repeated indices: the second starts at an odd candidate.
        {{0, 1, 2, 2, 3, 3, 4, 5}, {0, 1, 2, 4, 3, 5}},
        // A joint that keeps parity: the second strip starts at an even candidate.
        {{0, 1, 2, 3, 3, 4, 4, 5, 6}, {0, 1, 2, 2, 1, 3, 4, 5, 6}},
        // Equal first and last indices make a candidate degenerate too.
        {{7, 8, 7, 9, 10}, {7, 8, 9, 7, 9, 10}},
        {{5, 5, 5, 5}, {}},
    };
    for (const Case& c : cases)
    {
        const int n = static_cast<int>(c.strip.size());
        const int size = static_cast<int>(c.list.size());
        EXPECT_EQ(CountTrianglesInStrip(c.strip.data(), n) * 3, size);

        std::vector<uint32_t> appended = {99};
        Destripify(c.strip.data(), n, appended);
        std::vector<uint32_t> expected = {99};
        expected.insert(expected.end(), c.list.begin(), c.list.end());
        EXPECT_EQ(appended, expected);

        std::vector<uint32_t> wide(c.list.size());
        EXPECT_TRUE(Destripify(c.strip.data(), n, wide.data(), size));
        EXPECT_EQ(wide, c.list);

        std::vector<uint16_t> narrow(c.list.size());
        EXPECT_TRUE(Destripify(c.strip.data(), n, narrow.data(), size));
        EXPECT_EQ(std::vector<uint32_t>(narrow.begin(), narrow.end()), c.list);
    }
}

TEST(TriStripperTest, ABufferTooSmallForTheTrianglesIsLeftUntouched)
{
    const uint16_t strip[] = {0, 1, 2, 2, 3, 3, 4, 5};
    std::array<uint32_t, 6> wide;
    wide.fill(77);
    EXPECT_FALSE(Destripify(strip, 8, wide.data(), 5));
    EXPECT_TRUE(std::all_of(wide.begin(), wide.end(), [](uint32_t v) { return v == 77; }));
    std::array<uint16_t, 8> narrow;
    narrow.fill(77);
    EXPECT_FALSE(Destripify(strip, 8, narrow.data(), 3));
    EXPECT_TRUE(std::all_of(narrow.begin(), narrow.end(), [](uint16_t v) { return v == 77; }));
    // Room for more than the triangles leaves what follows them alone.
    EXPECT_TRUE(Destripify(strip, 8, narrow.data(), 8));
    EXPECT_EQ(narrow, (std::array<uint16_t, 8>{0, 1, 2, 4, 3, 5, 77, 77}));
    const uint16_t* none = nullptr;
    EXPECT_TRUE(Destripify(none, 0, static_cast<uint16_t*>(nullptr), 0));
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

namespace
{
// A grid with every other cell split the other way; with holes, some cells
// are left out and some wound against their neighbours.
std::vector<uint32_t> MixedGrid(uint32_t columns, uint32_t rows, bool holes)
{
    std::vector<uint32_t> list;
    for (uint32_t row = 0; row < rows; ++row)
        for (uint32_t column = 0; column < columns; ++column)
        {
            if (holes && (row * 7 + column * 3) % 11 == 0)
                continue;
            const uint32_t a = row * (columns + 1) + column, b = a + 1, c = a + columns + 1, d = c + 1;
            if ((row + column) % 2 == 0)
                list.insert(list.end(), {a, c, b, b, c, d});
            else if (holes && (row * 5 + column) % 13 == 0)
                list.insert(list.end(), {a, d, c, a, d, b});
            else
                list.insert(list.end(), {a, c, d, a, d, b});
        }
    return list;
}
} // namespace

TEST(TriStripperTest, AGridComesBackAsTheSameTrianglesWithTheirWinding)
{
    // Plus one neighbour wound against the rest.
    std::vector<uint32_t> list = MixedGrid(6, 5, false);
    list.insert(list.end(), {0, 1, 100});
    const std::vector<uint32_t> strip = StripOf(list);
    std::vector<uint16_t> strip16(strip.begin(), strip.end());
    std::vector<uint32_t> back;
    Destripify(strip16.data(), static_cast<int>(strip16.size()), back);
    EXPECT_EQ(TriangleSet(back), TriangleSet(list));
    // Strips must save indices over the list on a connected grid.
    EXPECT_LT(strip.size(), list.size());
}

// The greedy builder's choices (start order, longest of three attempts,
// earliest on a tie, winding fixes, joins) fix the strip index by index.
TEST(TriStripperTest, TheStripIsTheGreedyBuildersOwn)
{
    std::vector<uint32_t> list = MixedGrid(6, 5, false);
    list.insert(list.end(), {0, 1, 100});
    const std::vector<uint32_t> expected = {
        35, 36, 29, 37, 30, 31, 23, 24, 17, 25, 18, 19, 11, 12, 5,  13, 6,  6,  23, 23, 23, 17, 16, 9,  15, 8,  7,
        1,  0,  100, 100, 18, 18, 18, 17, 11, 10, 3, 9, 2,  1,  1,  5,  5,  5,  4,  11, 3,  3,  30, 30, 23, 29, 22,
        21, 15, 14, 7,  7,  38, 38, 39, 31, 32, 25, 33, 26, 27, 19, 20, 13, 13, 35, 35, 35, 29, 28, 21, 21, 40, 40,
        41, 33, 34, 27, 27, 38, 38, 38, 31, 37, 37, 40, 40, 40, 33, 39, 32, 32, 9,  9,  1,  8,  8,  10, 10, 10, 9,
        17, 17, 13, 13, 13, 12, 19, 19, 22, 22, 22, 23, 15, 16, 16, 26, 26, 19, 25, 25, 25, 25, 25, 24, 31};
    EXPECT_EQ(StripOf(list), expected);

    // A larger grid with holes and wrongly wound cells: its length and a
    // digest of every index.
    const std::vector<uint32_t> holed = MixedGrid(40, 30, true);
    const std::vector<uint32_t> strip = StripOf(holed);
    EXPECT_EQ(holed.size(), 2182u * 3);
    EXPECT_EQ(strip.size(), 4768u);
    EXPECT_EQ(Digest(strip), 11247990448525085752ull);
    std::vector<uint16_t> strip16(strip.begin(), strip.end());
    std::vector<uint32_t> back;
    Destripify(strip16.data(), static_cast<int>(strip16.size()), back);
    EXPECT_EQ(TriangleSet(back), TriangleSet(holed));
}

namespace
{
// A closed latitude-longitude sphere: fans at the poles, quads between.
std::vector<uint32_t> Sphere(uint32_t slices, uint32_t stacks)
{
    std::vector<uint32_t> list;
    const uint32_t north = 0, south = 1 + slices * (stacks - 1);
    auto ring = [&](uint32_t stack, uint32_t slice) { return 1 + (stack - 1) * slices + slice % slices; };
    for (uint32_t slice = 0; slice < slices; ++slice)
    {
        list.insert(list.end(), {north, ring(1, slice), ring(1, slice + 1)});
        for (uint32_t stack = 1; stack + 1 < stacks; ++stack)
        {
            const uint32_t a = ring(stack, slice), b = ring(stack, slice + 1);
            const uint32_t c = ring(stack + 1, slice), d = ring(stack + 1, slice + 1);
            list.insert(list.end(), {a, c, b, b, c, d});
        }
        list.insert(list.end(), {ring(stacks - 1, slice), south, ring(stacks - 1, slice + 1)});
    }
    return list;
}

// The triangles in a scrambled order, each rotated by a scrambled amount:
// the same mesh, with other start triangles and other ties.
std::vector<uint32_t> Scrambled(const std::vector<uint32_t>& list)
{
    const size_t count = list.size() / 3;
    std::vector<uint32_t> out;
    Xorshift32 next(88172645u);
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t(0));
    for (size_t i = count; i > 1; --i)
        std::swap(order[i - 1], order[next() % i]);
    for (size_t t : order)
    {
        const uint32_t turn = static_cast<uint32_t>(t * 7 % 3);
        for (uint32_t k = 0; k < 3; ++k)
            out.push_back(list[3 * t + (k + turn) % 3]);
    }
    return out;
}
} // namespace

// Strips recorded from the builder on meshes of other shapes and orders:
// making it faster must not change a single index.
TEST(TriStripperTest, StripsMatchTheRecordedOnes)
{
    struct RecordedStrip
    {
        const char* name;
        std::vector<uint32_t> list;
        size_t length;
        uint64_t digest;
    };
    const std::vector<uint32_t> grid = MixedGrid(100, 50, false);
    const RecordedStrip cases[] = {
        {"grid", grid, 15641, 16287220748357700586ull},
        {"scrambled grid", Scrambled(grid), 15733, 13294819038892783690ull},
        {"scrambled grid with holes", Scrambled(MixedGrid(60, 40, true)), 9157, 8934979070462638441ull},
        {"sphere", Sphere(48, 24), 2636, 4774042863164751934ull},
        {"scrambled sphere", Scrambled(Sphere(48, 24)), 2758, 13476099419560663875ull},
        {"loose triangles", {0, 1, 2, 3, 4, 5, 6, 7, 8, 2, 1, 9, 10, 11, 12}, 22, 17731664742926305315ull},
        {"a degenerate triangle among others", {0, 1, 2, 2, 1, 3, 6, 6, 7, 3, 1, 4}, 11, 7498338086145706684ull},
        {"degenerate triangles sharing their edge from a vertex to itself", {5, 5, 6, 5, 7, 5, 1, 2, 3}, 10, 10772037144298104970ull},
        // Its own one neighbour, as each triangle after it has one: it starts the first strip.
        {"a degenerate triangle first", {6, 6, 7, 0, 1, 2, 2, 1, 3}, 10, 6442830037647432536ull},
        {"indices beyond 16 bits", {70000, 70001, 3000000000u, 3000000000u, 70001, 5, 5, 70001, 9}, 5, 18258414417162947200ull},
    };
    for (const RecordedStrip& recorded : cases)
    {
        SCOPED_TRACE(recorded.name);
        const std::vector<uint32_t> strip = StripOf(recorded.list);
        EXPECT_EQ(strip.size(), recorded.length);
        EXPECT_EQ(Digest(strip), recorded.digest);
        // The mesh's strips are of 16 bits: wider indices are only recorded.
        if (*std::max_element(strip.begin(), strip.end()) > 0xFFFF)
            continue;
        std::vector<uint16_t> strip16(strip.begin(), strip.end());
        std::vector<uint32_t> back;
        Destripify(strip16.data(), static_cast<int>(strip16.size()), back);
        EXPECT_EQ(TriangleSet(back), TriangleSet(recorded.list));
    }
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

// Chained sorts against a stable comparison sort by the same keys, most
// significant last, over key sets that skip some byte passes and not others.
TEST(RankSorterTest, ChainedSortsMatchAStableSort)
{
    struct KeyCase
    {
        const char* name;
        uint32_t mask;
        uint32_t offset;
        bool isSigned;
    };
    const KeyCase cases[] = {
        {"any 32 bits, signed", 0xFFFFFFFF, 0, true},
        {"any 32 bits, unsigned", 0xFFFFFFFF, 0, false},
        {"small values", 0x3FF, 0, true},
        {"one middle byte", 0xFF00, 0x10000, true},
        {"negative and positive", 0x800000FF, 0, true},
        {"all equal", 0, 0x12345678, true},
    };
    constexpr uint32_t kCount = 5000;
    for (const KeyCase& keyCase : cases)
    {
        SCOPED_TRACE(keyCase.name);
        std::vector<uint32_t> low(kCount), high(kCount);
        Xorshift32 next(2463534242u);
        for (uint32_t i = 0; i < kCount; ++i)
        {
            low[i] = (next() & keyCase.mask) + keyCase.offset;
            high[i] = ((next() % 7) & keyCase.mask) + keyCase.offset;
        }
        // Already in order by the high keys for the last third.
        std::sort(high.begin() + 2 * kCount / 3, high.end());
        auto less = [&](const std::vector<uint32_t>& keys, uint32_t a, uint32_t b) {
            return keyCase.isSigned ? int32_t(keys[a]) < int32_t(keys[b]) : keys[a] < keys[b];
        };
        std::vector<uint32_t> expected(kCount);
        std::iota(expected.begin(), expected.end(), 0u);
        std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) { return less(low, a, b); });
        std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) { return less(high, a, b); });

        RankSorter sorter;
        const uint32_t* ranks =
            sorter.Sort(low.data(), kCount, keyCase.isSigned).Sort(high.data(), kCount, keyCase.isSigned).GetRanks();
        EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + kCount), expected);
    }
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
