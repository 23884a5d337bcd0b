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
// e = (ie, ie+1) in its winding, counted modulo 3, half-edges 4t + e among
// all edges. A strip walks from triangle to triangle over an edge it did not
// come in by, turning alternately forwards (leaving by the edge after the one
// it came in by) and backwards (by the edge before), into a neighbour that
// holds the edge the other way round, so that the two wind alike in the
// strip. The adjacency is kept as the half-edge a walk goes on to, so that a
// step waits on one load: exits[4t + j] is the twin of t's edge j + 1, for
// j = 0 to 3, and a walk that came in by half-edge h goes on to exits[h]
// forwards and to exits[h + 1] backwards.
//
// A degenerate triangle (two corners one vertex) has two edges alike, which
// count as one neighbour: they link to each other, so the triangle links to
// itself twice, and only once when neighbours are counted. No other triangle
// can share them, and so a degenerate triangle's one other neighbour, across
// its edge from a vertex to itself, is degenerate too.

namespace
{
constexpr uint32_t kNoNeighbour = 0xFFFFFFFF;

// The edge before e, which is also the corner opposite e, read from two
// bits of a constant rather than by a branch.
constexpr uint32_t EdgeBefore(uint32_t e)
{
    return (0b01'00'10u >> (2 * e)) & 3;
}

// Everything a stripification works in, kept from one call to the next on
// the same thread so that meshes of similar size reuse it.
struct StripifyWorkspace
{
    // An edge as the buckets hold it: its larger vertex and its half-edge.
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
    std::vector<uint32_t> denseVertices;
    RankSorter sorter;
    std::vector<uint32_t> bucketEnds;
    std::vector<BucketEdge> bucketEdges;
    std::vector<SeenEdge> seen;
    std::vector<uint32_t> exits;
    std::vector<uint32_t> marks;
    std::vector<uint8_t> neighbourCounts;
    std::vector<uint32_t> attemptHalfEdges[2];
    std::vector<uint32_t> stripVertices;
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
            ++counts[std::min(b, c)];
            ++counts[std::min(a, c)];
        }
        uint32_t sum = 0;
        for (uint32_t vertex = 0; vertex <= largest; ++vertex)
        {
            sum += starts[vertex];
            starts[vertex] = sum;
        }
        EnsureSize(m_Work.bucketEdges, edgeCount);
        EnsureSize(m_Work.exits, 4 * size_t(triangleCount));
        StripifyWorkspace::BucketEdge* edges = m_Work.bucketEdges.data();
        uint32_t* exits = m_Work.exits.data();
        for (uint32_t e = 0, h = 0; e < edgeCount; e += 3, h += 4)
        {
            const uint32_t a = vertices[e], b = vertices[e + 1], c = vertices[e + 2];
            edges[starts[std::min(a, b)]++] = {std::max(a, b), h};
            edges[starts[std::min(b, c)]++] = {std::max(b, c), h + 1};
            edges[starts[std::min(a, c)]++] = {std::max(a, c), h + 2};
            std::fill_n(exits + h, 4, kNoNeighbour);
        }
    }

    bool LinkSharedEdges(uint32_t largest)
    {
        m_Work.seen.assign(size_t(largest) + 1, {kNoNeighbour, 0});
        StripifyWorkspace::SeenEdge* seen = m_Work.seen.data();
        const StripifyWorkspace::BucketEdge* edges = m_Work.bucketEdges.data();
        const uint32_t* ends = m_Work.bucketEnds.data();
        uint32_t* exits = m_Work.exits.data();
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
                // Edge 1's second place, exits[4t + 3], is filled in when neighbours are counted.
                exits[(twin.edge & ~3u) + EdgeBefore(twin.edge & 3)] = edge.edge;
                exits[(edge.edge & ~3u) + EdgeBefore(edge.edge & 3)] = twin.edge;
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
        : m_Vertices(vertices), m_Exits(workspace.exits.data()), m_TriangleCount(triangleCount), m_Work(workspace)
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
        for (std::vector<uint32_t>& halfEdges : m_Work.attemptHalfEdges)
            EnsureSize(halfEdges, 2 * size_t(triangleCount) + 2);
        EnsureSize(m_Work.stripVertices, size_t(triangleCount) + 2);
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

    // Also fills in the second place of each triangle's twin of edge 1.
    void CountNeighbours()
    {
        const uint32_t triangleCount = m_TriangleCount;
        EnsureSize(m_Work.neighbourCounts, triangleCount);
        uint8_t* counts = m_Work.neighbourCounts.data();
        uint32_t* exits = m_Work.exits.data();
        for (uint32_t t = 0; t < triangleCount; ++t, exits += 4)
        {
            const uint32_t l0 = exits[0], l1 = exits[1], l2 = exits[2];
            exits[3] = l0;
            const int linked = (l0 != kNoNeighbour) + (l1 != kNoNeighbour) + (l2 != kNoNeighbour);
            // A triangle linked to itself is so in two of the three places, l0 or l2 among them.
            counts[t] = static_cast<uint8_t>(linked - ((l0 >> 2 == t) | (l2 >> 2 == t)));
        }
    }

    uint32_t Corner(uint32_t t, uint32_t corner) const { return m_Vertices[3 * size_t(t) + corner]; }

    uint32_t BuildLongestStrip(uint32_t start, std::vector<uint32_t>& strip)
    {
        // The best attempt so far keeps its buffer; the next attempt takes
        // the other one. On a tie the earlier attempt stays best.
        int best = 0, slot = 0;
        int bestCount = 0, bestBackwards = 0, bestForwards = 0;
        uint32_t bestEdge = 0;
        // The first walk of an attempt, into the start over edge e, goes out
        // backwards from the middle of its buffer, and the second one, into
        // the start over the edge after e, carries on from there in strip order.
        const size_t middle = m_TriangleCount;
        for (const uint32_t e : {0u, 2u, 1u})
        {
            ++m_Attempt;
            uint32_t* halfEdges = m_Work.attemptHalfEdges[slot].data() + middle;
            const int backwards = Walk<0, -1>(4 * start + e, halfEdges);
            const int forwards = Walk<1, 1>(4 * start + (e == 2 ? 0 : e + 1), halfEdges + 1);
            // Both walks hold the start; each triangle adds a vertex to the edge the start came in by.
            if (backwards + forwards + 1 > bestCount)
            {
                bestCount = backwards + forwards + 1;
                bestBackwards = backwards;
                bestForwards = forwards;
                bestEdge = e;
                best = slot;
                slot ^= 1;
            }
        }
        const uint32_t* halfEdges = m_Work.attemptHalfEdges[best].data() + middle;
        uint32_t* v = m_Work.stripVertices.data();
        int count = 0;
        for (int i = 1 - bestBackwards; i <= bestForwards; ++i)
            m_Marks[halfEdges[i] >> 2] = kInStrip;
        // Coming into a triangle by half-edge h adds the corner opposite, and
        // the start adds its corner between edge e and the next as well.
        for (int i = 1 - bestBackwards; i <= 0; ++i)
            v[count++] = Corner(halfEdges[i] >> 2, EdgeBefore(halfEdges[i] & 3));
        v[count++] = Corner(start, bestEdge == 2 ? 0 : bestEdge + 1);
        for (int i = 1; i <= bestForwards; ++i)
            v[count++] = Corner(halfEdges[i] >> 2, EdgeBefore(halfEdges[i] & 3));
        // An odd count of triangles walked backwards would turn every triangle's winding.
        bool repeatFirst = false;
        if (bestBackwards % 2 == 1 && bestCount <= 4)
            std::swap(v[1], v[2]);
        else if (bestBackwards % 2 == 1)
        {
            std::reverse(v, v + bestCount);
            repeatFirst = bestCount % 2 == 0;
        }
        Join(strip, v, static_cast<uint32_t>(bestCount), repeatFirst);
        return static_cast<uint32_t>(bestCount - 2);
    }

    // From the triangle of half-edge h on while the next triangle is free,
    // turning kFirstTurn (0: forwards, 1: backwards, the exit's place after
    // h) first and then each way in turn. The half-edges come in by go out
    // as it grows, kStep apart from out; returns their count.
    template <int kFirstTurn, int kStep>
    int Walk(uint32_t h, uint32_t* out)
    {
        const uint32_t attempt = m_Attempt;
        int count = 0;
        while (Step<kFirstTurn, kStep>(h, out, count, attempt) && Step<1 - kFirstTurn, kStep>(h, out, count, attempt))
        {
        }
        return count;
    }

    // The next step waits only on the exit's load: whether the walk may take
    // it is found beside.
    template <int kTurn, int kStep>
    [[gnu::always_inline]] bool Step(uint32_t& h, uint32_t* out, int& count, uint32_t attempt)
    {
        out[kStep * count++] = h;
        const uint32_t t = h >> 2, e = h & 3;
        m_Marks[t] = attempt;
        const uint32_t next = m_Exits[h + kTurn];
        // Attempts are numbered upwards: one comparison finds both marks.
        if (next == kNoNeighbour || m_Marks[next >> 2] >= attempt)
            return false;
        // The twin must run from where t's edge out ends: forwards that edge
        // is e + 1, ending at corner e + 2; backwards it is e - 1, ending at e.
        // An edge from a vertex to itself runs both ways.
        const uint32_t end = Corner(t, kTurn == 0 ? EdgeBefore(e) : e);
        if (Corner(next >> 2, next & 3) != end)
            return false;
        h = next;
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
    const uint32_t* m_Exits;
    uint32_t m_TriangleCount;
    StripifyWorkspace& m_Work;
    uint32_t* m_Marks = nullptr;
    uint32_t m_Attempt = 0;
};
} // namespace

bool Stripify(const uint32_t* triangles, int indexCount, std::vector<uint32_t>& strip)
{
    const uint32_t triangleCount = indexCount > 0 ? static_cast<uint32_t>(indexCount / 3) : 0;
    // Half-edges are numbered four per triangle in 32 bits.
    if (triangleCount == 0 || triangleCount >= (1u << 30))
        return false;
    thread_local StripifyWorkspace workspace;
    if (!TriangleAdjacency(workspace).Build(triangles, triangleCount))
        return false;
    // Nothing can fail past the adjacency: the strip is written in place.
    StripBuilder(triangles, triangleCount, workspace).ConvertToTriangleStrip(strip);
    return true;
}
