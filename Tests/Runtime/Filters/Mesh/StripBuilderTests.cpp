#include "Runtime/Filters/Mesh/StripBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "Runtime/Filters/Mesh/ChunkedBuffer.h"
#include "Runtime/Filters/Mesh/RankSorter.h"
#include "Runtime/Filters/Mesh/TriStripper.h"
#include "Runtime/Filters/Mesh/TriangleAdjacency.h"
#include "Tests/Support/Xorshift.h"

namespace
{
constexpr uint32_t kNone = 0xFFFFFFFF;

uint32_t Link(uint32_t triangle, uint32_t edge)
{
    return triangle | edge << 30;
}

std::vector<uint32_t> LinksOf(const TriangleAdjacency& adjacency)
{
    std::vector<uint32_t> links;
    for (uint32_t t = 0; t < adjacency.GetTriangleCount(); ++t)
        links.insert(links.end(), adjacency.GetTriangles()[t].links, adjacency.GetTriangles()[t].links + 3);
    return links;
}
} // namespace

TEST(ChunkedBufferTest, ChunksDoubleAndFlattenInPushOrder)
{
    ChunkedBuffer buffer;
    EXPECT_EQ(buffer.Flatten(), nullptr);
    EXPECT_EQ(buffer.GetUsedBytes(), 0u);
    // 4096 bytes, then 8192 and 16384: the values cross two chunk ends.
    constexpr uint32_t kCount = (4096 + 8192) / 4 + 5;
    for (uint32_t i = 0; i < kCount; ++i)
        ASSERT_TRUE(buffer.Push(i * 7 + 1));
    EXPECT_EQ(buffer.GetUsedBytes(), kCount * 4u);
    std::vector<size_t> capacities, used;
    for (const ChunkedBuffer::Chunk* chunk = buffer.GetFirstChunk(); chunk != nullptr; chunk = chunk->next)
    {
        capacities.push_back(chunk->capacityBytes);
        used.push_back(chunk->usedBytes);
    }
    EXPECT_EQ(capacities, (std::vector<size_t>{4096, 8192, 16384}));
    EXPECT_EQ(used, (std::vector<size_t>{4096, 8192, 20}));
    const uint32_t* flat = buffer.Flatten();
    ASSERT_NE(flat, nullptr);
    for (uint32_t i = 0; i < kCount; ++i)
        ASSERT_EQ(flat[i], i * 7 + 1) << i;
    // A later flattening holds what was pushed since.
    ASSERT_TRUE(buffer.Push(99));
    flat = buffer.Flatten();
    EXPECT_EQ(flat[kCount - 1], (kCount - 1) * 7 + 1);
    EXPECT_EQ(flat[kCount], 99u);
}

// The adjacency's three chained sorts: by triangle, smaller vertex, larger
// vertex, as signed keys. Equal vertex pairs end up together, ordered by
// larger then smaller vertex, triangles ascending within a pair; keys from
// 2^31 up sort as negative.
TEST(RankSorterTest, EdgeKeysGroupByVertexPairWithTrianglesAscending)
{
    struct Edge
    {
        uint32_t smaller, larger, triangle;
    };
    const std::vector<Edge> edges = {{4, 9, 0}, {1, 9, 0}, {1, 4, 0},   {1, 4, 1},          {0, 1, 1},
                                     {0, 4, 1}, {4, 9, 2}, {4, 0x80000000u, 2}, {9, 0x80000000u, 2}};
    std::vector<uint32_t> triangle, smaller, larger;
    for (const Edge& edge : edges)
    {
        triangle.push_back(edge.triangle);
        smaller.push_back(edge.smaller);
        larger.push_back(edge.larger);
    }
    const uint32_t count = static_cast<uint32_t>(edges.size());
    RankSorter sorter;
    const uint32_t* ranks =
        sorter.Sort(triangle.data(), count, true).Sort(smaller.data(), count, true).Sort(larger.data(), count, true)
            .GetRanks();
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + count), (std::vector<uint32_t>{7, 8, 4, 5, 2, 3, 1, 0, 6}));
    // Unsigned, the large key comes last.
    RankSorter unsignedSorter;
    ranks = unsignedSorter.Sort(larger.data(), count, false).GetRanks();
    EXPECT_EQ(std::vector<uint32_t>(ranks, ranks + count), (std::vector<uint32_t>{4, 2, 3, 5, 0, 1, 6, 7, 8}));
}

