#include "Tools/NavMesh/NavTileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "External/NavMeshLib/Core/Include/NavMath.h"
#include "External/NavMeshLib/Core/Include/NavMeshFormat.h"

namespace
{
// Vertices closer than this to a cell face lie on the tile border.
constexpr float kBorderTolerance = 1e-3f;
constexpr float kMaxQuantised = 65000.0f;

template <typename Record> void Append(std::vector<unsigned char>& out, const Record& record)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    out.insert(out.end(), bytes, bytes + sizeof(Record));
}

const float* Vertex(const NavTileInput& input, uint16_t index)
{
    return &input.verts[static_cast<size_t>(index) * 3];
}

// Side of the neighbouring tile an edge lies against, or -1.
int BorderSide(const NavTileInput& input, const float* a, const float* b)
{
    const auto on = [](float va, float vb, float face) {
        return std::fabs(va - face) < kBorderTolerance && std::fabs(vb - face) < kBorderTolerance;
    };
    if (on(a[0], b[0], input.bmax[0]))
        return 0;
    if (on(a[2], b[2], input.bmax[2]))
        return 2;
    if (on(a[0], b[0], input.bmin[0]))
        return 4;
    if (on(a[2], b[2], input.bmin[2]))
        return 6;
    return -1;
}

using EdgeOwners = std::map<std::pair<uint16_t, uint16_t>, size_t>;

// Directed edge (a, b) -> the polygon that has it.
EdgeOwners MapEdges(const NavTileInput& input)
{
    EdgeOwners owners;
    for (size_t i = 0; i < input.polygons.size(); ++i)
    {
        const std::vector<uint16_t>& verts = input.polygons[i].verts;
        for (size_t k = 0; k < verts.size(); ++k)
            owners[{verts[k], verts[(k + 1) % verts.size()]}] = i;
    }
    return owners;
}

// The polygon across an edge runs it the other way; without one, an edge on the cell's faces meets the next tile.
uint16_t Neighbour(const NavTileInput& input, const EdgeOwners& owners, size_t polyIndex, size_t edge)
{
    const NavTilePolygon& poly = input.polygons[polyIndex];
    const uint16_t a = poly.verts[edge];
    const uint16_t b = poly.verts[(edge + 1) % poly.verts.size()];
    const auto other = owners.find({b, a});
    if (other != owners.end() && other->second != polyIndex)
        return static_cast<uint16_t>(other->second + 1);
    const int side = BorderSide(input, Vertex(input, a), Vertex(input, b));
    return side < 0 ? 0 : static_cast<uint16_t>(DT_EXT_LINK | side);
}

struct BoundsItem
{
    uint16_t bmin[3];
    uint16_t bmax[3];
    int32_t index;
};

// Median split on the longest axis; internal nodes store minus the size of their subtree.
void BuildBvTree(std::vector<BoundsItem>& items, size_t begin, size_t end, std::vector<dtBVNode>& nodes)
{
    dtBVNode node{};
    const size_t nodeIndex = nodes.size();
    nodes.push_back(node);
    for (int k = 0; k < 3; ++k)
    {
        nodes[nodeIndex].bmin[k] = 0xFFFF;
        nodes[nodeIndex].bmax[k] = 0;
        for (size_t i = begin; i < end; ++i)
        {
            nodes[nodeIndex].bmin[k] = std::min(nodes[nodeIndex].bmin[k], items[i].bmin[k]);
            nodes[nodeIndex].bmax[k] = std::max(nodes[nodeIndex].bmax[k], items[i].bmax[k]);
        }
    }
    if (end - begin == 1)
    {
        nodes[nodeIndex].i = items[begin].index;
        return;
    }
    int axis = 0;
    int longest = -1;
    for (int k = 0; k < 3; ++k)
    {
        const int extent = nodes[nodeIndex].bmax[k] - nodes[nodeIndex].bmin[k];
        if (extent > longest)
        {
            longest = extent;
            axis = k;
        }
    }
    std::sort(items.begin() + static_cast<std::ptrdiff_t>(begin), items.begin() + static_cast<std::ptrdiff_t>(end),
              [axis](const BoundsItem& l, const BoundsItem& r) { return l.bmin[axis] + l.bmax[axis] < r.bmin[axis] + r.bmax[axis]; });
    const size_t split = begin + (end - begin) / 2;
    BuildBvTree(items, begin, split, nodes);
    BuildBvTree(items, split, end, nodes);
    nodes[nodeIndex].i = -static_cast<int32_t>(nodes.size() - nodeIndex);
}
} // namespace

