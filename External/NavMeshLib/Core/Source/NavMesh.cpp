#include "External/NavMeshLib/Core/Include/NavMesh.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "External/NavMeshLib/Core/Include/NavAlloc.h"
#include "External/NavMeshLib/Core/Include/NavMath.h"

namespace
{
constexpr int kMaxTilesPerCell = 32;
constexpr int kMaxConnectingPolys = 4;
constexpr int kMaxNearestCandidates = 128;
constexpr uint32_t kMinSaltBits = 10;
// Grid cells stay far inside the int range, so neighbouring cells never overflow.
constexpr float kMaxCell = static_cast<float>(1 << 30);

// NaN goes to the lower end.
float ClampNaNSafe(float v, float lo, float hi) { return v > lo ? (v < hi ? v : hi) : lo; }

const int kNeighbourOffsets[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
} // namespace

dtNavMesh* dtAllocNavMesh()
{
    return dtNew<dtNavMesh>();
}

void dtFreeNavMesh(dtNavMesh* mesh)
{
    dtDelete(mesh);
}

dtNavMesh::dtNavMesh()
    : m_Params{}, m_Orig{}, m_TileWidth(0), m_TileHeight(0), m_MaxTiles(0), m_TileLutSize(0), m_TileLutMask(0),
      m_LoadedTileCount(0), m_PosLookup(nullptr), m_NextFree(nullptr), m_Tiles(nullptr), m_SaltBits(0),
      m_TileBits(0), m_PolyBits(0), m_LinkStateVersion(1), m_HasTileCells(false), m_CellMin{}, m_CellMax{}
{
}

dtNavMesh::~dtNavMesh()
{
    for (int i = 0; m_Tiles != nullptr && i < m_MaxTiles; ++i)
    {
        if ((m_Tiles[i].flags & DT_TILE_FREE_DATA) != 0)
        {
            dtFree(m_Tiles[i].data);
            m_Tiles[i].data = nullptr;
            m_Tiles[i].dataSize = 0;
        }
    }
    dtFree(m_PosLookup);
    dtFree(m_Tiles);
}

dtStatus dtNavMesh::init(const dtNavMeshParams& params, int tileCapacity)
{
    std::memcpy(&m_Params, &params, sizeof(dtNavMeshParams));
    dtVcopy(m_Orig, params.orig);
    m_TileWidth = params.tileWidth;
    m_TileHeight = params.tileHeight;
    if (tileCapacity < 0 || !(m_TileWidth > 0) || !(m_TileHeight > 0) || !std::isfinite(m_TileWidth) ||
        !std::isfinite(m_TileHeight) || !std::isfinite(m_Orig[0]) || !std::isfinite(m_Orig[1]) ||
        !std::isfinite(m_Orig[2]))
        return DT_FAILURE | DT_INVALID_PARAM;
    m_MaxTiles = tileCapacity;
    m_TileLutSize = static_cast<int>(dtNextPow2(static_cast<uint32_t>(tileCapacity / 4)));
    if (m_TileLutSize == 0)
        m_TileLutSize = 1;
    m_TileLutMask = m_TileLutSize - 1;

    m_Tiles = static_cast<dtMeshTile*>(dtAlloc(sizeof(dtMeshTile) * static_cast<size_t>(m_MaxTiles)));
    m_PosLookup = static_cast<dtMeshTile**>(dtAlloc(sizeof(dtMeshTile*) * static_cast<size_t>(m_TileLutSize)));
    if ((m_Tiles == nullptr && m_MaxTiles > 0) || m_PosLookup == nullptr)
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    if (m_Tiles != nullptr)
        std::memset(m_Tiles, 0, sizeof(dtMeshTile) * static_cast<size_t>(m_MaxTiles));
    std::memset(m_PosLookup, 0, sizeof(dtMeshTile*) * static_cast<size_t>(m_TileLutSize));
    m_NextFree = nullptr;
    for (int i = m_MaxTiles - 1; i >= 0; --i)
    {
        m_Tiles[i].salt = 1;
        m_Tiles[i].next = m_NextFree;
        m_NextFree = &m_Tiles[i];
    }

    m_TileBits = dtIlog2(dtNextPow2(static_cast<uint32_t>(params.maxTiles)));
    m_PolyBits = dtIlog2(dtNextPow2(static_cast<uint32_t>(params.maxPolys)));
    m_SaltBits = dtMin(31u, 32u - m_TileBits - m_PolyBits);
    if (m_SaltBits < kMinSaltBits)
        return DT_FAILURE | DT_INVALID_PARAM;
    return DT_SUCCESS;
}

dtStatus dtNavMesh::initFromSetData(const unsigned char* data, size_t size)
{
    if (data == nullptr || size < sizeof(dtNavMeshSetHeader))
        return DT_FAILURE | DT_INVALID_PARAM;
    dtNavMeshSetHeader header;
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != DT_NAVMESH_SET_MAGIC)
        return DT_FAILURE | DT_WRONG_MAGIC;
    if (header.version != DT_NAVMESH_SET_VERSION)
        return DT_FAILURE | DT_WRONG_VERSION;
    if (header.numTiles == 0)
        return DT_SUCCESS;
    // Every entry needs at least its own header.
    size_t offset = sizeof(dtNavMeshSetHeader);
    if (header.numTiles < 0 || static_cast<size_t>(header.numTiles) > (size - offset) / sizeof(dtNavMeshTileHeader))
        return DT_FAILURE | DT_INVALID_PARAM;
    dtStatus status = init(header.params, header.numTiles);
    if (dtStatusFailed(status))
        return status;

