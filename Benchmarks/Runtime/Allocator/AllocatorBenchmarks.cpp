// Labelled allocation against the platform allocator on the same request
// sequences: the reference side calls glibc malloc/free directly.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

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
void RunBatches(benchmark::State& state, const std::vector<size_t>& sizes, FreeOrder order, Allocate allocate,
                Free release)
{
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (size_t i = 0; i < kBatch; ++i)
            blocks[i] = allocate(sizes[i]);
        benchmark::DoNotOptimize(blocks);
        for (size_t i = 0; i < kBatch; ++i)
            release(blocks[order == FreeOrder::Reverse ? kBatch - 1 - i : i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void GlibcFree(void* block)
{
    std::free(block);
}

void BM_LabelledAllocateFree(benchmark::State& state)
{
    const MemoryLabel label = MemoryLabel(state.range(0));
    state.SetLabel(GetMemoryLabelName(label));
    RunBatches(
        state, RequestSizes(), FreeOrder::SameAsAllocation,
        [label](size_t size) { return MallocInternal(size, 16, label, 0, "bench", __LINE__); },
        [label](void* block) { FreeWithLabel(block, label); });
}
BENCHMARK(BM_LabelledAllocateFree)->Arg(kMemDefault)->Arg(kMemNewDelete)->Arg(kMemBaseObject);
BENCHMARK(BM_LabelledAllocateFree)->Arg(kMemDefault)->Threads(4);

// Freed under another label: the ownership search finds the allocator.
void BM_WrongLabelFree(benchmark::State& state)
{
    RunBatches(
        state, RequestSizes(), FreeOrder::SameAsAllocation,
        [](size_t size) { return MallocInternal(size, 16, kMemTexture, 0, "bench", __LINE__); },
        [](void* block) { FreeWithLabel(block, kMemDefault); });
}
BENCHMARK(BM_WrongLabelFree);

void BM_GlibcMallocFree(benchmark::State& state)
{
    RunBatches(state, RequestSizes(), FreeOrder::SameAsAllocation, std::malloc, GlibcFree);
}
BENCHMARK(BM_GlibcMallocFree);
BENCHMARK(BM_GlibcMallocFree)->Threads(4);

// Temporary memory is taken and returned in LIFO order within one call.
void BM_TemporaryLabelLifo(benchmark::State& state)
{
    MemoryManager& manager = GetMemoryManager();
    manager.CreateThreadTempAllocator(256 * 1024);
    RunBatches(
        state, RequestSizes(), FreeOrder::Reverse,
        [](size_t size) { return MallocInternal(size, 16, kMemSTLTemp, 0, "bench", __LINE__); },
        [](void* block) { FreeWithLabel(block, kMemSTLTemp); });
    manager.DestroyThreadTempAllocator();
}
BENCHMARK(BM_TemporaryLabelLifo);

void BM_GlibcMallocFreeLifo(benchmark::State& state)
{
    RunBatches(state, RequestSizes(), FreeOrder::Reverse, std::malloc, GlibcFree);
}
BENCHMARK(BM_GlibcMallocFreeLifo);

// Node churn as in the delayed-call manager: 40-byte records taken and returned.
const std::vector<size_t> kRecordSizes(kBatch, 40);

void BM_MemoryPoolChurn(benchmark::State& state)
{
    MemoryPool pool(true, "bench", 40, 32768, kMemPoolAlloc);
    RunBatches(
        state, kRecordSizes, FreeOrder::SameAsAllocation, [&pool](size_t size) { return pool.Allocate(size); },
        [&pool](void* block) { pool.Deallocate(block); });
}
BENCHMARK(BM_MemoryPoolChurn);

void BM_GlibcMallocChurn40(benchmark::State& state)
{
    RunBatches(state, kRecordSizes, FreeOrder::SameAsAllocation, std::malloc, GlibcFree);
}
BENCHMARK(BM_GlibcMallocChurn40);
}
