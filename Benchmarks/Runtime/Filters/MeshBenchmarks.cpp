// Meshes: CPU skinning by 1, 2 and 4 bones (vector kernels against the
// portable loops), expanding a compressed mesh of 65k vertices, and
// Stripify on grids, with meshoptimizer's stripifier timed in the same
// iterations as the reference for speed and for indices per triangle, and
// the radix sort against std::stable_sort over the grid's edges.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <tuple>
#include <vector>

#include <meshoptimizer.h>

#include "Benchmarks/Runtime/TextAndGUI/SecondsOf.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Filters/Mesh/RankSorter.h"
#include "Runtime/Filters/Mesh/TriStripper.h"
#include "Tests/Support/ClassStartUp.h"

namespace
{
// Position, normal, uv0, tangent: the packed layout both skinning paths take.
struct SkinVertex
{
    float position[3];
    float normal[3];
    float uv[2];
    float tangent[4];
};

struct SkinScene
{
    std::vector<SkinVertex> in, out;
    std::vector<int32_t> oneBone;
    std::vector<BoneInfluence2> twoBones;
    std::vector<BoneInfluence> fourBones;
    SkinningJob job;

    SkinScene(int vertexCount, int bonesPerVertex) : in(vertexCount), out(vertexCount)
    {
        constexpr int kBones = 32;
        for (int i = 0; i < vertexCount; ++i)
        {
            const float f = static_cast<float>(i);
            in[i] = {{f * 0.01f, f * -0.02f, 1.0f}, {0, 1, 0}, {f, f}, {1, 0, 0, 1}};
            oneBone.push_back(i % kBones);
            twoBones.push_back({{0.7f, 0.3f}, {i % kBones, (i + 5) % kBones}});
            fourBones.push_back({{0.4f, 0.3f, 0.2f, 0.1f}, {i % kBones, (i + 7) % kBones, (i + 13) % kBones, 0}});
        }
        SkinningJob::Clear(job);
        SkinningJob::AllocateBoneMatrices(job, kBones);
        for (int b = 0; b < kBones; ++b)
            job.boneMatrices[b] = Matrix4x4f(1, 0, 0, b * 0.1f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        job.boneCount = kBones;
        job.bonesPerVertex = bonesPerVertex;
        job.skin = bonesPerVertex == 1 ? static_cast<const void*>(oneBone.data())
                   : bonesPerVertex == 2 ? static_cast<const void*>(twoBones.data())
                                         : static_cast<const void*>(fourBones.data());
        job.inVertices = in.data();
        job.outVertices = out.data();
        job.inStride = job.outStride = sizeof(SkinVertex);
        job.normalOffset = 12;
        job.copyDataOffset = 24;
        job.copyDataSize = 8;
        job.tangentOffset = 32;
        job.skinNormals = 1;
        job.skinTangents = 1;
        job.vertexCount = vertexCount;
    }
    ~SkinScene() { SkinningJob::FreeBuffer(job); }
};

void BM_SkinKernels(benchmark::State& state)
{
    SkinScene scene(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        SkinMeshOptimized(scene.job);
        benchmark::DoNotOptimize(scene.out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void BM_SkinPortable(benchmark::State& state)
{
    SkinScene scene(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        SkinMeshPortable(scene.job);
        benchmark::DoNotOptimize(scene.out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void SkinCases(benchmark::internal::Benchmark* benchmark)
{
    for (int bones : {1, 2, 4})
        for (int vertices : {10000, 100000})
            benchmark->Args({bones, vertices});
}
BENCHMARK(BM_SkinKernels)->Apply(SkinCases);
BENCHMARK(BM_SkinPortable)->Apply(SkinCases);

// A columns x rows grid of quads, two triangles each.
std::vector<uint32_t> Grid(uint32_t columns, uint32_t rows)
{
    std::vector<uint32_t> list;
    for (uint32_t row = 0; row < rows; ++row)
        for (uint32_t column = 0; column < columns; ++column)
        {
            const uint32_t a = row * (columns + 1) + column, b = a + 1, c = a + columns + 1, d = c + 1;
            list.insert(list.end(), {a, c, b, b, c, d});
        }
    return list;
}

// Both stripifiers over the same grid in each iteration, timed apart, so
// that a change of load on the machine weighs on both sides alike.
void BM_StripifyAgainstMeshopt(benchmark::State& state)
{
    const std::vector<uint32_t> list = Grid(static_cast<uint32_t>(state.range(0)), 50);
    const size_t vertexCount = (state.range(0) + 1) * 51;
    std::vector<uint32_t> strip;
    std::vector<uint32_t> reference(meshopt_stripifyBound(list.size()));
    size_t referenceLength = 0;
    double oursSeconds = 0.0, meshoptSeconds = 0.0;
    for (auto _ : state)
    {
        oursSeconds += SecondsOf([&] { Stripify(list.data(), static_cast<int>(list.size()), strip); });
        // Restart index 0: strips joined by degenerate triangles, as ours are.
        meshoptSeconds += SecondsOf(
            [&] { referenceLength = meshopt_stripify(reference.data(), list.data(), list.size(), vertexCount, 0); });
        benchmark::DoNotOptimize(strip.data());
        benchmark::DoNotOptimize(reference.data());
    }
    const double triangles = static_cast<double>(list.size() / 3);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["indices/triangle"] = static_cast<double>(strip.size()) / triangles;
    state.counters["meshopt_indices/triangle"] = static_cast<double>(referenceLength) / triangles;
    state.counters["ours_us"] = oursSeconds / iterations * 1e6;
    state.counters["meshopt_us"] = meshoptSeconds / iterations * 1e6;
    state.counters["ours_over_meshopt"] = meshoptSeconds > 0.0 ? oursSeconds / meshoptSeconds : 0.0;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.size() / 3));
}
// 10k and 60k triangles.
BENCHMARK(BM_StripifyAgainstMeshopt)->Arg(100)->Arg(600);

// The edges the stripifier's adjacency sorts, three per triangle of the grid.
struct GridEdges
{
    std::vector<uint32_t> triangle, smaller, larger;

    explicit GridEdges(uint32_t columns)
    {
        const std::vector<uint32_t> list = Grid(columns, 50);
        for (uint32_t t = 0; t < list.size() / 3; ++t)
        {
            const uint32_t* v = &list[t * 3];
            for (const auto& [a, b] : {std::pair{v[0], v[1]}, std::pair{v[0], v[2]}, std::pair{v[1], v[2]}})
            {
                triangle.push_back(t);
                smaller.push_back(std::min(a, b));
                larger.push_back(std::max(a, b));
            }
        }
    }
};

void BM_RankSorterEdges(benchmark::State& state)
{
    const GridEdges edges(static_cast<uint32_t>(state.range(0)));
    const uint32_t count = static_cast<uint32_t>(edges.triangle.size());
    for (auto _ : state)
    {
        // A new sorter each time, as the adjacency takes: kept ranks would already be in order.
        RankSorter sorter;
        sorter.Sort(edges.triangle.data(), count, true).Sort(edges.smaller.data(), count, true);
        benchmark::DoNotOptimize(sorter.Sort(edges.larger.data(), count, true).GetRanks());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_StableSortEdges(benchmark::State& state)
{
    const GridEdges edges(static_cast<uint32_t>(state.range(0)));
    std::vector<uint32_t> order(edges.triangle.size());
    for (auto _ : state)
    {
        // Edges are listed by triangle, so a stable sort by vertex pair orders as the chained sorts do.
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            return std::tie(edges.larger[a], edges.smaller[a]) < std::tie(edges.larger[b], edges.smaller[b]);
        });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(order.size()));
}
BENCHMARK(BM_RankSorterEdges)->Arg(100)->Arg(600);
BENCHMARK(BM_StableSortEdges)->Arg(100)->Arg(600);

Mesh& BenchmarkMesh()
{
    static Mesh* mesh = [] {
        RegisterGameObjectClasses();
        RegisterClass_Mesh();
        StartRegisteredClasses();
        return static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
    }();
    return *mesh;
}

void BM_DecompressMesh(benchmark::State& state)
{
    Mesh& mesh = BenchmarkMesh();
    // 256 x 255 vertices: just below the 65535 a mesh may hold.
    constexpr int kSide = 256;
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    for (int y = 0; y < kSide - 1; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            positions.emplace_back(static_cast<float>(x), 0.1f * static_cast<float>((x * y) % 7), static_cast<float>(y));
            normals.emplace_back(0.0f, 1.0f, 0.0f);
            uvs.emplace_back(x / 255.0f, y / 255.0f);
        }
    mesh.SetVertices(positions.data(), static_cast<int>(positions.size()));
    mesh.SetNormals(normals.data(), static_cast<int>(normals.size()));
    mesh.SetUv(0, uvs.data(), static_cast<int>(uvs.size()));
    const std::vector<uint32_t> triangles = Grid(kSide - 1, kSide - 2);
    mesh.SetTriangles(triangles.data(), static_cast<int>(triangles.size()), 0, 0);
    CompressedMesh compressed;
    compressed.Compress(mesh, 2);
    for (auto _ : state)
    {
        compressed.Decompress(mesh);
        benchmark::DoNotOptimize(mesh.GetVertexData().GetDataPointer());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(positions.size()));
}
BENCHMARK(BM_DecompressMesh)->Unit(benchmark::kMillisecond);
} // namespace
