// The per-thread cache of small blocks behind the heap allocators: reuse on
// the freeing thread, statistics that count requests only, frees from other
// threads, and the blocks going back when a thread or an allocator ends.
#include "Runtime/Allocator/ThreadBlockCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <bit>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Allocator/DefaultAllocator.h"
#include "Runtime/Allocator/DefaultAllocatorImpl.h"
#include "Runtime/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Allocator/MemoryManager.h"

namespace
{
// Low-level source that counts the blocks it hands out and takes back.
struct CountingLowLevelAllocator
{
    static inline std::atomic<int> mallocs{0};
    static inline std::atomic<int> frees{0};

    static void* Malloc(size_t size)
    {
        mallocs.fetch_add(1);
        return LowLevelAllocator::Malloc(size);
    }
    static void Free(void* pointer)
    {
        frees.fetch_add(1);
        LowLevelAllocator::Free(pointer);
    }
    static int Held() { return mallocs.load() - frees.load(); }
};
}

template class ZorvoDefaultAllocator<CountingLowLevelAllocator>;

namespace
{
using CountingAllocator = ZorvoDefaultAllocator<CountingLowLevelAllocator>;

// Runs tasks on one thread of its own, each to its end before Run returns.
class WorkerThread
{
public:
    WorkerThread()
        : m_Thread([this] { Loop(); })
    {
    }
    ~WorkerThread()
    {
        Run({});
        m_Thread.join();
    }
    // An empty task ends the thread.
    void Run(std::function<void()> task)
    {
        std::unique_lock lock(m_Mutex);
        m_Task = std::move(task);
        m_Pending = true;
        m_Changed.notify_all();
        m_Changed.wait(lock, [this] { return !m_Pending; });
    }

private:
    void Loop()
    {
        for (;;)
        {
            std::unique_lock lock(m_Mutex);
            m_Changed.wait(lock, [this] { return m_Pending; });
            std::function<void()> task = std::move(m_Task);
            const bool last = !task;
            if (task)
                task();
            m_Pending = false;
            m_Changed.notify_all();
            if (last)
                return;
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::function<void()> m_Task;
    bool m_Pending = false;
    std::thread m_Thread;
};

class ThreadBlockCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!ThreadBlockCache::kEnabled)
            GTEST_SKIP() << "nothing is cached under the address sanitizer";
    }
};

TEST_F(ThreadBlockCacheTest, AFreedBlockServesTheThreadsNextRequestOfItsClass)
{
    CountingAllocator allocator("test");
    const int heldBefore = CountingLowLevelAllocator::Held();
    void* first = allocator.Allocate(100, 16);
    allocator.Deallocate(first);
    EXPECT_EQ(CountingLowLevelAllocator::Held(), heldBefore + 1) << "kept for reuse";

    const int mallocsBefore = CountingLowLevelAllocator::mallocs.load();
    void* sameClass = allocator.Allocate(97, 8);
    EXPECT_EQ(sameClass, first);
    EXPECT_EQ(CountingLowLevelAllocator::mallocs.load(), mallocsBefore);
    void* otherClass = allocator.Allocate(120, 16);
    EXPECT_NE(otherClass, first);
    EXPECT_EQ(CountingLowLevelAllocator::mallocs.load(), mallocsBefore + 1);
    allocator.Deallocate(sameClass);
    allocator.Deallocate(otherClass);
}

