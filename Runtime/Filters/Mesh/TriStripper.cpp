#include "Runtime/Filters/Mesh/TriStripper.h"

#include <algorithm>
#include <cstddef>

#include "Runtime/Filters/Mesh/ChunkedBuffer.h"
#include "Runtime/Filters/Mesh/RankSorter.h"

namespace
{
bool IsDegenerate(const uint16_t* s)
{
    return s[0] == s[1] || s[0] == s[2] || s[1] == s[2];
}
} // namespace

int CountTrianglesInStrip(const uint16_t* strip, int indexCount)
{
    int count = 0;
    for (int j = 0; j + 2 < indexCount; ++j)
        count += IsDegenerate(strip + j) ? 0 : 1;
    return count;
}

void Destripify(const uint16_t* strip, int indexCount, std::vector<uint32_t>& out)
{
    out.reserve(out.size() + static_cast<size_t>(CountTrianglesInStrip(strip, indexCount)) * 3);
    for (int j = 0; j + 2 < indexCount; ++j)
    {
        const uint16_t* s = strip + j;
        if (IsDegenerate(s))
            continue;
        const bool odd = (j & 1) != 0;
        out.push_back(odd ? s[1] : s[0]);
        out.push_back(odd ? s[0] : s[1]);
        out.push_back(s[2]);
    }
}

// Writing strips ----------------------------------------------------------------
//
// TriangleAdjacency links each triangle to its neighbour across each edge
// (edge 0 = {i0, i1}, 1 = {i0, i2}, 2 = {i1, i2}); a link holds the
// neighbour in its low 30 bits and the neighbour's edge number in the top 2.
// StripBuilder walks those links.

namespace
{
constexpr uint32_t kNoNeighbour = 0xFFFFFFFF;
constexpr uint8_t kNoEdge = 255;

struct AdjacencyTriangle
{
    uint32_t vertex[3];
    uint32_t link[3];

    uint8_t FindEdge(uint32_t a, uint32_t b) const
    {
        auto is = [&](uint32_t x, uint32_t y) { return (a == x && b == y) || (a == y && b == x); };
        return is(vertex[0], vertex[1]) ? 0 : is(vertex[0], vertex[2]) ? 1 : is(vertex[1], vertex[2]) ? 2 : kNoEdge;
    }
    uint32_t OppositeVertex(uint32_t a, uint32_t b) const
    {
        switch (FindEdge(a, b))
        {
            case 0: return vertex[2];
            case 1: return vertex[1];
            case 2: return vertex[0];
            default: return kNoNeighbour;
        }
    }
    // The edges in the triangle's own winding: (i0, i1), (i2, i0), (i1, i2).
    uint8_t FindDirectedEdge(uint32_t a, uint32_t b, bool reversed) const
    {
        const uint32_t x = reversed ? b : a;
        const uint32_t y = reversed ? a : b;
        return x == vertex[0] && y == vertex[1]   ? 0
               : x == vertex[2] && y == vertex[0] ? 1
               : x == vertex[1] && y == vertex[2] ? 2
                                                  : kNoEdge;
    }
};

// An edge as the sort moves it: its vertices and its place among the edges,
// three per triangle in triangle order.
struct AdjacencyEdge
{
    uint32_t smaller;
    uint32_t larger;
    uint32_t edge;
};

// Sorts edges by (smaller, larger) vertex, keeping equal pairs in edge
// order. Meshes number their vertices densely, so the edges are first
// counted into one bucket per smaller vertex (one pass of a stable counting
// sort), and each bucket, a vertex's few edges, is put in order of the
// larger vertex; a mesh whose vertex numbers reach far beyond its edge count
// is sorted a byte at a time instead (a stable radix sort, least significant
// byte first, that skips bytes the same in every edge).
class EdgeSorter
{
public:
    // The sorted edges, in `edges` or in the sorter's scratch.
    const AdjacencyEdge* Sort(std::vector<AdjacencyEdge>& edges, size_t count)
    {
        if (m_Scratch.size() < count)
            m_Scratch.resize(count);
        uint32_t largest = 0;
        for (size_t i = 0; i < count; ++i)
            largest = std::max(largest, edges[i].larger);
        if (largest < 4 * count + 1024)
            return SortByBuckets(edges.data(), count, largest);
        return SortByBytes(edges.data(), count);
    }

private:
    const AdjacencyEdge* SortByBuckets(const AdjacencyEdge* edges, size_t count, uint32_t largest)
    {
        m_Starts.assign(size_t(largest) + 2, 0);
        uint32_t* starts = m_Starts.data();
        for (size_t i = 0; i < count; ++i)
            ++starts[edges[i].smaller + 1];
        for (size_t vertex = 1; vertex < m_Starts.size(); ++vertex)
            starts[vertex] += starts[vertex - 1];
        AdjacencyEdge* sorted = m_Scratch.data();
        for (size_t i = 0; i < count; ++i)
            sorted[starts[edges[i].smaller]++] = edges[i];
        // Each start has moved to the end of its bucket, the next one's start.
        for (size_t begin = 0, vertex = 0; vertex <= largest; begin = starts[vertex++])
        {
            AdjacencyEdge* first = sorted + begin;
            AdjacencyEdge* last = sorted + starts[vertex];
            const auto byLarger = [](const AdjacencyEdge& a, const AdjacencyEdge& b) { return a.larger < b.larger; };
            if (last - first > 16)
                std::stable_sort(first, last, byLarger);
            else
                for (AdjacencyEdge* at = first + 1; at < last; ++at)
                    for (AdjacencyEdge* back = at; back > first && byLarger(back[0], back[-1]); --back)
                        std::swap(back[0], back[-1]);
        }
        return sorted;
    }