// Queries on the triangle (7, 3, 5): edges 0 = {7, 3}, 1 = {7, 5}, 2 = {3, 5};
// in its winding (7, 3), (5, 7), (3, 5).
TEST(AdjacencyTriangleTest, EdgesOppositeVerticesAndWinding)
{
    const AdjacencyTriangle triangle = {{7, 3, 5}, {kNone, kNone, kNone}};
    struct QueryCase
    {
        uint32_t a, b;
        uint8_t edge;
        uint32_t opposite;
        uint8_t directed, reversed;
    };
    const QueryCase cases[] = {
        {7, 3, 0, 5, 0, 255}, {3, 7, 0, 5, 255, 0}, {7, 5, 1, 3, 255, 1}, {5, 7, 1, 3, 1, 255},
        {3, 5, 2, 7, 2, 255}, {5, 3, 2, 7, 255, 2}, {7, 7, 255, kNone, 255, 255}, {3, 9, 255, kNone, 255, 255},
    };
    for (const QueryCase& query : cases)
    {
        SCOPED_TRACE(testing::Message() << query.a << ", " << query.b);
        EXPECT_EQ(triangle.FindEdge(query.a, query.b), query.edge);
        EXPECT_EQ(triangle.OppositeVertex(query.a, query.b), query.opposite);
        EXPECT_EQ(triangle.FindDirectedEdge(query.a, query.b, false), query.directed);
        EXPECT_EQ(triangle.FindDirectedEdge(query.a, query.b, true), query.reversed);
    }
}

// Links hold the neighbour and, in the top two bits, the shared edge's
// number within the neighbour; the same list given as 16 bits links alike.
TEST(TriangleAdjacencyTest, BuildLinksTrianglesAcrossSharedEdges)
{
    // (0 1 2) and (2 1 3) share {1, 2}: edge 2 of the first, edge 0 of the
    // second. (3 1 4) shares {1, 3}: its edge 0, the second's edge 2.
    const uint32_t list[] = {0, 1, 2, 2, 1, 3, 3, 1, 4};
    const uint16_t list16[] = {0, 1, 2, 2, 1, 3, 3, 1, 4};
    const std::vector<uint32_t> expected = {kNone, kNone, Link(1, 0), Link(0, 2), kNone, Link(2, 0),
                                            Link(1, 2), kNone, kNone};
    TriangleAdjacency adjacency;
    ASSERT_TRUE(adjacency.Build(nullptr, list, 3));
    EXPECT_EQ(LinksOf(adjacency), expected);
    EXPECT_EQ(std::vector<uint32_t>(adjacency.GetTriangles()[1].vertices, adjacency.GetTriangles()[1].vertices + 3),
              (std::vector<uint32_t>{2, 1, 3}));
    TriangleAdjacency adjacency16;
    // The 16-bit list wins when both are given.
    const uint32_t other[] = {5, 6, 7, 8, 9, 10, 11, 12, 13};
    ASSERT_TRUE(adjacency16.Build(list16, other, 3));
    EXPECT_EQ(LinksOf(adjacency16), expected);

    // A third triangle on one edge fails.
    const uint32_t fan[] = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    TriangleAdjacency failed;
    EXPECT_FALSE(failed.Build(nullptr, fan, 3));
}