// What a reused block reports is what a new block of that request reports.
TEST(ThreadBlockCache, StatisticsAndHeadersCountTheRequestNotTheCachedBlock)
{
    CountingAllocator allocator("test");
    char* first = static_cast<char*>(allocator.Allocate(100, 16));
    std::memset(first, 0x11, 100);
    allocator.Deallocate(first);
    EXPECT_FALSE(allocator.Contains(first)) << "a cached block is nobody's";
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetUsedBytesWithOverhead(), 0u);

    char* second = static_cast<char*>(allocator.Allocate(60, 8));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(allocator.Contains(second));
    EXPECT_EQ(allocator.GetBlockSize(second), 60u);
    uint16_t alignmentTag;
    std::memcpy(&alignmentTag, second - 2, sizeof(alignmentTag));
    EXPECT_EQ(alignmentTag, 0x0df3);
    EXPECT_EQ(allocator.GetUsedBytes(), 60u);
    EXPECT_EQ(allocator.GetUsedBytesWithOverhead(), 60u + 8 + 7);
    EXPECT_EQ(allocator.GetAllocationCount(), 1);
    EXPECT_EQ(allocator.GetTotalAllocationCount(), 2u);
    EXPECT_EQ(allocator.GetPeakUsedBytes(), 100u);

    allocator.Deallocate(second);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetUsedBytesWithOverhead(), 0u);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
}

// A reused block's header is that of its new request alone: nothing of the
// size or alignment it was cached with shows through, and what its release
// reads (allocator ID, padding) is as it was laid out.
struct HeaderReuseCase
{
    const char* name;
    size_t firstSize;
    size_t firstAlignment;
    size_t secondSize;
    size_t secondAlignment;
};

const HeaderReuseCase kHeaderReuseCases[] = {
    {"SmallerWithOtherBits", 100, 16, 98, 16},
    {"LargerInTheSameClass", 97, 16, 110, 16},
    {"AlignmentFallsFrom16To1", 40, 16, 33, 1},
    {"AlignmentRisesFrom8To16", 200, 8, 193, 16},
    {"AlignmentFrom4To2", 1024, 4, 1009, 2},
    {"OneByteAfterAFullGranule", 16, 16, 1, 1},
};

class ThreadBlockCacheHeaderReuseTest : public testing::TestWithParam<HeaderReuseCase>
{
protected:
    void SetUp() override
    {
        if (!ThreadBlockCache::kEnabled)
            GTEST_SKIP() << "nothing is cached under the address sanitizer";
    }
};

TEST_P(ThreadBlockCacheHeaderReuseTest, AReusedHeaderHoldsTheNewRequestAlone)
{
    const HeaderReuseCase& reuse = GetParam();
    const int heldBefore = CountingLowLevelAllocator::Held();
    {
        CountingAllocator allocator("test");
        // A peak above both requests: a larger second one is then no new
        // peak, which a cached block never serves.
        allocator.Deallocate(allocator.Allocate(4096, 16));
        char* first = static_cast<char*>(allocator.Allocate(reuse.firstSize, reuse.firstAlignment));
        ASSERT_NE(first, nullptr);
        uint64_t firstHeader;
        std::memcpy(&firstHeader, first - 8, sizeof(firstHeader));
        std::memset(first, 0xA5, reuse.firstSize);
        allocator.Deallocate(first);

        char* second = static_cast<char*>(allocator.Allocate(reuse.secondSize, reuse.secondAlignment));
        ASSERT_EQ(second, first) << "the same class reuses the cached block";
        uint64_t secondHeader;
        std::memcpy(&secondHeader, second - 8, sizeof(secondHeader));
        EXPECT_TRUE(allocator.Contains(second));
        EXPECT_EQ(allocator.GetBlockSize(second), reuse.secondSize);
        EXPECT_EQ(uint16_t(secondHeader >> 48), 0x0df0 | std::countr_zero(reuse.secondAlignment));
        EXPECT_EQ(uint16_t(secondHeader >> 32), uint16_t(firstHeader >> 32)) << "allocator ID";
        EXPECT_EQ(secondHeader & 1, firstHeader & 1) << "padding bit";
        EXPECT_EQ(allocator.GetUsedBytes(), reuse.secondSize);
        allocator.Deallocate(second);
    }
    EXPECT_EQ(CountingLowLevelAllocator::Held(), heldBefore) << "the allocator's end releases the block whole";
}

INSTANTIATE_TEST_SUITE_P(Requests, ThreadBlockCacheHeaderReuseTest, testing::ValuesIn(kHeaderReuseCases),
                         [](const testing::TestParamInfo<HeaderReuseCase>& info) { return info.param.name; });

