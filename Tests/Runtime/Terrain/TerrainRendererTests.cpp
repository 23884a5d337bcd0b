#include "Runtime/Terrain/TerrainRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Terrain/PerlinNoise.h"
#include "Tests/Runtime/Terrain/TerrainTestFixture.h"

namespace
{
class TerrainRendererTest : public TerrainClassesTest
{
protected:
    // A terrain of the resolution, one world unit between samples, 50 units high unless given another height.
    TerrainData& Terrain(int resolution, float height = 50.0f)
    {
        TerrainData* terrain = MakeTerrain();
        terrain->GetHeightmap().SetResolution(resolution);
        terrain->GetHeightmap().SetSize(Vector3f(resolution - 1.0f, height, resolution - 1.0f));
        return *terrain;
    }

    static void Hills(TerrainData& terrain)
    {
        Heightmap& map = terrain.GetHeightmap();
        const int w = map.GetWidth();
        std::vector<float> heights(static_cast<size_t>(w) * w);
        for (int z = 0; z < w; ++z)
            for (int x = 0; x < w; ++x)
                heights[z * w + x] = PerlinNoise::Noise01(x * 0.05f, z * 0.05f);
        map.SetHeights(0, 0, w, w, heights.data(), false);
    }

    static std::vector<const TerrainPatch*> Rendered(const TerrainRenderer& renderer)
    {
        std::vector<const TerrainPatch*> rendered;
        for (const TerrainPatch& patch : renderer.GetPatches())
            if (patch.state == kPatchRender)
                rendered.push_back(&patch);
        return rendered;
    }

    // Every cell of the finest level lies under exactly one rendered patch.
    static void ExpectRenderedPatchesTileTheTerrain(const TerrainRenderer& renderer)
    {
        const int side = 1 << renderer.GetLevels();
        std::vector<int> cover(static_cast<size_t>(side) * side, 0);
        for (const TerrainPatch* patch : Rendered(renderer))
        {
            const int span = 1 << patch->level;
            for (int z = patch->z * span; z < (patch->z + 1) * span; ++z)
                for (int x = patch->x * span; x < (patch->x + 1) * span; ++x)
                    ++cover[z * side + x];
        }
        for (int count : cover)
            ASSERT_EQ(count, 1);
    }
};
}

TEST_F(TerrainRendererTest, AFlatTerrainSeenFromOutsideDrawsItsRootAlone)
{
    TerrainRenderer renderer(Terrain(129), Vector3f(0, 0, 0), -1);
    renderer.SelectPatches(Vector3f(64, 100, 64), 500.0f, 0, 1000.0f);
    renderer.RenderStep2();
    const std::vector<const TerrainPatch*> rendered = Rendered(renderer);
    ASSERT_EQ(rendered.size(), 1u);
    EXPECT_EQ(rendered[0]->level, 3);
    EXPECT_TRUE(rendered[0]->near);
}

TEST_F(TerrainRendererTest, AFlatTerrainOfEitherHeightSeenFromAboveDrawsItsRootAlone)
{
    // Flat at 0, 50 units high or made 0 units high: no patch has an error, and a camera above the
    // ground is outside every patch's flat bounds, low or high, over the middle, a corner or beside it.
    for (float height : {50.0f, 0.0f})
    {
        TerrainRenderer renderer(Terrain(129, height), Vector3f(0, 0, 0), -1);
        for (const Vector3f& camera : {Vector3f(64, 100, 64), Vector3f(64, 0.5f, 64), Vector3f(0.5f, 0.1f, 0.5f),
                                       Vector3f(128, 3, 128), Vector3f(-20, 5, 64), Vector3f(90, 2000, 30)})
        {
            renderer.SelectPatches(camera, 500.0f, 0, 1000.0f);
            renderer.RenderStep2();
            const std::vector<const TerrainPatch*> rendered = Rendered(renderer);
            ASSERT_EQ(rendered.size(), 1u) << "height " << height << " camera " << camera.x << " " << camera.y << " "
                                           << camera.z;
            EXPECT_EQ(rendered[0]->level, 3);
            EXPECT_EQ(rendered[0]->bounds.GetExtent().y, 0.0f);
        }
    }
}

TEST_F(TerrainRendererTest, ACameraInsideTheBoundsRefinesTheTilesAroundIt)
{
    // Flat at height 0: a camera at height 0 lies inside the bounds of every patch it stands over.
    TerrainRenderer renderer(Terrain(65), Vector3f(0, 0, 0), -1);
    renderer.SelectPatches(Vector3f(1, 0, 1), 500.0f, 0, 10.0f);
    renderer.RenderStep2();
    ExpectRenderedPatchesTileTheTerrain(renderer);
    std::vector<int> perLevel(3, 0);
    for (const TerrainPatch* patch : Rendered(renderer))
        ++perLevel[patch->level];
    // The camera's level-1 patch split into four finest ones; the other three level-1 patches stay whole.
    EXPECT_EQ(perLevel, (std::vector<int>{4, 3, 0}));
    // Only the finest patch under the camera is within the base-map distance.
    for (const TerrainPatch* patch : Rendered(renderer))
        EXPECT_EQ(patch->near, patch->level == 0 && patch->x == 0 && patch->z == 0) << patch->x << " " << patch->z;
}

