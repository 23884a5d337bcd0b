#include "Tools/NavMesh/NavMeshBaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "External/NavMeshLib/Core/Include/NavMesh.h"
#include "External/NavMeshLib/Core/Include/NavMeshQuery.h"
#include "Tools/NavMesh/NavMeshDescription.h"

namespace
{
struct Loaded
{
    dtNavMesh mesh;
    dtNavMeshQuery query;
    dtQueryFilter filter;
};

bool Load(const std::vector<unsigned char>& set, Loaded& loaded)
{
    return dtStatusSucceed(loaded.mesh.initFromSetData(set.data(), set.size())) &&
           dtStatusSucceed(loaded.query.init(&loaded.mesh, 2048));
}

NavBakeInput Bake(const std::string& json)
{
    NavBakeInput input;
    std::string error;
    EXPECT_TRUE(ReadNavMeshDescription(json, input, error)) << error;
    return input;
}

// Straight path between two points; empty when the search does not reach the end.
std::vector<float> Walk(Loaded& loaded, const float* start, const float* end)
{
    const float extents[3] = {0.5f, 1.0f, 0.5f};
    dtPolyRef a = 0, b = 0;
    float pa[3], pb[3];
    loaded.query.findNearestPoly(start, extents, &loaded.filter, &a, pa);
    loaded.query.findNearestPoly(end, extents, &loaded.filter, &b, pb);
    dtStatus status = loaded.query.initSlicedFindPath(a, b, pa, pb, &loaded.filter);
    if (dtStatusInProgress(status))
        status = loaded.query.updateSlicedFindPath(65535, nullptr);
    dtPolyRef path[256];
    int count = 0;
    status = loaded.query.finalizeSlicedFindPath(path, &count, 256);
    if (status != DT_SUCCESS)
        return {};
    std::vector<float> corners(3 * 64);
    int cornerCount = 0;
    loaded.query.findStraightPath(pa, pb, path, count, corners.data(), nullptr, nullptr, &cornerCount, 64);
    corners.resize(static_cast<size_t>(cornerCount) * 3);
    return corners;
}

float Length(const std::vector<float>& corners)
{
    float length = 0;
    for (size_t i = 3; i < corners.size(); i += 3)
        length += dtVdist(&corners[i - 3], &corners[i]);
    return length;
}

const char* kSquareWithHole = R"({
  "agent": {"height": 1.8, "radius": 0.3, "climb": 0.2},
  "areas": [{"outline": [[0, 0, 0], [10, 0, 0], [10, 0, 10], [0, 0, 10]],
             "holes": [[[3, 0, 3], [7, 0, 3], [7, 0, 7], [3, 0, 7]]]}]
})";

TEST(NavMeshBaker, PolygonsAreConvexClockwiseAndCoverTheAreaWithoutItsHole)
{
    NavTileInput tile;
    std::string error;
    ASSERT_TRUE(BakeNavTile(Bake(kSquareWithHole), tile, error)) << error;
    float area = 0;
    for (const NavTilePolygon& poly : tile.polygons)
    {
        const size_t n = poly.verts.size();
        ASSERT_GE(n, 3u);
        ASSERT_LE(n, 6u);
        for (size_t i = 0; i < n; ++i)
        {
            const float* a = &tile.verts[poly.verts[(i + n - 1) % n] * 3u];
            const float* b = &tile.verts[poly.verts[i] * 3u];
            const float* c = &tile.verts[poly.verts[(i + 1) % n] * 3u];
            EXPECT_GT(dtTriArea2D(a, b, c), 0.0f);
        }
        for (size_t i = 1; i + 1 < n; ++i)
            area += dtTriArea2D(&tile.verts[poly.verts[0] * 3u], &tile.verts[poly.verts[i] * 3u],
                                &tile.verts[poly.verts[i + 1] * 3u]) / 2;
    }
    EXPECT_NEAR(area, 100.0f - 16.0f, 1e-3f);
    // Eight triangles around a square hole merge into far fewer convex pieces.
    EXPECT_LE(tile.polygons.size(), 4u);
    EXPECT_EQ(tile.walkableRadius, 0.3f);
}

TEST(NavMeshBaker, PathsGoAroundTheHole)
{
    std::vector<unsigned char> set;
    std::string error;
    ASSERT_TRUE(BakeNavMesh(Bake(kSquareWithHole), set, error)) << error;
    Loaded loaded;
    ASSERT_TRUE(Load(set, loaded));
    const float start[3] = {5, 0, 1}, end[3] = {5, 0, 9};
    const std::vector<float> corners = Walk(loaded, start, end);
    ASSERT_EQ(corners.size(), 12u);
    // Around one side: (5,1) -> (3 or 7, 3) -> (same, 7) -> (5,9).
    EXPECT_NEAR(std::fabs(corners[3] - 5), 2, 1e-4f);
    EXPECT_NEAR(corners[5], 3, 1e-4f);
    EXPECT_NEAR(corners[8], 7, 1e-4f);
    EXPECT_NEAR(Length(corners), 2 * std::sqrt(8.0f) + 4, 1e-3f);
    // Inside the hole there is nothing to stand on.
    const float inHole[3] = {5, 0, 5}, extents[3] = {1, 1, 1};
    dtPolyRef ref = 0;
    loaded.query.findNearestPoly(inHole, extents, &loaded.filter, &ref, nullptr);
    EXPECT_EQ(ref, 0u);
}