// Freed twice, a cached block must not be handed out twice.
TEST(ThreadBlockCache, ASecondFreeOfACachedBlockIsRefused)
{
    CountingAllocator allocator("test");
    void* pointer = allocator.Allocate(48, 16);
    EXPECT_TRUE(allocator.TryDeallocate(pointer));
    EXPECT_FALSE(allocator.TryDeallocate(pointer));
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    void* first = allocator.Allocate(48, 16);
    void* second = allocator.Allocate(48, 16);
    EXPECT_NE(first, second);
    allocator.Deallocate(first);
    allocator.Deallocate(second);
}

TEST_F(ThreadBlockCacheTest, ABlockFreedOnAnotherThreadGoesToThatThreadsCache)
{
    CountingAllocator allocator("test");
    void* block = allocator.Allocate(200, 16);
    void* reusedThere = nullptr;
    int mallocsThere = 0;
    {
        WorkerThread worker;
        worker.Run([&] {
            allocator.Deallocate(block);
            const int mallocsBefore = CountingLowLevelAllocator::mallocs.load();
            reusedThere = allocator.Allocate(200, 16);
            mallocsThere = CountingLowLevelAllocator::mallocs.load() - mallocsBefore;
        });
        void* here = allocator.Allocate(200, 16);
        EXPECT_NE(here, block) << "this thread's cache never saw the block";
        worker.Run([&] { allocator.Deallocate(reusedThere); });
        allocator.Deallocate(here);
    }
    EXPECT_EQ(reusedThere, block);
    EXPECT_EQ(mallocsThere, 0);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(allocator.GetTotalAllocationCount(), 3u);
}

TEST_F(ThreadBlockCacheTest, AThreadGivesItsCachedBlocksBackWhenItExits)
{
    CountingAllocator allocator("test");
    const int heldBefore = CountingLowLevelAllocator::Held();
    std::vector<void*> blocks;
    int heldWhileRunning = 0;
    std::thread([&] {
        for (size_t size : {16u, 16u, 100u, 700u, 1024u})
            blocks.push_back(allocator.Allocate(size, 16));
        for (void* block : blocks)
            allocator.Deallocate(block);
        heldWhileRunning = CountingLowLevelAllocator::Held() - heldBefore;
    }).join();
    EXPECT_EQ(heldWhileRunning, 5);
    EXPECT_EQ(CountingLowLevelAllocator::Held(), heldBefore);
    for (void* block : blocks)
        EXPECT_EQ(GetPointerRegistry().FindOwner(block), 0);
}

TEST_F(ThreadBlockCacheTest, EachClassKeepsABoundedNumberOfBlocks)
{
    CountingAllocator allocator("test");
    for (int sizeClass : {1, 8, 64})
    {
        SCOPED_TRACE(sizeClass);
        const int limit = ThreadBlockCache::LimitOf(sizeClass);
        std::vector<void*> blocks;
        for (int i = 0; i < limit + 5; ++i)
            blocks.push_back(allocator.Allocate(ThreadBlockCache::CapacityOf(sizeClass), 16));
        const int freesBefore = CountingLowLevelAllocator::frees.load();
        for (void* block : blocks)
            allocator.Deallocate(block);
        EXPECT_EQ(CountingLowLevelAllocator::frees.load() - freesBefore, 5);
    }
    EXPECT_EQ(ThreadBlockCache::LimitOf(1), 32);
    EXPECT_EQ(ThreadBlockCache::LimitOf(64), 4);
}

