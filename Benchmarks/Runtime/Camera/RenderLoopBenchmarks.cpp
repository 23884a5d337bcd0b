// The camera's CPU work per frame through the recording device: the render
// loop's prepare, sort and draw of 1k to 20k culled cubes sharing 1 to 3
// materials on the forward and vertex-lit paths, and the per-object light
// choice of 1k objects among 8 to 64 point lights.

#include <benchmark/benchmark.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/MemoryBlock.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopLights.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/Color.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/GfxDevice/ForgetfulRecordingDevice.h"

namespace
{
// A device that runs the forward path's shader passes, installed with the scene.
struct BenchmarkScene
{
    explicit BenchmarkScene(int cubeCount, int materialCount)
    {
        gGraphicsCaps.shaderCaps = 20;
        gGraphicsCaps.hasGLSL = true;
        SetGfxDevice(&device);
        scene = std::make_unique<CameraRenderScene>(256);
        scene->UseLitShader();
        scene->AddCubeGrid(cubeCount, materialCount);
        scene->RenderFrame();
    }
    ~BenchmarkScene()
    {
        scene.reset();
        SetGfxDevice(nullptr);
    }

    ForgetfulRecordingDevice device;
    std::unique_ptr<CameraRenderScene> scene;
};

void RenderLoop(benchmark::State& state, int path)
{
    BenchmarkScene bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Camera& camera = bench.scene->GetCamera();
    VisibleNodes& visible = camera.GetVisibleNodes();
    for (auto _ : state)
        DoRenderLoop(camera.GetRenderLoopContext(), path, visible, false);
    state.counters["visible"] = static_cast<double>(visible.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(visible.size()));
}

void BM_ForwardPrepareSortRender(benchmark::State& state)
{
    RenderLoop(state, kRenderPathForward);
}

void BM_VertexLitPrepareSortRender(benchmark::State& state)
{
    RenderLoop(state, kRenderPathVertexLit);
}

// Point lights of range 1 spread over the grid, plus the sun.
void BM_GatherForwardObjectLights(benchmark::State& state)
{
    BenchmarkScene bench(1000, 1);
    CameraRenderScene& scene = *bench.scene;
    const int lightCount = static_cast<int>(state.range(0));
    scene.AddLight(kLightTypeDirectional, Vector3f::zero, Quaternionf::identity, ColorRGBAf(1, 1, 1, 1));
    for (int i = 0; i < lightCount; ++i)
    {
        const float x = static_cast<float>(i % 8) * 0.8f - 3.0f;
        const float y = static_cast<float>(i / 8) * 0.45f - 1.5f;
        scene.AddLight(kLightTypePoint, Vector3f(x, y, 1.0f), Quaternionf::identity, ColorRGBAf(1, 0.5f, 0.25f, 1))
            .SetRange(1.0f);
    }
    Camera& camera = scene.GetCamera();
    const VisibleNodes& visible = camera.GetVisibleNodes();
    RenderLoopContext& context = camera.GetRenderLoopContext();
    MemoryBlock lightData(4096), scratch(4096);
    const ColorRGBAf ambient(0.1f, 0.1f, 0.1f, 1.0f);
    int64_t pixelLights = 0;
    for (auto _ : state)
    {
        BeginCameraLights(context);
        for (const VisibleNode& node : visible)
        {
            lightData.Clear();
            scratch.Clear();
            pixelLights += AddForwardObjectLights(node, false, false, false, 4, false, ambient, lightData, scratch);
        }
        EndCameraLights();
    }
    state.counters["pixel lights per object"] =
        static_cast<double>(pixelLights) / static_cast<double>(state.iterations() * visible.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(visible.size()));
}
} // namespace

BENCHMARK(BM_ForwardPrepareSortRender)->ArgsProduct({{1000, 5000, 20000}, {1, 2, 3}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VertexLitPrepareSortRender)->ArgsProduct({{1000, 5000, 20000}, {1, 3}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GatherForwardObjectLights)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);
