#include "Runtime/Terrain/DetailRenderer.h"

#include <memory>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"
#include "Tests/Runtime/Terrain/TerrainTestFixture.h"

namespace
{
// A terrain 1000 units square with 64 x 64 detail patches of 8 samples, one waving-grass object in every
// sample, and its detail renderer. The scene has no detail shaders, so billboards are never drawn.
class DetailRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Terrain = static_cast<TerrainData*>(CreateObjectFromClassID(TerrainData::kClassID, 0, kMemTerrain, CreateLocked));
        m_Terrain->GetHeightmap().SetResolution(33);
        m_Terrain->GetHeightmap().SetSize(Vector3f(1000, 10, 1000));
        DetailDatabase& details = m_Terrain->GetDetailDatabase();
        details.SetDetailResolution(512, 8);
        DetailPrototype grass;
        grass.vertices = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 0, 0)};
        grass.normals.assign(3, Vector3f(0, 1, 0));
        grass.uvs.assign(3, Vector2f(0, 0));
        grass.colors.assign(3, ColorRGBA32(255, 255, 255, 255));
        grass.triangles = {0, 1, 2};
        details.GetDetailPrototypesForEditing().push_back(grass);
        // A refresh would rebuild the hand-made source mesh from a texture there is none of.
        details.SetPrototypesDirty(false);
        const std::vector<int> ones(512 * 512, 1);
        details.SetLayer(0, 0, 512, 512, 0, ones.data());
        m_Renderer = std::make_unique<DetailRenderer>(*m_Terrain, Vector3f(0, 0, 0), 3);
    }

    void MoveCamera(const Vector3f& position)
    {
        Camera& camera = m_Scene.GetCamera();
        camera.GetGameObject().FindComponentExact<Transform>()->SetPositionAndRotation(position, Quaternionf::identity);
        camera.SetFar(2000.0f);
    }

    // The first and last cached patch of a mode as (x, z) pairs.
    std::pair<int, int> FirstAndLast(int mode) const
    {
        const auto& patches = m_Renderer->GetPatches(mode);
        return {patches.begin()->first, patches.rbegin()->first};
    }

    TerrainClasses m_Classes;
    InstalledProgramDevice m_Device;
    CameraRenderScene m_Scene{64};
    TerrainData* m_Terrain = nullptr;
    std::unique_ptr<DetailRenderer> m_Renderer;
};
}

TEST_F(DetailRendererTest, ThePatchesWithinReachOfTheCameraAreBuiltOnce)
{
    // Patch 32 holds the camera, 2 units up and looking along +z; 80 units reach ceil(5.12) + 1 = 7
    // patches each way.
    MoveCamera(Vector3f(500, 2, 500));
    m_Renderer->Render(m_Scene.GetCamera(), 80.0f, 0, 1.0f);
    const auto& waving = m_Renderer->GetPatches(kDetailMeshGrass);
    EXPECT_EQ(waving.size(), 15u * 15u);
    EXPECT_EQ(FirstAndLast(kDetailMeshGrass), std::make_pair(25 + 25 * 64, 39 + 39 * 64));
    // Lit meshes were looked for and found empty; billboards need their shader.
    EXPECT_EQ(m_Renderer->GetPatches(kDetailMeshLit).size(), 15u * 15u);
    EXPECT_TRUE(m_Renderer->GetPatches(kDetailMeshLit).begin()->second.empty);
    EXPECT_TRUE(m_Renderer->GetPatches(kDetailBillboard).empty());
    const Mesh* built = waving.begin()->second.mesh;
    ASSERT_NE(built, nullptr);
    // Patches behind the camera or beyond the distance are cached but not drawn; the one ahead is drawn.
    EXPECT_FALSE(waving.begin()->second.visible);
    EXPECT_FALSE(waving.at(32 + 30 * 64).visible);
    EXPECT_FALSE(waving.at(32 + 39 * 64).visible);
    EXPECT_TRUE(waving.at(32 + 33 * 64).visible);

    m_Renderer->Render(m_Scene.GetCamera(), 80.0f, 0, 1.0f);
    EXPECT_EQ(waving.begin()->second.mesh, built);
}

TEST_F(DetailRendererTest, ACameraBesideTheTerrainStartsTheRangeAtTheEdge)
{
    // 20 units left of the terrain: trunc(-1.28 + 0.5 - 1) = -1, so patches from 0 up to 6.
    MoveCamera(Vector3f(-20, 20, 500));
    m_Renderer->Render(m_Scene.GetCamera(), 80.0f, 0, 1.0f);
    const auto [first, last] = FirstAndLast(kDetailMeshGrass);
    EXPECT_EQ(first, 0 + 25 * 64);
    EXPECT_EQ(last, 6 + 39 * 64);
}

TEST_F(DetailRendererTest, PatchesTheCameraLeftAreDroppedAfterOneMoreFrame)
{
    MoveCamera(Vector3f(500, 20, 500));
    m_Renderer->Render(m_Scene.GetCamera(), 80.0f, 0, 1.0f);
    MoveCamera(Vector3f(100, 20, 100));
    m_Renderer->Render(m_Scene.GetCamera(), 80.0f, 0, 1.0f);
    EXPECT_EQ(FirstAndLast(kDetailMeshGrass), std::make_pair(0 + 0 * 64, 13 + 13 * 64));
    EXPECT_EQ(m_Renderer->GetPatches(kDetailMeshGrass).count(32 + 32 * 64), 0u);
}

TEST_F(DetailRendererTest, ReloadsDropTheCachedMeshesAndANewResolutionDoesToo)
{
    MoveCamera(Vector3f(500, 20, 500));
    m_Renderer->Render(m_Scene.GetCamera(), 80.0f, 0, 1.0f);
    DetailDatabase& details = m_Terrain->GetDetailDatabase();
    // A patch whose counts changed is marked dirty until its users have reloaded.
    const std::vector<int> twos(8 * 8, 2);
    details.SetLayer(256, 256, 8, 8, 0, twos.data());
    m_Renderer->ReloadAllDetails();
    EXPECT_TRUE(m_Renderer->GetPatches(kDetailMeshGrass).empty());

    m_Renderer->Render(m_Scene.GetCamera(), 80.0f, 0, 1.0f);
    EXPECT_EQ(m_Renderer->GetPatches(kDetailMeshGrass).at(32 + 32 * 64).mesh->GetVertexCount(), 64 * 2 * 3);
    // The same index names another patch on a coarser grid: the old meshes must not be drawn there.
    details.SetDetailResolution(256, 8);
    m_Renderer->Render(m_Scene.GetCamera(), 80.0f, 0, 1.0f);
    EXPECT_TRUE(m_Renderer->GetPatches(kDetailMeshGrass).empty());
    EXPECT_TRUE(m_Renderer->GetPatches(kDetailMeshLit).empty());
}
