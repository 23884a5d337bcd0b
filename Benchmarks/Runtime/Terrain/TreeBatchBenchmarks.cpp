// The tree renderer's batching of a terrain's trees: building the batch tree
// of 10,000 to 1,000,000 randomly placed trees, and inserting one more.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Runtime/Terrain/TreeBatch.h"

namespace
{
std::vector<TreeInstance> RandomTrees(int count)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<TreeInstance> trees(static_cast<size_t>(count));
    for (TreeInstance& tree : trees)
    {
        tree = {};
        tree.position = Vector3f(unit(random), unit(random) * 0.2f, unit(random));
        tree.widthScale = tree.heightScale = 0.8f + 0.4f * unit(random);
        tree.index = 0;
    }
    return trees;
}

std::vector<TreeDatabase::Prototype> OnePrototype()
{
    std::vector<TreeDatabase::Prototype> prototypes(1);
    prototypes[0].bounds = AABB(Vector3f(0, 4, 0), Vector3f(1.5f, 4, 1.5f));
    return prototypes;
}

const TreePlacement kPlacement{Vector3f(0, 0, 0), Vector3f(2000, 200, 2000)};

void BuildBatches(benchmark::State& state)
{
    const std::vector<TreeInstance> trees = RandomTrees(static_cast<int>(state.range(0)));
    const std::vector<TreeDatabase::Prototype> prototypes = OnePrototype();
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildBatchTree(trees, prototypes, kPlacement, kTreeBatchLimit));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BuildBatches)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void InjectOneTree(benchmark::State& state)
{
    const std::vector<TreeDatabase::Prototype> prototypes = OnePrototype();
    auto root = BuildBatchTree(RandomTrees(static_cast<int>(state.range(0))), prototypes, kPlacement, kTreeBatchLimit);
    const TreeInstance tree = RandomTrees(1)[0];
    for (auto _ : state)
        if (!InjectTree(*root, tree, prototypes, kPlacement, kTreeBatchLimit))
            root = BuildBatchTree(RandomTrees(static_cast<int>(state.range(0))), prototypes, kPlacement, kTreeBatchLimit);
}
BENCHMARK(InjectOneTree)->Arg(100000)->Unit(benchmark::kMicrosecond);
}