    const AdjacencyEdge* SortByBytes(AdjacencyEdge* edges, size_t count)
    {
        uint32_t histogram[8][256] = {};
        for (size_t i = 0; i < count; ++i)
            for (int byte = 0; byte < 4; ++byte)
            {
                ++histogram[byte][(edges[i].larger >> (8 * byte)) & 0xFF];
                ++histogram[4 + byte][(edges[i].smaller >> (8 * byte)) & 0xFF];
            }
        AdjacencyEdge* from = edges;
        AdjacencyEdge* to = m_Scratch.data();
        for (int key = 0; key < 8; ++key)
        {
            const int shift = 8 * (key % 4);
            const auto vertexOf = [key](const AdjacencyEdge& edge) { return key < 4 ? edge.larger : edge.smaller; };
            const uint32_t* counts = histogram[key];
            if (counts[(vertexOf(from[0]) >> shift) & 0xFF] == count)
                continue;
            uint32_t offsets[256];
            for (uint32_t value = 0, offset = 0; value < 256; offset += counts[value++])
                offsets[value] = offset;
            for (size_t i = 0; i < count; ++i)
                to[offsets[(vertexOf(from[i]) >> shift) & 0xFF]++] = from[i];
            std::swap(from, to);
        }
        return from;
    }

    std::vector<AdjacencyEdge> m_Scratch;
    std::vector<uint32_t> m_Starts;
};

// Everything a stripification works in, kept from one call to the next on
// the same thread so that meshes of similar size reuse it.
struct StripifyWorkspace
{
    std::vector<AdjacencyTriangle> triangles;
    std::vector<AdjacencyEdge> edges;
    EdgeSorter edgeSorter;
    RankSorter sorter;
    std::vector<uint32_t> marks;
    std::vector<uint32_t> neighbourCounts;
    std::vector<uint32_t> attemptVertices[2];
    std::vector<uint32_t> attemptTriangles[2];
    ChunkedBuffer indices;
    std::vector<uint32_t> lengths;
};

// Grows without clearing what a previous call left: every entry used is written first.
template <typename T>
void EnsureSize(std::vector<T>& values, size_t size)
{
    if (values.size() < size)
        values.resize(size);
}

class TriangleAdjacency
{
public:
    explicit TriangleAdjacency(StripifyWorkspace& workspace)
        : m_Triangles(workspace.triangles), m_Edges(workspace.edges), m_Sorter(workspace.edgeSorter)
    {
    }