// A list's bound counts the blocks it holds now: taking blocks out makes
// room for as many, and no more.
TEST_F(ThreadBlockCacheTest, TheBoundHoldsAcrossRoundsOfReuse)
{
    CountingAllocator allocator("test");
    for (int sizeClass : {1, 8, 64})
    {
        SCOPED_TRACE(sizeClass);
        const int limit = ThreadBlockCache::LimitOf(sizeClass);
        const size_t size = ThreadBlockCache::CapacityOf(sizeClass);
        for (int round = 0; round < 3; ++round)
        {
            SCOPED_TRACE(round);
            const int mallocsBefore = CountingLowLevelAllocator::mallocs.load();
            std::vector<void*> blocks;
            for (int i = 0; i < limit + 5; ++i)
                blocks.push_back(allocator.Allocate(size, 16));
            EXPECT_EQ(CountingLowLevelAllocator::mallocs.load() - mallocsBefore, round == 0 ? limit + 5 : 5);
            const int freesBefore = CountingLowLevelAllocator::frees.load();
            for (void* block : blocks)
                allocator.Deallocate(block);
            EXPECT_EQ(CountingLowLevelAllocator::frees.load() - freesBefore, 5);
        }
        // Half taken and given back: the half fits, and the list then
        // holds its whole bound again.
        std::vector<void*> half;
        for (int i = 0; i < limit / 2; ++i)
            half.push_back(allocator.Allocate(size, 16));
        const int freesBefore = CountingLowLevelAllocator::frees.load();
        for (void* block : half)
            allocator.Deallocate(block);
        EXPECT_EQ(CountingLowLevelAllocator::frees.load(), freesBefore) << "the taken half fits back";
        const int mallocsBefore = CountingLowLevelAllocator::mallocs.load();
        std::vector<void*> all;
        for (int i = 0; i < limit + 1; ++i)
            all.push_back(allocator.Allocate(size, 16));
        EXPECT_EQ(CountingLowLevelAllocator::mallocs.load(), mallocsBefore + 1) << "the list held its bound";
        for (void* block : all)
            allocator.Deallocate(block);
        EXPECT_EQ(CountingLowLevelAllocator::frees.load(), freesBefore + 1) << "and takes it again";
    }
}

// A freed block goes to the list of its own class, read from its header's
// size: the largest request of that class takes it back, and the smallest
// of the next class, which it is too small for, never does.
class ThreadBlockCacheListOfClassTest : public ThreadBlockCacheTest, public testing::WithParamInterface<size_t>
{
};

TEST_P(ThreadBlockCacheListOfClassTest, AFreedBlockGoesToTheListOfItsClass)
{
    const size_t size = GetParam();
    const size_t classCapacity = ThreadBlockCache::CapacityOf(ThreadBlockCache::ClassOf(size));
    CountingAllocator allocator("test");
    // A peak above every request, and the thread's lists made.
    allocator.Deallocate(allocator.Allocate(4096, 16));
    allocator.Deallocate(allocator.Allocate(8, 16));
    void* pointer = allocator.Allocate(size, 16);
    ASSERT_NE(pointer, nullptr);
    allocator.Deallocate(pointer);

    void* nextClass = nullptr;
    if (classCapacity < ThreadBlockCache::kMaxBlockSize)
    {
        nextClass = allocator.Allocate(classCapacity + 1, 16);
        EXPECT_NE(nextClass, pointer) << "a block of the class below holds too little";
    }
    void* sameClass = allocator.Allocate(classCapacity, 16);
    EXPECT_EQ(sameClass, pointer);
    allocator.Deallocate(sameClass);
    allocator.Deallocate(nextClass);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThreadBlockCacheListOfClassTest,
                         testing::Values(size_t(1), size_t(15), size_t(16), size_t(17), size_t(32), size_t(33),
                                         size_t(500), size_t(1008), size_t(1009), size_t(1024)));

// Whether the free path keeps a block is read from its header alone: the
// cached classes end at ThreadBlockCache::kMaxBlockSize bytes and an
// alignment of 16. A reused block then reports the new request exactly.
struct CachedClassCase
{
    size_t size;
    size_t alignment;
    bool cached;
};

class ThreadBlockCacheClassTest : public ThreadBlockCacheTest, public testing::WithParamInterface<CachedClassCase>
{
};

