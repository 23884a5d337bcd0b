#include "External/NavMeshLib/Core/Include/NavMeshFormat.h"

#include <cmath>
#include <cstring>

namespace
{
// Largest quantised coordinate, leaving room for the +1 of a query box.
constexpr float kMaxQuantised = 65534.0f;
constexpr int32_t kMaxTileCell = 1 << 28;

bool AllFinite(const float* values, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

template <typename Record> const Record* Section(const unsigned char*& cursor, size_t count)
{
    const Record* records = reinterpret_cast<const Record*>(cursor);
    cursor += sizeof(Record) * count;
    return records;
}

bool ValidHeader(const dtMeshHeader& header, size_t size)
{
    const int32_t counts[] = {header.polyCount, header.vertCount, header.maxLinkCount, header.detailMeshCount,
                              header.detailVertCount, header.detailTriCount, header.bvNodeCount,
                              header.offMeshConCount};
    for (int32_t count : counts)
        if (count < 0)
            return false;
    if (header.vertCount > 0x10000 || header.polyCount > 0x7FFF || dtTileDataSize(header) > size)
        return false;
    // Neighbouring cells are computed as x +- 1.
    if (header.x < -kMaxTileCell || header.x > kMaxTileCell || header.y < -kMaxTileCell || header.y > kMaxTileCell)
        return false;
    if (header.offMeshBase < 0 || header.offMeshBase > header.polyCount ||
        header.offMeshConCount != header.polyCount - header.offMeshBase)
        return false;
    const float walkable[] = {header.walkableHeight, header.walkableRadius, header.walkableClimb};
    if (!AllFinite(walkable, 3) || header.walkableHeight < 0 || header.walkableRadius < 0 || header.walkableClimb < 0)
        return false;
    if (!AllFinite(header.bmin, 3) || !AllFinite(header.bmax, 3) || !std::isfinite(header.bvQuantFactor) ||
        header.bvQuantFactor < 0)
        return false;
    for (int axis = 0; axis < 3; ++axis)
        if (header.bmin[axis] > header.bmax[axis] ||
            (header.bmax[axis] - header.bmin[axis]) * header.bvQuantFactor > kMaxQuantised)
            return false;
    return true;
}

bool ValidNeighbour(uint16_t nei, const dtMeshHeader& header)
{
    if (nei == 0)
        return true;
    // Tile borders run along x or z only, so a border edge faces side 0, 2, 4 or 6.
    if ((nei & DT_EXT_LINK) != 0)
        return (nei & 0x7F00) == 0 && (nei & 0xFF) <= 6 && (nei & 1) == 0;
    return nei - 1 < header.offMeshBase;
}

bool ValidDetail(const dtPoly& poly, const dtPolyDetail& detail, const uint8_t* tris, const dtMeshHeader& header)
{
    if (static_cast<uint64_t>(detail.triBase) + detail.triCount > static_cast<uint64_t>(header.detailTriCount) ||
        static_cast<uint64_t>(detail.vertBase) + detail.vertCount > static_cast<uint64_t>(header.detailVertCount))
        return false;
    for (uint32_t t = 0; t < detail.triCount; ++t)
    {
        uint16_t indices[4];
        std::memcpy(indices, tris + (static_cast<size_t>(detail.triBase) + t) * 8, sizeof(indices));
        for (int k = 0; k < 3; ++k)
        {
            if (indices[k] < poly.vertCount)
                continue;
            const uint64_t vertex = static_cast<uint64_t>(detail.vertBase) + indices[k] - poly.vertCount;
            if (vertex >= static_cast<uint64_t>(header.detailVertCount))
                return false;
        }
    }
    return true;
}

bool ValidPolygon(int index, const dtPoly& poly, const dtMeshHeader& header)
{
    const bool offMesh = index >= header.offMeshBase;
    const uint8_t type = poly.getType();
    if (poly.getArea() >= DT_MAX_AREAS || type != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND))
        return false;
    if (offMesh ? poly.vertCount != 2 : (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON))
        return false;
    for (int j = 0; j < poly.vertCount; ++j)
    {
        if (poly.verts[j] >= header.vertCount)
            return false;
        if (!offMesh && !ValidNeighbour(poly.neis[j], header))
            return false;
    }
    return true;
}
} // namespace

size_t dtTileDataSize(const dtMeshHeader& header)
{
    const auto bytes = [](int32_t count, size_t record) { return count > 0 ? static_cast<size_t>(count) * record : 0; };
    return sizeof(dtMeshHeader) + bytes(header.vertCount, 12) + bytes(header.polyCount, sizeof(dtPoly)) +
           bytes(header.maxLinkCount, sizeof(dtLink)) + bytes(header.detailMeshCount, sizeof(dtPolyDetail)) +
           bytes(header.detailVertCount, 12) + bytes(header.detailTriCount, 8) +
           bytes(header.bvNodeCount, sizeof(dtBVNode)) + bytes(header.offMeshConCount, sizeof(dtOffMeshConnection));
}

bool dtValidateTileData(const unsigned char* data, size_t size)
{
    if (data == nullptr || size < sizeof(dtMeshHeader))
        return false;
    dtMeshHeader header;
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION || !ValidHeader(header, size))
        return false;

    const unsigned char* cursor = data + sizeof(dtMeshHeader);
    const float* verts = Section<float>(cursor, static_cast<size_t>(header.vertCount) * 3);
    const dtPoly* polys = Section<dtPoly>(cursor, static_cast<size_t>(header.polyCount));
    Section<dtLink>(cursor, static_cast<size_t>(header.maxLinkCount));
    const dtPolyDetail* details = Section<dtPolyDetail>(cursor, static_cast<size_t>(header.detailMeshCount));
    const float* detailVerts = Section<float>(cursor, static_cast<size_t>(header.detailVertCount) * 3);
    const uint8_t* detailTris = cursor;
    cursor += static_cast<size_t>(header.detailTriCount) * 8;
    const dtBVNode* nodes = Section<dtBVNode>(cursor, static_cast<size_t>(header.bvNodeCount));
    const dtOffMeshConnection* cons = Section<dtOffMeshConnection>(cursor, static_cast<size_t>(header.offMeshConCount));

    if (!AllFinite(verts, static_cast<size_t>(header.vertCount) * 3) ||
        !AllFinite(detailVerts, static_cast<size_t>(header.detailVertCount) * 3))
        return false;
    // Every ground polygon has its detail record at its own index.
    if (header.offMeshBase > header.detailMeshCount)
        return false;
    for (int i = 0; i < header.polyCount; ++i)
    {
        if (!ValidPolygon(i, polys[i], header))
            return false;
        if (i < header.offMeshBase && !ValidDetail(polys[i], details[i], detailTris, header))
            return false;
    }
    for (int i = 0; i < header.bvNodeCount; ++i)
    {
        const int32_t index = nodes[i].i;
        if (index >= 0 ? index >= header.offMeshBase : (index < -header.bvNodeCount || i - index > header.bvNodeCount))
            return false;
    }
    for (int i = 0; i < header.offMeshConCount; ++i)
    {
        const dtOffMeshConnection& con = cons[i];
        if (con.poly != header.offMeshBase + i || !AllFinite(con.pos, 6) || !std::isfinite(con.rad) || con.rad < 0 ||
            (con.side != 0xFF && con.side > 7))
            return false;
    }
    return true;
}