    bool Build(const uint32_t* indices, uint32_t triangleCount)
    {
        m_Count = triangleCount;
        EnsureSize(m_Triangles, triangleCount);
        EnsureSize(m_Edges, size_t(triangleCount) * 3);
        for (uint32_t t = 0; t < triangleCount; ++t)
            AddTriangle(t, indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]);
        return LinkSharedEdges();
    }
    const AdjacencyTriangle* Triangles() const { return m_Triangles.data(); }
    uint32_t Count() const { return m_Count; }

private:
    void AddTriangle(uint32_t t, uint32_t i0, uint32_t i1, uint32_t i2)
    {
        m_Triangles[t] = AdjacencyTriangle{{i0, i1, i2}, {kNoNeighbour, kNoNeighbour, kNoNeighbour}};
        AddEdge(3 * t, std::min(i0, i1), std::max(i0, i1));
        AddEdge(3 * t + 1, std::min(i0, i2), std::max(i0, i2));
        AddEdge(3 * t + 2, std::min(i1, i2), std::max(i1, i2));
    }
    void AddEdge(size_t edge, uint32_t smaller, uint32_t larger)
    {
        m_Edges[edge] = AdjacencyEdge{smaller, larger, static_cast<uint32_t>(edge)};
    }
    bool LinkPair(uint32_t t1, uint32_t t2, uint32_t a, uint32_t b)
    {
        const uint8_t e1 = m_Triangles[t1].FindEdge(a, b);
        const uint8_t e2 = m_Triangles[t2].FindEdge(a, b);
        if (e1 == kNoEdge || e2 == kNoEdge)
            return false;
        m_Triangles[t1].link[e1] = t2 | static_cast<uint32_t>(e2) << 30;
        m_Triangles[t2].link[e2] = t1 | static_cast<uint32_t>(e1) << 30;
        return true;
    }
    bool LinkSharedEdges()
    {
        const uint32_t count = m_Count * 3;
        const AdjacencyEdge* sorted = m_Sorter.Sort(m_Edges, count);
        uint32_t pair[2] = {kNoNeighbour, kNoNeighbour};
        uint32_t seen[2] = {0, 0};
        int seenCount = 0;
        for (uint32_t i = 0; i < count; ++i)
        {
            const AdjacencyEdge& edge = sorted[i];
            // Edges are listed three per triangle.
            const uint32_t triangle = edge.edge / 3;
            if (seenCount > 0 && edge.smaller == pair[0] && edge.larger == pair[1])
            {
                if (seenCount == 2)
                    return false;
                seen[seenCount++] = triangle;
                continue;
            }
            if (seenCount == 2 && !LinkPair(seen[0], seen[1], pair[0], pair[1]))
                return false;
            pair[0] = edge.smaller;
            pair[1] = edge.larger;
            seen[0] = triangle;
            seenCount = 1;
        }
        return seenCount < 2 || LinkPair(seen[0], seen[1], pair[0], pair[1]);
    }

    std::vector<AdjacencyTriangle>& m_Triangles;
    std::vector<AdjacencyEdge>& m_Edges;
    EdgeSorter& m_Sorter;
    uint32_t m_Count = 0;
};

class StripBuilder
{
public:
    StripBuilder(const TriangleAdjacency& adjacency, StripifyWorkspace& workspace)
        : m_Triangles(adjacency.Triangles()), m_TriangleCount(adjacency.Count()), m_Work(workspace)
    {
    }

    // One strip over every triangle.
    void ConvertToTriangleStrip(std::vector<uint32_t>& strip)
    {
        const uint32_t triangleCount = m_TriangleCount;
        m_Marks = m_Work.marks.data();
        std::fill_n(m_Work.marks.begin(), triangleCount, 0u);
        m_Attempt = 0;
        for (int slot = 0; slot < 2; ++slot)
        {
            EnsureSize(m_Work.attemptVertices[slot], triangleCount + 5);
            EnsureSize(m_Work.attemptTriangles[slot], triangleCount + 2);
        }
        m_Work.indices.Clear();
        m_Work.lengths.clear();
        uint32_t* neighbourCounts = m_Work.neighbourCounts.data();
        for (uint32_t t = 0; t < triangleCount; ++t)
        {
            const uint32_t* link = m_Triangles[t].link;
            neighbourCounts[t] = (link[0] != kNoNeighbour) + (link[1] != kNoNeighbour) + (link[2] != kNoNeighbour);
        }
        RankSorter& sorter = m_Work.sorter;
        sorter.ForgetRanks();
        const uint32_t* startOrder = sorter.Sort(neighbourCounts, triangleCount, true).GetRanks();
        uint32_t covered = 0;
        uint32_t cursor = 0;
        while (covered != triangleCount)
        {
            while (m_Marks[startOrder[cursor]] == kInStrip)
                ++cursor;
            covered += BuildLongestStrip(startOrder[cursor]);
        }
        JoinStrips(strip);
    }

private:
    // A triangle's mark: kInStrip once a chosen strip holds it, else the
    // number of the last attempt that walked over it. Numbering the attempts
    // spares each one a copy of the flags of every triangle.
    static constexpr uint32_t kInStrip = 0xFFFFFFFF;

    bool Visited(uint32_t t) const { return m_Marks[t] == kInStrip || m_Marks[t] == m_Attempt; }

