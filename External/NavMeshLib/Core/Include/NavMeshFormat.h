#pragma once

#include <cstddef>
#include <cstdint>

#include "External/NavMeshLib/Core/Include/NavNode.h"

// Byte layout of baked navigation data: little-endian, no padding. Tiles are
// read in place, so every record below matches its bytes exactly.

inline constexpr uint32_t DT_NAVMESH_SET_MAGIC = 0x4D534554u;   // 'M' 'S' 'E' 'T'
inline constexpr int32_t DT_NAVMESH_SET_VERSION = 1;
inline constexpr uint32_t DT_NAVMESH_MAGIC = 0x444E4156u;       // 'D' 'N' 'A' 'V'
inline constexpr int32_t DT_NAVMESH_VERSION = 13;

inline constexpr int DT_VERTS_PER_POLYGON = 6;
inline constexpr int DT_MAX_AREAS = 32;
inline constexpr uint32_t DT_NULL_LINK = 0xFFFFFFFFu;
inline constexpr uint16_t DT_EXT_LINK = 0x8000;
inline constexpr uint8_t DT_OFFMESH_CON_BIDIR = 1;
inline constexpr uint32_t DT_TILE_FREE_DATA = 1;
// Header flag bit 0: the detail meshes carry exact heights.
inline constexpr uint32_t DT_TILE_HEIGHT_MESH = 1;

enum dtPolyTypes : uint8_t
{
    DT_POLYTYPE_GROUND = 0,
    DT_POLYTYPE_OFFMESH_CONNECTION = 1,
};

// Link state word of an off-mesh polygon, kept in its fifth vertex slot.
inline constexpr uint16_t DT_OFFMESH_ACTIVATED = 1;
inline constexpr uint16_t DT_OFFMESH_OCCUPIED = 2;
inline constexpr uint16_t DT_OFFMESH_USER_ID = 4;
inline constexpr uint16_t DT_OFFMESH_COST_OVERRIDE = 8;
inline constexpr int DT_OFFMESH_STATE_SLOT = 4;
inline constexpr int DT_OFFMESH_LINK_TYPE_SLOT = 5;

struct dtNavMeshParams
{
    float orig[3];
    float tileWidth;
    float tileHeight;
    int32_t maxTiles;
    int32_t maxPolys;
};

struct dtNavMeshSetHeader
{
    uint32_t magic;
    int32_t version;
    int32_t numTiles;
    dtNavMeshParams params;
};

struct dtNavMeshTileHeader
{
    dtTileRef tileRef;
    int32_t dataSize;
};

struct dtMeshHeader
{
    uint32_t magic;
    int32_t version;
    int32_t x;
    int32_t y;
    int32_t layer;
    uint32_t reserved;
    int32_t polyCount;
    int32_t vertCount;
    int32_t maxLinkCount;
    int32_t detailMeshCount;
    int32_t detailVertCount;
    int32_t detailTriCount;
    int32_t bvNodeCount;
    int32_t offMeshConCount;
    int32_t offMeshBase;
    uint32_t flags;
    float walkableHeight;
    float walkableRadius;
    float walkableClimb;
    float bmin[3];
    float bmax[3];
    float bvQuantFactor;
};

struct dtPoly
{
    uint32_t firstLink;
    uint16_t verts[DT_VERTS_PER_POLYGON];
    // 0 wall; 1..0x7FFF index + 1 in this tile; DT_EXT_LINK | side on a tile border.
    uint16_t neis[DT_VERTS_PER_POLYGON];
    uint32_t flags;
    uint8_t vertCount;
    uint8_t areaAndType;
    uint8_t padding[2];

    uint8_t getArea() const { return areaAndType & 0x3f; }
    uint8_t getType() const { return areaAndType >> 6; }
    void setArea(uint8_t area) { areaAndType = static_cast<uint8_t>((areaAndType & 0xc0) | (area & 0x3f)); }
    void setType(uint8_t type) { areaAndType = static_cast<uint8_t>((areaAndType & 0x3f) | (type << 6)); }
};

struct dtLink
{
    dtPolyRef ref;
    uint32_t next;
    uint8_t edge;
    uint8_t side;
    uint8_t bmin;
    uint8_t bmax;
};

struct dtPolyDetail
{
    uint32_t vertBase;
    uint32_t triBase;
    uint16_t vertCount;
    uint16_t triCount;
};

struct dtBVNode
{
    uint16_t bmin[3];
    uint16_t bmax[3];
    // 0 or more: leaf for that polygon; negative: skip -i nodes past this subtree.
    int32_t i;
};

struct dtOffMeshConnection
{
    float pos[6];
    float rad;
    float costOverride;
    uint16_t poly;
    uint8_t flags;
    // 0xFF: the end lands in this tile; else the side of the neighbouring tile.
    uint8_t side;
    uint32_t userId;
};

static_assert(sizeof(dtNavMeshParams) == 28);
static_assert(sizeof(dtNavMeshSetHeader) == 40);
static_assert(sizeof(dtNavMeshTileHeader) == 8);
static_assert(sizeof(dtMeshHeader) == 104);
static_assert(sizeof(dtPoly) == 36);
static_assert(sizeof(dtLink) == 12);
static_assert(sizeof(dtPolyDetail) == 12);
static_assert(sizeof(dtBVNode) == 16);
static_assert(sizeof(dtOffMeshConnection) == 40);

// Bytes a tile with these counts occupies; negative counts give 0.
size_t dtTileDataSize(const dtMeshHeader& header);

// Checks a tile's counts, indices, links and coordinates against its size, so
// that nothing read later leaves the block or walks without end.
bool dtValidateTileData(const unsigned char* data, size_t size);