    for (int i = 0; i < header.numTiles; ++i)
    {
        if (size - offset < sizeof(dtNavMeshTileHeader))
            return DT_FAILURE | DT_INVALID_PARAM;
        dtNavMeshTileHeader entry;
        std::memcpy(&entry, data + offset, sizeof(entry));
        offset += sizeof(entry);
        if (entry.tileRef == 0 || entry.dataSize == 0)
            continue;
        if (entry.dataSize < 0 || static_cast<size_t>(entry.dataSize) > size - offset)
            return DT_FAILURE | DT_INVALID_PARAM;
        auto* tileData = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(entry.dataSize)));
        if (tileData == nullptr)
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        std::memcpy(tileData, data + offset, static_cast<size_t>(entry.dataSize));
        offset += static_cast<size_t>(entry.dataSize);
        status = addTile(tileData, entry.dataSize, DT_TILE_FREE_DATA, entry.tileRef, nullptr);
        if (dtStatusFailed(status))
        {
            dtFree(tileData);
            return status;
        }
    }
    m_LoadedTileCount = header.numTiles;
    return DT_SUCCESS;
}

uint32_t dtNavMesh::hashTile(int x, int y) const
{
    const uint32_t h1 = 0x8da6b343u;
    const uint32_t h2 = 0xd8163841u;
    const uint32_t n = h1 * static_cast<uint32_t>(x) + h2 * static_cast<uint32_t>(y);
    return n & static_cast<uint32_t>(m_TileLutMask);
}

