#pragma once

// Greedy triangle strips over a triangle adjacency: strips start at the
// least-connected triangles, each grows the longest of three walks through
// its start, and all are joined into one with degenerate triangles.

#include <cstdint>
#include <memory>

#include "Runtime/Filters/Mesh/ChunkedBuffer.h"
#include "Runtime/Filters/Mesh/TriangleAdjacency.h"

// Strip lengths (index counts) and the indices of all strips one after
// another, owned by the builder that handed them out.
struct StripResult
{
    uint32_t stripCount = 0;
    const uint32_t* lengths = nullptr;
    const uint32_t* indices = nullptr;
};

class StripBuilder
{
public:
    // Drops any earlier adjacency and builds one from the list (16 bits
    // when both are given); false when it cannot be built.
    bool Init(uint32_t triangleCount, const uint16_t* list16, const uint32_t* list32);
    // One strip over every triangle; false without an adjacency or when memory runs out.
    bool ConvertToTriangleStrip(StripResult& result);
    // Turns the strips of result into one, each starting at the parity it
    // was built at so that every winding survives.
    bool JoinStrips(StripResult& result);

    const TriangleAdjacency* GetAdjacency() const { return m_Adjacency.get(); }

private:
    // A walk's vertices and triangles, each array long enough for every triangle.
    struct Attempt
    {
        std::unique_ptr<uint32_t[]> vertices;
        std::unique_ptr<uint32_t[]> triangles;
        int vertexCount = 0;
        int forwardCount = 0;
    };

    bool AllocateAttempts();
    // The triangles added, 0 when the strip could not be stored.
    uint32_t BuildLongestStrip(uint32_t start);
    void TryAttempt(uint32_t start, uint32_t a, uint32_t b, Attempt& attempt);
    int WalkStrip(uint32_t triangle, uint32_t a, uint32_t b, uint32_t* vertexOut, uint32_t* triangleOut,
                  uint8_t* visited, bool parity) const;
    bool PushStrip(const Attempt& attempt);

    std::unique_ptr<TriangleAdjacency> m_Adjacency;
    std::unique_ptr<uint8_t[]> m_Visited;
    std::unique_ptr<ChunkedBuffer> m_Lengths;
    std::unique_ptr<ChunkedBuffer> m_Indices;
    uint32_t m_StripCount = 0;
    // The joined strip.
    uint32_t m_JoinedCount = 0;
    std::unique_ptr<ChunkedBuffer> m_Joined;

    // While strips are built: the attempt's copy of the visited flags, and
    // the best attempt so far beside the one being tried.
    std::unique_ptr<uint8_t[]> m_AttemptVisited;
    Attempt m_Attempts[2];
};
