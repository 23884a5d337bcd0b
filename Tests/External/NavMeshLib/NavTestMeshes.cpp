#include "Tests/External/NavMeshLib/NavTestMeshes.h"

#include <cmath>

namespace NavTest
{
NavTileInput Cell(float x0, float z0, float x1, float z1, int tileX, int tileY)
{
    NavTileInput tile;
    tile.x = tileX;
    tile.y = tileY;
    tile.bmin[0] = x0;
    tile.bmin[1] = -1.0f;
    tile.bmin[2] = z0;
    tile.bmax[0] = x1;
    tile.bmax[1] = 3.0f;
    tile.bmax[2] = z1;
    return tile;
}

void AddPolygon(NavTileInput& tile, const std::vector<std::pair<float, float>>& corners, float y, uint8_t area,
                uint32_t flags)
{
    NavTilePolygon poly;
    poly.area = area;
    poly.flags = flags;
    for (const auto& [x, z] : corners)
    {
        size_t index = 0;
        const size_t count = tile.verts.size() / 3;
        for (; index < count; ++index)
            if (tile.verts[index * 3] == x && tile.verts[index * 3 + 1] == y && tile.verts[index * 3 + 2] == z)
                break;
        if (index == count)
            tile.verts.insert(tile.verts.end(), {x, y, z});
        poly.verts.push_back(static_cast<uint16_t>(index));
    }
    tile.polygons.push_back(poly);
}

NavTileInput WallTile()
{
    NavTileInput tile = Cell(0, 0, 10, 10);
    AddPolygon(tile, {{0, 0}, {0, 10}, {4, 10}, {4, 8}});
    AddPolygon(tile, {{4, 8}, {4, 10}, {6, 10}, {6, 8}});
    AddPolygon(tile, {{6, 8}, {6, 10}, {10, 10}, {10, 0}});
    AddPolygon(tile, {{0, 0}, {4, 8}, {4, 0}});
    AddPolygon(tile, {{6, 0}, {6, 8}, {10, 0}});
    return tile;
}

NavTileInput GapTile(bool bidirectional)
{
    NavTileInput tile = Cell(0, 0, 10, 4);
    AddPolygon(tile, {{0, 0}, {0, 4}, {4, 4}, {4, 0}});
    AddPolygon(tile, {{6, 0}, {6, 4}, {10, 4}, {10, 0}});
    NavTileOffMeshLink link;
    link.start[0] = 3;
    link.start[2] = 2;
    link.end[0] = 7;
    link.end[2] = 2;
    link.radius = 0.5f;
    link.bidirectional = bidirectional;
    link.linkType = 2;
    tile.offMeshLinks.push_back(link);
    return tile;
}

std::vector<unsigned char> SetOf(const std::vector<NavTileInput>& tiles, float tileWidth)
{
    NavSetInput set;
    set.tileWidth = tileWidth;
    set.tileHeight = tileWidth;
    for (const NavTileInput& tile : tiles)
        set.tiles.push_back(WriteNavTile(tile));
    return set.tiles.empty() ? std::vector<unsigned char>{} : WriteNavSet(set);
}

MeshPtr LoadMesh(const std::vector<unsigned char>& set, dtStatus* status)
{
    MeshPtr mesh(dtAllocNavMesh());
    const dtStatus result = mesh->initFromSetData(set.data(), set.size());
    if (status != nullptr)
        *status = result;
    if (dtStatusFailed(result))
        mesh.reset();
    return mesh;
}

QueryPtr MakeQuery(const dtNavMesh* mesh, int maxNodes)
{
    QueryPtr query(dtAllocNavMeshQuery());
    if (dtStatusFailed(query->init(mesh, maxNodes)))
        query.reset();
    return query;
}

dtPolyRef PolyAt(const dtNavMeshQuery& query, float x, float y, float z)
{
    const float center[3] = {x, y, z};
    const float extents[3] = {0.1f, 1.0f, 0.1f};
    const dtQueryFilter filter;
    dtPolyRef ref = 0;
    query.findNearestPoly(center, extents, &filter, &ref, nullptr);
    return ref;
}
} // namespace NavTest
