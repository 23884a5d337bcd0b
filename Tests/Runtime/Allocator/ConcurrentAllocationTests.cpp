// Allocation from several threads at once: the accounting must come out
// exact once the threads are done, blocks may be freed by any thread, and
// every thread must see the same owner for a block.
#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "Runtime/Allocator/DefaultAllocator.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/SharedAllocatorStatistics.h"

namespace
{
constexpr int kThreads = 4;

// The labels under test and the allocators that serve them; only this test
// allocates from these allocators while it runs.
struct LabelCase
{
    MemoryLabel label;
    const char* allocator;
};
constexpr LabelCase kLabels[] = {
    {kMemDefault, "ALLOC_DEFAULT"}, {kMemBaseObject, "ALLOC_GAMEOBJECT"}, {kMemTexture, "ALLOC_GFX"}};

BaseAllocator& AllocatorFor(MemoryLabel label)
{
    return *GetMemoryManager().GetAllocatorForLabel(label);
}

struct Snapshot
{
    size_t usedBytes;
    size_t usedWithOverhead;
    int32_t count;
    uint64_t total;
};

Snapshot Take(const BaseAllocator& allocator)
{
    return {allocator.GetUsedBytes(), allocator.GetUsedBytesWithOverhead(), allocator.GetAllocationCount(),
            allocator.GetTotalAllocationCount()};
}

struct Block
{
    void* pointer;
    int labelIndex;
    size_t size;
};

// Runs body(thread) on kThreads threads released at the same moment.
template<class Body>
void RunTogether(Body body)
{
    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            waiting.fetch_sub(1);
            while (waiting.load() != 0)
            {
            }
            body(t);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

// Each thread allocates under every label, checks what it holds, frees half
// of it as it goes (some under the wrong label) and hands the rest to the
// next thread, which frees it after asking who owns it.
TEST(ConcurrentAllocation, AccountingIsExactAfterThreadsAllocateAndFreeEachOthersBlocks)
{
    constexpr int kRounds = 3000;
    Snapshot before[3];
    for (int i = 0; i < 3; ++i)
        before[i] = Take(AllocatorFor(kLabels[i].label));

    std::vector<std::vector<Block>> handedOver(kThreads);
    std::atomic<int> handed{0};
    std::atomic<int> wrongOwner{0};
    std::atomic<int> corrupted{0};
    RunTogether([&](int thread) {
        std::vector<Block> held;
        uint32_t state = 977u * uint32_t(thread + 1);
        for (int round = 0; round < kRounds; ++round)
        {
            state = state * 1664525u + 1013904223u;
            const int labelIndex = int(state >> 28) % 3;
            const size_t size = 1 + (state >> 8) % 700;
            const size_t alignment = size_t(1) << ((state >> 4) % 7);
            void* pointer = MallocInternal(size, alignment, kLabels[labelIndex].label, 0, "test", __LINE__);
            std::memset(pointer, thread + 1, size);
            held.push_back({pointer, labelIndex, size});
            if (round % 2 == 1)
            {
                const Block block = held[(state >> 12) % held.size()];
                held.erase(held.begin() + ((state >> 12) % held.size()));
                // Every third one under a label of another allocator.
                FreeWithLabel(block.pointer, kLabels[(block.labelIndex + (round % 3 == 0 ? 1 : 0)) % 3].label);
            }
        }
        handedOver[(thread + 1) % kThreads] = held;
        handed.fetch_add(1);
        while (handed.load() != kThreads)
        {
        }
        for (const Block& block : handedOver[thread])
        {
            if (GetMemoryManager().FindOwningAllocator(block.pointer) != &AllocatorFor(kLabels[block.labelIndex].label))
                wrongOwner.fetch_add(1);
            const unsigned char expected = static_cast<unsigned char>((thread + kThreads - 1) % kThreads + 1);
            for (size_t i = 0; i < block.size; ++i)
                corrupted.fetch_add(static_cast<unsigned char*>(block.pointer)[i] != expected);
            FreeWithLabel(block.pointer, kLabels[block.labelIndex].label);
        }
    });

    EXPECT_EQ(wrongOwner.load(), 0);
    EXPECT_EQ(corrupted.load(), 0);
    uint64_t totalMade = 0;
    for (int i = 0; i < 3; ++i)
    {
        const Snapshot after = Take(AllocatorFor(kLabels[i].label));
        SCOPED_TRACE(kLabels[i].allocator);
        EXPECT_EQ(after.usedBytes, before[i].usedBytes);
        EXPECT_EQ(after.usedWithOverhead, before[i].usedWithOverhead);
        EXPECT_EQ(after.count, before[i].count);
        totalMade += after.total - before[i].total;
    }
    EXPECT_EQ(totalMade, uint64_t(kThreads) * kRounds);
}

// A block's owner is the same from every thread, and never a neighbour's.
TEST(ConcurrentAllocation, OwnershipQueriesAgreeAcrossThreads)
{
    std::vector<void*> blocks;
    for (const LabelCase& labelCase : kLabels)
        for (int i = 0; i < 200; ++i)
            blocks.push_back(MallocInternal(24 + i, 16, labelCase.label, 0, "test", __LINE__));
    std::atomic<int> mismatches{0};
    RunTogether([&](int) {
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            BaseAllocator& owner = AllocatorFor(kLabels[i / 200].label);
            const char* bytes = static_cast<const char*>(blocks[i]);
            if (GetMemoryManager().FindOwningAllocator(bytes) != &owner || !owner.Contains(bytes) ||
                owner.Contains(bytes + 8) || owner.Contains(bytes - 8))
                mismatches.fetch_add(1);
        }
    });
    EXPECT_EQ(mismatches.load(), 0);
    for (size_t i = 0; i < blocks.size(); ++i)
        FreeWithLabel(blocks[i], kLabels[i / 200].label);
}

// Blocks outlive the threads that made them; their counts stay in the
// finished threads' records until the main thread frees the blocks.
TEST(ConcurrentAllocation, BlocksOfFinishedThreadsAreCountedUntilFreed)
{
    BaseAllocator& allocator = AllocatorFor(kMemDefault);
    const Snapshot before = Take(allocator);
    std::vector<void*> blocks(kThreads * 100);
    RunTogether([&](int thread) {
        for (int i = 0; i < 100; ++i)
            blocks[thread * 100 + i] = MallocInternal(100, 16, kMemDefault, 0, "test", __LINE__);
    });
    EXPECT_EQ(allocator.GetUsedBytes(), before.usedBytes + blocks.size() * 100);
    EXPECT_EQ(allocator.GetAllocationCount(), before.count + int32_t(blocks.size()));
    for (void* block : blocks)
        FreeWithLabel(block, kMemDefault);
    EXPECT_EQ(allocator.GetUsedBytes(), before.usedBytes);
    EXPECT_EQ(allocator.GetAllocationCount(), before.count);
}

// Allocations made in a thread's exit, after its own record went back.
void* g_AllocatedAtExit = nullptr;

void AllocateAtExit(void*)
{
    g_AllocatedAtExit = MallocInternal(64, 16, kMemDefault, 0, "test", __LINE__);
}

TEST(ConcurrentAllocation, AllocationsDuringThreadExitAreCounted)
{
    BaseAllocator& allocator = AllocatorFor(kMemDefault);
    // Made after the allocator's own exit hook, so its destructor runs later.
    pthread_key_t key;
    ASSERT_EQ(pthread_key_create(&key, AllocateAtExit), 0);
    const Snapshot before = Take(allocator);
    std::thread([key] {
        FreeWithLabel(MallocInternal(32, 16, kMemDefault, 0, "test", __LINE__), kMemDefault);
        pthread_setspecific(key, reinterpret_cast<void*>(1));
    }).join();
    pthread_key_delete(key);
    ASSERT_NE(g_AllocatedAtExit, nullptr);
    EXPECT_TRUE(allocator.Contains(g_AllocatedAtExit));
    EXPECT_EQ(allocator.GetUsedBytes(), before.usedBytes + 64);
    EXPECT_EQ(allocator.GetTotalAllocationCount(), before.total + 2);
    FreeWithLabel(g_AllocatedAtExit, kMemDefault);
    EXPECT_EQ(allocator.GetUsedBytes(), before.usedBytes);
    EXPECT_EQ(allocator.GetAllocationCount(), before.count);
}

// Threads that count at once after their own records went back all count
// in the one shared record: every count there must be one atomic step,
// frees included, or some are lost.
constexpr int kPairsAtExit = 20000;
std::atomic<int> g_ExitHooksWaiting{0};

void ChurnAtExit(void*)
{
    g_ExitHooksWaiting.fetch_sub(1);
    while (g_ExitHooksWaiting.load() != 0)
    {
    }
    for (int i = 0; i < kPairsAtExit; ++i)
        FreeWithLabel(MallocInternal(48, 16, kMemDefault, 0, "test", __LINE__), kMemDefault);
}

TEST(ConcurrentAllocation, ThreadsCountingTogetherAfterTheirExitAreCountedExactly)
{
    BaseAllocator& allocator = AllocatorFor(kMemDefault);
    pthread_key_t key;
    ASSERT_EQ(pthread_key_create(&key, ChurnAtExit), 0);
    g_ExitHooksWaiting.store(kThreads);
    const Snapshot before = Take(allocator);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([key] {
            // A first count, so that the thread has a record of its own to give back.
            FreeWithLabel(MallocInternal(48, 16, kMemDefault, 0, "test", __LINE__), kMemDefault);
            pthread_setspecific(key, reinterpret_cast<void*>(1));
        });
    for (std::thread& thread : threads)
        thread.join();
    pthread_key_delete(key);
    EXPECT_EQ(allocator.GetUsedBytes(), before.usedBytes);
    EXPECT_EQ(allocator.GetUsedBytesWithOverhead(), before.usedWithOverhead);
    EXPECT_EQ(allocator.GetAllocationCount(), before.count);
    EXPECT_EQ(allocator.GetTotalAllocationCount(), before.total + uint64_t(kThreads) * (kPairsAtExit + 1));
}

using DefaultAllocator = ZorvoDefaultAllocator<LowLevelAllocator>;

TEST(ConcurrentAllocation, PeakIsExactOnOneThread)
{
    DefaultAllocator allocator("test");
    void* first = allocator.Allocate(100, 16);
    void* second = allocator.Allocate(200, 16);
    allocator.Deallocate(first);
    void* third = allocator.Allocate(50, 16);
    EXPECT_EQ(allocator.GetPeakUsedBytes(), 300u);
    allocator.Deallocate(second);
    allocator.Deallocate(third);
    // Beyond the step in which threads publish their usage.
    const size_t big = SharedAllocatorStatistics::kPublishThreshold * 3;
    void* large = allocator.Allocate(big, 16);
    void* small = allocator.Allocate(10, 16);
    allocator.Deallocate(large);
    allocator.Deallocate(small);
    EXPECT_EQ(allocator.GetPeakUsedBytes(), big + 10);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
}

// A new allocator may take the slot of a destroyed one, whose counts other
// threads still hold: it must start from zero all the same.
TEST(ConcurrentAllocation, ANewAllocatorStartsFromZeroInAReusedSlot)
{
    std::vector<void*> leftOver;
    {
        auto old = std::make_unique<DefaultAllocator>("old");
        std::vector<void*> blocks;
        for (int i = 0; i < 10; ++i)
            blocks.push_back(old->Allocate(1000, 16));
        // Freed on another thread: its record goes negative, this one positive.
        std::thread([&] {
            for (void* block : blocks)
                old->Deallocate(block);
            leftOver.push_back(old->Allocate(77, 16));
        }).join();
        EXPECT_EQ(old->GetUsedBytes(), 77u);
        old->Deallocate(leftOver.back());
        EXPECT_EQ(old->GetUsedBytes(), 0u);
        std::thread([&] { old->Deallocate(old->Allocate(5, 16)); }).join();
    }
    DefaultAllocator fresh("fresh");
    EXPECT_EQ(fresh.GetUsedBytes(), 0u);
    EXPECT_EQ(fresh.GetUsedBytesWithOverhead(), 0u);
    EXPECT_EQ(fresh.GetAllocationCount(), 0);
    EXPECT_EQ(fresh.GetTotalAllocationCount(), 0u);
    EXPECT_EQ(fresh.GetPeakUsedBytes(), 0u);
    // This thread counted up to 10000 bytes in the slot: a first small
    // block must still make the new allocator's peak.
    void* first = fresh.Allocate(100, 16);
    EXPECT_EQ(fresh.GetPeakUsedBytes(), 100u);
    fresh.Deallocate(first);
}

// Another thread frees this thread's large blocks; as this thread climbs
// back past the old peak in small steps, the peak follows it exactly.
TEST(ConcurrentAllocation, PeakFollowsOneThreadAfterAnotherFreedItsBlocks)
{
    constexpr size_t kThreshold = size_t(SharedAllocatorStatistics::kPublishThreshold);
    constexpr size_t kStep = 4096;
    DefaultAllocator allocator("test");
    void* large[] = {allocator.Allocate(kThreshold, 16), allocator.Allocate(kThreshold, 16)};
    std::thread([&] {
        for (void* block : large)
            allocator.Deallocate(block);
    }).join();
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetPeakUsedBytes(), 2 * kThreshold);