TEST(NavMeshBaker, AreasJoinAtSharedPointsAndKeepTheirTypes)
{
    const char* json = R"({"areas": [
      {"outline": [[0, 0, 0], [4, 0, 0], [4, 0, 4], [0, 0, 4]], "area": 0, "flags": 1},
      {"outline": [[4, 0, 0], [8, 0, 0], [8, 0, 4], [4, 0, 4]], "area": 5, "flags": 2},
      {"outline": [[20, 0, 0], [24, 0, 0], [24, 0, 4], [20, 0, 4]]}]})";
    std::vector<unsigned char> set;
    std::string error;
    ASSERT_TRUE(BakeNavMesh(Bake(json), set, error)) << error;
    Loaded loaded;
    ASSERT_TRUE(Load(set, loaded));
    const float a[3] = {1, 0, 2}, b[3] = {7, 0, 2}, island[3] = {22, 0, 2};
    EXPECT_NEAR(Length(Walk(loaded, a, b)), 6, 1e-4f);
    EXPECT_TRUE(Walk(loaded, a, island).empty());
    const float extents[3] = {0.1f, 1, 0.1f};
    dtPolyRef ref = 0;
    loaded.query.findNearestPoly(b, extents, &loaded.filter, &ref, nullptr);
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    ASSERT_EQ(loaded.mesh.getTileAndPolyByRef(ref, &tile, &poly), DT_SUCCESS);
    EXPECT_EQ(poly->getArea(), 5);
    EXPECT_EQ(poly->flags, 2u);
}

TEST(NavMeshBaker, SlopesKeepTheirHeightsAndLinksJumpGaps)
{
    const char* json = R"({"areas": [
      {"outline": [[0, 0, 0], [10, 2, 0], [10, 2, 4], [0, 0, 4]]},
      {"outline": [[14, 2, 0], [18, 2, 0], [18, 2, 4], [14, 2, 4]]}],
      "offMeshLinks": [{"start": [9.5, 1.9, 2], "end": [14.5, 2, 2], "radius": 0.5, "linkType": 1}]})";
    std::vector<unsigned char> set;
    std::string error;
    ASSERT_TRUE(BakeNavMesh(Bake(json), set, error)) << error;
    Loaded loaded;
    ASSERT_TRUE(Load(set, loaded));
    const float onRamp[3] = {5, 3, 2}, extents[3] = {0.1f, 3, 0.1f};
    dtPolyRef ref = 0;
    float nearest[3];
    loaded.query.findNearestPoly(onRamp, extents, &loaded.filter, &ref, nearest);
    ASSERT_NE(ref, 0u);
    EXPECT_NEAR(nearest[1], 1.0f, 1e-4f);
    const float start[3] = {1, 0.2f, 2}, end[3] = {17, 2, 2};
    const std::vector<float> corners = Walk(loaded, start, end);
    ASSERT_FALSE(corners.empty());
    EXPECT_NEAR(corners[corners.size() - 3], 17, 1e-4f);
}

TEST(NavMeshBaker, RefusesBadDescriptionsWithAMessage)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"areas\": [", "not a JSON object"},
        {"{}", "areas: an array of walkable areas is needed"},
        {R"({"areas": [{"outline": [[0, 0, 0], [1, 0, 0]]}]})", "areas[0].outline: at least three [x, y, z] points"},
        {R"({"areas": [{"outline": [[0, 0, 0], [1, 0], [1, 0, 1]]}]})", "areas[0].outline: at least three [x, y, z] points"},
        {R"({"areas": [{"outline": [[0,0,0],[1,0,0],[1,0,1]], "area": 32}]})", "areas[0]: area is 0 to 31, flags a 32-bit mask"},
        {R"({"areas": [{"outline": [[0,0,0],[1,0,0],[1,0,1]], "holes": [[[0,0,0]]]}]})",
         "areas[0].holes[0]: at least three [x, y, z] points"},
        {R"({"agent": {"radius": -1}, "areas": []})", "agent: height, radius and climb are numbers from 0 to 10000"},
        {R"({"areas": [], "offMeshLinks": [{"start": [0, 0, 0]}]})", "offMeshLinks[0]: start and end are [x, y, z] points"},
    };
    for (const Case& c : cases)
    {
        NavBakeInput input;
        std::string error;
        EXPECT_FALSE(ReadNavMeshDescription(c.json, input, error)) << c.json;
        EXPECT_EQ(error, c.message) << c.json;
    }
}

