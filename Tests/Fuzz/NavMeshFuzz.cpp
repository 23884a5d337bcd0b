// libFuzzer target: any bytes as a stored NavMesh asset, read with the
// asset's own transfer and loaded, then the path, corner and position
// queries, raycasts and closest edges over a grid of points in the loaded tile's box; the same bytes also
// go straight to the tile-set reader. A bad tile must be refused, never read
// past or searched without end.
//
// With ZORVO_NAVMESH_FUZZ_SEEDS=DIR the target writes its seed corpus there
// (assets holding a walled tile, a tile with an off-mesh link, and two tiles
// joined along a border) and exits.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "External/NavMeshLib/Core/Include/NavMesh.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Tests/External/NavMeshLib/NavTestMeshes.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
NavMesh* NewNavMesh()
{
    return static_cast<NavMesh*>(CreateObjectFromClassID(NavMesh::kClassID, 0, kMemNavigation, CreateLocked));
}

void WriteSeed(const std::string& folder, const char* name, const std::vector<NavTileInput>& tiles)
{
    NavMesh* mesh = NewNavMesh();
    const std::vector<unsigned char> set = NavTest::SetOf(tiles);
    mesh->SetMeshData(set.data(), set.size());
    WriteSeedFile(folder + "/" + name, *mesh);
    Object::Delete(mesh);
}

void Query(const NavMesh& asset)
{
    const dtNavMesh* mesh = asset.GetInternalNavMesh();
    if (mesh == nullptr || mesh->getMaxTiles() == 0 || mesh->getTile(0)->header == nullptr)
        return;
    const dtMeshHeader& header = *mesh->getTile(0)->header;
    std::vector<Vector3f> points;
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j)
            points.emplace_back(header.bmin[0] + (header.bmax[0] - header.bmin[0]) * 0.5f * static_cast<float>(i),
                                (header.bmin[1] + header.bmax[1]) * 0.5f,
                                header.bmin[2] + (header.bmax[2] - header.bmin[2]) * 0.5f * static_cast<float>(j));
    const dtQueryFilter filter;
    dtQueryFilter wide;
    wide.setAgentRadius(0.5f);
    for (const Vector3f& from : points)
    {
        NavMeshHit hit{};
        asset.SamplePosition(from, hit, filter, 2.0f);
        asset.FindClosestEdge(from, hit, filter);
        asset.Raycast(from, points[8], hit, filter);
        asset.Raycast(from, points[2], hit, wide);
        NavMeshPathData path;
        const int count = asset.CalculatePolygonPath(from, points[8], filter, path);
        std::vector<Vector3f> corners(static_cast<size_t>(count) + 2);
        asset.CalculatePathCorners(path, corners.data(), count + 2);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterClass_NavMesh();
    StartRegisteredClasses();
    if (const char* seeds = getenv("ZORVO_NAVMESH_FUZZ_SEEDS"))
    {
        WriteSeed(seeds, "wall", {NavTest::WallTile()});
        WriteSeed(seeds, "gap", {NavTest::GapTile()});
        NavTileInput left = NavTest::Cell(0, 0, 10, 10, 0, 0);
        NavTest::AddPolygon(left, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
        NavTileInput right = NavTest::Cell(10, 0, 20, 10, 1, 0);
        NavTest::AddPolygon(right, {{10, 0}, {10, 5}, {20, 5}, {20, 0}});
        NavTest::AddPolygon(right, {{10, 5}, {10, 10}, {20, 10}, {20, 5}});
        WriteSeed(seeds, "two-tiles", {left, right});
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The copy has exactly the input's size, so a read past the blob is a read past the block.
    std::vector<unsigned char> set(data, data + size);
    dtNavMesh direct;
    direct.initFromSetData(set.data(), set.size());

    NavMesh* asset = NewNavMesh();
    ReadStoredObject(data, size, *asset);
    asset->AfterLoad(0);
    Query(*asset);
    Object::Delete(asset);
    return 0;
}