    std::vector<void*> small;
    int wrongPeaks = 0;
    for (size_t used = kStep; used <= 3 * kThreshold; used += kStep)
    {
        small.push_back(allocator.Allocate(kStep, 16));
        wrongPeaks += allocator.GetPeakUsedBytes() != std::max(used, 2 * kThreshold);
    }
    EXPECT_EQ(wrongPeaks, 0);
    for (void* block : small)
        allocator.Deallocate(block);
    EXPECT_EQ(allocator.GetPeakUsedBytes(), 3 * kThreshold);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
}

TEST(SharedAllocatorStatistics, SlotsRunOutAndComeBack)
{
    std::vector<std::unique_ptr<SharedAllocatorStatistics>> taken;
    std::vector<bool> seen(SharedAllocatorStatistics::kSlotCount, false);
    for (;;)
    {
        auto statistics = std::make_unique<SharedAllocatorStatistics>();
        const int slot = statistics->GetSlot();
        if (slot == 0)
            break;
        ASSERT_LT(slot, SharedAllocatorStatistics::kSlotCount);
        EXPECT_FALSE(seen[slot]) << "slot " << slot << " handed out twice";
        seen[slot] = true;
        taken.push_back(std::move(statistics));
    }
    EXPECT_GT(taken.size(), 100u);
    const int freed = taken.front()->GetSlot();
    taken.erase(taken.begin());
    EXPECT_EQ(SharedAllocatorStatistics().GetSlot(), freed);
}

TEST(DefaultAllocator, RefusesToAllocateWithoutASlot)
{
    std::vector<std::unique_ptr<SharedAllocatorStatistics>> taken;
    for (auto statistics = std::make_unique<SharedAllocatorStatistics>(); statistics->GetSlot() != 0;
         statistics = std::make_unique<SharedAllocatorStatistics>())
        taken.push_back(std::move(statistics));
    DefaultAllocator allocator("slotless");
    void* pointer = allocator.Allocate(16, 16);
    EXPECT_EQ(pointer, nullptr) << "its blocks could not be told from anyone's";
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
}
}
