// Labelled allocation against the platform allocator on the same request
// sequences: the reference side calls glibc malloc/free directly. Ours and
// the reference run in the same iterations ("ratio" is our time over the
// reference's), so both see the same caches, clock and machine load.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "Benchmarks/Platform/PairedTiming.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/MemoryPool.h"

namespace
{
constexpr size_t kBatch = 64;

enum class FreeOrder
{
    SameAsAllocation,
    Reverse
};

// A fixed mix of small and medium request sizes, the same for both sides.
const std::vector<size_t>& RequestSizes()
{
    static const std::vector<size_t> sizes = [] {
        std::vector<size_t> result;
        uint32_t state = 12345;
        for (size_t i = 0; i < kBatch; ++i)
        {
            state = state * 1664525u + 1013904223u;
            result.push_back(16 + (state >> 8) % 1008);
        }
        return result;
    }();
    return sizes;
}

// Allocates a batch of the request sizes, then frees it in the given order.
template<class Allocate, class Free>
void RunBatch(const std::vector<size_t>& sizes, FreeOrder order, Allocate allocate, Free release)
{
    void* blocks[kBatch];
    for (size_t i = 0; i < kBatch; ++i)
        blocks[i] = allocate(sizes[i]);
    benchmark::DoNotOptimize(blocks);
    for (size_t i = 0; i < kBatch; ++i)
        release(blocks[order == FreeOrder::Reverse ? kBatch - 1 - i : i]);
}

void GlibcBatch(const std::vector<size_t>& sizes, FreeOrder order)
{
    RunBatch(sizes, order, std::malloc, std::free);
}

void LabelledBatch(MemoryLabel label, FreeOrder order)
{
    RunBatch(
        RequestSizes(), order, [label](size_t size) { return MallocInternal(size, 16, label, 0, "bench", __LINE__); },
        [label](void* block) { FreeWithLabel(block, label); });
}

// With threads, every thread times its own pairs and the ratio is the mean
// over the threads.
void BM_LabelledVsGlibc(benchmark::State& state)
{
    const MemoryLabel label = MemoryLabel(state.range(0));
    state.SetLabel(GetMemoryLabelName(label));
    TimeAgainstReference(
        state, [label] { LabelledBatch(label, FreeOrder::SameAsAllocation); },
        [] { GlibcBatch(RequestSizes(), FreeOrder::SameAsAllocation); });
    state.counters["ratio"].flags = benchmark::Counter::kAvgThreads;
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_LabelledVsGlibc)->Arg(kMemDefault)->Arg(kMemNewDelete)->Arg(kMemBaseObject);
BENCHMARK(BM_LabelledVsGlibc)->Arg(kMemDefault)->Threads(4)->UseRealTime();

// Blocks per second of one thread against four threads at once, each doing
// the same number of batches; "scaling" is the four-thread rate over the
// one-thread rate, for ours and for glibc.
template<class Batch>
double BlocksPerSecond(int threadCount, int batchesPerThread, Batch batch)
{
    std::atomic<int> waiting{threadCount};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        threads.emplace_back([&] {
            waiting.fetch_sub(1);
            while (!go.load())
            {
            }
            for (int i = 0; i < batchesPerThread; ++i)
                batch();
        });
    }
    while (waiting.load() != 0)
    {
    }
    const auto start = std::chrono::steady_clock::now();
    go.store(true);
    for (std::thread& thread : threads)
        thread.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return double(threadCount) * batchesPerThread * kBatch / seconds;
}

void BM_FourThreadScaling(benchmark::State& state)
{
    constexpr int kBatches = 4000;
    const auto ours = [] { LabelledBatch(kMemDefault, FreeOrder::SameAsAllocation); };
    const auto glibc = [] { GlibcBatch(RequestSizes(), FreeOrder::SameAsAllocation); };
    double ours1 = 0, ours4 = 0, glibc1 = 0, glibc4 = 0;
    for (auto _ : state)
    {
        ours1 += BlocksPerSecond(1, kBatches, ours);
        glibc1 += BlocksPerSecond(1, kBatches, glibc);
        ours4 += BlocksPerSecond(4, kBatches, ours);
        glibc4 += BlocksPerSecond(4, kBatches, glibc);
    }
    const double runs = double(state.iterations());
    state.counters["ours_1t_M_per_s"] = ours1 / runs / 1e6;
    state.counters["ours_4t_M_per_s"] = ours4 / runs / 1e6;
    state.counters["glibc_1t_M_per_s"] = glibc1 / runs / 1e6;
    state.counters["glibc_4t_M_per_s"] = glibc4 / runs / 1e6;
    state.counters["ours_scaling"] = ours4 / ours1;
    state.counters["glibc_scaling"] = glibc4 / glibc1;
    state.counters["ratio_4t"] = glibc4 / ours4;
}
BENCHMARK(BM_FourThreadScaling)->Unit(benchmark::kMillisecond)->UseRealTime();

// Freed under another label: the ownership search finds the allocator.
void BM_WrongLabelFree(benchmark::State& state)
{
    TimeAgainstReference(
        state,
        [] {
            RunBatch(
                RequestSizes(), FreeOrder::SameAsAllocation,
                [](size_t size) { return MallocInternal(size, 16, kMemTexture, 0, "bench", __LINE__); },
                [](void* block) { FreeWithLabel(block, kMemDefault); });
        },
        [] { GlibcBatch(RequestSizes(), FreeOrder::SameAsAllocation); });
}
BENCHMARK(BM_WrongLabelFree);

// Temporary memory is taken and returned in LIFO order within one call.
void BM_TemporaryLabelVsGlibcLifo(benchmark::State& state)
{
    MemoryManager& manager = GetMemoryManager();
    manager.CreateThreadTempAllocator(256 * 1024);
    TimeAgainstReference(
        state, [] { LabelledBatch(kMemSTLTemp, FreeOrder::Reverse); },
        [] { GlibcBatch(RequestSizes(), FreeOrder::Reverse); });
    manager.DestroyThreadTempAllocator();
}
BENCHMARK(BM_TemporaryLabelVsGlibcLifo);

// Node churn as in the delayed-call manager: 40-byte records taken and returned.
void BM_MemoryPoolChurnVsGlibc(benchmark::State& state)
{
    const std::vector<size_t> recordSizes(kBatch, 40);
    MemoryPool pool(true, "bench", 40, 32768, kMemPoolAlloc);
    TimeAgainstReference(
        state,
        [&] {
            RunBatch(
                recordSizes, FreeOrder::SameAsAllocation, [&pool](size_t size) { return pool.Allocate(size); },
                [&pool](void* block) { pool.Deallocate(block); });
        },
        [&] { GlibcBatch(recordSizes, FreeOrder::SameAsAllocation); });
}
BENCHMARK(BM_MemoryPoolChurnVsGlibc);
}