TEST_P(ThreadBlockCacheClassTest, AFreedBlockIsKeptOnlyWithinTheCachedClasses)
{
    const CachedClassCase c = GetParam();
    CountingAllocator allocator("test");
    // The thread's lists exist once a first block is cached, and a free
    // then has its quick way too.
    allocator.Deallocate(allocator.Allocate(8, 16));
    char* pointer = static_cast<char*>(allocator.Allocate(c.size, c.alignment));
    ASSERT_NE(pointer, nullptr);
    std::memset(pointer, 0x5a, c.size);
    const int held = CountingLowLevelAllocator::Held();
    allocator.Deallocate(pointer);
    EXPECT_EQ(CountingLowLevelAllocator::Held(), c.cached ? held : held - 1);
    EXPECT_FALSE(allocator.Contains(pointer));
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetUsedBytesWithOverhead(), 0u);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);

    const int mallocs = CountingLowLevelAllocator::mallocs.load();
    char* again = static_cast<char*>(allocator.Allocate(c.size, c.alignment));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(CountingLowLevelAllocator::mallocs.load(), c.cached ? mallocs : mallocs + 1);
    if (c.cached)
    {
        EXPECT_EQ(again, pointer);
    }
    EXPECT_TRUE(allocator.Contains(again));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(again) % c.alignment, 0u);
    EXPECT_EQ(allocator.GetBlockSize(again), c.size);
    EXPECT_EQ(allocator.GetUsedBytes(), c.size);
    EXPECT_EQ(allocator.GetUsedBytesWithOverhead(), c.size + c.alignment + 7);
    EXPECT_EQ(allocator.GetAllocationCount(), 1);
    allocator.Deallocate(again);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
}

// 32 KiB and 32 KiB + 16 have a size half-word above bit 15, with bits 0-14
// of the second those of a cached size.
INSTANTIATE_TEST_SUITE_P(Boundaries, ThreadBlockCacheClassTest,
                         testing::Values(CachedClassCase{1, 16, true}, CachedClassCase{1, 1, true},
                                         CachedClassCase{16, 2, true}, CachedClassCase{600, 8, true},
                                         CachedClassCase{1024, 16, true}, CachedClassCase{1024, 4, true},
                                         CachedClassCase{1025, 16, false}, CachedClassCase{1024, 32, false},
                                         CachedClassCase{48, 4096, false}, CachedClassCase{32768, 16, false},
                                         CachedClassCase{32768 + 16, 16, false},
                                         CachedClassCase{size_t(64) << 20, 16, false}));

// The next allocator of a slot takes a thread's lists over on that thread's
// first slow path, whichever it is: its quick paths never ask whose the
// lists are. Each case is the worker's first use of the new allocator.
struct TakeOverCase
{
    const char* name;
    // Runs on the worker; blocks made by the new allocator on the main
    // thread are passed in.
    void (*firstUse)(CountingAllocator& next, std::vector<void*>& blocks);
};

const TakeOverCase kTakeOverCases[] = {
    {"a small allocation", [](CountingAllocator& next, std::vector<void*>& blocks) {
         blocks.push_back(next.Allocate(64, 16));
     }},
    {"a free of a small block", [](CountingAllocator& next, std::vector<void*>& blocks) {
         next.Deallocate(blocks.back());
         blocks.pop_back();
     }},
    {"a free of a block beyond the cache", [](CountingAllocator& next, std::vector<void*>& blocks) {
         next.Deallocate(blocks.front());
         blocks.erase(blocks.begin());
     }},
    {"an allocation beyond the cache", [](CountingAllocator& next, std::vector<void*>& blocks) {
         blocks.push_back(next.Allocate(ThreadBlockCache::kMaxBlockSize * 4, 16));
     }},
};

class ThreadBlockCacheTakeOverTest : public ThreadBlockCacheTest, public testing::WithParamInterface<TakeOverCase>
{
};

