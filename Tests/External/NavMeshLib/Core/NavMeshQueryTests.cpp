#include "External/NavMeshLib/Core/Include/NavMeshQuery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Tests/External/NavMeshLib/NavTestMeshes.h"

namespace
{
using namespace NavTest;

struct Corners
{
    dtStatus status = 0;
    std::vector<float> points;
    std::vector<uint8_t> flags;
    std::vector<dtPolyRef> refs;
    size_t size() const { return flags.size(); }
};

class NavQuery : public ::testing::Test
{
protected:
    void Load(const std::vector<NavTileInput>& tiles, float tileWidth = 10.0f)
    {
        mesh = LoadMesh(SetOf(tiles, tileWidth));
        ASSERT_NE(mesh, nullptr);
        query = MakeQuery(mesh.get());
        ASSERT_NE(query, nullptr);
    }

    // A whole search in one update, as the asset runs it.
    std::vector<dtPolyRef> FindPath(const float* start, const float* end, dtStatus* status = nullptr, int budget = 65535)
    {
        const float extents[3] = {0.5f, 2.0f, 0.5f};
        dtPolyRef startRef = 0, endRef = 0;
        float startPt[3], endPt[3];
        query->findNearestPoly(start, extents, &filter, &startRef, startPt);
        query->findNearestPoly(end, extents, &filter, &endRef, endPt);
        std::vector<dtPolyRef> path(256);
        int count = 0;
        dtStatus result = query->initSlicedFindPath(startRef, endRef, startPt, endPt, &filter);
        while (dtStatusInProgress(result))
            result = query->updateSlicedFindPath(budget, nullptr);
        if (dtStatusSucceed(result))
            result = query->finalizeSlicedFindPath(path.data(), &count, static_cast<int>(path.size()));
        if (status != nullptr)
            *status = result;
        path.resize(static_cast<size_t>(count));
        return path;
    }

    Corners Straight(const float* start, const float* end, const std::vector<dtPolyRef>& path, int max = 64)
    {
        Corners corners;
        corners.points.resize(static_cast<size_t>(max) * 3);
        corners.flags.resize(static_cast<size_t>(max));
        corners.refs.resize(static_cast<size_t>(max));
        int count = 0;
        corners.status = query->findStraightPath(start, end, path.data(), static_cast<int>(path.size()),
                                                 corners.points.data(), corners.flags.data(), corners.refs.data(),
                                                 &count, max);
        corners.points.resize(static_cast<size_t>(count) * 3);
        corners.flags.resize(static_cast<size_t>(count));
        corners.refs.resize(static_cast<size_t>(count));
        return corners;
    }

    static float Length(const Corners& corners)
    {
        float length = 0;
        for (size_t i = 1; i < corners.size(); ++i)
            length += dtVdist(&corners.points[(i - 1) * 3], &corners.points[i * 3]);
        return length;
    }

