// The matrix, batching and skinning kernels at each SIMD level over the same
// data; after the runs, the plain time over the SSE2 time of each kernel.

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/BatchingKernels.h"
#include "Runtime/Math/Simd/MatrixKernels.h"
#include "Runtime/Math/Simd/SimdLevel.h"
#include "Runtime/Math/Simd/SkinningKernels.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kVertexCount = 10000;
constexpr int kBoneCount = 64;
constexpr int kMatrixCount = 1024;

const std::pair<SimdLevel, const char*> kLevels[] = {{SimdLevel::kPlain, "plain"}, {SimdLevel::kSSE2, "sse2"}};

std::vector<float> RandomFloats(size_t count, std::mt19937& engine)
{
    std::uniform_real_distribution<float> distribution(-2.0f, 2.0f);
    std::vector<float> values(count);
    for (float& v : values)
        v = distribution(engine);
    return values;
}

std::vector<Matrix4x4f> RandomMatrices(size_t count, std::mt19937& engine)
{
    const std::vector<float> values = RandomFloats(count * 16, engine);
    std::vector<Matrix4x4f> matrices(count);
    std::memcpy(matrices.data(), values.data(), values.size() * sizeof(float));
    return matrices;
}

void RegisterMatrixBenchmarks(const std::string& level, SimdLevel simd)
{
    benchmark::RegisterBenchmark(("MultiplyMatrices4x4/" + level).c_str(), [simd](benchmark::State& state) {
        SetSimdLevel(simd);
        std::mt19937 engine(1);
        const std::vector<Matrix4x4f> a = RandomMatrices(kMatrixCount, engine), b = RandomMatrices(kMatrixCount, engine);
        std::vector<Matrix4x4f> out(kMatrixCount);
        for (auto _ : state)
        {
            for (int i = 0; i < kMatrixCount; ++i)
                MultiplyMatrices4x4(&a[i], &b[i], &out[i]);
            benchmark::DoNotOptimize(out.data());
        }
        state.SetItemsProcessed(state.iterations() * kMatrixCount);
    });
    benchmark::RegisterBenchmark(("MultiplyMatrixArrayWithBase4x4/" + level).c_str(), [simd](benchmark::State& state) {
        SetSimdLevel(simd);
        std::mt19937 engine(2);
        const std::vector<Matrix4x4f> base = RandomMatrices(1, engine), a = RandomMatrices(kMatrixCount, engine), b = RandomMatrices(kMatrixCount, engine);
        std::vector<Matrix4x4f> out(kMatrixCount);
        for (auto _ : state)
        {
            MultiplyMatrixArrayWithBase4x4(base.data(), a.data(), b.data(), out.data(), kMatrixCount);
            benchmark::DoNotOptimize(out.data());
        }
        state.SetItemsProcessed(state.iterations() * kMatrixCount);
    });
}

void RegisterBatchBenchmarks(const std::string& level, SimdLevel simd)
{
    const std::pair<BatchChannels, const char*> channels[] = {
        {BatchChannels::kPositions, "Positions"}, {BatchChannels::kNormals, "Normals"}, {BatchChannels::kTangents, "Tangents"}};
    for (const auto& [channel, name] : channels)
    {
        // Entry 3: colour and uv0, the common case.
        const std::string title = std::string("TransformVertices") + name + "3/" + level;
        benchmark::RegisterBenchmark(title.c_str(), [simd, channel](benchmark::State& state) {
            SetSimdLevel(simd);
            std::mt19937 engine(3);
            constexpr int kStride = 56;
            const std::vector<float> vertices = RandomFloats(size_t(kStride) / 4 * kVertexCount, engine);
            const std::vector<Matrix4x4f> matrix = RandomMatrices(1, engine);
            std::vector<uint8_t> out(size_t(kStride) * kVertexCount);
            const uint8_t* begin = reinterpret_cast<const uint8_t*>(vertices.data());
            const TransformVerticesKernel kernel = GetTransformVerticesKernel(channel, 3);
            for (auto _ : state)
            {
                kernel(begin, begin + kStride * kVertexCount, begin + 24, matrix[0], out.data(), kStride, begin + 36);
                benchmark::DoNotOptimize(out.data());
            }
            state.SetItemsProcessed(state.iterations() * kVertexCount);
        });
    }
}