dtStatus dtNavMesh::addTile(unsigned char* data, int dataSize, int flags, dtTileRef lastRef, dtTileRef* result)
{
    if (data == nullptr || dataSize < static_cast<int>(sizeof(dtMeshHeader)))
        return DT_FAILURE | DT_INVALID_PARAM;
    auto* header = reinterpret_cast<dtMeshHeader*>(data);
    if (header->magic != DT_NAVMESH_MAGIC)
        return DT_FAILURE | DT_WRONG_MAGIC;
    if (header->version != DT_NAVMESH_VERSION)
        return DT_FAILURE | DT_WRONG_VERSION;
    if (!dtValidateTileData(data, static_cast<size_t>(dataSize)))
        return DT_FAILURE | DT_INVALID_PARAM;
    // More polygons than the references' polygon bits hold would spill into the tile bits.
    if (header->polyCount > m_Params.maxPolys)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (getTileAt(header->x, header->y, header->layer) != nullptr)
        return DT_FAILURE;

    dtMeshTile* tile = nullptr;
    if (lastRef == 0)
    {
        if (m_NextFree != nullptr)
        {
            tile = m_NextFree;
            m_NextFree = tile->next;
            tile->next = nullptr;
        }
    }
    else
    {
        uint32_t salt = 0, tileIndex = 0, polyIndex = 0;
        decodePolyId(lastRef, salt, tileIndex, polyIndex);
        // Salt 0 would give polygon 0 of slot 0 the null reference.
        if (salt == 0)
            return DT_FAILURE | DT_INVALID_PARAM;
        if (tileIndex >= static_cast<uint32_t>(m_MaxTiles))
            return DT_FAILURE | DT_OUT_OF_MEMORY;
        dtMeshTile* target = &m_Tiles[tileIndex];
        dtMeshTile* previous = nullptr;
        for (tile = m_NextFree; tile != nullptr && tile != target; tile = tile->next)
            previous = tile;
        if (tile != nullptr)
        {
            (previous == nullptr ? m_NextFree : previous->next) = tile->next;
            tile->next = nullptr;
            tile->salt = salt;
        }
    }
    if (tile == nullptr)
        return DT_FAILURE | DT_OUT_OF_MEMORY;

    const uint32_t bucket = hashTile(header->x, header->y);
    tile->next = m_PosLookup[bucket];
    m_PosLookup[bucket] = tile;

    unsigned char* cursor = data + sizeof(dtMeshHeader);
    const auto take = [&cursor](int count, size_t record) {
        unsigned char* section = cursor;
        cursor += static_cast<size_t>(count) * record;
        return section;
    };
    tile->verts = reinterpret_cast<float*>(take(header->vertCount, 12));
    tile->polys = reinterpret_cast<dtPoly*>(take(header->polyCount, sizeof(dtPoly)));
    tile->links = reinterpret_cast<dtLink*>(take(header->maxLinkCount, sizeof(dtLink)));
    tile->detailMeshes = reinterpret_cast<dtPolyDetail*>(take(header->detailMeshCount, sizeof(dtPolyDetail)));
    tile->detailVerts = reinterpret_cast<float*>(take(header->detailVertCount, 12));
    tile->detailTris = take(header->detailTriCount, 8);
    tile->bvTree = reinterpret_cast<dtBVNode*>(take(header->bvNodeCount, sizeof(dtBVNode)));
    if (header->bvNodeCount == 0)
        tile->bvTree = nullptr;
    tile->offMeshCons = reinterpret_cast<dtOffMeshConnection*>(take(header->offMeshConCount, sizeof(dtOffMeshConnection)));

    tile->linksFreeList = header->maxLinkCount > 0 ? 0 : DT_NULL_LINK;
    for (int i = 0; i < header->maxLinkCount; ++i)
        tile->links[i].next = i + 1 < header->maxLinkCount ? static_cast<uint32_t>(i + 1) : DT_NULL_LINK;

    tile->header = header;
    tile->data = data;
    tile->dataSize = dataSize;
    tile->flags = flags;

    if (!m_HasTileCells)
    {
        m_CellMin[0] = m_CellMax[0] = header->x;
        m_CellMin[1] = m_CellMax[1] = header->y;
        m_HasTileCells = true;
    }
    m_CellMin[0] = dtMin(m_CellMin[0], header->x);
    m_CellMin[1] = dtMin(m_CellMin[1], header->y);
    m_CellMax[0] = dtMax(m_CellMax[0], header->x);
    m_CellMax[1] = dtMax(m_CellMax[1], header->y);

    connectIntLinks(tile);
    baseOffMeshLinks(tile);

    dtMeshTile* neighbours[kMaxTilesPerCell];
    int count = getTilesAt(header->x, header->y, neighbours, kMaxTilesPerCell);
    for (int j = 0; j < count; ++j)
    {
        if (neighbours[j] == tile)
            continue;
        connectExtLinks(tile, neighbours[j], -1);
        connectExtLinks(neighbours[j], tile, -1);
        connectExtOffMeshLinks(tile, neighbours[j], -1);
        connectExtOffMeshLinks(neighbours[j], tile, -1);
    }
    for (int side = 0; side < 8; ++side)
    {
        count = getNeighbourTilesAt(header->x, header->y, side, neighbours, kMaxTilesPerCell);
        for (int j = 0; j < count; ++j)
        {
            connectExtLinks(tile, neighbours[j], side);
            connectExtLinks(neighbours[j], tile, (side + 4) & 7);
            connectExtOffMeshLinks(tile, neighbours[j], side);
            connectExtOffMeshLinks(neighbours[j], tile, (side + 4) & 7);
        }
    }
    if (result != nullptr)
        *result = getTileRef(tile);
    return DT_SUCCESS;
}