TEST_F(TerrainRendererTest, NeighbouringPatchesEndAtMostOneLevelApart)
{
    TerrainData& terrain = Terrain(257);
    Hills(terrain);
    TerrainRenderer renderer(terrain, Vector3f(0, 0, 0), -1);
    for (const Vector3f& camera : {Vector3f(3, 30, 3), Vector3f(128, 40, 250), Vector3f(-40, 10, 120)})
    {
        renderer.SelectPatches(camera, 40.0f, 0, 1000.0f);
        renderer.RenderStep2();
        ExpectRenderedPatchesTileTheTerrain(renderer);
        for (const TerrainPatch* patch : Rendered(renderer))
            for (const auto& [dx, dz] : {std::pair{-1, 0}, {1, 0}, {0, 1}, {0, -1}})
            {
                const TerrainPatch* same = renderer.GetPatch(patch->x + dx, patch->z + dz, patch->level);
                if (same == nullptr || same->state != kPatchNone)
                    continue;
                // Under a rendered ancestor: it must be the parent, one level coarser.
                const TerrainPatch* parent = renderer.GetPatch(same->x / 2, same->z / 2, same->level + 1);
                ASSERT_NE(parent, nullptr);
                EXPECT_EQ(parent->state, kPatchRender) << "patch " << patch->x << "," << patch->z << " level "
                                                       << patch->level;
            }
    }
}

TEST_F(TerrainRendererTest, PendingErrorsSplitToTheFinestLevelAllowed)
{
    TerrainData& terrain = Terrain(65);
    const float bump = 0.5f;
    terrain.GetHeightmap().SetHeights(10, 10, 1, 1, &bump, true);
    TerrainRenderer renderer(terrain, Vector3f(0, 0, 0), -1);
    renderer.SelectPatches(Vector3f(32, 1000, 32), 1.0f, 1, 1000.0f);
    renderer.RenderStep2();
    ExpectRenderedPatchesTileTheTerrain(renderer);
    // The pending patches split down to the limit, level 1; the root never renders.
    for (const TerrainPatch* patch : Rendered(renderer))
        EXPECT_EQ(patch->level, 1);
}

TEST_F(TerrainRendererTest, LinkedTerrainsLookUpPatchesAcrossTheirEdge)
{
    TerrainRenderer left(Terrain(65), Vector3f(0, 0, 0), -1);
    TerrainRenderer right(Terrain(65), Vector3f(64, 0, 0), -1);
    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    right.SetNeighbors(&left, nullptr, nullptr, nullptr);
    TerrainRenderer* owner = nullptr;
    const TerrainPatch* across = left.GetPatch(4, 2, 0, &owner);
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(owner, &right);
    EXPECT_EQ(across->x, 0);
    EXPECT_EQ(across->z, 2);
    EXPECT_EQ(right.GetPatch(-1, 3, 0, &owner)->x, 3);
    EXPECT_EQ(owner, &left);
    EXPECT_EQ(left.GetPatch(-1, 0, 0), nullptr);
    EXPECT_EQ(left.GetPatch(0, 0, 3), nullptr);

    // The camera near the shared edge refines the left terrain; the right one follows to within a level.
    left.SelectPatches(Vector3f(63, 0, 1), 500.0f, 0, 1000.0f);
    right.SelectPatches(Vector3f(63, 0, 1), 500.0f, 0, 1000.0f);
    left.RenderStep2();
    right.RenderStep2();
    for (const TerrainPatch* patch : Rendered(right))
    {
        if (patch->x != 0)
            continue;
        EXPECT_LE(patch->level, 1) << patch->z;
    }
}

TEST_F(TerrainRendererTest, EdgeNormalsLookIntoTheLinkedNeighbour)
{
    // One ramp over two terrains side by side: the left one's last column is the right one's first.
    TerrainData& leftData = Terrain(33);
    TerrainData& rightData = Terrain(33);
    for (TerrainData* data : {&leftData, &rightData})
    {
        const float start = data == &leftData ? 0.0f : 32.0f;
        std::vector<float> heights(33 * 33);
        for (int z = 0; z < 33; ++z)
            for (int x = 0; x < 33; ++x)
                heights[z * 33 + x] = (start + x) / 64.0f * 0.5f;
        data->GetHeightmap().SetHeights(0, 0, 33, 33, heights.data(), false);
    }
    TerrainRenderer left(leftData, Vector3f(0, 0, 0), -1);
    TerrainRenderer right(rightData, Vector3f(32, 0, 0), -1);
    const Heightmap& leftMap = leftData.GetHeightmap();
    const Heightmap& rightMap = rightData.GetHeightmap();
    const Vector3f alone = leftMap.CalculateNormalAcrossNeighbors(32, 10, &left);
    EXPECT_EQ(alone.x, leftMap.CalculateNormalSobel(32, 10).x);

    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    right.SetNeighbors(&left, nullptr, nullptr, nullptr);
    // Sample 33 of the left terrain is sample 1 of the right one, and sample -1 of the right is 31 of the left.
    EXPECT_EQ(Heightmap::GetHeightAcrossNeighbors(&leftMap, 33, 10, &left), rightMap.GetHeight(1, 10));
    EXPECT_EQ(Heightmap::GetHeightAcrossNeighbors(&rightMap, -1, 10, &right), leftMap.GetHeight(31, 10));
    const Vector3f edge = leftMap.CalculateNormalAcrossNeighbors(32, 10, &left);
    const Vector3f matching = rightMap.CalculateNormalAcrossNeighbors(0, 10, &right);
    EXPECT_NEAR(edge.x, matching.x, 1e-6f);
    EXPECT_NEAR(edge.y, matching.y, 1e-6f);
    // The clamped edge sees half the slope.
    EXPECT_LT(std::fabs(alone.x), std::fabs(edge.x));
}
