#include "Runtime/Terrain/PatchIndexStrips.h"

#include <array>
#include <memory>

#include "Runtime/Filters/Mesh/TriStripper.h"

namespace
{
constexpr int kSide = 17;

uint32_t V(int i, int j)
{
    return static_cast<uint32_t>(kSide * i + j);
}

struct Corner
{
    int xSideBit, zSideBit;
    int ci, cj, ei, ej, ii, ij;
    bool mirrored;
};

constexpr Corner kCorners[4] = {
    {0, 2, 1, 15, 0, 16, 2, 14, true},
    {1, 2, 15, 15, 16, 16, 14, 14, false},
    {0, 3, 1, 1, 0, 0, 2, 2, false},
    {1, 3, 15, 1, 16, 0, 14, 2, true},
};

class TriangleList
{
public:
    TriangleList(std::vector<uint32_t>& out, bool mirrored = false) : m_Out(out), m_Mirrored(mirrored) {}
    void Add(uint32_t a, uint32_t b, uint32_t c)
    {
        if (m_Mirrored)
            std::swap(a, b);
        m_Out.push_back(a);
        m_Out.push_back(b);
        m_Out.push_back(c);
    }

private:
    std::vector<uint32_t>& m_Out;
    bool m_Mirrored;
};

void AddCorner(const Corner& k, bool xStitched, bool zStitched, std::vector<uint32_t>& out)
{
    TriangleList list(out, k.mirrored);
    const uint32_t c = V(k.ci, k.cj);
    if (zStitched && !xStitched)
    {
        list.Add(c, V(k.ei, k.ej), V(k.ei, k.cj));
        list.Add(V(k.ii, k.ej), c, V(k.ii, k.cj));
        list.Add(c, V(k.ii, k.ej), V(k.ei, k.ej));
    }
    else if (xStitched && !zStitched)
    {
        list.Add(V(k.ci, k.ij), c, V(k.ei, k.ij));
        list.Add(c, V(k.ei, k.ej), V(k.ei, k.ij));
        list.Add(V(k.ei, k.ej), c, V(k.ci, k.ej));
    }
    else
    {
        list.Add(c, V(k.ei, k.ij), V(k.ci, k.ij));
        list.Add(V(k.ii, k.ej), c, V(k.ii, k.cj));
        list.Add(c, V(k.ei, k.ej), V(k.ei, k.ij));
        list.Add(c, V(k.ii, k.ej), V(k.ei, k.ej));
    }
}

struct CachedStrip
{
    bool built = false;
    std::unique_ptr<uint16_t[]> indices;
    uint32_t count = 0;
};

// Process lifetime; main thread only, like every patch renderer.
std::array<CachedStrip, 16> s_Strips;
}

void BuildPatchTriangles(int mask, std::vector<uint32_t>& triangles)
{
    triangles.clear();
    triangles.reserve(1734);
    TriangleList list(triangles);
    const auto stitched = [mask](int bit) { return (mask & (1 << bit)) == 0; };
    for (int r = 2; r <= 12; r += 2)
        if (stitched(0))
        {
            list.Add(V(1, r), V(0, r), V(1, r + 1));
            list.Add(V(0, r), V(0, r + 2), V(1, r + 1));
            list.Add(V(0, r + 2), V(1, r + 2), V(1, r + 1));
        }
    for (int r = 2; r <= 12; r += 2)
        if (stitched(1))
        {
            list.Add(V(15, r), V(15, r + 1), V(16, r));
            list.Add(V(16, r), V(15, r + 1), V(16, r + 2));
            list.Add(V(16, r + 2), V(15, r + 1), V(15, r + 2));
        }
    for (int r = 2; r <= 12; r += 2)
        if (stitched(2))
        {
            list.Add(V(r, 16), V(r + 1, 15), V(r, 15));
            list.Add(V(r + 1, 15), V(r, 16), V(r + 2, 16));
            list.Add(V(r + 2, 16), V(r + 2, 15), V(r + 1, 15));
        }
    for (int r = 2; r <= 12; r += 2)
        if (stitched(3))
        {
            list.Add(V(r, 0), V(r, 1), V(r + 1, 1));
            list.Add(V(r + 1, 1), V(r + 2, 0), V(r, 0));
            list.Add(V(r + 2, 0), V(r + 1, 1), V(r + 2, 1));
        }
    for (const Corner& corner : kCorners)
    {
        const bool xStitched = stitched(corner.xSideBit), zStitched = stitched(corner.zSideBit);
        if (xStitched || zStitched)
            AddCorner(corner, xStitched, zStitched, triangles);
    }
    const int i0 = stitched(0) ? 1 : 0, i1 = stitched(1) ? 15 : 16;
    const int j0 = stitched(3) ? 1 : 0, j1 = stitched(2) ? 15 : 16;
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i)
        {
            list.Add(V(i, j), V(i, j + 1), V(i + 1, j + 1));
            list.Add(V(i, j), V(i + 1, j + 1), V(i + 1, j));
        }
}

PatchIndexStrip GetPatchIndexStrip(int edgeMask)
{
    CachedStrip& entry = s_Strips[edgeMask & 15];
    if (!entry.built)
    {
        std::vector<uint32_t> triangles;
        BuildPatchTriangles(edgeMask & 15, triangles);
        std::vector<uint32_t> strip;
        Stripify(triangles.data(), static_cast<int>(triangles.size()), strip);
        entry.indices = std::make_unique<uint16_t[]>(strip.size());
        for (size_t i = 0; i < strip.size(); ++i)
            entry.indices[i] = static_cast<uint16_t>(strip[i]);
        entry.count = static_cast<uint32_t>(strip.size());
        entry.built = true;
    }
    return {entry.count, entry.indices.get()};
}