void dtNavMesh::calcTileLoc(const float* pos, int& tx, int& ty) const
{
    tx = static_cast<int>(ClampNaNSafe(std::floor((pos[0] - m_Orig[0]) / m_TileWidth), -kMaxCell, kMaxCell));
    ty = static_cast<int>(ClampNaNSafe(std::floor((pos[2] - m_Orig[2]) / m_TileHeight), -kMaxCell, kMaxCell));
}

dtMeshTile* dtNavMesh::getTileAt(int x, int y, int layer) const
{
    if (m_PosLookup == nullptr)
        return nullptr;
    for (dtMeshTile* tile = m_PosLookup[hashTile(x, y)]; tile != nullptr; tile = tile->next)
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y && tile->header->layer == layer)
            return tile;
    return nullptr;
}

int dtNavMesh::getTilesAt(int x, int y, dtMeshTile** tiles, int maxTiles) const
{
    int n = 0;
    if (m_PosLookup == nullptr)
        return 0;
    for (dtMeshTile* tile = m_PosLookup[hashTile(x, y)]; tile != nullptr; tile = tile->next)
        if (tile->header != nullptr && tile->header->x == x && tile->header->y == y && n < maxTiles)
            tiles[n++] = tile;
    return n;
}

int dtNavMesh::getNeighbourTilesAt(int x, int y, int side, dtMeshTile** tiles, int maxTiles) const
{
    return getTilesAt(x + kNeighbourOffsets[side & 7][0], y + kNeighbourOffsets[side & 7][1], tiles, maxTiles);
}

bool dtNavMesh::getTileCellBounds(int& minX, int& minY, int& maxX, int& maxY) const
{
    minX = m_CellMin[0];
    minY = m_CellMin[1];
    maxX = m_CellMax[0];
    maxY = m_CellMax[1];
    return m_HasTileCells;
}

dtPolyRef dtNavMesh::encodePolyId(uint32_t salt, uint32_t tileIndex, uint32_t polyIndex) const
{
    return ShiftLeft(salt, m_PolyBits + m_TileBits) | ShiftLeft(tileIndex, m_PolyBits) | polyIndex;
}


dtTileRef dtNavMesh::getTileRef(const dtMeshTile* tile) const
{
    if (tile == nullptr)
        return 0;
    return encodePolyId(tile->salt, static_cast<uint32_t>(tile - m_Tiles), 0);
}

dtPolyRef dtNavMesh::getPolyRefBase(const dtMeshTile* tile) const
{
    return getTileRef(tile);
}



bool dtNavMesh::isValidPolyRef(dtPolyRef ref) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    return dtStatusSucceed(getTileAndPolyByRef(ref, &tile, &poly));
}

uint32_t dtNavMesh::allocLink(dtMeshTile* tile)
{
    if (tile->linksFreeList == DT_NULL_LINK)
        return DT_NULL_LINK;
    const uint32_t link = tile->linksFreeList;
    tile->linksFreeList = tile->links[link].next;
    return link;
}

void dtNavMesh::addLink(dtMeshTile* tile, dtPoly* poly, dtPolyRef ref, uint8_t edge, uint8_t side, uint8_t bmin,
                        uint8_t bmax)
{
    // Running out of link slots is silent: the connection is simply missing.
    const uint32_t index = allocLink(tile);
    if (index == DT_NULL_LINK)
        return;
    dtLink& link = tile->links[index];
    link.ref = ref;
    link.edge = edge;
    link.side = side;
    link.bmin = bmin;
    link.bmax = bmax;
    link.next = poly->firstLink;
    poly->firstLink = index;
}