std::vector<unsigned char> WriteNavTile(const NavTileInput& input)
{
    const size_t groundCount = input.polygons.size();
    const size_t linkCount = input.offMeshLinks.size();
    const size_t groundVerts = input.verts.size() / 3;

    float extent = 0;
    for (int k = 0; k < 3; ++k)
        extent = std::max(extent, input.bmax[k] - input.bmin[k]);
    const float quantFactor = extent > 0 ? std::min(100.0f, kMaxQuantised / extent) : 1.0f;

    size_t edgeCount = 0;
    for (const NavTilePolygon& poly : input.polygons)
        edgeCount += poly.verts.size();

    std::vector<dtBVNode> nodes;
    if (input.bvTree && groundCount > 0)
    {
        std::vector<BoundsItem> items(groundCount);
        for (size_t i = 0; i < groundCount; ++i)
        {
            float lo[3], hi[3];
            dtVcopy(lo, Vertex(input, input.polygons[i].verts[0]));
            dtVcopy(hi, lo);
            for (uint16_t v : input.polygons[i].verts)
            {
                dtVmin(lo, Vertex(input, v));
                dtVmax(hi, Vertex(input, v));
            }
            for (int k = 0; k < 3; ++k)
            {
                const float qlo = std::clamp((lo[k] - input.bmin[k]) * quantFactor, 0.0f, kMaxQuantised);
                const float qhi = std::clamp((hi[k] - input.bmin[k]) * quantFactor, 0.0f, kMaxQuantised);
                items[i].bmin[k] = static_cast<uint16_t>(std::floor(qlo));
                items[i].bmax[k] = static_cast<uint16_t>(std::ceil(qhi));
            }
            items[i].index = static_cast<int32_t>(i);
        }
        BuildBvTree(items, 0, groundCount, nodes);
    }

    dtMeshHeader header{};
    header.magic = DT_NAVMESH_MAGIC;
    header.version = DT_NAVMESH_VERSION;
    header.x = input.x;
    header.y = input.y;
    header.layer = input.layer;
    header.polyCount = static_cast<int32_t>(groundCount + linkCount);
    header.vertCount = static_cast<int32_t>(groundVerts + linkCount * 2);
    // Every edge may link to a few border polygons; every off-mesh link adds up to four links.
    header.maxLinkCount = static_cast<int32_t>(edgeCount * 4 + linkCount * 4);
    header.detailMeshCount = static_cast<int32_t>(groundCount);
    header.detailVertCount = 0;
    header.detailTriCount = static_cast<int32_t>(edgeCount - 2 * groundCount);
    header.bvNodeCount = static_cast<int32_t>(nodes.size());
    header.offMeshConCount = static_cast<int32_t>(linkCount);
    header.offMeshBase = static_cast<int32_t>(groundCount);
    header.flags = input.heightMesh ? DT_TILE_HEIGHT_MESH : 0;
    header.walkableHeight = input.walkableHeight;
    header.walkableRadius = input.walkableRadius;
    header.walkableClimb = input.walkableClimb;
    dtVcopy(header.bmin, input.bmin);
    dtVcopy(header.bmax, input.bmax);
    header.bvQuantFactor = quantFactor;

    std::vector<unsigned char> out;
    Append(out, header);
    for (float v : input.verts)
        Append(out, v);
    for (const NavTileOffMeshLink& link : input.offMeshLinks)
        for (const float* p : {link.start, link.end})
            for (int k = 0; k < 3; ++k)
                Append(out, p[k]);

    const EdgeOwners owners = MapEdges(input);
    for (size_t i = 0; i < groundCount; ++i)
    {
        const NavTilePolygon& source = input.polygons[i];
        dtPoly poly{};
        poly.firstLink = DT_NULL_LINK;
        for (size_t j = 0; j < source.verts.size(); ++j)
        {
            poly.verts[j] = source.verts[j];
            poly.neis[j] = Neighbour(input, owners, i, j);
        }
        poly.flags = source.flags;
        poly.vertCount = static_cast<uint8_t>(source.verts.size());
        poly.setArea(source.area);
        poly.setType(DT_POLYTYPE_GROUND);
        Append(out, poly);
    }
    for (size_t i = 0; i < linkCount; ++i)
    {
        const NavTileOffMeshLink& link = input.offMeshLinks[i];
        dtPoly poly{};
        poly.firstLink = DT_NULL_LINK;
        poly.verts[0] = static_cast<uint16_t>(groundVerts + i * 2);
        poly.verts[1] = static_cast<uint16_t>(groundVerts + i * 2 + 1);
        poly.verts[DT_OFFMESH_STATE_SLOT] = DT_OFFMESH_ACTIVATED;
        poly.verts[DT_OFFMESH_LINK_TYPE_SLOT] = link.linkType;
        poly.flags = link.flags;
        poly.vertCount = 2;
        poly.setArea(link.area);
        poly.setType(DT_POLYTYPE_OFFMESH_CONNECTION);
        Append(out, poly);
    }
    const dtLink emptyLink{};
    for (int i = 0; i < header.maxLinkCount; ++i)
        Append(out, emptyLink);

    uint32_t triBase = 0;
    for (const NavTilePolygon& poly : input.polygons)
    {
        dtPolyDetail detail{};
        detail.vertBase = 0;
        detail.triBase = triBase;
        detail.vertCount = 0;
        detail.triCount = static_cast<uint16_t>(poly.verts.size() - 2);
        triBase += detail.triCount;
        Append(out, detail);
    }
    // A fan over the polygon's own vertices: no detail vertices.
    for (const NavTilePolygon& poly : input.polygons)
    {
        for (uint16_t i = 1; static_cast<size_t>(i) + 1 < poly.verts.size(); ++i)
        {
            const uint16_t tri[4] = {0, i, static_cast<uint16_t>(i + 1), 0};
            Append(out, tri);
        }
    }
    for (const dtBVNode& node : nodes)
        Append(out, node);
    for (size_t i = 0; i < linkCount; ++i)
    {
        const NavTileOffMeshLink& link = input.offMeshLinks[i];
        dtOffMeshConnection con{};
        dtVcopy(&con.pos[0], link.start);
        dtVcopy(&con.pos[3], link.end);
        con.rad = link.radius;
        con.costOverride = -1;
        con.poly = static_cast<uint16_t>(groundCount + i);
        con.flags = link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0;
        con.side = link.endSide;
        con.userId = 0;
        Append(out, con);
    }
    return out;
}