    MeshPtr mesh;
    QueryPtr query;
    dtQueryFilter filter;
};

TEST_F(NavQuery, NearestPolygonAndPointWithinTheBox)
{
    Load({WallTile()});
    const float extents[3] = {0.9f, 0.9f, 0.9f};
    struct Case
    {
        float center[3];
        int poly;  // -1: none
        float nearest[3];
    };
    const Case cases[] = {
        {{2, 0.5f, 5}, 0, {2, 0, 5}},      // inside the upper left block, dropped to its height
        {{5, 0, 9}, 1, {5, 0, 9}},         // the passage
        {{5, 0, 7.5f}, 1, {5, 0, 8}},      // in the wall, nearest the passage's edge
        {{5, 0, 4}, -1, {}},               // in the wall, farther than the box from any polygon
        {{-0.5f, 0, 3}, 0, {0, 0, 3}},     // just outside the mesh
        {{2, 5, 5}, -1, {}},               // too high above it
    };
    const dtPolyRef base = mesh->getPolyRefBase(mesh->getTileAt(0, 0, 0));
    for (const Case& c : cases)
    {
        dtPolyRef ref = 77;
        float nearest[3] = {-9, -9, -9};
        EXPECT_EQ(query->findNearestPoly(c.center, extents, &filter, &ref, nearest), DT_SUCCESS);
        if (c.poly < 0)
        {
            EXPECT_EQ(ref, 0u) << c.center[0] << "," << c.center[2];
            continue;
        }
        EXPECT_EQ(ref, base | static_cast<dtPolyRef>(c.poly)) << c.center[0] << "," << c.center[2];
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(nearest[k], c.nearest[k], 1e-5f) << c.center[0] << "," << c.center[2];
    }
}

TEST_F(NavQuery, FilterFlagsHidePolygons)
{
    NavTileInput tile = WallTile();
    tile.polygons[1].flags = 4;
    Load({tile});
    filter.setExcludeFlags(4);
    const float center[3] = {5, 0, 9}, extents[3] = {0.2f, 1, 0.2f};
    dtPolyRef ref = 0;
    query->findNearestPoly(center, extents, &filter, &ref, nullptr);
    EXPECT_EQ(ref, 0u);
    filter.setExcludeFlags(0);
    filter.setIncludeFlags(2);
    query->findNearestPoly(center, extents, &filter, &ref, nullptr);
    EXPECT_EQ(ref, 0u);
    filter.setIncludeFlags(4);
    query->findNearestPoly(center, extents, &filter, &ref, nullptr);
    EXPECT_NE(ref, 0u);
    EXPECT_EQ(query->getPolyFlags(ref), 4u);
    EXPECT_EQ(query->getPolyFlags(ref + 100), 0xFFFFu);
    EXPECT_FALSE(query->passesFilter(ref + 100, &filter));
}

TEST_F(NavQuery, HeightsFollowSlopedPolygons)
{
    NavTileInput tile = Cell(0, 0, 10, 10);
    // A ramp rising 0.2 per metre along x.
    tile.verts = {0, 0, 0, 0, 0, 10, 10, 2, 10, 10, 2, 0};
    tile.polygons.push_back({{0, 1, 2, 3}, 0, 1});
    Load({tile});
    const dtPolyRef ramp = PolyAt(*query, 5, 1, 5);
    ASSERT_NE(ramp, 0u);
    float h = 0;
    const float at[3] = {2.5f, 9, 7};
    ASSERT_EQ(query->getPolyHeight(ramp, at, &h), DT_SUCCESS);
    EXPECT_NEAR(h, 0.5f, 1e-5f);
    float closest[3];
    const float outside[3] = {12, 5, 5};
    ASSERT_EQ(query->closestPointOnPoly(ramp, outside, closest), DT_SUCCESS);
    EXPECT_NEAR(closest[0], 10, 1e-5f);
    EXPECT_NEAR(closest[1], 2, 1e-5f);
    EXPECT_NEAR(closest[2], 5, 1e-5f);
    // The boundary point keeps the interpolated edge height and the inside point its own.
    const float inside[3] = {5, 9, 5};
    ASSERT_EQ(query->closestPointOnPolyBoundary(ramp, inside, closest), DT_SUCCESS);
    EXPECT_EQ(closest[1], 9.0f);
    EXPECT_EQ(query->getPolyHeight(0, at, &h), DT_FAILURE | DT_INVALID_PARAM);
}

TEST_F(NavQuery, PathGoesAroundTheWallAndItsCornersHugIt)
{
    Load({WallTile()});
    const float start[3] = {2, 0, 2}, end[3] = {8, 0, 2};
    dtStatus status = 0;
    const std::vector<dtPolyRef> path = FindPath(start, end, &status);
    EXPECT_EQ(status, DT_SUCCESS);
    const dtPolyRef base = mesh->getPolyRefBase(mesh->getTileAt(0, 0, 0));
    EXPECT_EQ(path, (std::vector<dtPolyRef>{base | 3, base | 0, base | 1, base | 2, base | 4}));

    const Corners corners = Straight(start, end, path);
    EXPECT_EQ(corners.status, DT_SUCCESS);
    const std::vector<float> expected = {2, 0, 2, 4, 0, 8, 6, 0, 8, 8, 0, 2};
    ASSERT_EQ(corners.points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(corners.points[i], expected[i], 1e-4f) << i;
    EXPECT_EQ(corners.flags, (std::vector<uint8_t>{DT_STRAIGHTPATH_START, 0, 0, DT_STRAIGHTPATH_END}));
    EXPECT_EQ(corners.refs.front(), base | 3);
    EXPECT_EQ(corners.refs.back(), 0u);
    EXPECT_NEAR(Length(corners), 2 * std::sqrt(40.0f) + 2, 1e-4f);
}

TEST_F(NavQuery, SmallBudgetsReachTheSamePath)
{
    Load({WallTile()});
    const float start[3] = {2, 0, 2}, end[3] = {8, 0, 2};
    const std::vector<dtPolyRef> whole = FindPath(start, end);
    const std::vector<dtPolyRef> sliced = FindPath(start, end, nullptr, 1);
    EXPECT_EQ(sliced, whole);
    int done = -1;
    dtPolyRef a = PolyAt(*query, 2, 0, 2), b = PolyAt(*query, 8, 0, 2);
    ASSERT_EQ(query->initSlicedFindPath(a, b, start, end, &filter), DT_IN_PROGRESS);
    EXPECT_EQ(query->updateSlicedFindPath(1, &done), DT_IN_PROGRESS);
    EXPECT_EQ(done, 1);
}

TEST_F(NavQuery, AreaCostsSteerAroundAnExpensiveArea)
{
    // Two routes from left to right: a short one through the middle (area 3) and a longer one over the top.
    // The blocks' edges are split where the corridors join.
    NavTileInput built = Cell(0, 0, 12, 12);
    AddPolygon(built, {{0, 0}, {0, 12}, {2, 12}, {2, 10}, {2, 6}, {2, 4}});
    AddPolygon(built, {{2, 4}, {2, 6}, {10, 6}, {10, 4}}, 0, 3);
    AddPolygon(built, {{2, 10}, {2, 12}, {10, 12}, {10, 10}});
    AddPolygon(built, {{10, 4}, {10, 6}, {10, 10}, {10, 12}, {12, 12}, {12, 4}});
    Load({built}, 12.0f);
    const float start[3] = {1, 0, 5}, end[3] = {11, 0, 5};
    const dtPolyRef base = mesh->getPolyRefBase(mesh->getTileAt(0, 0, 0));
    EXPECT_EQ(FindPath(start, end), (std::vector<dtPolyRef>{base | 0, base | 1, base | 3}));
    filter.setAreaCost(3, 10.0f);
    EXPECT_EQ(FindPath(start, end), (std::vector<dtPolyRef>{base | 0, base | 2, base | 3}));
}

TEST_F(NavQuery, AnUnreachableGoalGivesAPartialCorridorToTheNearestPolygon)
{
    NavTileInput tile = GapTile();
    tile.offMeshLinks.clear();
    Load({tile});
    const float start[3] = {1, 0, 2}, end[3] = {9, 0, 2};
    dtStatus status = 0;
    const std::vector<dtPolyRef> path = FindPath(start, end, &status);
    EXPECT_EQ(status, DT_SUCCESS | DT_PARTIAL_RESULT);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0], PolyAt(*query, 1, 0, 2));
}

