// Height queries at normalised positions on a 513 x 513 Perlin terrain: the
// heightmap's triangulated lookup against a plain bilinear lookup of the
// same heights as floats, over the same points; then ours over plain.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Benchmarks/PairRatioReporter.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/PerlinNoise.h"

namespace
{
constexpr int kResolution = 513;
constexpr int kQueries = 4096;

struct Terrain
{
    Heightmap map{nullptr};
    // The world heights, x-major like the samples.
    std::vector<float> heights;
    std::vector<float> points;

    Terrain()
    {
        map.SetResolution(kResolution);
        map.SetSize(Vector3f(1000.0f, 200.0f, 1000.0f));
        std::vector<float> normalized(kResolution * kResolution);
        for (int z = 0; z < kResolution; ++z)
            for (int x = 0; x < kResolution; ++x)
                normalized[z * kResolution + x] = PerlinNoise::Noise01(x * 0.02f, z * 0.02f);
        map.SetHeights(0, 0, kResolution, kResolution, normalized.data(), false);
        heights.resize(kResolution * kResolution);
        for (int x = 0; x < kResolution; ++x)
            for (int z = 0; z < kResolution; ++z)
                heights[x * kResolution + z] = map.GetHeight(x, z);
        std::mt19937 engine(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        points.resize(2 * kQueries);
        for (float& p : points)
            p = unit(engine);
    }
};

const Terrain& SharedTerrain()
{
    static const Terrain terrain;
    return terrain;
}

// The reference: bilinear over the four corner samples, coordinates clamped.
float BilinearHeight(const std::vector<float>& heights, float u, float v)
{
    const float fx = u * (kResolution - 1), fz = v * (kResolution - 1);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = fx - ix, tz = fz - iz;
    auto h = [&heights](int x, int z) {
        x = std::clamp(x, 0, kResolution - 1);
        z = std::clamp(z, 0, kResolution - 1);
        return heights[x * kResolution + z];
    };
    const float a = h(ix, iz) + tx * (h(ix + 1, iz) - h(ix, iz));
    const float b = h(ix, iz + 1) + tx * (h(ix + 1, iz + 1) - h(ix, iz + 1));
    return a + tz * (b - a);
}

void BM_HeightQueries_Heightmap(benchmark::State& state)
{
    const Terrain& terrain = SharedTerrain();
    for (auto _ : state)
        for (int i = 0; i < kQueries; ++i)
            benchmark::DoNotOptimize(terrain.map.GetInterpolatedHeight(terrain.points[2 * i], terrain.points[2 * i + 1]));
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_HeightQueries_Heightmap);

void BM_HeightQueries_PlainBilinear(benchmark::State& state)
{
    const Terrain& terrain = SharedTerrain();
    for (auto _ : state)
        for (int i = 0; i < kQueries; ++i)
            benchmark::DoNotOptimize(BilinearHeight(terrain.heights, terrain.points[2 * i], terrain.points[2 * i + 1]));
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_HeightQueries_PlainBilinear);
} // namespace

int main(int argc, char** argv)
{
    PairRatioReporter reporter("BM_HeightQueries_Heightmap", "BM_HeightQueries_PlainBilinear",
                               "height queries, heightmap / plain bilinear", 1.2);
    return RunBenchmarks(argc, argv, reporter);
}
