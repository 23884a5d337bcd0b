// MeshRenderer::RenderMultiple's CPU time for runs of 1k to 10k small meshes
// (24-vertex cubes with normals) through the recording device, whose draws
// cost nothing: merged into dynamic batches, against a plain loop doing the
// same work in the same iterations (every cube's vertices transformed into
// interleaved chunks of the batcher's size and its indices shifted after
// them), so the ratio is the batcher's own cost; and the same instances drawn
// one by one with batching off, the dispatch alone.

#include <benchmark/benchmark.h>

#include <vector>

#include "Benchmarks/Runtime/TextAndGUI/SecondsOf.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/GfxDevice/ForgetfulRecordingDevice.h"

namespace
{
// The batcher's chunks hold 32,000 indices: this many whole cubes of 36.
constexpr size_t kCubesPerChunk = 32000 / 36;

struct CubeSource
{
    std::vector<Vector3f> positions, normals;
    std::vector<uint16_t> indices;
};

CubeSource ReadCube(Mesh& mesh)
{
    CubeSource cube;
    const VertexData& data = mesh.GetVertexData();
    StrideIterator<Vector3f> position = data.GetChannelBegin<Vector3f>(kShaderChannelVertex);
    StrideIterator<Vector3f> normal = data.GetChannelBegin<Vector3f>(kShaderChannelNormal);
    for (int v = 0; v < mesh.GetVertexCount(); ++v, ++position, ++normal)
    {
        cube.positions.push_back(*position);
        cube.normals.push_back(*normal);
    }
    std::vector<uint32_t> triangles;
    mesh.GetSubMeshTriangles(triangles, 0);
    cube.indices.assign(triangles.begin(), triangles.end());
    return cube;
}

// The work a dynamic batch cannot do without, written plainly.
void TransformIntoChunks(const std::vector<BatchInstance>& instances, const CubeSource& cube,
                         std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices)
{
    size_t vertex = 0, index = 0;
    for (size_t i = 0; i < instances.size(); ++i)
    {
        if (i % kCubesPerChunk == 0)
            vertex = index = 0;
        const Matrix4x4f& world = instances[i].xform;
        const auto base = static_cast<uint16_t>(vertex / 2);
        for (uint16_t source : cube.indices)
            indices[index++] = static_cast<uint16_t>(base + source);
        for (size_t v = 0; v < cube.positions.size(); ++v)
        {
            vertices[vertex++] = world.MultiplyPoint3(cube.positions[v]);
            vertices[vertex++] = world.MultiplyVector3(cube.normals[v]);
        }
    }
}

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
        const CubeSource cube = ReadCube(*geometries[0].mesh);
        std::vector<Vector3f> vertices(2 * cube.positions.size() * kCubesPerChunk);
        std::vector<uint16_t> indices(cube.indices.size() * kCubesPerChunk);
        double renderSeconds = 0.0, plainSeconds = 0.0;
        for (auto _ : state)
        {
            renderSeconds += SecondsOf([&] { MeshRenderer::RenderMultiple(instances.data(), instances.size(), channels); });
            if (dynamicBatching)
                plainSeconds += SecondsOf([&] { TransformIntoChunks(instances, cube, vertices, indices); });
        }
        benchmark::DoNotOptimize(vertices.data());
        state.SetItemsProcessed(state.iterations() * state.range(0));
        const double iterations = static_cast<double>(state.iterations());
        state.counters["render_us"] = renderSeconds / iterations * 1e6;
        if (dynamicBatching)
        {
            state.counters["plain_us"] = plainSeconds / iterations * 1e6;
            state.counters["render_over_plain"] = plainSeconds > 0.0 ? renderSeconds / plainSeconds : 0.0;
        }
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