TEST_F(NavQuery, OffMeshLinksCarryPathsOnlyWhileActive)
{
    Load({GapTile()});
    const dtMeshTile* tile = mesh->getTileAt(0, 0, 0);
    const dtPolyRef base = mesh->getPolyRefBase(tile);
    const float start[3] = {1, 0, 2}, end[3] = {9, 0, 2};
    dtStatus status = 0;
    const std::vector<dtPolyRef> path = FindPath(start, end, &status);
    EXPECT_EQ(status, DT_SUCCESS);
    EXPECT_EQ(path, (std::vector<dtPolyRef>{base | 0, base | 2, base | 1}));
    const Corners corners = Straight(start, end, path);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners.flags[1], DT_STRAIGHTPATH_OFFMESH_CONNECTION);
    EXPECT_EQ(corners.refs[1], base | 2);
    EXPECT_NEAR(corners.points[3], 3, 1e-5f);
    EXPECT_NEAR(corners.points[6], 7, 1e-5f);

    ASSERT_EQ(mesh->setOffMeshConnectionActive(base | 2, false), DT_SUCCESS);
    FindPath(start, end, &status);
    EXPECT_EQ(status, DT_SUCCESS | DT_PARTIAL_RESULT);
    ASSERT_EQ(mesh->setOffMeshConnectionActive(base | 2, true), DT_SUCCESS);
    FindPath(start, end, &status);
    EXPECT_EQ(status, DT_SUCCESS);
}

