// Labelled allocation against the platform allocator on the same request
// sequences: the reference side calls glibc malloc/free directly. Ours and
// the reference run in the same iterations ("ratio" is our time over the
// reference's), so both see the same caches, clock and machine load. The
// labelled pairs also time tcmalloc and jemalloc where they can be loaded,
// in the same iterations, each called through its own library handle so
// that it replaces nobody's malloc: "ratio_tcmalloc" and "ratio_jemalloc"
// are our time over theirs. tcmalloc is the bar (the faster of the two on
// these batches). jemalloc reserves more initial-exec thread storage than
// a library loaded late may take: it loads only when the run raises
// glibc's reserve (GLIBC_TUNABLES=glibc.rtld.optional_static_tls=65536).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <string>
#include <cstdlib>
#include <thread>
#include <vector>

#include <dlfcn.h>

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

// A reference allocator's own malloc and free, loaded apart from the
// process's allocator; both null when it is not installed or not loadable.
struct ReferenceAllocator
{
    const char* name = nullptr;
    void* (*allocate)(size_t) = nullptr;
    void (*release)(void*) = nullptr;

    bool Loaded() const { return allocate != nullptr; }
};

ReferenceAllocator LoadReferenceAllocator(const char* name, const char* library, const char* allocateSymbol,
                                          const char* releaseSymbol)
{
    ReferenceAllocator functions;
    functions.name = name;
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return functions;
    functions.allocate = reinterpret_cast<void* (*)(size_t)>(dlsym(handle, allocateSymbol));
    functions.release = reinterpret_cast<void (*)(void*)>(dlsym(handle, releaseSymbol));
    if (functions.allocate == nullptr || functions.release == nullptr)
        functions.allocate = nullptr;
    return functions;
}

const ReferenceAllocator& LoadedTcmalloc()
{
    static const ReferenceAllocator loaded =
        LoadReferenceAllocator("tcmalloc", "libtcmalloc_minimal.so.4", "tc_malloc", "tc_free");
    return loaded;
}

// Its malloc and free through the handle are its own, not the process's.
const ReferenceAllocator& LoadedJemalloc()
{
    static const ReferenceAllocator loaded = LoadReferenceAllocator("jemalloc", "libjemalloc.so.2", "malloc", "free");
    return loaded;
}

void ReferenceBatch(const ReferenceAllocator& reference, const std::vector<size_t>& sizes, FreeOrder order)
{
    RunBatch(sizes, order, reference.allocate, reference.release);
}

// Ours, glibc and each loaded reference allocator in every iteration, in
// that order.
template<class Ours, class Glibc>
void TimeAgainstGlibcAndReferences(benchmark::State& state, Ours ours, Glibc glibc, FreeOrder order)
{
    using Clock = std::chrono::steady_clock;
    const ReferenceAllocator* references[] = {&LoadedTcmalloc(), &LoadedJemalloc()};
    constexpr size_t kReferences = std::size(references);
    double oursSeconds = 0.0, glibcSeconds = 0.0, referenceSeconds[kReferences] = {};
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        glibc();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        glibcSeconds += std::chrono::duration<double>(t2 - t1).count();
        for (size_t i = 0; i < kReferences; ++i)
        {
            if (!references[i]->Loaded())
                continue;
            const auto start = Clock::now();
            ReferenceBatch(*references[i], RequestSizes(), order);
            referenceSeconds[i] += std::chrono::duration<double>(Clock::now() - start).count();
        }
    }
    state.counters["ratio"] = glibcSeconds > 0.0 ? oursSeconds / glibcSeconds : 0.0;
    state.counters["ours_us"] = benchmark::Counter(oursSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["reference_us"] = benchmark::Counter(glibcSeconds * 1e6, benchmark::Counter::kAvgIterations);
    for (size_t i = 0; i < kReferences; ++i)
    {
        if (!references[i]->Loaded() || referenceSeconds[i] <= 0.0)
            continue;
        const std::string name = references[i]->name;
        state.counters["ratio_" + name] = benchmark::Counter(oursSeconds / referenceSeconds[i],
                                                            benchmark::Counter::kAvgThreads);
        state.counters[name + "_us"] =
            benchmark::Counter(referenceSeconds[i] * 1e6, benchmark::Counter::kAvgIterations);
    }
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
    TimeAgainstGlibcAndReferences(
        state, [label] { LabelledBatch(label, FreeOrder::SameAsAllocation); },
        [] { GlibcBatch(RequestSizes(), FreeOrder::SameAsAllocation); }, FreeOrder::SameAsAllocation);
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
