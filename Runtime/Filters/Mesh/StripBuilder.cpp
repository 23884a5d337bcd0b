#include "Runtime/Filters/Mesh/StripBuilder.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Filters/Mesh/RankSorter.h"

bool StripBuilder::Init(uint32_t triangleCount, const uint16_t* list16, const uint32_t* list32)
{
    *this = StripBuilder();
    if (list16 == nullptr && list32 == nullptr)
        return false;
    m_Adjacency.reset(new (std::nothrow) TriangleAdjacency);
    if (m_Adjacency == nullptr)
        return false;
    if (!m_Adjacency->Build(list16, list32, triangleCount))
    {
        m_Adjacency.reset();
        return false;
    }
    return true;
}

bool StripBuilder::AllocateAttempts()
{
    const size_t triangleCount = m_Adjacency->GetTriangleCount();
    m_AttemptVisited.reset(new (std::nothrow) uint8_t[triangleCount]);
    if (m_AttemptVisited == nullptr)
        return false;
    std::memset(m_AttemptVisited.get(), 0, triangleCount);
    for (Attempt& attempt : m_Attempts)
    {
        attempt.vertices.reset(new (std::nothrow) uint32_t[triangleCount + 5]);
        attempt.triangles.reset(new (std::nothrow) uint32_t[triangleCount + 2]);
        // Left unfilled: a walk reads only what it wrote, and pages no strip reaches are never touched.
        if (attempt.vertices == nullptr || attempt.triangles == nullptr)
            return false;
    }
    return true;
}

bool StripBuilder::ConvertToTriangleStrip(StripResult& result)
{
    if (m_Adjacency == nullptr)
        return false;
    const uint32_t triangleCount = m_Adjacency->GetTriangleCount();
    const AdjacencyTriangle* triangles = m_Adjacency->GetTriangles();
    m_Lengths.reset(new (std::nothrow) ChunkedBuffer);
    m_Indices.reset(new (std::nothrow) ChunkedBuffer);
    m_Visited.reset(new (std::nothrow) uint8_t[triangleCount]);
    std::unique_ptr<uint32_t[]> neighbourCounts(new (std::nothrow) uint32_t[triangleCount]);
    if (m_Lengths == nullptr || m_Indices == nullptr || m_Visited == nullptr || neighbourCounts == nullptr ||
        !AllocateAttempts())
        return false;
    std::memset(m_Visited.get(), 0, triangleCount);

    // Strips start at the triangles with the fewest neighbours, in triangle
    // order among equals.
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        const uint32_t* links = triangles[t].links;
        neighbourCounts[t] = (links[0] != kNoAdjacentTriangle) + (links[1] != kNoAdjacentTriangle) +
                             (links[2] != kNoAdjacentTriangle);
    }
    RankSorter sorter;
    const uint32_t* startOrder = sorter.Sort(neighbourCounts.get(), triangleCount, true).GetRanks();
    m_StripCount = 0;
    uint32_t covered = 0;
    for (uint32_t cursor = 0; covered != triangleCount; ++m_StripCount)
    {
        while (m_Visited[startOrder[cursor]] != 0)
            ++cursor;
        const uint32_t added = BuildLongestStrip(startOrder[cursor]);
        if (added == 0)
            return false;
        covered += added;
    }
    m_Visited.reset();
    m_AttemptVisited.reset();
    for (Attempt& attempt : m_Attempts)
        attempt = Attempt();

    result.stripCount = m_StripCount;
    result.lengths = m_Lengths->Flatten();
    result.indices = m_Indices->Flatten();
    if (result.lengths == nullptr || result.indices == nullptr)
        return false;
    return JoinStrips(result);
}

uint32_t StripBuilder::BuildLongestStrip(uint32_t start)
{
    // The start edges run the start triangle's way round; on a tie the
    // earlier attempt stays, in the buffers of m_Attempts[best].
    const uint32_t* v = m_Adjacency->GetTriangles()[start].vertices;
    const uint32_t edges[3][2] = {{v[0], v[1]}, {v[2], v[0]}, {v[1], v[2]}};
    int best = -1, current = 0;
    for (const auto& edge : edges)
    {
        Attempt& attempt = m_Attempts[current];
        TryAttempt(start, edge[0], edge[1], attempt);
        if (best < 0 || attempt.vertexCount > m_Attempts[best].vertexCount)
        {
            best = current;
            current ^= 1;
        }
    }
    const Attempt& chosen = m_Attempts[best];
    const uint32_t added = static_cast<uint32_t>(chosen.vertexCount - 2);
    for (uint32_t i = 0; i < added; ++i)
    {
        m_Visited[chosen.triangles[i]] = 1;
        m_AttemptVisited[chosen.triangles[i]] = 1;
    }
    return PushStrip(chosen) ? added : 0;
}

