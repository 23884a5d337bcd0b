#pragma once

#include <memory>
#include <vector>

#include "External/NavMeshLib/Core/Include/NavMesh.h"
#include "External/NavMeshLib/Core/Include/NavMeshQuery.h"
#include "Tools/NavMesh/NavTileWriter.h"

namespace NavTest
{
struct MeshDeleter
{
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryDeleter
{
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
using MeshPtr = std::unique_ptr<dtNavMesh, MeshDeleter>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;

// A square cell [x0, x1] x [z0, z1] at height 0, as the tile's box.
NavTileInput Cell(float x0, float z0, float x1, float z1, int tileX = 0, int tileY = 0);
// Adds a polygon from (x, z) corners at height y, clockwise seen from above; shared corners are reused.
void AddPolygon(NavTileInput& tile, const std::vector<std::pair<float, float>>& corners, float y = 0,
                uint8_t area = 0, uint32_t flags = 1);

// [0,10]^2 with a wall [4,6] x [0,8]: the upper left block (0), a passage above the wall (1), the upper
// right block (2), and the lower left (3) and right (4) triangles. Strictly convex, as the baker makes them.
NavTileInput WallTile();
// Two squares [0,4] x [0,4] and [6,10] x [0,4] joined only by an off-mesh link (3,0,2) -> (7,0,2).
NavTileInput GapTile(bool bidirectional = true);

std::vector<unsigned char> SetOf(const std::vector<NavTileInput>& tiles, float tileWidth = 10.0f);
// Loads a set; null on failure with the status in *status.
MeshPtr LoadMesh(const std::vector<unsigned char>& set, dtStatus* status = nullptr);
QueryPtr MakeQuery(const dtNavMesh* mesh, int maxNodes = 2048);

// Nearest polygon within a small box around (x, y, z).
dtPolyRef PolyAt(const dtNavMeshQuery& query, float x, float y, float z);
} // namespace NavTest
