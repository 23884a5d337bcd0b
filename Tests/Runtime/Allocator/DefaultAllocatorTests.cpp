#include "Runtime/Allocator/DefaultAllocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "Runtime/Allocator/DefaultAllocatorImpl.h"
#include "Runtime/Allocator/LowLevelAllocator.h"

namespace
{
// Low-level source whose blocks can be refused.
struct FailingReallocLowLevelAllocator : LowLevelAllocator
{
    static inline bool failRealloc = false;
    static void* Malloc(size_t size)
    {
        return failRealloc ? nullptr : LowLevelAllocator::Malloc(size);
    }
};

// Low-level source whose blocks can be made to land 4 bytes off the heap's
// alignment, where the pointer registry cannot hold an 8-byte address.
struct UnregistrableLowLevelAllocator
{
    static constexpr size_t kShift = 4;
    static inline bool shiftBlocks = false;
    static inline std::set<void*> shifted;

    static void* Malloc(size_t size)
    {
        if (!shiftBlocks)
            return LowLevelAllocator::Malloc(size);
        char* block = static_cast<char*>(LowLevelAllocator::Malloc(size + kShift));
        if (block == nullptr)
            return nullptr;
        shifted.insert(block + kShift);
        return block + kShift;
    }
    static void Free(void* pointer)
    {
        if (shifted.erase(pointer) != 0)
            pointer = static_cast<char*>(pointer) - kShift;
        LowLevelAllocator::Free(pointer);
    }
};
}

template class ZorvoDefaultAllocator<FailingReallocLowLevelAllocator>;
template class ZorvoDefaultAllocator<UnregistrableLowLevelAllocator>;

namespace
{
using DefaultAllocator = ZorvoDefaultAllocator<LowLevelAllocator>;

uint16_t HalfWordAt(const void* pointer, ptrdiff_t offset)
{
    uint16_t value;
    std::memcpy(&value, static_cast<const char*>(pointer) + offset, sizeof(value));
    return value;
}

size_t OverheadOf(const BaseAllocator& allocator)
{
    return allocator.GetUsedBytesWithOverhead() - allocator.GetUsedBytes();
}

TEST(DefaultAllocator, OneByteWithAlignment16)
{
    DefaultAllocator allocator("test");
    const size_t overheadBefore = OverheadOf(allocator);
    char* pointer = static_cast<char*>(allocator.Allocate(1, 16));
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer) % 16, 0u);
    EXPECT_EQ(HalfWordAt(pointer, -2), 0x0df4);
    EXPECT_EQ(HalfWordAt(pointer, -4), uint16_t(allocator.GetAllocatorID()));
    EXPECT_EQ(allocator.GetBlockSize(pointer), 1u);
    EXPECT_EQ(allocator.GetBlockAddress(pointer), pointer);
    EXPECT_TRUE(allocator.Contains(pointer));
    EXPECT_FALSE(allocator.Contains(pointer + 4));
    EXPECT_EQ(allocator.GetUsedBytes(), 1u);
    EXPECT_EQ(allocator.GetAllocationCount(), 1);

    allocator.Deallocate(pointer);
    EXPECT_FALSE(allocator.Contains(pointer));
    EXPECT_EQ(OverheadOf(allocator), overheadBefore);
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetPeakUsedBytes(), 1u);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
}

TEST(DefaultAllocator, SizeZeroIsNull)
{
    DefaultAllocator allocator("test");
    EXPECT_EQ(allocator.Allocate(0, 16), nullptr);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
}

class DefaultAllocatorAlignmentTest : public testing::TestWithParam<size_t>
{
};

TEST_P(DefaultAllocatorAlignmentTest, AlignedBlocksKeepTheirHeaderAndData)
{
    const size_t alignment = GetParam();
    DefaultAllocator allocator("test");
    std::vector<char*> blocks;
    for (size_t size : {1u, 7u, 33u, 40000u})
    {
        char* pointer = static_cast<char*>(allocator.Allocate(size, alignment));
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer) % alignment, 0u);
        EXPECT_EQ(allocator.GetBlockSize(pointer), size);
        EXPECT_EQ(HalfWordAt(pointer, -2) & 0xFFF0, 0x0df0);
        std::memset(pointer, 0xAB, size);
        blocks.push_back(pointer);
    }
    for (char* pointer : blocks)
    {
        EXPECT_TRUE(allocator.Contains(pointer));
        allocator.Deallocate(pointer);
    }
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(OverheadOf(allocator), 0u);
}

INSTANTIATE_TEST_SUITE_P(Alignments, DefaultAllocatorAlignmentTest, testing::Values(1, 2, 4, 8, 16, 32, 64, 4096));