TEST_F(NavQuery, AOneWayLinkIsNotTakenBackwards)
{
    Load({GapTile(false)});
    const float start[3] = {9, 0, 2}, end[3] = {1, 0, 2};
    dtStatus status = 0;
    FindPath(start, end, &status);
    EXPECT_EQ(status, DT_SUCCESS | DT_PARTIAL_RESULT);
    FindPath(end, start, &status);
    EXPECT_EQ(status, DT_SUCCESS);
}

TEST_F(NavQuery, StraightPathEdgeCases)
{
    Load({WallTile()});
    const dtPolyRef left = PolyAt(*query, 2, 0, 2);
    const float start[3] = {2, 0, 2}, end[3] = {8, 0, 2};
    const std::vector<dtPolyRef> path = FindPath(start, end);

    // Room for one point: only the start, flagged as such.
    Corners one = Straight(start, end, path, 1);
    EXPECT_EQ(one.status, DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.flags[0], DT_STRAIGHTPATH_START);

    // A full buffer ends the path early and says so.
    Corners three = Straight(start, end, path, 3);
    EXPECT_EQ(three.status, DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(three.size(), 3u);

    // One polygon whose start and end coincide: a single point, flagged end.
    Corners same = Straight(start, start, {left});
    EXPECT_EQ(same.status, DT_SUCCESS);
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same.flags[0], DT_STRAIGHTPATH_END);

    // A corridor with a break ends on the boundary of the last good polygon.
    const dtPolyRef right = PolyAt(*query, 8, 0, 2);
    Corners broken = Straight(start, end, {left, right});
    EXPECT_EQ(broken.status, DT_SUCCESS);
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_NEAR(broken.points[3], 4, 1e-5f);
    EXPECT_EQ(broken.flags[1], 0);

    Corners none = Straight(start, end, {0});
    EXPECT_EQ(none.status, DT_FAILURE | DT_INVALID_PARAM);
}

TEST_F(NavQuery, StartEqualToEndFinishesAtOnce)
{
    Load({WallTile()});
    const dtPolyRef left = PolyAt(*query, 2, 0, 2);
    const float a[3] = {1, 0, 1}, b[3] = {3, 0, 3};
    EXPECT_EQ(query->initSlicedFindPath(left, left, a, b, &filter), DT_SUCCESS);
    dtPolyRef path[4] = {};
    int count = 0;
    EXPECT_EQ(query->finalizeSlicedFindPath(path, &count, 4), DT_SUCCESS);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(path[0], left);
    EXPECT_EQ(query->initSlicedFindPath(left, 12345, a, b, &filter), DT_FAILURE | DT_INVALID_PARAM);
    EXPECT_EQ(query->finalizeSlicedFindPath(path, &count, 4), DT_FAILURE);
}

TEST_F(NavQuery, ATooSmallNodePoolReportsOutOfNodes)
{
    // A strip of 20 squares; a pool of 4 nodes cannot reach the far end.
    NavTileInput tile = Cell(0, 0, 40, 2);
    for (int i = 0; i < 20; ++i)
    {
        const float x0 = static_cast<float>(i * 2), x1 = x0 + 2;
        AddPolygon(tile, {{x0, 0}, {x0, 2}, {x1, 2}, {x1, 0}});
    }
    Load({tile}, 40.0f);
    query = MakeQuery(mesh.get(), 4);
    ASSERT_NE(query, nullptr);
    const float start[3] = {1, 0, 1}, end[3] = {39, 0, 1};
    dtStatus status = 0;
    const std::vector<dtPolyRef> path = FindPath(start, end, &status);
    EXPECT_TRUE(dtStatusDetail(status, DT_OUT_OF_NODES));
    EXPECT_TRUE(dtStatusDetail(status, DT_PARTIAL_RESULT));
    EXPECT_FALSE(path.empty());
    EXPECT_LT(path.size(), 20u);
}