// An attempt works on its own copy of the visited flags. Every flag it sets
// is one of its strip's triangles, none visited before, so clearing those
// afterwards makes the copy the builder's flags again for the next attempt,
// without copying every triangle's flag.
void StripBuilder::TryAttempt(uint32_t start, uint32_t a, uint32_t b, Attempt& attempt)
{
    uint32_t* vertices = attempt.vertices.get();
    uint32_t* triangles = attempt.triangles.get();
    uint8_t* visited = m_AttemptVisited.get();
    const int e = WalkStrip(start, a, b, vertices, triangles, visited, false);
    // The start triangle goes last, and the walk back carries on from it.
    std::reverse(vertices, vertices + e);
    std::reverse(triangles, triangles + (e - 2));
    const int f = WalkStrip(start, vertices[e - 3], vertices[e - 2], vertices + (e - 3), triangles + (e - 3), visited,
                            true);
    attempt.vertexCount = e + f - 3;
    attempt.forwardCount = e;
    for (int i = 0; i < attempt.vertexCount - 2; ++i)
        visited[triangles[i]] = 0;
}

int StripBuilder::WalkStrip(uint32_t triangle, uint32_t a, uint32_t b, uint32_t* vertexOut, uint32_t* triangleOut,
                            uint8_t* visited, bool parity) const
{
    const AdjacencyTriangle* triangles = m_Adjacency->GetTriangles();
    vertexOut[0] = a;
    vertexOut[1] = b;
    int count = 2;
    uint32_t* slot = triangleOut;
    for (;;)
    {
        const AdjacencyTriangle& t = triangles[triangle];
        const uint32_t c = t.OppositeVertex(a, b);
        vertexOut[count++] = c;
        *slot = triangle;
        visited[triangle] = 1;
        const uint8_t across = t.FindEdge(b, c);
        const uint32_t link = across == kNoTriangleEdge ? kNoAdjacentTriangle : t.links[across];
        if (link == kNoAdjacentTriangle)
            return count;
        parity = !parity;
        const uint32_t next = link & 0x3FFFFFFF;
        // A neighbour wound against the strip, or already used, ends it.
        if (visited[next] != 0)
            return count;
        ++slot;
        if (triangles[next].FindDirectedEdge(b, c, parity) == kNoTriangleEdge)
            return count;
        triangle = next;
        a = b;
        b = c;
    }
}

// An odd forward walk would give every triangle the wrong winding: three or
// four vertices are mended by a swap, longer strips by going the other way,
// with the first vertex twice when the count is even.
bool StripBuilder::PushStrip(const Attempt& attempt)
{
    const uint32_t* v = attempt.vertices.get();
    const int count = attempt.vertexCount;
    ChunkedBuffer& indices = *m_Indices;
    bool pushed = true;
    int length = count;
    if (attempt.forwardCount % 2 == 0)
        for (int i = 0; i < count; ++i)
            pushed &= indices.Push(v[i]);
    else if (count <= 4)
    {
        const int order[4] = {0, 2, 1, 3};
        for (int i = 0; i < count; ++i)
            pushed &= indices.Push(v[order[i]]);
    }
    else
    {
        if (count % 2 == 0)
        {
            pushed &= indices.Push(v[count - 1]);
            ++length;
        }
        for (int i = count - 1; i >= 0; --i)
            pushed &= indices.Push(v[i]);
    }
    return pushed && m_Lengths->Push(static_cast<uint32_t>(length));
}

bool StripBuilder::JoinStrips(StripResult& result)
{
    m_Joined.reset(new (std::nothrow) ChunkedBuffer);
    if (m_Joined == nullptr)
        return false;
    ChunkedBuffer& joined = *m_Joined;
    m_JoinedCount = 0;
    bool pushed = true;
    const uint32_t* next = result.indices;
    uint32_t last = 0;
    for (uint32_t s = 0; s < result.stripCount; ++s)
    {
        const uint32_t* strip = next;
        uint32_t length = result.lengths[s];
        next += length;
        if (s > 0)
        {
            const bool odd = (m_JoinedCount & 1) != 0;
            pushed &= joined.Push(last);
            pushed &= joined.Push(strip[0]);
            m_JoinedCount += 2;
            if (odd && length > 1 && strip[1] == strip[0])
            {
                ++strip;
                --length;
            }
            else if (odd)
            {
                pushed &= joined.Push(strip[0]);
                ++m_JoinedCount;
            }
        }
        for (uint32_t i = 0; i < length; ++i)
            pushed &= joined.Push(strip[i]);
        m_JoinedCount += length;
        if (length > 0)
            last = strip[length - 1];
    }
    const uint32_t* indices = joined.Flatten();
    if (!pushed || (indices == nullptr && m_JoinedCount != 0))
        return false;
    result = {1, &m_JoinedCount, indices};
    return true;
}
