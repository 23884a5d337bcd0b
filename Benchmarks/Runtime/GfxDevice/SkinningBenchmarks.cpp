// CPU skinning through the device's path: the vector kernels against the
// portable loops on the same mesh (position, normal, uv0, tangent).

#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/SkinningKernels.h"

namespace
{
struct Vertex
{
    float position[3];
    float normal[3];
    float uv[2];
    float tangent[4];
};

struct SkinnedMeshData
{
    std::vector<Vertex> in;
    std::vector<Vertex> out;
    std::vector<BoneInfluence> skin;
    SkinningJob job;

    SkinnedMeshData(int vertexCount, int boneCount) : in(vertexCount), out(vertexCount), skin(vertexCount)
    {
        for (int i = 0; i < vertexCount; ++i)
        {
            const float f = static_cast<float>(i);
            in[i] = {{f * 0.01f, f * -0.02f, 1.0f}, {0, 1, 0}, {f, f}, {1, 0, 0, 1}};
            skin[i] = {{0.4f, 0.3f, 0.2f, 0.1f}, {i % boneCount, (i + 7) % boneCount, (i + 13) % boneCount, 0}};
        }
        SkinningJob::Clear(job);
        SkinningJob::AllocateBoneMatrices(job, boneCount);
        for (int b = 0; b < boneCount; ++b)
            job.boneMatrices[b] = Matrix4x4f(1, 0, 0, b * 0.1f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        job.boneCount = boneCount;
        job.bonesPerVertex = 4;
        job.skin = skin.data();
        job.inVertices = in.data();
        job.outVertices = out.data();
        job.inStride = job.outStride = sizeof(Vertex);
        job.normalOffset = 12;
        job.copyDataOffset = 24;
        job.copyDataSize = 8;
        job.tangentOffset = 32;
        job.skinNormals = job.skinTangents = 1;
        job.vertexCount = vertexCount;
    }
    ~SkinnedMeshData() { SkinningJob::FreeBuffer(job); }
};

void BM_SkinMeshOptimized(benchmark::State& state)
{
    SkinnedMeshData mesh(static_cast<int>(state.range(0)), 40);
    for (auto _ : state)
    {
        SkinMeshOptimized(mesh.job);
        benchmark::DoNotOptimize(mesh.out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SkinMeshPortable(benchmark::State& state)
{
    SkinnedMeshData mesh(static_cast<int>(state.range(0)), 40);
    for (auto _ : state)
    {
        SkinMeshPortable(mesh.job);
        benchmark::DoNotOptimize(mesh.out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
}

BENCHMARK(BM_SkinMeshOptimized)->Arg(10000)->Arg(100000);
BENCHMARK(BM_SkinMeshPortable)->Arg(10000)->Arg(100000);