void dtNavMesh::connectIntLinks(dtMeshTile* tile)
{
    const dtPolyRef base = getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtPoly* poly = &tile->polys[i];
        poly->firstLink = DT_NULL_LINK;
        if (poly->getType() != DT_POLYTYPE_GROUND)
            continue;
        for (int j = poly->vertCount - 1; j >= 0; --j)
        {
            const int16_t nei = static_cast<int16_t>(poly->neis[j]);
            if (nei > 0)
                addLink(tile, poly, base | static_cast<dtPolyRef>(nei - 1), static_cast<uint8_t>(j), 0xff, 0, 0);
        }
    }
}

void dtNavMesh::baseOffMeshLinks(dtMeshTile* tile)
{
    const dtPolyRef base = getPolyRefBase(tile);
    for (int i = 0; i < tile->header->offMeshConCount; ++i)
    {
        const dtOffMeshConnection& con = tile->offMeshCons[i];
        dtPoly* conPoly = &tile->polys[con.poly];
        const int ends = con.side == 0xff ? 2 : 1;
        for (int j = 0; j < ends; ++j)
        {
            const float extents[3] = {con.rad, tile->header->walkableClimb, con.rad};
            const float* p = &con.pos[j * 3];
            float nearest[3];
            const dtPolyRef ref = findNearestPolyInTile(tile, p, extents, nearest);
            if (ref == 0 || dtVdist2DSqr(nearest, p) > dtSqr(con.rad))
                continue;
            dtVcopy(&tile->verts[conPoly->verts[j] * 3], nearest);
            addLink(tile, conPoly, ref, static_cast<uint8_t>(j), 0xff, 0, 0);
            if (j == 0 || (con.flags & DT_OFFMESH_CON_BIDIR) != 0)
            {
                dtPoly* landPoly = &tile->polys[ref & BitMask(m_PolyBits)];
                addLink(tile, landPoly, base | con.poly, 0xff, 0xff, 0, 0);
            }
        }
    }
}

void dtNavMesh::connectExtLinks(dtMeshTile* tile, dtMeshTile* target, int side)
{
    for (int i = 0; i < tile->header->offMeshBase; ++i)
    {
        dtPoly* poly = &tile->polys[i];
        const int nv = poly->vertCount;
        for (int j = 0; j < nv; ++j)
        {
            if ((poly->neis[j] & DT_EXT_LINK) == 0)
                continue;
            const int dir = poly->neis[j] & 0xff;
            if (side != -1 && dir != side)
                continue;
            const float* va = &tile->verts[poly->verts[j] * 3];
            const float* vb = &tile->verts[poly->verts[(j + 1) % nv] * 3];
            dtPolyRef connected[kMaxConnectingPolys];
            float area[kMaxConnectingPolys * 2];
            const int count = findConnectingPolys(va, vb, target, (dir + 4) & 7, connected, area, kMaxConnectingPolys);
            const int axis = (dir == 0 || dir == 4) ? 2 : 0;
            for (int k = 0; k < count; ++k)
            {
                const float span = vb[axis] - va[axis];
                float tmin = (area[k * 2] - va[axis]) / span;
                float tmax = (area[k * 2 + 1] - va[axis]) / span;
                if (tmin > tmax)
                {
                    const float swap = tmin;
                    tmin = tmax;
                    tmax = swap;
                }
                const auto toByte = [](float t) { return static_cast<uint8_t>(ClampNaNSafe(t, 0.0f, 1.0f) * 255.0f); };
                addLink(tile, poly, connected[k], static_cast<uint8_t>(j), static_cast<uint8_t>(dir), toByte(tmin),
                        toByte(tmax));
            }
        }
    }
}

void dtNavMesh::connectExtOffMeshLinks(dtMeshTile* tile, dtMeshTile* target, int side)
{
    // Layers of one cell are not joined by off-mesh connections: those land in a tile of another cell.
    if (side < 0)
        return;
    const uint8_t oppositeSide = static_cast<uint8_t>((side + 4) & 7);
    const dtPolyRef targetBase = getPolyRefBase(target);
    for (int i = 0; i < target->header->offMeshConCount; ++i)
    {
        const dtOffMeshConnection& con = target->offMeshCons[i];
        if (con.side != oppositeSide)
            continue;
        dtPoly* targetPoly = &target->polys[con.poly];
        const float extents[3] = {con.rad, target->header->walkableClimb, con.rad};
        const float* p = &con.pos[3];
        float nearest[3];
        const dtPolyRef ref = findNearestPolyInTile(tile, p, extents, nearest);
        if (ref == 0 || dtVdist2DSqr(nearest, p) > dtSqr(con.rad))
            continue;
        dtVcopy(&target->verts[targetPoly->verts[1] * 3], nearest);
        addLink(target, targetPoly, ref, 1, oppositeSide, 0, 0);
        if ((con.flags & DT_OFFMESH_CON_BIDIR) != 0)
        {
            dtPoly* landPoly = &tile->polys[ref & BitMask(m_PolyBits)];
            addLink(tile, landPoly, targetBase | con.poly, 0xff, static_cast<uint8_t>(side), 0, 0);
        }
    }
}

