#include "Runtime/Filters/Mesh/TriStripper.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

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
// Triangle t's corners are indices[3t], [3t + 1], [3t + 2], its edges
// 0 = {i0, i1}, 1 = {i0, i2}, 2 = {i1, i2}, numbered 3t + e among all edges;
// links[3t + e] is its neighbour across edge e. StripBuilder walks those links.
//
// A degenerate triangle (two corners one vertex) has two edges alike, which
// count as one neighbour: they link to each other, so the triangle links to
// itself twice, and only once when neighbours are counted. No other triangle
// can share them, and so a degenerate triangle's one other neighbour, across
// its edge from a vertex to itself, is degenerate too.

namespace
{
constexpr uint32_t kNoNeighbour = 0xFFFFFFFF;

// Everything a stripification works in, kept from one call to the next on
// the same thread so that meshes of similar size reuse it.
struct StripifyWorkspace
{
    // An edge as the buckets hold it: its larger vertex and its number.
    struct BucketEdge
    {
        uint32_t larger;
        uint32_t edge;
    };
    // Per larger vertex, the last bucket that met it and the edge met there.
    struct SeenEdge
    {
        uint32_t smaller;
        uint32_t edge;
    };
    std::vector<uint32_t> links;
    std::vector<uint32_t> denseVertices;
    RankSorter sorter;
    std::vector<uint32_t> bucketEnds;
    std::vector<BucketEdge> bucketEdges;
    std::vector<SeenEdge> seen;
    std::vector<uint32_t> marks;
    std::vector<uint8_t> neighbourCounts;
    std::vector<uint32_t> attemptVertices[2];
    std::vector<uint32_t> attemptTriangles[2];
};

// Grows without clearing what a previous call left: every entry used is written first.
template <typename T>
void EnsureSize(std::vector<T>& values, size_t size)
{
    if (values.size() < size)
        values.resize(size);
}

// Four running maxima: one would wait on each comparison before the next.
uint32_t LargestOf(const uint32_t* values, size_t count)
{
    uint32_t m0 = 0, m1 = 0, m2 = 0, m3 = 0;
    size_t i = 0;
    for (; i + 4 <= count; i += 4)
    {
        m0 = std::max(m0, values[i]);
        m1 = std::max(m1, values[i + 1]);
        m2 = std::max(m2, values[i + 2]);
        m3 = std::max(m3, values[i + 3]);
    }
    for (; i < count; ++i)
        m0 = std::max(m0, values[i]);
    return std::max(std::max(m0, m1), std::max(m2, m3));
}

// Links the triangles that share an edge. The edges are counted into one
// bucket per smaller vertex (meshes number their vertices densely; one that
// numbers them far beyond its edge count is renumbered densely first), and
// within a bucket an edge finds its twin through the slot of its larger
// vertex, stamped with the bucket's vertex.
class TriangleAdjacency
{
public:
    explicit TriangleAdjacency(StripifyWorkspace& workspace) : m_Work(workspace) {}

    bool Build(const uint32_t* indices, uint32_t triangleCount)
    {
        const size_t edgeCount = size_t(triangleCount) * 3;
        uint32_t largest = LargestOf(indices, edgeCount);
        const uint32_t* vertices = indices;
        // The largest index possible is renumbered too: it stamps slots no bucket has met.
        if (largest >= 4 * edgeCount + 1024 || largest == kNoNeighbour)
            vertices = Renumbered(indices, static_cast<uint32_t>(edgeCount), largest);
        FillBuckets(vertices, triangleCount, largest);
        return LinkSharedEdges(largest);
    }

private:
    // The vertices numbered 0, 1, ... in order of their indices.
    const uint32_t* Renumbered(const uint32_t* indices, uint32_t count, uint32_t& largest)
    {
        RankSorter& sorter = m_Work.sorter;
        sorter.ForgetRanks();
        const uint32_t* ranks = sorter.Sort(indices, count, false).GetRanks();
        EnsureSize(m_Work.denseVertices, count);
        uint32_t* dense = m_Work.denseVertices.data();
        uint32_t number = 0;
        dense[ranks[0]] = 0;
        for (uint32_t i = 1; i < count; ++i)
        {
            number += indices[ranks[i]] != indices[ranks[i - 1]] ? 1 : 0;
            dense[ranks[i]] = number;
        }
        largest = number;
        return dense;
    }

