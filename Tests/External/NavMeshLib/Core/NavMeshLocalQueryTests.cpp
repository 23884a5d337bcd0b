#include "External/NavMeshLib/Core/Include/NavMeshQuery.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "Tests/External/NavMeshLib/NavTestMeshes.h"

namespace
{
using namespace NavTest;

class NavLocalQuery : public ::testing::Test
{
protected:
    void Load(const std::vector<NavTileInput>& tiles, float tileWidth = 10.0f)
    {
        mesh = LoadMesh(SetOf(tiles, tileWidth));
        ASSERT_NE(mesh, nullptr);
        query = MakeQuery(mesh.get());
        ASSERT_NE(query, nullptr);
    }
    dtPolyRef At(float x, float z) const { return PolyAt(*query, x, 0, z); }
    static void ExpectNear3(const float* actual, float x, float y, float z)
    {
        EXPECT_NEAR(actual[0], x, 1e-4f);
        EXPECT_NEAR(actual[1], y, 1e-4f);
        EXPECT_NEAR(actual[2], z, 1e-4f);
    }

    MeshPtr mesh;
    QueryPtr query;
    dtQueryFilter filter;
};

// Three squares in a row; the middle one is area 3 when asked.
NavTileInput Strip(uint8_t middleArea = 0)
{
    NavTileInput tile = Cell(0, 0, 9, 3);
    AddPolygon(tile, {{0, 0}, {0, 3}, {3, 3}, {3, 0}});
    AddPolygon(tile, {{3, 0}, {3, 3}, {6, 3}, {6, 0}}, 0, middleArea);
    AddPolygon(tile, {{6, 0}, {6, 3}, {9, 3}, {9, 0}});
    return tile;
}

TEST_F(NavLocalQuery, RaycastStopsAtTheWallOrReachesTheEnd)
{
    Load({WallTile()});
    const float start[3] = {2, 0, 5}, wallward[3] = {8, 0, 5}, upward[3] = {2, 0, 9.5f};
    float t = -1, normal[3], hit[3] = {-7, -7, -7};
    dtPolyRef visited[8];
    int count = 0;
    ASSERT_EQ(query->raycast(At(2, 5), start, wallward, &filter, &t, normal, hit, visited, &count, 8), DT_SUCCESS);
    EXPECT_NEAR(t, 2.0f / 6.0f, 1e-5f);
    ExpectNear3(normal, -1, 0, 0);
    ExpectNear3(hit, 4, 0, 5);
    // Through the upper left block into the triangle below it, whose right side is the wall.
    EXPECT_EQ(count, 2);

    // An end inside a reachable polygon: no hit, and the hit point is left alone.
    dtVset(hit, -7, -7, -7);
    ASSERT_EQ(query->raycast(At(2, 5), start, upward, &filter, &t, normal, hit, visited, &count, 8), DT_SUCCESS);
    EXPECT_EQ(t, FLT_MAX);
    ExpectNear3(normal, 0, 0, 0);
    EXPECT_EQ(hit[0], -7.0f);

    // Through the passage and into the right block.
    const float high[3] = {1, 0, 9}, across[3] = {9, 0, 9};
    ASSERT_EQ(query->raycast(At(1, 9), high, across, &filter, &t, normal, nullptr, visited, &count, 8), DT_SUCCESS);
    EXPECT_EQ(t, FLT_MAX);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(query->raycast(At(1, 9), high, across, &filter, &t, normal, nullptr, visited, &count, 2),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(query->raycast(0, high, across, &filter, &t, normal, nullptr, visited, &count, 2),
              DT_FAILURE | DT_INVALID_PARAM);
}

TEST_F(NavLocalQuery, RaycastNeverEntersAnOffMeshLink)
{
    Load({GapTile()});
    const float start[3] = {1, 0, 2}, end[3] = {9, 0, 2};
    float t = -1, normal[3];
    ASSERT_EQ(query->raycast(At(1, 2), start, end, &filter, &t, normal, nullptr, nullptr, nullptr, 0),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_NEAR(t, 3.0f / 8.0f, 1e-5f);
}

TEST_F(NavLocalQuery, RaycastCostAddsEachPolygonsLengthTimesItsAreaCost)
{
    Load({Strip(3)});
    filter.setAreaCost(3, 3.0f);
    const float start[3] = {1, 0, 1}, end[3] = {8, 0, 1};
    float t = -1, normal[3], cost = 0;
    uint32_t mask = 99;
    ASSERT_EQ(query->raycastCost(At(1, 1), start, end, &filter, &t, normal, &mask, &cost), DT_SUCCESS);
    EXPECT_EQ(t, 1.0f);
    EXPECT_NEAR(cost, 2 * 1 + 3 * 3 + 2 * 1, 1e-4f);
    EXPECT_EQ(mask, 0u);

    // A polygon that fails the filter ends the walk there and reports its flags.
    filter.setExcludeFlags(1);
    filter.setIncludeFlags(0xFFFFFFFF);
    NavTileInput tile = Strip();
    tile.polygons[1].flags = 2;
    Load({tile});
    filter.setExcludeFlags(2);
    ASSERT_EQ(query->raycastCost(At(1, 1), start, end, &filter, &t, normal, &mask, &cost), DT_SUCCESS);
    EXPECT_NEAR(t, 2.0f / 7.0f, 1e-5f);
    EXPECT_EQ(mask, 2u);
    ExpectNear3(normal, -1, 0, 0);
}

TEST_F(NavLocalQuery, SweepCircleTouchesTheWallFirst)
{
    Load({WallTile()});
    const float start[3] = {2, 0, 5}, end[3] = {8, 0, 5};
    float t = -1, normal[3] = {0, 0, 0};
    uint32_t mask = 99;
    ASSERT_EQ(query->sweepCircle(At(2, 5), start, end, 0.5f, &filter, &mask, normal, &t), DT_SUCCESS);
    EXPECT_NEAR(t, 1.5f / 6.0f, 1e-5f);
    ExpectNear3(normal, -1, 0, 0);
    EXPECT_EQ(mask, 0u);
    // Nothing in the way: t stays 1.
    const float near[3] = {2, 0, 3};
    ASSERT_EQ(query->sweepCircle(At(2, 5), start, near, 0.5f, &filter, &mask, normal, &t), DT_SUCCESS);
    EXPECT_EQ(t, 1.0f);
}

TEST_F(NavLocalQuery, ClosestEdgeAndDistanceToWall)
{
    Load({WallTile()});
    const float pos[3] = {3, 0, 5};
    float normal[3], hit[3];
    uint32_t mask = 99;
    ASSERT_EQ(query->findClosestEdge(At(3, 5), pos, &filter, &mask, normal, hit), DT_SUCCESS);
    ExpectNear3(hit, 4, 0, 5);
    ExpectNear3(normal, -1, 0, 0);
    EXPECT_EQ(mask, 0u);

    float distance = 0;
    dtVset(hit, 0, 0, 0);
    ASSERT_EQ(query->findDistanceToWall(At(3, 5), pos, 2.0f, &filter, &distance, hit, normal), DT_SUCCESS);
    EXPECT_NEAR(distance, 1.0f, 1e-5f);
    ExpectNear3(hit, 4, 0, 5);
    ExpectNear3(normal, -1, 0, 0);

    // Far from any wall the distance is the radius and the hit point stays as given.
    NavTileInput big = Cell(0, 0, 100, 100);
    AddPolygon(big, {{0, 0}, {0, 100}, {100, 100}, {100, 0}});
    Load({big}, 100.0f);
    const float middle[3] = {50, 0, 50};
    dtVset(hit, 7, 7, 7);
    ASSERT_EQ(query->findDistanceToWall(At(50, 50), middle, 5.0f, &filter, &distance, hit, normal), DT_SUCCESS);
    EXPECT_EQ(distance, 5.0f);
    EXPECT_EQ(hit[0], 7.0f);
}

TEST_F(NavLocalQuery, WallsPushAPointAwayByTheAgentRadius)
{
    Load({WallTile()});
    filter.setAgentRadius(0.5f);
    const float center[3] = {3.9f, 0, 5}, extents[3] = {0.5f, 1, 0.5f};
    dtPolyRef ref = 0;
    float point[3];
    ASSERT_EQ(query->findNearestPolyClearOfWalls(center, extents, &filter, &ref, point), DT_SUCCESS);
    EXPECT_EQ(ref, At(3, 5));
    EXPECT_LE(point[0], 3.5f);
    EXPECT_GE(point[0], 3.0f);
    EXPECT_NEAR(point[2], 5, 1e-4f);
    // Without a radius the nearest point is kept.
    filter.setAgentRadius(0);
    ASSERT_EQ(query->findNearestPolyClearOfWalls(center, extents, &filter, &ref, point), DT_SUCCESS);
    EXPECT_NEAR(point[0], 3.9f, 1e-5f);
}

TEST_F(NavLocalQuery, MoveAlongSurfaceSlidesToTheNearestEdgePoint)
{
    Load({WallTile()});
    const float start[3] = {2, 0, 5}, intoWall[3] = {6, 0, 5}, overPassage[3] = {5, 0, 9};
    float result[3];
    dtPolyRef visited[8];
    int count = 0;
    ASSERT_EQ(query->moveAlongSurface(At(2, 5), start, intoWall, &filter, result, visited, &count, 8), DT_SUCCESS);
    ExpectNear3(result, 4, 0, 5);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(visited[1], At(3, 5));
    const float fromHigh[3] = {3, 0, 9};
    ASSERT_EQ(query->moveAlongSurface(At(3, 9), fromHigh, overPassage, &filter, result, visited, &count, 8),
              DT_SUCCESS);
    ExpectNear3(result, 5, 0, 9);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(visited[1], At(5, 9));
}

TEST_F(NavLocalQuery, WallSegmentsWithAndWithoutPortals)
{
    Load({WallTile()});
    const dtPolyRef passage = At(5, 9);
    float segments[6 * 8];
    dtPolyRef refs[8];
    int count = 0;
    ASSERT_EQ(query->getPolyWallSegments(passage, &filter, segments, nullptr, &count, 8), DT_SUCCESS);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(query->getPolyWallSegments(passage, &filter, segments, refs, &count, 8), DT_SUCCESS);
    ASSERT_EQ(count, 4);
    int portals = 0;
    for (int i = 0; i < count; ++i)
        portals += refs[i] != 0;
    EXPECT_EQ(portals, 2);
    ASSERT_EQ(query->getPolyWallSegments(passage, &filter, segments, refs, &count, 3),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 3);

    // A polygon surrounded by passable neighbours has no walls.
    NavTileInput grid = Cell(0, 0, 9, 9);
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 3; ++z)
        {
            const float x0 = static_cast<float>(x * 3), z0 = static_cast<float>(z * 3);
            AddPolygon(grid, {{x0, z0}, {x0, z0 + 3}, {x0 + 3, z0 + 3}, {x0 + 3, z0}});
        }
    Load({grid});
    ASSERT_EQ(query->getPolyWallSegments(At(4.5f, 4.5f), &filter, segments, nullptr, &count, 8), DT_SUCCESS);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(query->getPolyWallSegments(At(4.5f, 4.5f), &filter, segments, refs, &count, 8), DT_SUCCESS);
    EXPECT_EQ(count, 4);
}

TEST_F(NavLocalQuery, BorderLinksLeaveTheUncoveredPartOfAnEdgeAsAWall)
{
    NavTileInput left = Cell(0, 0, 10, 10, 0, 0);
    AddPolygon(left, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    NavTileInput right = Cell(10, 0, 20, 10, 1, 0);
    AddPolygon(right, {{10, 0}, {10, 5}, {20, 5}, {20, 0}});
    Load({left, right});
    float segments[6 * 8];
    dtPolyRef refs[8];
    int count = 0;
    ASSERT_EQ(query->getPolyWallSegments(At(5, 5), &filter, segments, refs, &count, 8), DT_SUCCESS);
    // Three outer walls, then the border edge: one portal and one wall beside it.
    ASSERT_EQ(count, 5);
    int portal = -1;
    for (int i = 0; i < count; ++i)
        if (refs[i] != 0)
            portal = i;
    ASSERT_GE(portal, 0);
    EXPECT_NEAR(std::fabs(segments[portal * 6 + 2] - segments[portal * 6 + 5]), 5, 0.05f);
}

TEST_F(NavLocalQuery, LocalNeighbourhoodStopsAtTheRadius)
{
    Load({Strip()});
    const float center[3] = {1.5f, 0, 1.5f};
    dtPolyRef refs[8], parents[8];
    int count = 0;
    ASSERT_EQ(query->findLocalNeighbourhood(At(1.5f, 1.5f), center, 2.0f, &filter, refs, parents, &count, 8),
              DT_SUCCESS);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(refs[1], At(4.5f, 1.5f));
    EXPECT_EQ(parents[1], At(1.5f, 1.5f));
    ASSERT_EQ(query->findLocalNeighbourhood(At(1.5f, 1.5f), center, 5.0f, &filter, refs, parents, &count, 8),
              DT_SUCCESS);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(query->findLocalNeighbourhood(At(1.5f, 1.5f), center, 5.0f, &filter, refs, parents, &count, 2),
              DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 2);
}

TEST_F(NavLocalQuery, EdgesAndPortalMidpoints)
{
    Load({Strip()});
    float a[3], b[3], mid[3];
    EXPECT_TRUE(query->getPolyEdge(At(1, 1), 2, a, b));
    ExpectNear3(a, 3, 0, 3);
    ExpectNear3(b, 3, 0, 0);
    EXPECT_FALSE(query->getPolyEdge(At(1, 1), 4, a, b));
    ASSERT_EQ(query->getEdgeMidPoint(At(1, 1), At(4, 1), mid), DT_SUCCESS);
    ExpectNear3(mid, 3, 0, 1.5f);
    EXPECT_EQ(query->getEdgeMidPoint(At(1, 1), At(7, 1), mid), DT_FAILURE | DT_INVALID_PARAM);
}
} // namespace