void RegisterSkinBenchmarks(const std::string& level, SimdLevel simd)
{
    const std::pair<SkinChannels, const char*> channels[] = {
        {SkinChannels::kPositions, "Positions"}, {SkinChannels::kNormals, "Normals"}, {SkinChannels::kTangents, "Tangents"}};
    for (int bones : {1, 2, 4})
        for (const auto& [channel, name] : channels)
            for (int copyFloats : {2, 4})
            {
                const std::string title = "SkinVertices" + std::to_string(bones) + (bones == 1 ? "Bone" : "Bones") + name + std::to_string(copyFloats) + "/" + level;
                benchmark::RegisterBenchmark(title.c_str(), [simd, bones, channel = channel, copyFloats](benchmark::State& state) {
                    SetSimdLevel(simd);
                    std::mt19937 engine(4);
                    const int stride = SkinVertexSize(channel, copyFloats);
                    const std::vector<float> input = RandomFloats(size_t(stride) / 4 * kVertexCount, engine);
                    const std::vector<Matrix4x4f> boneMatrices = RandomMatrices(kBoneCount, engine);
                    std::uniform_int_distribution<int32_t> boneIndex(0, kBoneCount - 1);
                    std::vector<BoneInfluence> influences(kVertexCount);
                    for (BoneInfluence& influence : influences)
                        for (int k = 0; k < 4; ++k)
                        {
                            influence.weight[k] = 0.25f;
                            influence.boneIndex[k] = boneIndex(engine);
                        }
                    // The 1- and 2-bone records are prefixes of the same memory,
                    // reinterpreted: indices stay within the bone count.
                    std::vector<int32_t> single(kVertexCount);
                    std::vector<BoneInfluence2> pairs(kVertexCount);
                    for (int v = 0; v < kVertexCount; ++v)
                    {
                        single[v] = influences[v].boneIndex[0];
                        pairs[v] = BoneInfluence2{{0.5f, 0.5f}, {influences[v].boneIndex[0], influences[v].boneIndex[1]}};
                    }
                    const void* records = bones == 1 ? static_cast<const void*>(single.data())
                                        : bones == 2 ? static_cast<const void*>(pairs.data())
                                                     : static_cast<const void*>(influences.data());
                    std::vector<float> out(input.size());
                    const SkinVerticesKernel kernel = GetSkinVerticesKernel(bones, channel, copyFloats);
                    for (auto _ : state)
                    {
                        kernel(boneMatrices.data(), input.data(), input.data() + input.size(), records, out.data());
                        benchmark::DoNotOptimize(out.data());
                    }
                    state.SetItemsProcessed(state.iterations() * kVertexCount);
                });
            }
}

// Prints the console report, then plain time / SSE2 time per kernel.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const std::string name = run.benchmark_name();
            const size_t slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            m_Times[name.substr(0, slash)][name.substr(slash + 1)] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %12s\n", "kernel", "plain/sse2");
        for (const auto& [kernel, times] : m_Times)
        {
            const auto plain = times.find("plain");
            const auto sse2 = times.find("sse2");
            if (plain != times.end() && sse2 != times.end() && sse2->second > 0)
                std::printf("%-40s %12.2f\n", kernel.c_str(), plain->second / sse2->second);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> m_Times;
};
}

int main(int argc, char** argv)
{
    for (const auto& [simd, level] : kLevels)
    {
        RegisterMatrixBenchmarks(level, simd);
        RegisterBatchBenchmarks(level, simd);
        RegisterSkinBenchmarks(level, simd);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