    // A counting sort of the edges by their smaller vertex: bucket v ends
    // where bucket v + 1 starts, at bucketEnds[v].
    void FillBuckets(const uint32_t* vertices, uint32_t triangleCount, uint32_t largest)
    {
        m_Work.bucketEnds.assign(size_t(largest) + 2, 0);
        uint32_t* starts = m_Work.bucketEnds.data();
        // Counted one place up, so that the running sums leave each bucket's
        // start there, which the scattering then moves to its end.
        uint32_t* counts = starts + 1;
        const uint32_t edgeCount = triangleCount * 3;
        for (uint32_t e = 0; e < edgeCount; e += 3)
        {
            const uint32_t a = vertices[e], b = vertices[e + 1], c = vertices[e + 2];
            ++counts[std::min(a, b)];
            ++counts[std::min(a, c)];
            ++counts[std::min(b, c)];
        }
        for (uint32_t vertex = 1; vertex <= largest; ++vertex)
            starts[vertex] += starts[vertex - 1];
        EnsureSize(m_Work.bucketEdges, edgeCount);
        EnsureSize(m_Work.links, edgeCount);
        StripifyWorkspace::BucketEdge* edges = m_Work.bucketEdges.data();
        uint32_t* links = m_Work.links.data();
        for (uint32_t e = 0; e < edgeCount; e += 3)
        {
            const uint32_t a = vertices[e], b = vertices[e + 1], c = vertices[e + 2];
            edges[starts[std::min(a, b)]++] = {std::max(a, b), e};
            edges[starts[std::min(a, c)]++] = {std::max(a, c), e + 1};
            edges[starts[std::min(b, c)]++] = {std::max(b, c), e + 2};
            links[e] = links[e + 1] = links[e + 2] = kNoNeighbour;
        }
    }

    bool LinkSharedEdges(uint32_t largest)
    {
        m_Work.seen.assign(size_t(largest) + 1, {kNoNeighbour, 0});
        StripifyWorkspace::SeenEdge* seen = m_Work.seen.data();
        const StripifyWorkspace::BucketEdge* edges = m_Work.bucketEdges.data();
        const uint32_t* ends = m_Work.bucketEnds.data();
        uint32_t* links = m_Work.links.data();
        for (uint32_t smaller = 0, i = 0; smaller <= largest; ++smaller)
            for (const uint32_t end = ends[smaller]; i < end; ++i)
            {
                const StripifyWorkspace::BucketEdge edge = edges[i];
                StripifyWorkspace::SeenEdge& twin = seen[edge.larger];
                // The first edge of a pair waits for its twin.
                if (twin.smaller != smaller)
                {
                    twin = {smaller, edge.edge};
                    continue;
                }
                // A third edge of the pair: no strip can hold all three triangles.
                if (twin.edge == kNoNeighbour)
                    return false;
                links[twin.edge] = edge.edge / 3;
                links[edge.edge] = twin.edge / 3;
                twin.edge = kNoNeighbour;
            }
        return true;
    }

    StripifyWorkspace& m_Work;
};

class StripBuilder
{
public:
    StripBuilder(const uint32_t* vertices, uint32_t triangleCount, StripifyWorkspace& workspace)
        : m_Vertices(vertices), m_Links(workspace.links.data()), m_TriangleCount(triangleCount), m_Work(workspace)
    {
    }

    // One strip over every triangle, joined straight into the caller's strip.
    void ConvertToTriangleStrip(std::vector<uint32_t>& strip)
    {
        const uint32_t triangleCount = m_TriangleCount;
        EnsureSize(m_Work.marks, triangleCount);
        m_Marks = m_Work.marks.data();
        std::fill_n(m_Marks, triangleCount, 0u);
        m_Attempt = 0;
        for (int slot = 0; slot < 2; ++slot)
        {
            EnsureSize(m_Work.attemptVertices[slot], 2 * size_t(triangleCount) + 6);
            EnsureSize(m_Work.attemptTriangles[slot], 2 * size_t(triangleCount) + 3);
        }
        CountNeighbours();
        strip.clear();
        // Starts go to the least-connected triangles first, in triangle order
        // among equals, each when no strip holds it yet.
        const uint8_t* counts = m_Work.neighbourCounts.data();
        const uint8_t* end = counts + triangleCount;
        uint32_t covered = 0;
        for (int connections = 0; covered != triangleCount; ++connections)
            for (const uint8_t* at = counts; covered != triangleCount; ++at)
            {
                at = static_cast<const uint8_t*>(std::memchr(at, connections, static_cast<size_t>(end - at)));
                if (at == nullptr)
                    break;
                const uint32_t t = static_cast<uint32_t>(at - counts);
                if (m_Marks[t] != kInStrip)
                    covered += BuildLongestStrip(t, strip);
            }
    }

private:
    // A triangle's mark: kInStrip once a chosen strip holds it, else the
    // number of the last attempt that walked over it. Numbering the attempts
    // spares each one a copy of the flags of every triangle.
    static constexpr uint32_t kInStrip = 0xFFFFFFFF;