    uint32_t BuildLongestStrip(uint32_t start)
    {
        const AdjacencyTriangle& triangle = m_Triangles[start];
        const uint32_t edges[3][2] = {{triangle.vertex[0], triangle.vertex[1]},
                                      {triangle.vertex[2], triangle.vertex[0]},
                                      {triangle.vertex[1], triangle.vertex[2]}};
        // The best attempt so far keeps its buffers; the next attempt takes
        // the other pair. On a tie the earlier attempt stays best.
        int best = 0, slot = 0;
        int bestCount = 0, bestForward = 0;
        for (const auto& edge : edges)
        {
            ++m_Attempt;
            uint32_t* vertices = m_Work.attemptVertices[slot].data();
            uint32_t* triangles = m_Work.attemptTriangles[slot].data();
            const int e = WalkStrip(start, edge[0], edge[1], vertices, triangles, false);
            std::reverse(vertices, vertices + e);
            std::reverse(triangles, triangles + (e - 2));
            const int f = WalkStrip(start, vertices[e - 3], vertices[e - 2], vertices + (e - 3), triangles + (e - 3), true);
            if (e + f - 3 > bestCount)
            {
                bestCount = e + f - 3;
                bestForward = e;
                best = slot;
                slot ^= 1;
            }
        }
        const uint32_t triangleCount = static_cast<uint32_t>(bestCount - 2);
        const uint32_t* triangles = m_Work.attemptTriangles[best].data();
        for (uint32_t i = 0; i < triangleCount; ++i)
            m_Marks[triangles[i]] = kInStrip;
        // An odd forward count would turn every triangle's winding.
        uint32_t* v = m_Work.attemptVertices[best].data();
        bool repeatFirst = false;
        if (bestForward % 2 == 1 && bestCount <= 4)
            std::swap(v[1], v[2]);
        else if (bestForward % 2 == 1)
        {
            std::reverse(v, v + bestCount);
            repeatFirst = bestCount % 2 == 0;
        }
        ChunkedBuffer& indices = m_Work.indices;
        if (repeatFirst)
            indices.Push(v[0]);
        for (int i = 0; i < bestCount; ++i)
            indices.Push(v[i]);
        m_Work.lengths.push_back(static_cast<uint32_t>(bestCount) + (repeatFirst ? 1 : 0));
        return triangleCount;
    }

    int WalkStrip(uint32_t t, uint32_t a, uint32_t b, uint32_t* vertexOut, uint32_t* triangleOut, bool parity)
    {
        vertexOut[0] = a;
        vertexOut[1] = b;
        int count = 2;
        uint32_t* triangleSlot = triangleOut;
        for (;;)
        {
            const uint32_t c = m_Triangles[t].OppositeVertex(a, b);
            vertexOut[count++] = c;
            *triangleSlot = t;
            m_Marks[t] = m_Attempt;
            const uint8_t across = m_Triangles[t].FindEdge(b, c);
            const uint32_t link = across == kNoEdge ? kNoNeighbour : m_Triangles[t].link[across];
            if (link == kNoNeighbour)
                return count;
            parity = !parity;
            const uint32_t u = link & 0x3FFFFFFF;
            const uint8_t d = m_Triangles[u].FindDirectedEdge(b, c, parity);
            if (Visited(u))
                return count;
            ++triangleSlot;
            if (d == kNoEdge)
                return count;
            t = u;
            a = b;
            b = c;
        }
    }

    void JoinStrips(std::vector<uint32_t>& strip)
    {
        const uint32_t* indices = m_Work.indices.Flatten();
        const std::vector<uint32_t>& lengths = m_Work.lengths;
        strip.clear();
        for (size_t s = 0, first = 0; s < lengths.size(); first += lengths[s], ++s)
        {
            const uint32_t* begin = indices + first;
            uint32_t length = lengths[s];
            if (s > 0)
            {
                const bool odd = (strip.size() & 1) != 0;
                strip.push_back(strip.back());
                strip.push_back(begin[0]);
                if (odd && length > 1 && begin[1] == begin[0])
                {
                    ++begin;
                    --length;
                }
                else if (odd)
                    strip.push_back(begin[0]);
            }
            strip.insert(strip.end(), begin, begin + length);
        }
    }

    const AdjacencyTriangle* m_Triangles;
    uint32_t m_TriangleCount;
    StripifyWorkspace& m_Work;
    uint32_t* m_Marks = nullptr;
    uint32_t m_Attempt = 0;
};
} // namespace

bool Stripify(const uint32_t* triangles, int indexCount, std::vector<uint32_t>& strip)
{
    const uint32_t triangleCount = indexCount > 0 ? static_cast<uint32_t>(indexCount / 3) : 0;
    // Links keep the triangle in 30 bits.
    if (triangleCount == 0 || triangleCount >= (1u << 30))
        return false;
    thread_local StripifyWorkspace workspace;
    TriangleAdjacency adjacency(workspace);
    if (!adjacency.Build(triangles, triangleCount))
        return false;
    EnsureSize(workspace.marks, triangleCount);
    EnsureSize(workspace.neighbourCounts, triangleCount);
    // Joined straight into the caller's strip: nothing can fail past the adjacency.
    StripBuilder(adjacency, workspace).ConvertToTriangleStrip(strip);
    return true;
}