TEST(NavMeshBaker, RefusesAreasThatCannotBeBaked)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"areas": []})", "no walkable area"},
        // A bow tie: its two edges cross.
        {R"({"areas": [{"outline": [[0, 0, 0], [4, 0, 4], [4, 0, 0], [0, 0, 4]]}]})",
         "area 0: boundaries of an area cross each other"},
        {R"({"areas": [{"outline": [[0, 0, 0], [1, 0, 0], [2, 0, 0]]}]})", "the areas enclose no ground"},
        {R"({"meshes": [{"vertices": [0, 0, 0, 1, 0, 0, 0, 0, 1], "triangles": [0, 1, 3]}]})",
         "mesh 0: triangle 0 names a vertex the mesh does not have"},
        {R"({"meshes": [{"vertices": [0, 0, 0, 1, 0, 0, 0, 0], "triangles": [0, 1, 2]}]})",
         "mesh 0: vertices come in threes of coordinates and triangles in threes of indices"},
        // Only a wall: nothing to walk on.
        {R"({"meshes": [{"vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1, 2]}]})",
         "the areas enclose no ground"},
    };
    for (const Case& c : cases)
    {
        std::vector<unsigned char> set;
        std::string error;
        EXPECT_FALSE(BakeNavMesh(Bake(c.json), set, error)) << c.json;
        EXPECT_EQ(error, c.message) << c.json;
    }
}

TEST(NavMeshBaker, TheCommandWritesASetTheMeshLoads)
{
    const std::string dir = ::testing::TempDir();
    const std::string description = dir + "/nav-description.json", output = dir + "/nav.bin";
    std::ofstream(description) << kSquareWithHole;
    const std::string command = std::string(ZORVO_NAVMESH_TOOL) + " " + description + " " + output;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream file(output, std::ios::binary);
    const std::vector<unsigned char> set((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Loaded loaded;
    ASSERT_TRUE(Load(set, loaded));
    EXPECT_EQ(loaded.mesh.getLoadedTileCount(), 1);

    std::ofstream(description) << "{}";
    EXPECT_NE(std::system((command + " 2>/dev/null").c_str()), 0);
}
// A floor of two triangles per 2 m cell over [0, 6] x [0, 2], a wall standing on it and a ramp rising
// 45 degrees or 60 degrees from its far end, as a level's meshes give them: both windings, shared vertices.
std::string LevelMeshes(float rampRise)
{
    const std::string rise = std::to_string(rampRise);
    return R"({"agent": {"slope": 50}, "meshes": [
        {"vertices": [0, 0, 0,  0, 0, 2,  2, 0, 2,  2, 0, 0,  4, 0, 2,  4, 0, 0,  6, 0, 2,  6, 0, 0],
         "triangles": [0, 1, 2,  0, 2, 3,  3, 4, 2,  3, 5, 4,  5, 6, 4,  5, 7, 6]},
        {"vertices": [3, 0, 0,  3, 3, 0,  3, 3, 2], "triangles": [0, 1, 2]},
        {"vertices": [6, 0, 0,  6, 0, 2,  7, )" + rise + R"(, 2,  7, )" + rise + R"(, 0], "triangles": [0, 1, 2,  0, 2, 3], "area": 5}
    ]})";
}

TEST(NavMeshBaker, WalkableTrianglesOfLevelMeshesBecomeGround)
{
    NavTileInput tile;
    std::string error;
    ASSERT_TRUE(BakeNavTile(Bake(LevelMeshes(1)), tile, error)) << error;
    // The floor's six triangles merge into convex polygons; the wall gives none; the 45 degree ramp is walkable.
    ASSERT_FALSE(tile.polygons.empty());
    bool ramp = false;
    for (const NavTilePolygon& poly : tile.polygons)
    {
        ramp = ramp || poly.area == 5;
        // Clockwise seen from above: a positive y in the normal of the first corner's fan.
        const float* a = &tile.verts[poly.verts[0] * 3];
        const float* b = &tile.verts[poly.verts[1] * 3];
        const float* c = &tile.verts[poly.verts[2] * 3];
        const float normalY = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
        EXPECT_GT(normalY, 0);
        for (const uint16_t v : poly.verts)
            EXPECT_FALSE(tile.verts[v * 3 + 1] > 0.5f && tile.verts[v * 3] == 3) << "a wall corner in the ground";
    }
    EXPECT_TRUE(ramp);

    std::vector<unsigned char> set;
    ASSERT_TRUE(BakeNavMesh(Bake(LevelMeshes(1)), set, error)) << error;
    Loaded loaded;
    ASSERT_TRUE(Load(set, loaded));
    // Across the floor, past the wall's foot, and up the ramp.
    const float start[3] = {0.5f, 0, 1}, end[3] = {6.9f, 0.9f, 1};
    const std::vector<float> corners = Walk(loaded, start, end);
    ASSERT_GE(corners.size(), 6u);
    EXPECT_NEAR(corners[corners.size() - 3], 6.9f, 0.01f);
    EXPECT_NEAR(corners[corners.size() - 2], 0.9f, 0.01f);

    // At 60 degrees the ramp is too steep for a 50 degree slope.
    ASSERT_TRUE(BakeNavTile(Bake(LevelMeshes(std::sqrt(3.0f))), tile, error)) << error;
    for (const NavTilePolygon& poly : tile.polygons)
        EXPECT_NE(poly.area, 5);
}
} // namespace