int dtNavMesh::findConnectingPolys(const float* va, const float* vb, const dtMeshTile* tile, int side,
                                   dtPolyRef* con, float* conarea, int maxcon) const
{
    if (tile == nullptr)
        return 0;
    float amin[2], amax[2];
    dtCalcSlabEndPoints(va, vb, amin, amax, side);
    const float apos = dtGetSlabCoord(va, side);
    const uint16_t wanted = static_cast<uint16_t>(DT_EXT_LINK | side);
    const dtPolyRef base = getPolyRefBase(tile);
    int n = 0;
    for (int i = 0; i < tile->header->offMeshBase; ++i)
    {
        const dtPoly* poly = &tile->polys[i];
        const int nv = poly->vertCount;
        for (int j = 0; j < nv; ++j)
        {
            if (poly->neis[j] != wanted)
                continue;
            const float* vc = &tile->verts[poly->verts[j] * 3];
            const float* vd = &tile->verts[poly->verts[(j + 1) % nv] * 3];
            if (std::fabs(apos - dtGetSlabCoord(vc, side)) > 0.01f)
                continue;
            float bmin[2], bmax[2];
            dtCalcSlabEndPoints(vc, vd, bmin, bmax, side);
            if (!dtOverlapSlabs(amin, amax, bmin, bmax, 0.01f, tile->header->walkableClimb))
                continue;
            if (n < maxcon)
            {
                conarea[n * 2] = dtMax(amin[0], bmin[0]);
                conarea[n * 2 + 1] = dtMin(amax[0], bmax[0]);
                con[n] = base | static_cast<dtPolyRef>(i);
                n++;
            }
            break;
        }
    }
    return n;
}

int dtNavMesh::queryPolygonsInTile(const dtMeshTile* tile, const float* qmin, const float* qmax, dtPolyRef* polys,
                                   int maxPolys, const dtQueryFilter* filter) const
{
    const auto passes = [tile, filter](int index) { return filter == nullptr || filter->passFilter(&tile->polys[index]); };
    const dtPolyRef base = getPolyRefBase(tile);
    int n = 0;
    if (tile->bvTree != nullptr)
    {
        const float* tbmin = tile->header->bmin;
        const float* tbmax = tile->header->bmax;
        const float qfac = tile->header->bvQuantFactor;
        uint16_t bmin[3], bmax[3];
        for (int k = 0; k < 3; ++k)
        {
            const float lo = ClampNaNSafe(qmin[k], tbmin[k], tbmax[k]) - tbmin[k];
            const float hi = ClampNaNSafe(qmax[k], tbmin[k], tbmax[k]) - tbmin[k];
            bmin[k] = static_cast<uint16_t>(static_cast<unsigned int>(qfac * lo) & 0xfffeu);
            bmax[k] = static_cast<uint16_t>(static_cast<unsigned int>(qfac * hi + 1) | 1u);
        }
        const dtBVNode* node = tile->bvTree;
        const dtBVNode* end = tile->bvTree + tile->header->bvNodeCount;
        while (node < end)
        {
            const bool overlap = dtOverlapQuantBounds(bmin, bmax, node->bmin, node->bmax);
            const bool isLeaf = node->i >= 0;
            if (isLeaf && overlap && n < maxPolys && passes(node->i))
                polys[n++] = base | static_cast<dtPolyRef>(node->i);
            node += (overlap || isLeaf) ? 1 : -node->i;
        }
        return n;
    }
    for (int i = 0; i < tile->header->offMeshBase; ++i)
    {
        const dtPoly* poly = &tile->polys[i];
        float bmin[3], bmax[3];
        dtVcopy(bmin, &tile->verts[poly->verts[0] * 3]);
        dtVcopy(bmax, bmin);
        for (int j = 1; j < poly->vertCount; ++j)
        {
            dtVmin(bmin, &tile->verts[poly->verts[j] * 3]);
            dtVmax(bmax, &tile->verts[poly->verts[j] * 3]);
        }
        if (dtOverlapBounds(qmin, qmax, bmin, bmax) && n < maxPolys && passes(i))
            polys[n++] = base | static_cast<dtPolyRef>(i);
    }
    return n;
}