    void CountNeighbours()
    {
        const uint32_t triangleCount = m_TriangleCount;
        EnsureSize(m_Work.neighbourCounts, triangleCount);
        uint8_t* counts = m_Work.neighbourCounts.data();
        const uint32_t* links = m_Links;
        for (uint32_t t = 0; t < triangleCount; ++t)
        {
            const uint32_t l0 = links[3 * size_t(t)], l1 = links[3 * size_t(t) + 1], l2 = links[3 * size_t(t) + 2];
            const int linked = (l0 != kNoNeighbour) + (l1 != kNoNeighbour) + (l2 != kNoNeighbour);
            // A triangle linked to itself is so across two edges, one of them edge 0 or 1.
            counts[t] = static_cast<uint8_t>(linked - ((l0 == t) | (l1 == t)));
        }
    }

    uint32_t BuildLongestStrip(uint32_t start, std::vector<uint32_t>& strip)
    {
        const uint32_t* triangle = m_Vertices + 3 * size_t(start);
        const uint32_t edges[3][2] = {
            {triangle[0], triangle[1]}, {triangle[2], triangle[0]}, {triangle[1], triangle[2]}};
        // The best attempt so far keeps its buffers; the next attempt takes
        // the other pair. On a tie the earlier attempt stays best.
        int best = 0, slot = 0;
        int bestCount = 0, bestForward = 0;
        // The first walk of an attempt goes out backwards from the middle of
        // its buffers, so that the second one carries on from its end in
        // strip order.
        const size_t vertexMiddle = m_TriangleCount + 3, triangleMiddle = m_TriangleCount + 1;
        for (const auto& edge : edges)
        {
            ++m_Attempt;
            uint32_t* vertices = m_Work.attemptVertices[slot].data() + vertexMiddle;
            uint32_t* triangles = m_Work.attemptTriangles[slot].data() + triangleMiddle;
            const int e = WalkStrip<true, -1>(start, edge[0], edge[1], vertices, triangles);
            // From the start's third corner c over the edge (c, b), the way the first walk did not go.
            const int f = WalkStrip<false, 1>(start, vertices[-2], vertices[-1], vertices - 2, triangles);
            if (e + f - 3 > bestCount)
            {
                bestCount = e + f - 3;
                bestForward = e;
                best = slot;
                slot ^= 1;
            }
        }
        const uint32_t triangleCount = static_cast<uint32_t>(bestCount - 2);
        const uint32_t* triangles = m_Work.attemptTriangles[best].data() + triangleMiddle - (bestForward - 3);
        for (uint32_t i = 0; i < triangleCount; ++i)
            m_Marks[triangles[i]] = kInStrip;
        // An odd forward count would turn every triangle's winding.
        uint32_t* v = m_Work.attemptVertices[best].data() + vertexMiddle - (bestForward - 1);
        bool repeatFirst = false;
        if (bestForward % 2 == 1 && bestCount <= 4)
            std::swap(v[1], v[2]);
        else if (bestForward % 2 == 1)
        {
            std::reverse(v, v + bestCount);
            repeatFirst = bestCount % 2 == 0;
        }
        Join(strip, v, static_cast<uint32_t>(bestCount), repeatFirst);
        return triangleCount;
    }

    // A walk at triangle t, entered over its edge (a, b), with t's corners.
    struct Walk
    {
        uint32_t t, a, b;
        uint32_t corners[3];
        uint32_t* vertexOut;
        uint32_t* triangleOut;
        int count;
    };

