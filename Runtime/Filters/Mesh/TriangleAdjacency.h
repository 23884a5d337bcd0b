#pragma once

// Which triangle of a list lies across each edge of each triangle. Edges of
// a triangle (i0, i1, i2) are numbered 0 = {i0, i1}, 1 = {i0, i2},
// 2 = {i1, i2}. A link holds the neighbour in its low 30 bits and the
// shared edge's number within the neighbour in its top two, so triangles
// are numbered below 2^30.

#include <cstdint>
#include <memory>

constexpr uint32_t kNoAdjacentTriangle = 0xFFFFFFFF;
constexpr uint8_t kNoTriangleEdge = 255;

struct AdjacencyTriangle
{
    uint32_t vertices[3];
    uint32_t links[3];

    // The edge {a, b} in either order, or kNoTriangleEdge.
    uint8_t FindEdge(uint32_t a, uint32_t b) const
    {
        auto is = [a, b](uint32_t x, uint32_t y) { return ((a == x) & (b == y)) | ((a == y) & (b == x)); };
        return is(vertices[0], vertices[1])   ? 0
               : is(vertices[0], vertices[2]) ? 1
               : is(vertices[1], vertices[2]) ? 2
                                              : kNoTriangleEdge;
    }
    // The corner off the edge {a, b}, or kNoAdjacentTriangle.
    uint32_t OppositeVertex(uint32_t a, uint32_t b) const
    {
        const uint8_t edge = FindEdge(a, b);
        return edge == kNoTriangleEdge ? kNoAdjacentTriangle : vertices[2 - edge];
    }
    // The edge running from a to b (b to a when reversed) in the triangle's
    // own winding: 0 = (i0, i1), 1 = (i2, i0), 2 = (i1, i2); else kNoTriangleEdge.
    uint8_t FindDirectedEdge(uint32_t a, uint32_t b, bool reversed) const
    {
        const uint32_t x = reversed ? b : a;
        const uint32_t y = reversed ? a : b;
        return (x == vertices[0]) & (y == vertices[1])   ? 0
               : (x == vertices[2]) & (y == vertices[0]) ? 1
               : (x == vertices[1]) & (y == vertices[2]) ? 2
                                                         : kNoTriangleEdge;
    }
};

// An edge while the triangles are linked: its vertices ordered, and its triangle.
struct AdjacencyEdge
{
    uint32_t smaller;
    uint32_t larger;
    uint32_t triangle;
};

class TriangleAdjacency
{
public:
    // The 16-bit list is read when both are given. False when an edge is
    // shared by more than two triangles or an array cannot be allocated.
    bool Build(const uint16_t* list16, const uint32_t* list32, uint32_t triangleCount);

    uint32_t GetTriangleCount() const { return m_TriangleCount; }
    const AdjacencyTriangle* GetTriangles() const { return m_Triangles.get(); }

private:
    void AddTriangle(uint32_t i0, uint32_t i1, uint32_t i2);
    void AddEdge(uint32_t smaller, uint32_t larger, uint32_t triangle);
    bool LinkSharedEdges();
    bool LinkPair(uint32_t triangle1, uint32_t triangle2, uint32_t a, uint32_t b);

    uint32_t m_TriangleCount = 0;
    std::unique_ptr<AdjacencyTriangle[]> m_Triangles;
    uint32_t m_AddedTriangles = 0;
    // Three per triangle in edge order, kept only until linking succeeds.
    std::unique_ptr<AdjacencyEdge[]> m_Edges;
    uint32_t m_EdgeCount = 0;
};
