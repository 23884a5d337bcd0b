#include "Runtime/Allocator/MemoryPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"

namespace
{
BaseAllocator& PoolLabelAllocator()
{
    return *GetMemoryManager().GetAllocatorForLabel(kMemPoolAlloc);
}

TEST(MemoryPool, BubblesHoldBubbleSizeOverBlockSizeBlocks)
{
    MemoryPool pool(true, "test", 24, 16384, kMemPoolAlloc);
    EXPECT_EQ(pool.GetBlocksPerBubble(), 682u);
    EXPECT_EQ(pool.GetBubbleCount(), 0u) << "nothing is taken before the first allocation";

    std::set<char*> blocks;
    for (int i = 0; i < 682; ++i)
        blocks.insert(static_cast<char*>(pool.Allocate(24)));
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    EXPECT_EQ(blocks.size(), 682u);
    EXPECT_EQ(blocks.count(nullptr), 0u);
    EXPECT_EQ(*blocks.rbegin() - *blocks.begin(), 681 * 24) << "one bubble's blocks lie next to each other";

    blocks.insert(static_cast<char*>(pool.Allocate(24)));
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    EXPECT_EQ(blocks.size(), 683u);
}

TEST(MemoryPool, RequestAboveBlockSizeIsRefused)
{
    MemoryPool pool(true, "test", 24, 16384, kMemPoolAlloc);
    testing::internal::CaptureStdout();
    void* block = pool.Allocate(25);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(block, nullptr);
    EXPECT_THAT(output, testing::HasSubstr("requested larger amount than block size! requested: 25, blocksize: 24"));
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
}

TEST(MemoryPool, FreedBlockIsHandedOutNext)
{
    MemoryPool pool(true, "test", 32, 4096, kMemPoolAlloc);
    void* first = pool.Allocate(32);
    void* second = pool.Allocate(16);
    pool.Deallocate(first);
    pool.Deallocate(second);
    EXPECT_EQ(pool.Allocate(32), second);
    EXPECT_EQ(pool.Allocate(32), first);
    pool.Deallocate(nullptr);
    EXPECT_NE(pool.Allocate(32), nullptr);
}

TEST(MemoryPool, BlocksCanHoldPointersWhateverTheBlockSize)
{
    for (size_t blockSize : {4u, 20u, 236u})
    {
        MemoryPool pool(true, "test", blockSize, 65536, kMemPoolAlloc);
        char* previous = nullptr;
        for (int i = 0; i < 100; ++i)
        {
            char* block = static_cast<char*>(pool.Allocate(blockSize));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(void*), 0u) << blockSize;
            if (previous != nullptr)
            {
                EXPECT_GE(size_t(block - previous), blockSize) << "blocks must not overlap";
            }
            previous = block;
        }
    }
}

TEST(MemoryPool, DestructionFreesEveryBubbleOnce)
{
    BaseAllocator& heap = PoolLabelAllocator();
    const int32_t countBefore = heap.GetAllocationCount();
    const size_t usedBefore = heap.GetUsedBytes();
    {
        MemoryPool pool(true, "test", 64, 1024, kMemPoolAlloc);
        std::vector<void*> blocks;
        for (int i = 0; i < 40; ++i)
            blocks.push_back(pool.Allocate(64));
        EXPECT_EQ(pool.GetBubbleCount(), 3u);
        for (size_t i = 0; i < blocks.size(); i += 2)
            pool.Deallocate(blocks[i]);
        EXPECT_GT(heap.GetAllocationCount(), countBefore);
    }
    EXPECT_EQ(heap.GetAllocationCount(), countBefore);
    EXPECT_EQ(heap.GetUsedBytes(), usedBefore);
}

TEST(MemoryPool, ProcessWidePoolIsMadeOnce)
{
    MemoryPool& pool = GetMemoryPool<20>();
    EXPECT_EQ(&pool, &GetMemoryPool<20>());
    EXPECT_EQ(pool.GetBlockSize(), 20u);
    void* block = pool.Allocate(20);
    EXPECT_NE(block, nullptr);
    pool.Deallocate(block);
}
}