TEST_P(ThreadBlockCacheTakeOverTest, AnAllocatorsEndGivesBackTheBlocksItLeftInCaches)
{
    const int heldBefore = CountingLowLevelAllocator::Held();
    WorkerThread worker;
    auto old = std::make_unique<CountingAllocator>("old");
    const int slot = old->GetOwnerTag();
    std::vector<void*> oldBlocks;
    for (int i = 0; i < 3; ++i)
        oldBlocks.push_back(old->Allocate(64, 16));
    worker.Run([&] { old->Deallocate(oldBlocks[0]); });
    old->Deallocate(oldBlocks[1]);
    old->Deallocate(oldBlocks[2]);
    old.reset();
    EXPECT_EQ(CountingLowLevelAllocator::Held(), heldBefore + 1) << "the calling thread's blocks go back at once";

    CountingAllocator next("next");
    ASSERT_EQ(next.GetOwnerTag(), slot);
    std::vector<void*> blocks = {next.Allocate(ThreadBlockCache::kMaxBlockSize * 4, 16), next.Allocate(64, 16)};
    worker.Run([&] {
        GetParam().firstUse(next, blocks);
        // Whatever came first, the worker's small requests and frees now
        // meet the new allocator's blocks only.
        for (int i = 0; i < 3; ++i)
        {
            // The platform may hand the old block's address out again, so
            // the header's allocator ID tells whose the block is.
            void* fresh = next.Allocate(64, 16);
            ASSERT_NE(fresh, nullptr);
            uint16_t allocatorID;
            std::memcpy(&allocatorID, static_cast<char*>(fresh) - 4, sizeof(allocatorID));
            EXPECT_EQ(allocatorID, uint16_t(next.GetAllocatorID())) << "another allocator's block";
            next.Deallocate(fresh);
        }
    });
    EXPECT_EQ(CountingLowLevelAllocator::Held(), heldBefore + int(blocks.size()) + 1)
        << "the old allocator's block is no longer held";
    for (void* block : blocks)
        next.Deallocate(block);
    size_t used = 0;
    worker.Run([&] { used = next.GetUsedBytes(); });
    EXPECT_EQ(used, 0u);
}

INSTANTIATE_TEST_SUITE_P(FirstUses, ThreadBlockCacheTakeOverTest, testing::ValuesIn(kTakeOverCases),
                         [](const testing::TestParamInfo<TakeOverCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != 0; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// Four threads allocate small and large blocks at every alignment from 1
// to 64, free some (into their caches, when there are caches), and pause:
// the statistics read then are exact. Each thread then frees the blocks of the next one, in the
// other thread's cache, and ends: every block goes back to the low level
// and out of the registry, and the statistics return to zero.
TEST(ThreadBlockCache, FourThreadsCountExactlyFreeEachOthersBlocksAndGiveAllBackAtExit)
{
    constexpr int kThreads = 4;
    constexpr int kBlocksPerThread = 1500;
    struct Held
    {
        void* pointer;
        size_t size;
        size_t alignment;
    };
    CountingAllocator allocator("test");
    const int heldBefore = CountingLowLevelAllocator::Held();
    std::vector<std::vector<Held>> held(kThreads);
    std::vector<void*> everyBlock[kThreads];
    std::barrier paused(kThreads + 1);
    std::barrier resumed(kThreads + 1);
    std::barrier handedOver(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            uint32_t state = 7919u * uint32_t(t + 1);
            for (int i = 0; i < kBlocksPerThread; ++i)
            {
                state = state * 1664525u + 1013904223u;
                // Mostly blocks the cache serves, some beyond it.
                const size_t size = 1 + (state >> 8) % (i % 5 == 0 ? 3000 : 1024);
                const size_t alignment = size_t(1) << ((state >> 4) % 7);
                void* pointer = allocator.Allocate(size, alignment);
                // No assertion here: a thread that left early would hold up the others.
                EXPECT_TRUE(pointer != nullptr && reinterpret_cast<uintptr_t>(pointer) % alignment == 0);
                if (pointer == nullptr)
                    continue;
                std::memset(pointer, t + 1, size);
                everyBlock[t].push_back(pointer);
                if (i % 3 == 2)
                    allocator.Deallocate(pointer);
                else
                    held[t].push_back({pointer, size, alignment});
            }
            paused.arrive_and_wait();
            resumed.arrive_and_wait();
            handedOver.arrive_and_wait();
            for (const Held& block : held[(t + 1) % kThreads])
                allocator.Deallocate(block.pointer);
        });
    }

    paused.arrive_and_wait();
    size_t usedBytes = 0, overheadBytes = 0;
    int32_t liveBlocks = 0;
    int corrupted = 0;
    for (int t = 0; t < kThreads; ++t)
    {
        for (const Held& block : held[t])
        {
            usedBytes += block.size;
            overheadBytes += block.alignment + 7;
            ++liveBlocks;
            const unsigned char* bytes = static_cast<const unsigned char*>(block.pointer);
            for (size_t i = 0; i < block.size; ++i)
                corrupted += bytes[i] != t + 1;
        }
    }
    EXPECT_EQ(allocator.GetUsedBytes(), usedBytes);
    EXPECT_EQ(allocator.GetUsedBytesWithOverhead(), usedBytes + overheadBytes);
    EXPECT_EQ(allocator.GetAllocationCount(), liveBlocks);
    EXPECT_EQ(allocator.GetTotalAllocationCount(), uint64_t(kThreads) * kBlocksPerThread);
    EXPECT_EQ(corrupted, 0);
    resumed.arrive_and_wait();
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetUsedBytesWithOverhead(), 0u);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(CountingLowLevelAllocator::Held(), heldBefore) << "every thread gave its cache back";
    int stillRegistered = 0;
    for (const std::vector<void*>& blocks : everyBlock)
        for (void* block : blocks)
            stillRegistered += GetPointerRegistry().Contains(block, allocator.GetOwnerTag());
    EXPECT_EQ(stillRegistered, 0);
}

