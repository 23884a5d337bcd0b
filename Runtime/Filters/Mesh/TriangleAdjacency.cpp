#include "Runtime/Filters/Mesh/TriangleAdjacency.h"

#include <algorithm>
#include <new>

#include "Runtime/Filters/Mesh/RankSorter.h"

bool TriangleAdjacency::Build(const uint16_t* list16, const uint32_t* list32, uint32_t triangleCount)
{
    m_TriangleCount = triangleCount;
    m_AddedTriangles = 0;
    m_EdgeCount = 0;
    m_Triangles.reset(new (std::nothrow) AdjacencyTriangle[triangleCount]);
    m_Edges.reset(new (std::nothrow) AdjacencyEdge[size_t(triangleCount) * 3]);
    if (m_Triangles == nullptr || m_Edges == nullptr)
        return false;
    if (list16 != nullptr)
        for (uint32_t t = 0; t < triangleCount; ++t)
            AddTriangle(list16[3 * size_t(t)], list16[3 * size_t(t) + 1], list16[3 * size_t(t) + 2]);
    else
        for (uint32_t t = 0; t < triangleCount; ++t)
            AddTriangle(list32[3 * size_t(t)], list32[3 * size_t(t) + 1], list32[3 * size_t(t) + 2]);
    return LinkSharedEdges();
}

void TriangleAdjacency::AddTriangle(uint32_t i0, uint32_t i1, uint32_t i2)
{
    const uint32_t t = m_AddedTriangles++;
    m_Triangles[t] = {{i0, i1, i2}, {kNoAdjacentTriangle, kNoAdjacentTriangle, kNoAdjacentTriangle}};
    AddEdge(std::min(i0, i1), std::max(i0, i1), t);
    AddEdge(std::min(i0, i2), std::max(i0, i2), t);
    AddEdge(std::min(i1, i2), std::max(i1, i2), t);
}

void TriangleAdjacency::AddEdge(uint32_t smaller, uint32_t larger, uint32_t triangle)
{
    m_Edges[m_EdgeCount++] = {smaller, larger, triangle};
}

[[gnu::always_inline]] inline bool TriangleAdjacency::LinkPair(uint32_t triangle1, uint32_t triangle2, uint32_t a,
                                                               uint32_t b)
{
    const uint8_t edge1 = m_Triangles[triangle1].FindEdge(a, b);
    const uint8_t edge2 = m_Triangles[triangle2].FindEdge(a, b);
    if (edge1 == kNoTriangleEdge || edge2 == kNoTriangleEdge)
        return false;
    m_Triangles[triangle1].links[edge1] = triangle2 | uint32_t(edge2) << 30;
    m_Triangles[triangle2].links[edge2] = triangle1 | uint32_t(edge1) << 30;
    return true;
}

// Sorting by triangle, then smaller, then larger vertex brings the edges of
// one vertex pair together, triangles ascending; a pair met by two triangles
// links them, by three it cannot be stripified.
bool TriangleAdjacency::LinkSharedEdges()
{
    const uint32_t count = m_EdgeCount;
    std::unique_ptr<uint32_t[]> triangleKeys(new (std::nothrow) uint32_t[count]);
    std::unique_ptr<uint32_t[]> smallerKeys(new (std::nothrow) uint32_t[count]);
    std::unique_ptr<uint32_t[]> largerKeys(new (std::nothrow) uint32_t[count]);
    if (triangleKeys == nullptr || smallerKeys == nullptr || largerKeys == nullptr)
        return false;
    const AdjacencyEdge* edges = m_Edges.get();
    for (uint32_t i = 0; i < count; ++i)
    {
        triangleKeys[i] = edges[i].triangle;
        smallerKeys[i] = edges[i].smaller;
        largerKeys[i] = edges[i].larger;
    }
    RankSorter sorter;
    const uint32_t* ranks = sorter.Sort(triangleKeys.get(), count, true)
                                .Sort(smallerKeys.get(), count, true)
                                .Sort(largerKeys.get(), count, true)
                                .GetRanks();
    uint32_t smaller = 0, larger = 0;
    uint32_t seen[2] = {0, 0};
    int seenCount = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const AdjacencyEdge& edge = edges[ranks[i]];
        if (seenCount > 0 && edge.smaller == smaller && edge.larger == larger)
        {
            if (seenCount == 2)
                return false;
            seen[seenCount++] = edge.triangle;
            continue;
        }
        if (seenCount == 2 && !LinkPair(seen[0], seen[1], smaller, larger))
            return false;
        smaller = edge.smaller;
        larger = edge.larger;
        seen[0] = edge.triangle;
        seenCount = 1;
    }
    if (seenCount == 2 && !LinkPair(seen[0], seen[1], smaller, larger))
        return false;
    m_Edges.reset();
    return true;
}
