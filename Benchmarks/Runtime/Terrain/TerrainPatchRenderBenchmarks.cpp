// One steady frame of a 513 x 513 terrain of hills drawn through the ES 2.0
// device: the patch renderer's level choice, neighbour levels and mesh
// updates run from the camera's cull, then the camera draws the patches;
// the camera is two units over the ground looking ahead, and 400 units up
// looking down. Counters: the triangles of the patches chosen, their ratio
// to the fewest that meet the same screen-error bound (each patch at the
// coarsest level whose error passes, neighbours ignored, every side whole:
// stitched sides drop triangles, so the ratio can dip under 1), and what
// the device drew after frustum culling.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/GLES/GLESContext.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/PatchIndexStrips.h"
#include "Runtime/Terrain/PerlinNoise.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"

namespace
{
constexpr int kResolution = 513;
constexpr int kDrawableSize = 512;
constexpr float kPixelError = 5.0f;
constexpr float kBasemapDistance = 1000.0f;

int PatchTriangles(int edgeMask)
{
    std::vector<uint32_t> triangles;
    BuildPatchTriangles(edgeMask, triangles);
    return static_cast<int>(triangles.size() / 3);
}

// The fewest triangles under the bound: the first level, from the root
// down, whose error the camera's distance to the patch hides.
int64_t MinimumTriangles(const Heightmap& map, const Vector3f& eye, float lodFactor, int x, int z, int level)
{
    const float reach = lodFactor * map.GetPrecomputedError(x, z, level);
    if (level == 0 || SqrDistancePointToAABB(eye, map.GetPatchBounds(x, z, level)) > reach * reach)
        return PatchTriangles(15);
    int64_t sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += MinimumTriangles(map, eye, lodFactor, 2 * x + (i & 1), 2 * z + (i >> 1), level - 1);
    return sum;
}

struct TerrainScene;
TerrainScene* s_Scene = nullptr;

// The level with the camera and the shaders the base-map and first splat
// materials find; the terrain lies at the origin, one unit between samples,
// and its renderer runs when the camera culls, as the terrain behaviour's does.
struct TerrainScene
{
    GLES::Context context;
    std::unique_ptr<GfxDeviceGLES20> device;
    std::unique_ptr<CameraRenderScene> scene;
    TerrainData* terrain = nullptr;
    std::unique_ptr<TerrainRenderer> renderer;

    bool Create()
    {
        GLES::DrawableDesc desc;
        desc.width = desc.height = kDrawableSize;
        if (!context.Create(GLES::ClientAPI::kES2, desc))
            return false;
        device.reset(CreateGfxDeviceGLES20());
        SetGfxDevice(device.get());
        RegisterClass_TerrainData();
        scene = std::make_unique<CameraRenderScene>(kDrawableSize);
        auto* mapper = static_cast<ScriptMapper*>(CreateObjectFromClassID(ScriptMapper::kClassID, 0, kMemBaseObject, CreateLocked));
        for (const char* name : {"Diffuse", "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass"})
        {
            auto* shader = static_cast<Shader*>(CreateObjectFromClassID(Shader::kClassID, 0, kMemBaseObject, CreateLocked));
            shader->Reset();
            shader->SetScriptFromText(std::string("Shader \"") + name +
                                      "\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
                                      "SubShader { Pass { Lighting Off SetTexture [_MainTex] { combine texture } } } }");
            mapper->AddShader(*shader);
        }
        SetManagerInContext(ManagerContext::kScriptMapper, mapper);

        terrain = static_cast<TerrainData*>(CreateObjectFromClassID(TerrainData::kClassID, 0, kMemTerrain, CreateLocked));
        Heightmap& map = terrain->GetHeightmap();
        map.SetResolution(kResolution);
        map.SetSize(Vector3f(kResolution - 1.0f, 50.0f, kResolution - 1.0f));
        std::vector<float> hills(static_cast<size_t>(kResolution) * kResolution);
        for (int z = 0; z < kResolution; ++z)
            for (int x = 0; x < kResolution; ++x)
                hills[static_cast<size_t>(z) * kResolution + x] = PerlinNoise::Noise01(x * 0.02f, z * 0.02f);
        map.SetHeights(0, 0, kResolution, kResolution, hills.data(), false);
        renderer = std::make_unique<TerrainRenderer>(*terrain, Vector3f(0, 0, 0), -1);
        scene->GetCamera().SetFar(2000.0f);
        s_Scene = this;
        SetTerrainCullingFunction(CullTerrain);
        return true;
    }

    static void CullTerrain(int)
    {
        Camera& camera = *GetRenderManager().GetCurrentCamera();
        s_Scene->renderer->RenderStep1(camera, 0, kPixelError, kBasemapDistance);
        s_Scene->renderer->RenderStep2();
        s_Scene->renderer->RenderStep3(camera, 0, false);
    }

    ~TerrainScene()
    {
        SetTerrainCullingFunction(nullptr);
        s_Scene = nullptr;
        renderer.reset();
        scene.reset();
        if (device)
            SetGfxDevice(nullptr);
    }

    // What the device drew in the frame.
    FrameStats Frame()
    {
        device->GetFrameStats().ResetFrame();
        scene->RenderFrame();
        glFinish();
        return device->GetFrameStats().GetStats();
    }

    int64_t SelectedTriangles() const
    {
        int64_t sum = 0;
        for (const TerrainPatch& patch : renderer->GetPatches())
            if (patch.state == kPatchRender)
                sum += PatchTriangles(patch.edgeMask);
        return sum;
    }
};

void TerrainFrame(benchmark::State& state, const Vector3f& eye, float pitchDegrees)
{
    TerrainScene bench;
    if (!bench.Create())
    {
        state.SkipWithError("no ES 2.0 context");
        return;
    }
    Camera& camera = bench.scene->GetCamera();
    const Heightmap& map = bench.terrain->GetHeightmap();
    const Vector3f ground(eye.x, map.GetHeight(static_cast<int>(eye.x), static_cast<int>(eye.z)), eye.z);
    camera.GetGameObject().FindComponentExact<Transform>()->SetPositionAndRotation(
        ground + Vector3f(0, eye.y, 0), AxisAngleToQuaternion(Vector3f(1, 0, 0), pitchDegrees * kPI / 180.0f));
    bench.Frame();
    FrameStats drawn;
    for (auto _ : state)
        drawn = bench.Frame();

    const float halfFov = std::tan(camera.GetFov() * 0.5f * kPI / 180.0f);
    const float lodFactor = camera.GetPixelRect().height / (2.0f * kPixelError * halfFov);
    const int64_t minimum = MinimumTriangles(map, camera.GetPosition(), lodFactor, 0, 0, map.GetLevels());
    const int64_t selected = bench.SelectedTriangles();
    state.counters["triangles"] = static_cast<double>(selected);
    state.counters["triangles_over_minimum"] = static_cast<double>(selected) / static_cast<double>(minimum);
    state.counters["device_triangles"] = drawn.triangles;
    state.counters["draw_calls"] = drawn.drawCalls;
}

void BM_TerrainFrameNearTheGround(benchmark::State& state)
{
    TerrainFrame(state, Vector3f(256, 2, 256), 10.0f);
}

void BM_TerrainFrameHighAbove(benchmark::State& state)
{
    TerrainFrame(state, Vector3f(256, 400, 256), 90.0f);
}
} // namespace

BENCHMARK(BM_TerrainFrameNearTheGround)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerrainFrameHighAbove)->Unit(benchmark::kMillisecond);
