#include "Runtime/NavMesh/HeightMeshQuery.h"

#include <gtest/gtest.h>

#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Tests/External/NavMeshLib/NavTestMeshes.h"

namespace
{
using namespace NavTest;

// A ramp rising 0.2 per metre along x over [0, 10] x [0, 10], and a link from (12, 0, 5) up to (16, 2, 5).
NavTileInput RampTile(float climb)
{
    NavTileInput tile = Cell(0, 0, 20, 10);
    tile.bmax[1] = 5;
    tile.walkableClimb = climb;
    tile.verts = {0, 0, 0, 0, 0, 10, 10, 2, 10, 10, 2, 0};
    NavTilePolygon ramp;
    ramp.verts = {0, 1, 2, 3};
    tile.polygons.push_back(ramp);
    AddPolygon(tile, {{11, 4}, {11, 6}, {13, 6}, {13, 4}});
    AddPolygon(tile, {{15, 4}, {15, 6}, {17, 6}, {17, 4}}, 2);
    NavTileOffMeshLink link;
    link.start[0] = 12;
    link.start[2] = 5;
    link.end[0] = 16;
    link.end[1] = 2;
    link.end[2] = 5;
    tile.offMeshLinks.push_back(link);
    return tile;
}

class HeightMeshQueryTest : public ::testing::Test
{
protected:
    void Load(float climb)
    {
        mesh = LoadMesh(SetOf({RampTile(climb)}, 20));
        ASSERT_NE(mesh, nullptr);
        query = MakeQuery(mesh.get());
        heights.SetUp(query.get(), nullptr, climb);
    }
    dtPolyRef LinkRef() const
    {
        const dtMeshTile* tile = mesh->getTileAt(0, 0, 0);
        return mesh->getPolyRefBase(tile) | tile->offMeshCons[0].poly;
    }

    MeshPtr mesh;
    QueryPtr query;
    HeightMeshQuery heights;
};

TEST_F(HeightMeshQueryTest, TheGroundUnderAPositionComesFromTheDetailTriangles)
{
    Load(0.4f);
    EXPECT_FLOAT_EQ(heights.GetVerticalOffset(), 0.4f * 1.05f);
    const dtPolyRef ramp = PolyAt(*query, 5, 1, 5);
    ASSERT_NE(ramp, 0u);
    struct Case
    {
        float position[3];
        float expected;
    } cases[] = {
        {{5, 1, 5}, 1},
        {{2.5f, 3, 7}, 0.5f},
    };
    for (const Case& test : cases)
    {
        float h = -100;
        EXPECT_EQ(heights.getHeight(ramp, test.position, &h), DT_SUCCESS);
        EXPECT_NEAR(h, test.expected, 1e-5f) << test.position[0] << " " << test.position[1];
    }
}

TEST_F(HeightMeshQueryTest, WithoutGroundUnderThePositionItFailsWithThePositionsOwnHeight)
{
    Load(0.4f);
    const float beside[3] = {5, 1.25f, 15};
    float h = 0;
    EXPECT_EQ(heights.getHeight(PolyAt(*query, 5, 1, 5), beside, &h), DT_FAILURE);
    EXPECT_EQ(h, 1.25f) << "not the raised height";
    EXPECT_EQ(heights.getHeight(0, beside, &h), DT_FAILURE);
    EXPECT_EQ(h, 1.25f);
}

TEST_F(HeightMeshQueryTest, AlongALinkTheHeightFollowsTheDistancesToItsEnds)
{
    Load(0);
    const dtPolyRef link = LinkRef();
    const float quarter[3] = {13, 0.5f, 5};
    float h = 0;
    ASSERT_EQ(heights.getHeight(link, quarter, &h), DT_SUCCESS);
    EXPECT_NEAR(h, 0.5f, 1e-5f);
    const float start[3] = {12, 0, 5};
    ASSERT_EQ(heights.getHeight(link, start, &h), DT_SUCCESS);
    EXPECT_NEAR(h, 0, 1e-6f);
}

TEST(NavMeshManagerHeights, ATileOfFinerHeightsOrTerrainsGetTheHeightQuery)
{
    CreateNavMeshManager();
    NavMeshManager& manager = *GetNavMeshManagerPtr();
    NavTileInput flat = RampTile(0.4f);
    const MeshPtr plain = LoadMesh(SetOf({flat}, 20));
    manager.Initialize(plain.get());
    EXPECT_EQ(manager.GetHeightQuery(), nullptr) << "the detail triangles serve";

    flat.heightMesh = true;
    const MeshPtr fine = LoadMesh(SetOf({flat}, 20));
    manager.Initialize(fine.get());
    ASSERT_NE(manager.GetHeightQuery(), nullptr);
    EXPECT_FLOAT_EQ(manager.GetHeightQuery()->GetVerticalOffset(), 0.4f * 1.05f);
    // The crowd's query now answers through it: off the ground it keeps the asked height.
    const float beside[3] = {5, 1.25f, 15};
    float h = 0;
    EXPECT_EQ(manager.GetCrowdQuery()->getPolyHeight(PolyAt(*manager.GetCrowdQuery(), 5, 1, 5), beside, &h),
              DT_FAILURE);
    EXPECT_EQ(h, 1.25f);

    const std::vector<HeightmapData> terrains(1);
    flat.walkableClimb = 1;
    flat.heightMesh = false;
    const MeshPtr withTerrains = LoadMesh(SetOf({flat}, 20));
    manager.Initialize(withTerrains.get(), &terrains);
    ASSERT_NE(manager.GetHeightQuery(), nullptr);
    EXPECT_FLOAT_EQ(manager.GetHeightQuery()->GetVerticalOffset(), 1.05f);
    manager.Initialize(nullptr);
    DestroyNavMeshManager();
}
} // namespace
