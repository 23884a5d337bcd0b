// MeshRenderer::RenderMultiple's CPU time for runs of 1k to 10k small meshes
// (24-vertex cubes) through the recording device: merged into dynamic
// batches, against the same instances drawn one by one with batching off.

#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/GfxDevice/ForgetfulRecordingDevice.h"

namespace
{
void RenderCubes(benchmark::State& state, bool dynamicBatching)
{
    ForgetfulRecordingDevice device;
    SetGfxDevice(&device);
    {
        CameraRenderScene scene(16);
        GetBuildSettings().enableDynamicBatching = dynamicBatching;
        std::vector<BatchInstance> instances(static_cast<size_t>(state.range(0)));
        MeshRenderer* cubes[2] = {&scene.GetRedCube(), &scene.GetGreenCube()};
        BatchGeometry geometries[2];
        cubes[0]->GetBatchGeometry(geometries[0]);
        cubes[1]->GetBatchGeometry(geometries[1]);
        for (size_t i = 0; i < instances.size(); ++i)
        {
            instances[i].renderer = cubes[i % 2];
            instances[i].geometry = &geometries[i % 2];
            instances[i].xform = cubes[i % 2]->GetLocalToWorldMatrix();
            instances[i].xformType = 1;
        }
        VertexChannelBindings channels;
        channels.sourceMask = 1;
        for (auto _ : state)
            MeshRenderer::RenderMultiple(instances.data(), instances.size(), channels);
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    SetGfxDevice(nullptr);
}

void BM_RenderMultipleDynamicBatched(benchmark::State& state)
{
    RenderCubes(state, true);
}

void BM_RenderMultipleEachAlone(benchmark::State& state)
{
    RenderCubes(state, false);
}
} // namespace

BENCHMARK(BM_RenderMultipleDynamicBatched)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RenderMultipleEachAlone)->Arg(1000)->Arg(10000);
