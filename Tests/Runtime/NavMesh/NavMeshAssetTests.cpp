#include "Runtime/NavMesh/NavMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Tests/External/NavMeshLib/NavTestMeshes.h"
#include "Tests/Runtime/NavMesh/NavMeshTestFixture.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using NavMeshAssetTest = NavMeshClassesTest;

class NavMeshQueries : public NavMeshClassesTest
{
protected:
    NavMesh* Asset(const std::vector<NavTileInput>& tiles, float tileWidth = 10.0f)
    {
        const std::vector<unsigned char> set = NavTest::SetOf(tiles, tileWidth);
        NavMesh* mesh = Make<NavMesh>();
        mesh->SetMeshData(set.data(), set.size());
        mesh->AfterLoad(0);
        EXPECT_NE(mesh->GetInternalNavMesh(), nullptr);
        return mesh;
    }
    dtQueryFilter filter;
};

TEST_F(NavMeshAssetTest, KeepsItsBlobAndTerrainsInTheSerializedForm)
{
    NavMesh* mesh = Make<NavMesh>();
    mesh->SetName("nm");
    const uint8_t blob[] = {1, 2, 3};
    mesh->SetMeshData(blob, sizeof(blob));
    HeightmapData terrain;
    terrain.position = Vector3f(1.0f, 2.0f, 0.5f);
    mesh->GetHeightmaps().push_back(terrain);
    const std::vector<uint8_t> expected = {
        LE32(2), 'n', 'm', 0, 0,                         // m_Name
        LE32(3), 1, 2, 3, 0,                             // m_MeshData, aligned
        LE32(1),                                         // m_Heightmaps
        LE32(0x3F800000), LE32(0x40000000), LE32(0x3F000000), // position
        LE32(0), LE32(0),                                // terrainData
    };
    EXPECT_EQ(WriteToBytes(*mesh), expected);
    NavMesh* copy = Make<NavMesh>();
    EXPECT_EQ(ReadFromBytes(*copy, expected), expected.size());
    EXPECT_EQ(copy->GetMeshData().size(), 3u);
    ASSERT_EQ(copy->GetHeightmaps().size(), 1u);
    EXPECT_EQ(copy->GetHeightmaps()[0].position.z, 0.5f);
    EXPECT_EQ(copy->GetClassID(), 194);
}

TEST_F(NavMeshAssetTest, LoadingBuildsMeshAndQueryOrLogsOneError)
{
    LogRecorder log;
    NavMesh* empty = Make<NavMesh>();
    empty->AfterLoad(0);
    EXPECT_EQ(empty->GetInternalNavMesh(), nullptr);
    EXPECT_EQ(empty->GetInternalNavMeshQuery(), nullptr);

    NavTileInput tile = NavTest::WallTile();
    tile.walkableRadius = 0.25f;
    tile.walkableHeight = 1.5f;
    const std::vector<unsigned char> set = NavTest::SetOf({tile});
    NavMesh* good = Make<NavMesh>();
    good->SetMeshData(set.data(), set.size());
    good->AfterLoad(0);
    ASSERT_NE(good->GetInternalNavMesh(), nullptr);
    EXPECT_NE(good->GetInternalNavMeshQuery(), nullptr);
    EXPECT_EQ(good->GetQueryExtents().x, 0.25f);
    EXPECT_EQ(good->GetQueryExtents().y, 1.5f);
    EXPECT_EQ(good->GetQueryExtents().z, 0.25f);
    EXPECT_TRUE(log.Messages().empty());

    // Cut off inside the tile: refused, nothing left behind.
    NavMesh* bad = Make<NavMesh>();
    bad->SetMeshData(set.data(), set.size() - 7);
    bad->AfterLoad(0);
    EXPECT_EQ(bad->GetInternalNavMesh(), nullptr);
    EXPECT_EQ(bad->GetInternalNavMeshQuery(), nullptr);
    EXPECT_EQ(log.Count("Creating NavMesh failed"), 1u);
    NavMeshPathData path;
    EXPECT_EQ(bad->CalculatePolygonPath(Vector3f(2, 0, 2), Vector3f(8, 0, 2), dtQueryFilter(), path), 0);
    EXPECT_EQ(path.status, kPathInvalid);

    // A set without tiles loads; queries then find nothing.
    NavSetInput none;
    none.tileWidth = none.tileHeight = 10;
    const std::vector<unsigned char> noTiles = WriteNavSet(none);
    NavMesh* hollow = Make<NavMesh>();
    hollow->SetMeshData(noTiles.data(), noTiles.size());
    hollow->AfterLoad(0);
    ASSERT_NE(hollow->GetInternalNavMesh(), nullptr);
    EXPECT_EQ(hollow->GetQueryExtents().x, 1.0f);
    EXPECT_EQ(log.Count("Creating NavMesh failed"), 1u);
}