TEST(StripBuilderTest, InitBuildsTheAdjacencyAfresh)
{
    StripBuilder builder;
    const uint32_t pair[] = {0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(builder.Init(2, nullptr, pair));
    ASSERT_NE(builder.GetAdjacency(), nullptr);
    EXPECT_EQ(LinksOf(*builder.GetAdjacency()),
              (std::vector<uint32_t>{kNone, kNone, Link(1, 0), Link(0, 2), kNone, kNone}));
    // Another list replaces the first; a failing one leaves no adjacency.
    const uint16_t loose[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(builder.Init(3, loose, nullptr));
    EXPECT_EQ(builder.GetAdjacency()->GetTriangleCount(), 3u);
    EXPECT_EQ(LinksOf(*builder.GetAdjacency()), std::vector<uint32_t>(9, kNone));
    const uint32_t fan[] = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    EXPECT_FALSE(builder.Init(3, nullptr, fan));
    StripResult result;
    EXPECT_FALSE(builder.ConvertToTriangleStrip(result));
    EXPECT_FALSE(builder.Init(3, nullptr, nullptr));
    EXPECT_EQ(builder.GetAdjacency(), nullptr);
}

TEST(StripBuilderTest, ConvertToTriangleStripJoinsTheGreedyStrips)
{
    StripBuilder builder;
    const uint32_t loose[] = {0, 1, 2, 3, 4, 5};
    ASSERT_TRUE(builder.Init(2, nullptr, loose));
    StripResult result;
    ASSERT_TRUE(builder.ConvertToTriangleStrip(result));
    ASSERT_EQ(result.stripCount, 1u);
    EXPECT_EQ(std::vector<uint32_t>(result.indices, result.indices + result.lengths[0]),
              (std::vector<uint32_t>{2, 0, 1, 1, 5, 5, 5, 3, 4}));
}

// Each strip after the first comes after the last index so far and its own
// first index; after an odd count it needs its first index once more, or
// drops it when it starts with it twice.
TEST(StripBuilderTest, JoinStripsKeepsEveryStripsParity)
{
    struct JoinCase
    {
        const char* name;
        std::vector<uint32_t> lengths, indices, joined;
    };
    const JoinCase cases[] = {
        {"one strip", {4}, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"after an even count", {4, 3}, {0, 1, 2, 3, 5, 6, 7}, {0, 1, 2, 3, 3, 5, 5, 6, 7}},
        {"after an odd count", {3, 3}, {0, 1, 2, 5, 6, 7}, {0, 1, 2, 2, 5, 5, 5, 6, 7}},
        {"after an odd count, the first index twice", {3, 4}, {0, 1, 2, 7, 7, 8, 9}, {0, 1, 2, 2, 7, 7, 8, 9}},
        {"after an even count, the first index twice", {4, 4}, {0, 1, 2, 3, 7, 7, 8, 9},
         {0, 1, 2, 3, 3, 7, 7, 7, 8, 9}},
        {"three strips", {3, 4, 3}, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10},
         {0, 1, 2, 2, 3, 3, 3, 4, 5, 6, 6, 8, 8, 9, 10}},
    };
    for (const JoinCase& join : cases)
    {
        SCOPED_TRACE(join.name);
        StripBuilder builder;
        StripResult result = {static_cast<uint32_t>(join.lengths.size()), join.lengths.data(), join.indices.data()};
        ASSERT_TRUE(builder.JoinStrips(result));
        ASSERT_EQ(result.stripCount, 1u);
        EXPECT_EQ(std::vector<uint32_t>(result.indices, result.indices + result.lengths[0]), join.joined);
    }
}

// The stripifier against a straightforward one kept here, step by step as
// the builder is meant to work (a private copy of the visited flags per
// attempt, edges matched by a stable sort), over seeded random meshes.
namespace
{
struct ReferenceTriangle
{
    uint32_t v[3];
    uint32_t link[3] = {kNone, kNone, kNone};

    int FindEdge(uint32_t a, uint32_t b) const
    {
        auto is = [&](uint32_t x, uint32_t y) { return (a == x && b == y) || (a == y && b == x); };
        return is(v[0], v[1]) ? 0 : is(v[0], v[2]) ? 1 : is(v[1], v[2]) ? 2 : 255;
    }
    uint32_t Opposite(uint32_t a, uint32_t b) const
    {
        const int edge = FindEdge(a, b);
        return edge == 255 ? kNone : v[2 - edge];
    }
    int FindDirected(uint32_t a, uint32_t b, bool reversed) const
    {
        const uint32_t x = reversed ? b : a, y = reversed ? a : b;
        return x == v[0] && y == v[1] ? 0 : x == v[2] && y == v[0] ? 1 : x == v[1] && y == v[2] ? 2 : 255;
    }
};

bool ReferenceAdjacency(const std::vector<uint32_t>& list, std::vector<ReferenceTriangle>& triangles)
{
    struct Edge
    {
        uint32_t smaller, larger, triangle;
    };
    std::vector<Edge> edges;
    for (uint32_t t = 0; t < list.size() / 3; ++t)
    {
        const uint32_t* v = &list[3 * t];
        triangles.push_back({{v[0], v[1], v[2]}});
        for (const auto& [a, b] : {std::pair{v[0], v[1]}, std::pair{v[0], v[2]}, std::pair{v[1], v[2]}})
            edges.push_back({std::min(a, b), std::max(a, b), t});
    }
    std::stable_sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) {
        return std::pair{a.larger, a.smaller} < std::pair{b.larger, b.smaller};
    });
    for (size_t begin = 0, end = 0; begin < edges.size(); begin = end)
    {
        while (end < edges.size() && edges[end].smaller == edges[begin].smaller &&
               edges[end].larger == edges[begin].larger)
            ++end;
        if (end - begin > 2)
            return false;
        if (end - begin < 2)
            continue;
        const Edge& e = edges[begin];
        ReferenceTriangle& t1 = triangles[e.triangle];
        ReferenceTriangle& t2 = triangles[edges[begin + 1].triangle];
        const int e1 = t1.FindEdge(e.smaller, e.larger), e2 = t2.FindEdge(e.smaller, e.larger);
        t1.link[e1] = edges[begin + 1].triangle | uint32_t(e2) << 30;
        t2.link[e2] = e.triangle | uint32_t(e1) << 30;
    }
    return true;
}

