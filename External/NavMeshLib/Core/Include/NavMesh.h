#pragma once

#include <cstddef>
#include <cstdint>

#include "External/NavMeshLib/Core/Include/NavMeshFormat.h"
#include "External/NavMeshLib/Core/Include/NavQueryFilter.h"
#include "External/NavMeshLib/Core/Include/NavStatus.h"

// One tile slot; its pointers lead into the tile's own data block.
struct dtMeshTile
{
    uint32_t salt;
    uint32_t linksFreeList;
    dtMeshHeader* header;
    dtPoly* polys;
    float* verts;
    dtLink* links;
    dtPolyDetail* detailMeshes;
    float* detailVerts;
    uint8_t* detailTris;
    dtBVNode* bvTree;
    dtOffMeshConnection* offMeshCons;
    unsigned char* data;
    int dataSize;
    int flags;
    dtMeshTile* next;
};

// Detail triangle t of a tile: three vertex indices (a fourth word is not read).
inline const uint16_t* dtDetailTriangle(const dtMeshTile* tile, uint32_t t)
{
    return reinterpret_cast<const uint16_t*>(tile->detailTris + static_cast<size_t>(t) * 8);
}

// The corners of a polygon's detail triangle t: the polygon's own vertices first, then its detail vertices.
inline void dtDetailTriangleVerts(const dtMeshTile* tile, const dtPoly* poly, const dtPolyDetail& detail, uint32_t t,
                                  const float* verts[3])
{
    const uint16_t* tri = dtDetailTriangle(tile, detail.triBase + t);
    for (int k = 0; k < 3; ++k)
        verts[k] = tri[k] < poly->vertCount ? &tile->verts[poly->verts[tri[k]] * 3]
                                            : &tile->detailVerts[(detail.vertBase + tri[k] - poly->vertCount) * 3];
}

// Tiles on a grid, polygon references, and the links between polygons.
class dtNavMesh
{
public:
    dtNavMesh();
    ~dtNavMesh();
    dtNavMesh(const dtNavMesh&) = delete;
    dtNavMesh& operator=(const dtNavMesh&) = delete;

    dtStatus init(const dtNavMeshParams& params, int tileCapacity);
    // Reads a set of tiles; every entry is checked against size first.
    dtStatus initFromSetData(const unsigned char* data, size_t size);
    dtStatus addTile(unsigned char* data, int dataSize, int flags, dtTileRef lastRef, dtTileRef* result);

    const dtNavMeshParams* getParams() const { return &m_Params; }
    void calcTileLoc(const float* pos, int& tx, int& ty) const;
    dtMeshTile* getTileAt(int x, int y, int layer) const;
    int getTilesAt(int x, int y, dtMeshTile** tiles, int maxTiles) const;
    int getNeighbourTilesAt(int x, int y, int side, dtMeshTile** tiles, int maxTiles) const;
    int getMaxTiles() const { return m_MaxTiles; }
    int getLoadedTileCount() const { return m_LoadedTileCount; }
    dtMeshTile* getTile(int i) const { return &m_Tiles[i]; }
    // Grid cells covered by loaded tiles; false when there are none.
    bool getTileCellBounds(int& minX, int& minY, int& maxX, int& maxY) const;

    // Inline: the searches decode a reference for every polygon they touch.
    dtStatus getTileAndPolyByRef(dtPolyRef ref, const dtMeshTile** tile, const dtPoly** poly) const
    {
        if (ref == 0)
            return DT_FAILURE;
        uint32_t salt = 0, it = 0, ip = 0;
        decodePolyId(ref, salt, it, ip);
        if (it >= static_cast<uint32_t>(m_MaxTiles) || m_Tiles[it].salt != salt || m_Tiles[it].header == nullptr ||
            ip >= static_cast<uint32_t>(m_Tiles[it].header->polyCount))
            return DT_FAILURE | DT_INVALID_PARAM;
        *tile = &m_Tiles[it];
        *poly = &m_Tiles[it].polys[ip];
        return DT_SUCCESS;
    }
    void getTileAndPolyByRefUnsafe(dtPolyRef ref, const dtMeshTile** tile, const dtPoly** poly) const
    {
        uint32_t salt = 0, it = 0, ip = 0;
        decodePolyId(ref, salt, it, ip);
        *tile = &m_Tiles[it];
        *poly = &m_Tiles[it].polys[ip];
    }
    bool isValidPolyRef(dtPolyRef ref) const;
    dtTileRef getTileRef(const dtMeshTile* tile) const;
    dtPolyRef getPolyRefBase(const dtMeshTile* tile) const;
    dtPolyRef encodePolyId(uint32_t salt, uint32_t tileIndex, uint32_t polyIndex) const;
    void decodePolyId(dtPolyRef ref, uint32_t& salt, uint32_t& tileIndex, uint32_t& polyIndex) const
    {
        salt = ShiftRight(ref, m_PolyBits + m_TileBits) & BitMask(m_SaltBits);
        tileIndex = ShiftRight(ref, m_PolyBits) & BitMask(m_TileBits);
        polyIndex = ref & BitMask(m_PolyBits);
    }