TEST_F(NavMeshQueries, PathAroundTheWallAndItsCorners)
{
    NavMesh* mesh = Asset({NavTest::WallTile()});
    NavMeshPathData path;
    const int count = mesh->CalculatePolygonPath(Vector3f(2, 0.3f, 2), Vector3f(8, 0.3f, 2), filter, path);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(path.polygonCount, 5);
    EXPECT_EQ(path.status, kPathComplete);
    EXPECT_EQ(path.timeStamp, mesh->GetInternalNavMesh()->getLinkStateVersion());
    // The ends are the snapped points, not the raw ones.
    EXPECT_EQ(path.sourcePosition.y, 0.0f);
    EXPECT_EQ(path.targetPosition.x, 8.0f);

    std::vector<Vector3f> corners(static_cast<size_t>(count) + 2);
    ASSERT_EQ(mesh->CalculatePathCorners(path, corners.data(), count + 2), 4);
    EXPECT_NEAR(corners[1].x, 4, 1e-4f);
    EXPECT_NEAR(corners[1].z, 8, 1e-4f);
    EXPECT_NEAR(corners[2].x, 6, 1e-4f);
    // Exactly filling the buffer voids the answer.
    EXPECT_EQ(mesh->CalculatePathCorners(path, corners.data(), 4), 0);
    EXPECT_EQ(mesh->CalculatePathCorners(path, corners.data(), 3), 0);
}

TEST_F(NavMeshQueries, PathsTakeTheLayerCostsNotTheFilters)
{
    NavTileInput tile = NavTest::Cell(0, 0, 12, 12);
    NavTest::AddPolygon(tile, {{0, 0}, {0, 12}, {2, 12}, {2, 10}, {2, 6}, {2, 4}});
    NavTest::AddPolygon(tile, {{2, 4}, {2, 6}, {10, 6}, {10, 4}}, 0, 3);
    NavTest::AddPolygon(tile, {{2, 10}, {2, 12}, {10, 12}, {10, 10}});
    NavTest::AddPolygon(tile, {{10, 4}, {10, 6}, {10, 10}, {10, 12}, {12, 12}, {12, 4}});
    NavMesh* mesh = Asset({tile}, 12.0f);
    const dtPolyRef base = mesh->GetInternalNavMesh()->getPolyRefBase(mesh->GetInternalNavMesh()->getTileAt(0, 0, 0));
    filter.setAreaCost(3, 50.0f);
    NavMeshPathData path;
    ASSERT_EQ(mesh->CalculatePolygonPath(Vector3f(1, 0, 5), Vector3f(11, 0, 5), filter, path), 3);
    EXPECT_EQ(path.polygons[1], base | 1);
    layers->SetLayerCost(3, 10.0f);
    filter.setAreaCost(3, 1.0f);
    ASSERT_EQ(mesh->CalculatePolygonPath(Vector3f(1, 0, 5), Vector3f(11, 0, 5), filter, path), 3);
    EXPECT_EQ(path.polygons[1], base | 2);
}