// The global new and delete keep freed blocks too: a reused one is
// registered again and large enough for its request, and a block is made
// with its class's capacity, so it goes back to the class it came from.
TEST(ThreadBlockCache, NewDeleteBlocksAreRegisteredAndLargeEnoughOnReuse)
{
    BaseAllocator& newDelete = *GetMemoryManager().GetAllocatorForLabel(kMemNewDelete);
    for (size_t size : {1u, 24u, 100u, 1000u, 1024u})
    {
        SCOPED_TRACE(size);
        void* first = MallocInternal(size, 16, kMemNewDelete, 0, "test", __LINE__);
        FreeWithLabel(first, kMemNewDelete);
        EXPECT_FALSE(newDelete.Contains(first));
        void* second = MallocInternal(size, 16, kMemNewDelete, 0, "test", __LINE__);
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(newDelete.Contains(second));
        EXPECT_GE(newDelete.GetBlockSize(second), size);
        if (ThreadBlockCache::kEnabled)
        {
            EXPECT_GE(newDelete.GetBlockSize(second), ThreadBlockCache::CapacityOf(ThreadBlockCache::ClassOf(size)))
                << "a smaller block would go back one class down";
        }
        EXPECT_EQ(reinterpret_cast<uintptr_t>(second) % 16, 0u);
        std::memset(second, 0x77, size);
        FreeWithLabel(second, kMemNewDelete);
    }
}

// Blocks of a class wait in the thread's cache unregistered, each keeping
// where its registration goes: a reused block is registered at its own
// address again while the blocks still waiting stay nobody's. Several
// blocks of each class, freed across classes, on a thread of its own whose
// lists have room for all of them.
TEST_F(ThreadBlockCacheTest, NewDeleteBlocksWaitingInTheCacheAreNobodysAndComeBackRegistered)
{
    std::thread([] {
        IphoneNewLabelAllocator allocator;
        struct Request
        {
            size_t size;
            int count;
        };
        const Request requests[] = {{16, 4}, {100, 3}, {1024, 4}};
        std::vector<void*> blocks;
        for (int round = 0; round < 4; ++round)
            for (const Request& request : requests)
                if (round < request.count)
                    blocks.push_back(allocator.Allocate(request.size, 16));
        for (void* block : blocks)
            allocator.Deallocate(block);
        std::set<void*> waiting(blocks.begin(), blocks.end());
        ASSERT_EQ(waiting.size(), blocks.size());
        for (void* block : blocks)
        {
            EXPECT_FALSE(allocator.Contains(block));
            EXPECT_EQ(GetPointerRegistry().FindOwner(block), 0);
        }

        for (const Request& request : requests)
        {
            for (int i = 0; i < request.count; ++i)
            {
                SCOPED_TRACE(testing::Message() << request.size << " bytes, reuse " << i);
                void* reused = allocator.Allocate(request.size, 16);
                ASSERT_EQ(waiting.erase(reused), 1u) << "taken from the cache";
                EXPECT_TRUE(allocator.Contains(reused));
                EXPECT_EQ(GetPointerRegistry().FindOwner(reused), allocator.GetOwnerTag());
                for (void* block : waiting)
                    EXPECT_FALSE(allocator.Contains(block));
                std::memset(reused, 0x3c, request.size);
            }
        }
        for (void* block : blocks)
            allocator.Deallocate(block);
    }).join();
}