void dtNavMesh::closestPointOnPolyInTile(const dtMeshTile* tile, unsigned int polyIndex, const float* pos,
                                         float* closest) const
{
    const dtPoly* poly = &tile->polys[polyIndex];
    const float* v0 = &tile->verts[poly->verts[0] * 3];
    dtVcopy(closest, v0);
    float best = FLT_MAX;
    for (int i = 1; i + 1 < poly->vertCount; ++i)
    {
        float pt[3];
        dtClosestPtPointTriangle(pt, pos, v0, &tile->verts[poly->verts[i] * 3], &tile->verts[poly->verts[i + 1] * 3]);
        const float d = dtVdistSqr(pos, pt);
        if (d < best)
        {
            dtVcopy(closest, pt);
            best = d;
        }
    }
}

dtPolyRef dtNavMesh::findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                           float* nearest) const
{
    float bmin[3], bmax[3];
    dtVsub(bmin, center, extents);
    dtVadd(bmax, center, extents);
    dtPolyRef polys[kMaxNearestCandidates];
    const int count = queryPolygonsInTile(tile, bmin, bmax, polys, kMaxNearestCandidates);
    dtPolyRef best = 0;
    float bestDistance = FLT_MAX;
    for (int i = 0; i < count; ++i)
    {
        float closest[3];
        closestPointOnPolyInTile(tile, polys[i] & BitMask(m_PolyBits), center, closest);
        const float d = dtVdistSqr(center, closest);
        if (d < bestDistance)
        {
            if (nearest != nullptr)
                dtVcopy(nearest, closest);
            bestDistance = d;
            best = polys[i];
        }
    }
    return best;
}

dtStatus dtNavMesh::getOffMeshConnectionPolyEndPoints(dtPolyRef prevRef, dtPolyRef polyRef, float* startPos,
                                                      float* endPos) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(getTileAndPolyByRef(polyRef, &tile, &poly)) || poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
        return DT_FAILURE;
    int first = 0, second = 1;
    for (uint32_t i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
    {
        if (tile->links[i].edge == 0)
        {
            if (tile->links[i].ref != prevRef)
            {
                first = 1;
                second = 0;
            }
            break;
        }
    }
    dtVcopy(startPos, &tile->verts[poly->verts[first] * 3]);
    dtVcopy(endPos, &tile->verts[poly->verts[second] * 3]);
    return DT_SUCCESS;
}

