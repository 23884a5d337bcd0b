#include "Runtime/NavMesh/HeightMeshQuery.h"

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/Terrain/TerrainData.h"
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

// Terrains of 33 x 33 samples spanning 32 x 10 x 32 metres under the ramp.
class TerrainHeightsTest : public HeightMeshQueryTest
{
protected:
    void SetUp() override
    {
        RegisterClass_TerrainData();
        RegisterClass_Texture2D();
        RegisterClass_NavMesh();
        RegisterAllClasses();
        InitializeAllClasses();
    }
    void TearDown() override
    {
        for (Object* object : objects)
            Object::Delete(object);
        ResetObjectSystemForTests();
    }
    // A terrain whose corner lies at the given position; its samples rise by `slope` (normalised) per sample along x.
    void AddTerrain(const Vector3f& corner, float slope = 0)
    {
        auto* terrain = static_cast<TerrainData*>(CreateObjectFromClassID(TerrainData::kClassID, 0, kMemTerrain, CreateLocked));
        objects.push_back(terrain);
        Heightmap& heightmap = terrain->GetHeightmap();
        heightmap.SetResolution(Heightmap::GetAdjustedSize(0));
        heightmap.SetSize(Vector3f(32, 10, 32));
        std::vector<float> samples(33 * 33);
        for (int z = 0; z < 33; ++z)
            for (int x = 0; x < 33; ++x)
                samples[z * 33 + x] = slope * x;
        heightmap.SetHeights(0, 0, 33, 33, samples.data(), false);
        HeightmapData entry;
        entry.position = corner;
        entry.terrainData = PPtr<Object>(terrain);
        terrains.push_back(entry);
    }
    float HeightAt(dtPolyRef ref, float x, float y, float z, dtStatus expected)
    {
        heights.SetUp(query.get(), &terrains, climb);
        const float position[3] = {x, y, z};
        float h = -100;
        EXPECT_EQ(heights.getHeight(ref, position, &h), expected) << x << " " << y << " " << z;
        return h;
    }

    float climb = 0;
    std::vector<HeightmapData> terrains;
    std::vector<Object*> objects;
};

TEST_F(TerrainHeightsTest, TheTerrainNearerToTheRaisedPositionThanTheDetailTrianglesWins)
{
    Load(0.4f);
    climb = 0.4f;
    const dtPolyRef ramp = PolyAt(*query, 5, 1, 5);
    ASSERT_NE(ramp, 0u);
    // The detail height at (5, 5) is 1 and the raised position 1.42.
    AddTerrain(Vector3f(0, 1.25f, 0));
    EXPECT_NEAR(HeightAt(ramp, 5, 1, 5, DT_SUCCESS), 1.25f, 1e-5f);
    terrains[0].position.y = 0.5f;
    EXPECT_NEAR(HeightAt(ramp, 5, 1, 5, DT_SUCCESS), 1, 1e-5f) << "the detail triangle is nearer";
    terrains[0].position.y = 1.5f;
    EXPECT_NEAR(HeightAt(ramp, 5, 1, 5, DT_SUCCESS), 1, 1e-5f) << "a terrain above the raised position is ignored";
}

TEST_F(TerrainHeightsTest, OnATieTheTerrainHeightIsTaken)
{
    Load(0);
    const dtPolyRef ramp = PolyAt(*query, 5, 1, 5);
    ASSERT_NE(ramp, 0u);
    // Detail at 1 and terrain at 0.5 both lie 0.25 from the position.
    AddTerrain(Vector3f(0, 0.5f, 0));
    EXPECT_EQ(HeightAt(ramp, 5, 0.75f, 5, DT_SUCCESS), 0.5f);
}

TEST_F(TerrainHeightsTest, TheHighestTerrainBelowThePositionFollowsItsHeightmap)
{
    Load(0);
    AddTerrain(Vector3f(-40, 0, -40), 1.0f / 32);
    AddTerrain(Vector3f(-40, 20, -40));
    // Off the mesh only the terrains give heights; the sloped one rises 10 metres over its 32.
    EXPECT_NEAR(HeightAt(0, -24, 15, -30, DT_SUCCESS), 5, 1e-3f);
    EXPECT_NEAR(HeightAt(0, -24, 25, -30, DT_SUCCESS), 20, 1e-5f) << "the higher terrain below wins";
}

TEST_F(TerrainHeightsTest, ThePositionMustLieOnTheTerrainIncludingItsFarEdge)
{
    Load(0);
    AddTerrain(Vector3f(-40, 0.5f, -40));
    struct Case
    {
        float x, z;
        dtStatus expected;
        float height;
    } cases[] = {
        {-8, -20, DT_SUCCESS, 0.5f},
        {-40, -8, DT_SUCCESS, 0.5f},
        {-7.99f, -20, DT_FAILURE, 3},
        {-20, -7.99f, DT_FAILURE, 3},
        {-40.01f, -20, DT_FAILURE, 3},
    };
    for (const Case& test : cases)
        EXPECT_EQ(HeightAt(0, test.x, 3, test.z, test.expected), test.height) << test.x << " " << test.z;
}

TEST_F(TerrainHeightsTest, AnEntryThatIsNoTerrainDataIsIgnored)
{
    Load(0);
    AddTerrain(Vector3f(-40, 0.5f, -40));
    auto* notTerrain = static_cast<NavMesh*>(CreateObjectFromClassID(NavMesh::kClassID, 0, kMemNavigation, CreateLocked));
    objects.push_back(notTerrain);
    terrains[0].terrainData = PPtr<Object>(notTerrain);
    EXPECT_EQ(HeightAt(0, -20, 3, -20, DT_FAILURE), 3);
    terrains[0].terrainData = PPtr<Object>();
    EXPECT_EQ(HeightAt(0, -20, 3, -20, DT_FAILURE), 3);
}
} // namespace