TEST_F(NavMeshQueries, AnUnreachableTargetGivesAPartialPath)
{
    NavTileInput tile = NavTest::GapTile();
    tile.offMeshLinks.clear();
    NavMesh* mesh = Asset({tile});
    NavMeshPathData path;
    EXPECT_EQ(mesh->CalculatePolygonPath(Vector3f(1, 0, 2), Vector3f(9, 0, 2), filter, path), 1);
    EXPECT_EQ(path.status, kPathPartial);
    // No polygon near the target: nothing is computed and the record stays as it was.
    NavMeshPathData untouched;
    EXPECT_EQ(mesh->CalculatePolygonPath(Vector3f(1, 0, 2), Vector3f(5, 0, 2), filter, untouched), 0);
    EXPECT_EQ(untouched.status, kPathInvalid);
    EXPECT_EQ(untouched.polygonCount, 0);
}

TEST_F(NavMeshQueries, SamplePositionWithinTheDistanceOnly)
{
    NavTileInput tile = NavTest::WallTile();
    tile.polygons[1].flags = 6;
    NavMesh* mesh = Asset({tile});
    NavMeshHit hit{};
    ASSERT_TRUE(mesh->SamplePosition(Vector3f(5, 0.5f, 7.5f), hit, filter, 1.0f));
    EXPECT_EQ(hit.hit, 1u);
    EXPECT_EQ(hit.mask, 6u);
    EXPECT_NEAR(hit.position.z, 8, 1e-5f);
    EXPECT_NEAR(hit.distance, std::sqrt(0.5f), 1e-5f);
    EXPECT_EQ(hit.normal.x, 0.0f);

    // The nearest point lies beyond the distance although the box reaches it.
    EXPECT_FALSE(mesh->SamplePosition(Vector3f(5, 0.9f, 7.1f), hit, filter, 0.95f));
    EXPECT_EQ(hit.hit, 0u);
    EXPECT_EQ(hit.mask, 0u);
    EXPECT_TRUE(std::isinf(hit.position.x));
    EXPECT_TRUE(std::isinf(hit.distance));
}
TEST_F(NavMeshQueries, RaycastAndClosestEdgeAnswerTheGeometry)
{
    NavMesh* mesh = Asset({NavTest::WallTile()});
    NavMeshHit hit{};
    // Into the wall at x = 4, from a source a little above the mesh.
    ASSERT_TRUE(mesh->Raycast(Vector3f(2, 0.3f, 2), Vector3f(8, 0, 2), hit, filter));
    EXPECT_EQ(hit.hit, 1u);
    EXPECT_NEAR(hit.position.x, 4, 1e-4f);
    EXPECT_NEAR(hit.position.z, 2, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
    EXPECT_NEAR(hit.distance, std::sqrt(4.0f + 0.09f), 1e-4f);
    EXPECT_EQ(hit.mask, 0u);

    // A reachable target: no hit, the target itself, measured from the raw source.
    ASSERT_FALSE(mesh->Raycast(Vector3f(1, 0.3f, 2), Vector3f(3, 0, 1), hit, filter));
    EXPECT_EQ(hit.hit, 0u);
    EXPECT_EQ(hit.position.x, 3.0f);
    EXPECT_NEAR(hit.distance, std::sqrt(4.0f + 0.09f + 1.0f), 1e-5f);

    // With a radius the circle touches the wall half a metre earlier.
    dtQueryFilter wide;
    wide.setAgentRadius(0.5f);
    ASSERT_TRUE(mesh->Raycast(Vector3f(2, 0, 2), Vector3f(8, 0, 2), hit, wide));
    EXPECT_NEAR(hit.position.x, 3.5f, 1e-4f);

    ASSERT_TRUE(mesh->FindClosestEdge(Vector3f(3.5f, 0, 2), hit, filter));
    EXPECT_NEAR(hit.position.x, 4, 1e-4f);
    EXPECT_NEAR(hit.position.z, 2, 1e-4f);
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);

    // Far from the mesh: nothing, and the hit is untouched.
    NavMeshHit untouched{};
    untouched.distance = 42;
    EXPECT_FALSE(mesh->FindClosestEdge(Vector3f(50, 0, 50), untouched, filter));
    EXPECT_FALSE(mesh->Raycast(Vector3f(50, 0, 50), Vector3f(2, 0, 2), untouched, filter));
    EXPECT_EQ(untouched.distance, 42.0f);
}
} // namespace