int ReferenceWalk(const std::vector<ReferenceTriangle>& triangles, uint32_t t, uint32_t a, uint32_t b,
                  uint32_t* vertices, uint32_t* slots, std::vector<uint8_t>& visited, bool parity)
{
    vertices[0] = a;
    vertices[1] = b;
    int count = 2;
    for (;;)
    {
        const uint32_t c = triangles[t].Opposite(a, b);
        vertices[count++] = c;
        *slots = t;
        visited[t] = 1;
        const int across = triangles[t].FindEdge(b, c);
        const uint32_t link = across == 255 ? kNone : triangles[t].link[across];
        if (link == kNone)
            return count;
        parity = !parity;
        const uint32_t u = link & 0x3FFFFFFF;
        const int d = triangles[u].FindDirected(b, c, parity);
        if (visited[u])
            return count;
        ++slots;
        if (d == 255)
            return count;
        t = u;
        a = b;
        b = c;
    }
}

bool ReferenceStripify(const std::vector<uint32_t>& list, std::vector<uint32_t>& joined)
{
    std::vector<ReferenceTriangle> triangles;
    if (list.size() < 3 || !ReferenceAdjacency(list, triangles))
        return false;
    const size_t count = triangles.size();
    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    auto neighbours = [&](uint32_t t) {
        return std::count_if(triangles[t].link, triangles[t].link + 3, [](uint32_t l) { return l != kNone; });
    };
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return neighbours(a) < neighbours(b); });
    std::vector<uint8_t> visited(count, 0);
    std::vector<std::vector<uint32_t>> strips;
    size_t covered = 0, cursor = 0;
    while (covered != count)
    {
        while (visited[order[cursor]])
            ++cursor;
        const ReferenceTriangle& start = triangles[order[cursor]];
        const uint32_t edges[3][2] = {{start.v[0], start.v[1]}, {start.v[2], start.v[0]}, {start.v[1], start.v[2]}};
        std::vector<uint32_t> best, bestTriangles;
        int bestForward = 0;
        for (const auto& edge : edges)
        {
            std::vector<uint32_t> vertices(count + 5, kNone), slots(count + 2, kNone);
            std::vector<uint8_t> copy = visited;
            const int e =
                ReferenceWalk(triangles, order[cursor], edge[0], edge[1], vertices.data(), slots.data(), copy, false);
            std::reverse(vertices.begin(), vertices.begin() + e);
            std::reverse(slots.begin(), slots.begin() + (e - 2));
            const int f = ReferenceWalk(triangles, order[cursor], vertices[e - 3], vertices[e - 2], &vertices[e - 3],
                                        &slots[e - 3], copy, true);
            vertices.resize(size_t(e + f - 3));
            if (vertices.size() > best.size())
            {
                best = vertices;
                bestTriangles = slots;
                bestForward = e;
            }
        }
        for (size_t i = 0; i + 2 < best.size(); ++i)
            visited[bestTriangles[i]] = 1;
        covered += best.size() - 2;
        if (bestForward % 2 == 1 && best.size() <= 4)
            std::swap(best[1], best[2]);
        else if (bestForward % 2 == 1)
        {
            std::reverse(best.begin(), best.end());
            if (best.size() % 2 == 0)
                best.insert(best.begin(), best.front());
        }
        strips.push_back(best);
    }
    joined.clear();
    for (size_t s = 0; s < strips.size(); ++s)
    {
        std::vector<uint32_t> strip = strips[s];
        if (s > 0)
        {
            const bool odd = joined.size() % 2 == 1;
            joined.push_back(joined.back());
            joined.push_back(strip[0]);
            if (odd && strip[1] == strip[0])
                strip.erase(strip.begin());
            else if (odd)
                joined.push_back(strip[0]);
        }
        joined.insert(joined.end(), strip.begin(), strip.end());
    }
    return true;
}