    // From triangle t over its edge (b, c) to the next triangle, while that
    // one is free and holds the edge in the winding the strip's parity asks
    // for (kParity: the next triangle's). The strip's vertices and triangles
    // go out as it grows; returns its vertex count.
    // kStep is the direction the output goes in from vertexOut and triangleOut.
    template <bool kParity, int kStep>
    int WalkStrip(uint32_t t, uint32_t a, uint32_t b, uint32_t* vertexOut, uint32_t* triangleOut)
    {
        vertexOut[0] = a;
        vertexOut[kStep] = b;
        const uint32_t* v = m_Vertices + 3 * size_t(t);
        Walk walk{t, a, b, {v[0], v[1], v[2]}, vertexOut, triangleOut, 2};
        // The parity turns at every step: two steps a round, each knowing its own.
        while (Step<kParity, kStep>(walk) && Step<!kParity, kStep>(walk))
        {
        }
        return walk.count;
    }

    template <bool kParity, int kStep>
    [[gnu::always_inline]] bool Step(Walk& walk)
    {
        const uint32_t t = walk.t, a = walk.a, b = walk.b;
        const uint32_t v0 = walk.corners[0], v1 = walk.corners[1], v2 = walk.corners[2];
        // The corner that is neither a nor b; a degenerate triangle's
        // corners that are one vertex leave the other one.
        const uint32_t c = v0 ^ v1 ^ v2 ^ a ^ b;
        walk.vertexOut[kStep * walk.count] = c;
        walk.triangleOut[kStep * (walk.count - 2)] = t;
        ++walk.count;
        m_Marks[t] = m_Attempt;
        // The edge without a's first corner joins b and c.
        const uint32_t u = m_Links[3 * size_t(t) + (a == v0 ? 2 : a == v1 ? 1 : 0)];
        // Attempts are numbered upwards: one comparison finds both marks.
        if (u == kNoNeighbour || m_Marks[u] >= m_Attempt)
            return false;
        const uint32_t* w = m_Vertices + 3 * size_t(u);
        const uint32_t w0 = w[0], w1 = w[1], w2 = w[2];
        const uint32_t x = kParity ? c : b, y = kParity ? b : c;
        // The edges in the triangle's own winding: (i0, i1), (i2, i0), (i1, i2).
        if (!((x == w0 && y == w1) | (x == w2 && y == w0) | (x == w1 && y == w2)))
            return false;
        walk.t = u;
        walk.a = b;
        walk.b = c;
        walk.corners[0] = w0;
        walk.corners[1] = w1;
        walk.corners[2] = w2;
        return true;
    }

    // Appends one strip of count vertices (its first repeated when
    // repeatFirst), after degenerate triangles that join it to the strip so
    // far without turning its winding.
    static void Join(std::vector<uint32_t>& strip, const uint32_t* v, uint32_t count, bool repeatFirst)
    {
        if (!strip.empty())
        {
            const uint32_t last = strip.back();
            const bool odd = (strip.size() & 1) != 0;
            strip.push_back(last);
            strip.push_back(v[0]);
            // An odd join needs the first vertex twice; a strip that starts with it twice has it already.
            if (odd && repeatFirst)
                repeatFirst = false;
            else if (odd && v[1] == v[0])
            {
                ++v;
                --count;
            }
            else if (odd)
                strip.push_back(v[0]);
        }
        if (repeatFirst)
            strip.push_back(v[0]);
        strip.insert(strip.end(), v, v + count);
    }

    const uint32_t* m_Vertices;
    const uint32_t* m_Links;
    uint32_t m_TriangleCount;
    StripifyWorkspace& m_Work;
    uint32_t* m_Marks = nullptr;
    uint32_t m_Attempt = 0;
};
} // namespace

bool Stripify(const uint32_t* triangles, int indexCount, std::vector<uint32_t>& strip)
{
    const uint32_t triangleCount = indexCount > 0 ? static_cast<uint32_t>(indexCount / 3) : 0;
    // Edges are numbered three per triangle in 32 bits.
    if (triangleCount == 0 || triangleCount >= (1u << 30))
        return false;
    thread_local StripifyWorkspace workspace;
    if (!TriangleAdjacency(workspace).Build(triangles, triangleCount))
        return false;
    // Nothing can fail past the adjacency: the strip is written in place.
    StripBuilder(triangles, triangleCount, workspace).ConvertToTriangleStrip(strip);
    return true;
}