TEST_F(NavQuery, PathsCrossTileBorders)
{
    NavTileInput left = Cell(0, 0, 10, 10, 0, 0);
    AddPolygon(left, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    NavTileInput right = Cell(10, 0, 20, 10, 1, 0);
    AddPolygon(right, {{10, 0}, {10, 5}, {20, 5}, {20, 0}});
    AddPolygon(right, {{10, 5}, {10, 10}, {20, 10}, {20, 5}});
    Load({left, right});
    const float start[3] = {2, 0, 8}, end[3] = {18, 0, 9};
    dtStatus status = 0;
    const std::vector<dtPolyRef> path = FindPath(start, end, &status);
    EXPECT_EQ(status, DT_SUCCESS);
    ASSERT_EQ(path.size(), 2u);
    const Corners corners = Straight(start, end, path);
    EXPECT_EQ(corners.size(), 2u);
    EXPECT_NEAR(Length(corners), dtVdist(start, end), 1e-4f);
}

TEST_F(NavQuery, HugeAndNonFiniteBoxesEndQuickly)
{
    Load({WallTile()});
    const float center[3] = {5, 0, 5};
    const float huge[3] = {1e30f, 1e30f, 1e30f};
    dtPolyRef refs[8];
    int count = 0;
    EXPECT_EQ(query->queryPolygons(center, huge, &filter, refs, &count, 8), DT_SUCCESS);
    EXPECT_EQ(count, 5);
    const float nan[3] = {NAN, NAN, NAN};
    dtPolyRef ref = 1;
    EXPECT_EQ(query->findNearestPoly(nan, nan, &filter, &ref, nullptr), DT_SUCCESS);
    EXPECT_EQ(ref, 0u);
}

// Two tiles a million cells apart bound a rectangle of 10^12 empty cells: a
// box over both finds the polygons of each, row by row, without stepping
// through the cells between (found by fuzzing).
TEST_F(NavQuery, ABoxOverFarApartTilesVisitsOnlyTheirCells)
{
    constexpr int kFar = 1000000;
    constexpr float kFarX = 10.0f * kFar;
    NavTileInput far = Cell(kFarX, kFarX, kFarX + 10, kFarX + 10, kFar, kFar);
    AddPolygon(far, {{kFarX, kFarX}, {kFarX, kFarX + 10}, {kFarX + 10, kFarX + 10}, {kFarX + 10, kFarX}});
    Load({far, WallTile()});
    const float center[3] = {kFarX / 2, 0, kFarX / 2};
    const float huge[3] = {kFarX, 10, kFarX};
    dtPolyRef refs[8];
    int count = 0;
    EXPECT_EQ(query->queryPolygons(center, huge, &filter, refs, &count, 8), DT_SUCCESS);
    ASSERT_EQ(count, 6);
    const dtMeshTile* first = nullptr;
    const dtMeshTile* last = nullptr;
    const dtPoly* poly = nullptr;
    ASSERT_EQ(mesh->getTileAndPolyByRef(refs[0], &first, &poly), DT_SUCCESS);
    ASSERT_EQ(mesh->getTileAndPolyByRef(refs[5], &last, &poly), DT_SUCCESS);
    EXPECT_EQ(first, mesh->getTileAt(0, 0, 0));
    EXPECT_EQ(last, mesh->getTileAt(kFar, kFar, 0));
    EXPECT_EQ(query->queryPolygons(center, huge, &filter, refs, &count, 5), DT_SUCCESS | DT_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 5);
}
} // namespace