    // Ground polygons whose bounds overlap the box; with a filter only those that pass it.
    int queryPolygonsInTile(const dtMeshTile* tile, const float* qmin, const float* qmax, dtPolyRef* polys,
                            int maxPolys, const dtQueryFilter* filter = nullptr) const;
    void closestPointOnPolyInTile(const dtMeshTile* tile, unsigned int polyIndex, const float* pos,
                                  float* closest) const;
    dtPolyRef findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                    float* nearest) const;

    dtStatus getOffMeshConnectionPolyEndPoints(dtPolyRef prevRef, dtPolyRef polyRef, float* startPos,
                                               float* endPos) const;
    dtStatus setOffMeshConnectionActive(dtPolyRef ref, bool active);
    dtStatus setOffMeshConnectionOccupied(dtPolyRef ref, bool occupied);
    dtStatus getOffMeshConnectionState(dtPolyRef ref, uint16_t& state) const;
    dtStatus getOffMeshConnectionLinkType(dtPolyRef ref, uint16_t& linkType) const;
    dtStatus setOffMeshConnectionUserID(dtPolyRef ref, int userId);
    dtStatus getOffMeshConnectionUserID(dtPolyRef ref, int& userId) const;
    dtStatus setOffMeshConnectionCostOverride(dtPolyRef ref, float cost);
    // Changes whenever an off-mesh link is switched or re-costed; never 0.
    uint32_t getLinkStateVersion() const { return m_LinkStateVersion; }

private:
    // Shifts and masks that stay defined for 32 bits and more.
    static uint32_t ShiftLeft(uint32_t value, uint32_t bits) { return bits >= 32 ? 0 : value << bits; }
    static uint32_t ShiftRight(uint32_t value, uint32_t bits) { return bits >= 32 ? 0 : value >> bits; }
    static uint32_t BitMask(uint32_t bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1; }
    uint32_t hashTile(int x, int y) const;
    uint32_t allocLink(dtMeshTile* tile);
    void addLink(dtMeshTile* tile, dtPoly* poly, dtPolyRef ref, uint8_t edge, uint8_t side, uint8_t bmin, uint8_t bmax);
    void connectIntLinks(dtMeshTile* tile);
    void baseOffMeshLinks(dtMeshTile* tile);
    void connectExtLinks(dtMeshTile* tile, dtMeshTile* target, int side);
    void connectExtOffMeshLinks(dtMeshTile* tile, dtMeshTile* target, int side);
    int findConnectingPolys(const float* va, const float* vb, const dtMeshTile* tile, int side, dtPolyRef* con,
                            float* conarea, int maxcon) const;
    dtStatus getOffMeshPoly(dtPolyRef ref, const dtMeshTile** tile, dtPoly** poly) const;
    dtStatus getOffMeshSlot(dtPolyRef ref, int slot, uint16_t& value) const;
    dtStatus getOffMeshConnection(dtPolyRef ref, dtPoly** poly, dtOffMeshConnection** con) const;
    void advanceLinkStateVersion();

    dtNavMeshParams m_Params;
    float m_Orig[3];
    float m_TileWidth;
    float m_TileHeight;
    int m_MaxTiles;
    int m_TileLutSize;
    int m_TileLutMask;
    int m_LoadedTileCount;
    dtMeshTile** m_PosLookup;
    dtMeshTile* m_NextFree;
    dtMeshTile* m_Tiles;
    uint32_t m_SaltBits;
    uint32_t m_TileBits;
    uint32_t m_PolyBits;
    uint32_t m_LinkStateVersion;
    bool m_HasTileCells;
    int m_CellMin[2];
    int m_CellMax[2];
};

dtNavMesh* dtAllocNavMesh();
// Null is ignored.
void dtFreeNavMesh(dtNavMesh* mesh);