TEST(DefaultAllocator, ReallocateKeepsDataAndReportsTheNewSize)
{
    DefaultAllocator allocator("test");
    unsigned char* pointer = static_cast<unsigned char*>(allocator.Allocate(100, 16));
    ASSERT_NE(pointer, nullptr);
    for (int i = 0; i < 100; ++i)
        pointer[i] = static_cast<unsigned char>(i);

    unsigned char* grown = static_cast<unsigned char*>(allocator.Reallocate(pointer, 40000, 16));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(grown) % 16, 0u);
    EXPECT_EQ(allocator.GetBlockSize(grown), 40000u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(grown[i], i);
    EXPECT_TRUE(allocator.Contains(grown));
    EXPECT_EQ(allocator.GetUsedBytes(), 40000u);
    EXPECT_EQ(allocator.GetAllocationCount(), 1);

    // A smaller alignment than the block was made with must not lose data.
    unsigned char* shrunk = static_cast<unsigned char*>(allocator.Reallocate(grown, 50, 1));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(allocator.GetBlockSize(shrunk), 50u);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(shrunk[i], i);
    allocator.Deallocate(shrunk);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
}

TEST(DefaultAllocator, ReallocateOfNullAllocates)
{
    DefaultAllocator allocator("test");
    void* pointer = allocator.Reallocate(nullptr, 24, 8);
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(allocator.Contains(pointer));
    allocator.Deallocate(pointer);
}

// Reallocates a filled 64-byte block while the source's failure flag is set:
// null, and the old block still owned, counted and intact.
template<class LowLevel>
void ExpectFailedReallocationKeepsTheBlock(bool& failureFlag, size_t alignment, size_t newSize)
{
    ZorvoDefaultAllocator<LowLevel> allocator("test");
    char* pointer = static_cast<char*>(allocator.Allocate(64, alignment));
    ASSERT_NE(pointer, nullptr);
    std::memset(pointer, 0x5A, 64);

    failureFlag = true;
    EXPECT_EQ(allocator.Reallocate(pointer, newSize, alignment), nullptr);
    failureFlag = false;

    EXPECT_TRUE(allocator.Contains(pointer));
    EXPECT_EQ(allocator.GetBlockSize(pointer), 64u);
    EXPECT_EQ(allocator.GetUsedBytes(), 64u);
    EXPECT_EQ(allocator.GetAllocationCount(), 1);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(pointer[i], 0x5A);
    allocator.Deallocate(pointer);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
}

TEST(DefaultAllocator, FailedReallocationLeavesTheBlockOwnedAndUnchanged)
{
    ExpectFailedReallocationKeepsTheBlock<FailingReallocLowLevelAllocator>(
        FailingReallocLowLevelAllocator::failRealloc, 16, 1 << 20);
}

// A new block whose address the registry cannot take is out of memory for
// the caller, as a refused one is.
TEST(DefaultAllocator, ReallocationIntoAnUnregistrableBlockLeavesTheOldOne)
{
    ExpectFailedReallocationKeepsTheBlock<UnregistrableLowLevelAllocator>(
        UnregistrableLowLevelAllocator::shiftBlocks, 4, 4096);
    EXPECT_TRUE(UnregistrableLowLevelAllocator::shifted.empty());
}

TEST(DefaultAllocator, PayloadsBeyond31BitsAreRefused)
{
    DefaultAllocator allocator("test");
    EXPECT_EQ(allocator.Allocate(size_t(1) << 31, 16), nullptr);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
}

TEST(DefaultAllocator, ConcurrentThreadsKeepRegistryAndStatisticsConsistent)
{
    DefaultAllocator allocator("test");
    auto churn = [&allocator](size_t seed) {
        std::vector<void*> blocks;
        for (size_t round = 0; round < 2000; ++round)
        {
            blocks.push_back(allocator.Allocate(16 + (seed + round) % 200, 16));
            if (round % 3 == 2)
            {
                allocator.Deallocate(blocks.front());
                blocks.erase(blocks.begin());
            }
        }
        for (void* block : blocks)
        {
            EXPECT_TRUE(allocator.Contains(block));
            allocator.Deallocate(block);
        }
    };
    std::vector<std::thread> threads;
    for (size_t i = 0; i < 4; ++i)
        threads.emplace_back(churn, i * 17);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(allocator.GetUsedBytes(), 0u);
    EXPECT_EQ(allocator.GetAllocationCount(), 0);
    EXPECT_EQ(OverheadOf(allocator), 0u);
}
}