dtStatus dtNavMesh::getOffMeshPoly(dtPolyRef ref, const dtMeshTile** tile, dtPoly** poly) const
{
    const dtPoly* found = nullptr;
    if (dtStatusFailed(getTileAndPolyByRef(ref, tile, &found)) || found->getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
        return DT_FAILURE;
    *poly = const_cast<dtPoly*>(found);
    return DT_SUCCESS;
}

dtStatus dtNavMesh::getOffMeshConnection(dtPolyRef ref, dtPoly** poly, dtOffMeshConnection** con) const
{
    const dtMeshTile* tile = nullptr;
    if (dtStatusFailed(getOffMeshPoly(ref, &tile, poly)))
        return DT_FAILURE;
    const int index = static_cast<int>(ref & BitMask(m_PolyBits)) - tile->header->offMeshBase;
    if (index < 0 || index >= tile->header->offMeshConCount)
        return DT_FAILURE;
    *con = &tile->offMeshCons[index];
    return DT_SUCCESS;
}

void dtNavMesh::advanceLinkStateVersion()
{
    m_LinkStateVersion = m_LinkStateVersion == 0xFFFFFFFFu ? 1 : m_LinkStateVersion + 1;
}

dtStatus dtNavMesh::setOffMeshConnectionActive(dtPolyRef ref, bool active)
{
    const dtMeshTile* tile = nullptr;
    dtPoly* poly = nullptr;
    if (dtStatusFailed(getOffMeshPoly(ref, &tile, &poly)))
        return DT_FAILURE;
    uint16_t& state = poly->verts[DT_OFFMESH_STATE_SLOT];
    if (((state & DT_OFFMESH_ACTIVATED) != 0) == active)
        return DT_FAILURE;
    state = static_cast<uint16_t>(active ? (state | DT_OFFMESH_ACTIVATED) : (state & ~DT_OFFMESH_ACTIVATED));
    advanceLinkStateVersion();
    return DT_SUCCESS;
}

dtStatus dtNavMesh::setOffMeshConnectionOccupied(dtPolyRef ref, bool occupied)
{
    const dtMeshTile* tile = nullptr;
    dtPoly* poly = nullptr;
    if (dtStatusFailed(getOffMeshPoly(ref, &tile, &poly)))
        return DT_FAILURE;
    uint16_t& state = poly->verts[DT_OFFMESH_STATE_SLOT];
    state = static_cast<uint16_t>(occupied ? (state | DT_OFFMESH_OCCUPIED) : (state & ~DT_OFFMESH_OCCUPIED));
    return DT_SUCCESS;
}

dtStatus dtNavMesh::getOffMeshSlot(dtPolyRef ref, int slot, uint16_t& value) const
{
    const dtMeshTile* tile = nullptr;
    dtPoly* poly = nullptr;
    if (dtStatusFailed(getOffMeshPoly(ref, &tile, &poly)))
        return DT_FAILURE;
    value = poly->verts[slot];
    return DT_SUCCESS;
}

dtStatus dtNavMesh::getOffMeshConnectionState(dtPolyRef ref, uint16_t& state) const
{
    return getOffMeshSlot(ref, DT_OFFMESH_STATE_SLOT, state);
}

dtStatus dtNavMesh::getOffMeshConnectionLinkType(dtPolyRef ref, uint16_t& linkType) const
{
    return getOffMeshSlot(ref, DT_OFFMESH_LINK_TYPE_SLOT, linkType);
}

dtStatus dtNavMesh::setOffMeshConnectionUserID(dtPolyRef ref, int userId)
{
    dtPoly* poly = nullptr;
    dtOffMeshConnection* con = nullptr;
    if (dtStatusFailed(getOffMeshConnection(ref, &poly, &con)))
        return DT_FAILURE;
    con->userId = static_cast<uint32_t>(userId);
    poly->verts[DT_OFFMESH_STATE_SLOT] |= DT_OFFMESH_USER_ID;
    return DT_SUCCESS;
}

dtStatus dtNavMesh::getOffMeshConnectionUserID(dtPolyRef ref, int& userId) const
{
    dtPoly* poly = nullptr;
    dtOffMeshConnection* con = nullptr;
    if (dtStatusFailed(getOffMeshConnection(ref, &poly, &con)))
        return DT_FAILURE;
    if ((poly->verts[DT_OFFMESH_STATE_SLOT] & DT_OFFMESH_USER_ID) == 0)
        return DT_FAILURE | DT_NO_USER_ID;
    userId = static_cast<int>(con->userId);
    return DT_SUCCESS;
}

dtStatus dtNavMesh::setOffMeshConnectionCostOverride(dtPolyRef ref, float cost)
{
    dtPoly* poly = nullptr;
    dtOffMeshConnection* con = nullptr;
    if (dtStatusFailed(getOffMeshConnection(ref, &poly, &con)) || con->costOverride == cost)
        return DT_FAILURE;
    uint16_t& state = poly->verts[DT_OFFMESH_STATE_SLOT];
    if (cost >= 0)
    {
        con->costOverride = cost;
        state |= DT_OFFMESH_COST_OVERRIDE;
    }
    else
    {
        con->costOverride = -1;
        state = static_cast<uint16_t>(state & ~DT_OFFMESH_COST_OVERRIDE);
    }
    advanceLinkStateVersion();
    return DT_SUCCESS;
}