// A block realloc made has the usable size the platform gave it, not a
// class's capacity: it must go back to a class it fills, so that no later
// request of its class asks for more than it holds. The requests below are
// each the capacity of the class its usable size would round up to. On a
// thread of its own, whose lists have room for every block it frees.
TEST(ThreadBlockCache, NewDeleteBlocksFromReallocGoBackToAClassTheyFill)
{
    BaseAllocator& newDelete = *GetMemoryManager().GetAllocatorForLabel(kMemNewDelete);
    std::thread([&] {
        for (size_t size : {1u, 20u, 33u, 200u, 1000u, 1017u, 2000u})
        {
            SCOPED_TRACE(size);
            void* first = MallocInternal(8, 16, kMemNewDelete, 0, "test", __LINE__);
            void* moved = ReallocInternal(first, size, 16, kMemNewDelete, 0, "test", __LINE__);
            ASSERT_NE(moved, nullptr);
            EXPECT_TRUE(newDelete.Contains(moved));
            const size_t usable = newDelete.GetBlockSize(moved);
            ASSERT_GE(usable, size);
            FreeWithLabel(moved, kMemNewDelete);
            EXPECT_FALSE(newDelete.Contains(moved));

            const size_t request = (usable + ThreadBlockCache::kGranule - 1) / ThreadBlockCache::kGranule *
                                   ThreadBlockCache::kGranule;
            if (request > ThreadBlockCache::kMaxBlockSize)
                continue;
            void* next = MallocInternal(request, 16, kMemNewDelete, 0, "test", __LINE__);
            ASSERT_NE(next, nullptr);
            EXPECT_GE(newDelete.GetBlockSize(next), request) << (next == moved ? "the moved block, a class up" : "");
            std::memset(next, 0x5a, request);
            FreeWithLabel(next, kMemNewDelete);
        }
    }).join();
}

// The sanitizer build keeps nothing back and rounds nothing up to a class,
// so a write to a freed small block, or past the end of one into what its
// class would hold, is still caught, whichever allocator served it.
TEST(ThreadBlockCacheDeathTest, TheSanitizerSeesMisuseOfSmallBlocks)
{
#if !defined(ZORVO_ADDRESS_SANITIZER)
    GTEST_SKIP() << "only the address sanitizer watches freed memory";
#endif
    for (MemoryLabel label : {kMemDefault, kMemNewDelete, kMemTexture})
    {
        SCOPED_TRACE(GetMemoryLabelName(label));
        EXPECT_DEATH(
            {
                volatile char* block = static_cast<char*>(MallocInternal(64, 16, label, 0, "test", __LINE__));
                FreeWithLabel(const_cast<char*>(block), label);
                block[20] = 1;
            },
            "heap-use-after-free");
        EXPECT_DEATH(
            {
                volatile char* block = static_cast<char*>(MallocInternal(20, 16, label, 0, "test", __LINE__));
                block[ThreadBlockCache::CapacityOf(ThreadBlockCache::ClassOf(20)) - 1] = 1;
                FreeWithLabel(const_cast<char*>(block), label);
            },
            "heap-buffer-overflow");
    }
}
}