// A grid of quads split either way, its triangles shuffled, turned and some
// flipped, with holes, degenerate triangles, a third triangle on an edge now
// and then, and its vertices spread over the whole 32-bit range.
std::vector<uint32_t> RandomMesh(Xorshift32& next)
{
    const uint32_t columns = 1 + next() % 12, rows = 1 + next() % 8;
    const uint32_t holes = next() % 4, flips = next() % 4, degenerates = next() % 3;
    std::vector<uint32_t> list;
    for (uint32_t row = 0; row < rows; ++row)
        for (uint32_t column = 0; column < columns; ++column)
        {
            const uint32_t a = row * (columns + 1) + column, b = a + 1, c = a + columns + 1, d = c + 1;
            const uint32_t quad[2][6] = {{a, c, b, b, c, d}, {a, c, d, a, d, b}};
            const uint32_t* cell = quad[next() % 2];
            for (int half = 0; half < 2; ++half)
            {
                if (holes > 0 && next() % 10 < holes)
                    continue;
                const uint32_t* t = cell + 3 * half;
                if (flips > 0 && next() % 10 < flips)
                    list.insert(list.end(), {t[0], t[2], t[1]});
                else
                    list.insert(list.end(), {t[0], t[1], t[2]});
            }
        }
    const uint32_t vertexCount = (rows + 1) * (columns + 1);
    for (uint32_t i = 0; i < degenerates; ++i)
    {
        const uint32_t v = next() % vertexCount, w = next() % vertexCount;
        list.insert(list.end(), {v, v, w});
    }
    if (next() % 8 == 0 && !list.empty())
        list.insert(list.end(), {list[0], list[1], vertexCount});
    // Shuffle whole triangles and turn each.
    const size_t count = list.size() / 3;
    for (size_t i = count; i > 1; --i)
    {
        const size_t j = next() % i;
        for (int k = 0; k < 3; ++k)
            std::swap(list[3 * (i - 1) + k], list[3 * j + k]);
    }
    for (size_t t = 0; t < count; ++t)
        std::rotate(&list[3 * t], &list[3 * t] + next() % 3, &list[3 * t] + 3);
    // Spread the numbering: each vertex to a value of its own, up to the largest index.
    const uint32_t spread = next() % 3;
    if (spread != 0)
    {
        std::vector<uint32_t> values(vertexCount + 1);
        for (uint32_t v = 0; v <= vertexCount; ++v)
            values[v] = spread == 1 ? 0xFFFFFFFFu - v * 977 : v * 30000000u + next() % 1000;
        for (uint32_t& index : list)
            index = values[index];
    }
    return list;
}
} // namespace

TEST(StripBuilderTest, StripifyMatchesAStraightforwardBuilderOnRandomMeshes)
{
    Xorshift32 next(1234567u);
    int stripped = 0;
    for (int mesh = 0; mesh < 2000; ++mesh)
    {
        const std::vector<uint32_t> list = RandomMesh(next);
        SCOPED_TRACE(testing::Message() << "mesh " << mesh << ", " << list.size() / 3 << " triangles");
        std::vector<uint32_t> expected;
        const bool expectedResult = ReferenceStripify(list, expected);
        std::vector<uint32_t> strip = {42};
        const bool result = Stripify(list.data(), static_cast<int>(list.size()), strip);
        ASSERT_EQ(result, expectedResult);
        if (result)
        {
            ASSERT_EQ(strip, expected);
            ++stripped;
        }
        else
            ASSERT_EQ(strip, (std::vector<uint32_t>{42}));
    }
    // Most meshes strip; some meet a third triangle on an edge.
    EXPECT_GT(stripped, 1500);
    EXPECT_LT(stripped, 2000);
}