std::vector<unsigned char> WriteNavSet(const NavSetInput& input)
{
    int maxPolys = 1;
    for (const std::vector<unsigned char>& tile : input.tiles)
    {
        dtMeshHeader header;
        std::memcpy(&header, tile.data(), sizeof(header));
        maxPolys = std::max(maxPolys, header.polyCount);
    }
    dtNavMeshSetHeader header{};
    header.magic = DT_NAVMESH_SET_MAGIC;
    header.version = DT_NAVMESH_SET_VERSION;
    header.numTiles = static_cast<int32_t>(input.tiles.size());
    dtVcopy(header.params.orig, input.origin);
    header.params.tileWidth = input.tileWidth;
    header.params.tileHeight = input.tileHeight;
    header.params.maxTiles = std::max(1, header.numTiles);
    header.params.maxPolys = maxPolys;
    const uint32_t tileBits = dtIlog2(dtNextPow2(static_cast<uint32_t>(header.params.maxTiles)));
    const uint32_t polyBits = dtIlog2(dtNextPow2(static_cast<uint32_t>(maxPolys)));

    std::vector<unsigned char> out;
    Append(out, header);
    for (size_t i = 0; i < input.tiles.size(); ++i)
    {
        dtNavMeshTileHeader entry{};
        entry.tileRef = (1u << (polyBits + tileBits)) | (static_cast<uint32_t>(i) << polyBits);
        entry.dataSize = static_cast<int32_t>(input.tiles[i].size());
        Append(out, entry);
        out.insert(out.end(), input.tiles[i].begin(), input.tiles[i].end());
    }
    return out;
}
