// One detail patch of 16 x 16 samples holding 16 grass quads each, built into
// its mesh as billboards and as waving grass: the work of the first frame a
// camera comes near a patch.

#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Terrain/DetailPatchMesh.h"
#include "Runtime/Terrain/PerlinNoise.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
constexpr int kSamples = 16;
constexpr int kCount = 16;

struct DetailScene
{
    TerrainData* terrain;
    Mesh* mesh;

    DetailScene()
    {
        RegisterGameObjectClasses();
        RegisterClass_Mesh();
        RegisterClass_Texture2D();
        RegisterClass_TerrainData();
        RegisterAllClasses();
        InitializeAllClasses();
        terrain = static_cast<TerrainData*>(CreateObjectFromClassID(TerrainData::kClassID, 0, kMemTerrain, CreateLocked));
        mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemTerrain, CreateLocked));
        Heightmap& map = terrain->GetHeightmap();
        map.SetResolution(129);
        map.SetSize(Vector3f(128, 20, 128));
        std::vector<float> hills(129 * 129);
        for (int z = 0; z < 129; ++z)
            for (int x = 0; x < 129; ++x)
                hills[static_cast<size_t>(z) * 129 + x] = PerlinNoise::Noise01(x * 0.05f, z * 0.05f);
        map.SetHeights(0, 0, 129, 129, hills.data(), false);
        DetailDatabase& details = terrain->GetDetailDatabase();
        details.SetDetailResolution(8 * kSamples, kSamples);
        for (int mode : {kDetailBillboard, kDetailMeshGrass})
        {
            DetailPrototype grass;
            grass.renderMode = mode;
            grass.vertices = {Vector3f(-0.5f, 0, 0), Vector3f(-0.5f, 1, 0), Vector3f(0.5f, 1, 0), Vector3f(0.5f, 0, 0)};
            grass.normals.assign(4, Vector3f(0, 1, 0));
            grass.uvs = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
            grass.colors.assign(4, ColorRGBA32(255, 255, 255, 255));
            grass.triangles = {0, 1, 2, 2, 3, 0};
            details.GetDetailPrototypesForEditing().push_back(grass);
        }
        details.SetPrototypesDirty(false);
        const std::vector<int> counts(kSamples * kSamples, kCount);
        details.SetLayer(0, 0, kSamples, kSamples, 0, counts.data());
        details.SetLayer(0, 0, kSamples, kSamples, 1, counts.data());
    }
};

DetailScene& Scene()
{
    static DetailScene scene;
    return scene;
}

void BM_DetailPatchBuild(benchmark::State& state)
{
    DetailScene& scene = Scene();
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        DetailPatchMesh::GeneratePatchMesh(scene.terrain->GetDetailDatabase(), scene.terrain->GetHeightmap(), *scene.mesh,
                                           0, 0, mode, 1.0f);
        benchmark::DoNotOptimize(scene.mesh->GetVertexCount());
    }
    state.SetItemsProcessed(state.iterations() * kSamples * kSamples * kCount);
}
BENCHMARK(BM_DetailPatchBuild)->Arg(kDetailBillboard)->Arg(kDetailMeshGrass)->Unit(benchmark::kMicrosecond);
} // namespace
