#include "Runtime/Allocator/StackAllocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Allocator/TLSAllocator.h"

namespace
{
class StackAllocatorTest : public testing::Test
{
protected:
    static constexpr size_t kBlockSize = 1024;
    // Header area for alignment 16: the 24-byte header rounded up.
    static constexpr size_t kHeaderArea16 = 32;

    BaseAllocator& OverflowAllocator() { return *GetMemoryManager().GetAllocatorForLabel(kMemTempOverflow); }

    StackAllocator m_Stack{kBlockSize, "test stack"};
};

TEST_F(StackAllocatorTest, ReservesItsBlock)
{
    EXPECT_EQ(m_Stack.GetReservedBytes(), kBlockSize);
    EXPECT_FALSE(m_Stack.Contains(&m_Stack)) << "an empty stack contains nothing";
}

TEST_F(StackAllocatorTest, FreeingBelowTheTopIsReclaimedWithTheTop)
{
    char* a = static_cast<char*>(m_Stack.Allocate(40, 16));
    char* b = static_cast<char*>(m_Stack.Allocate(40, 16));
    char* c = static_cast<char*>(m_Stack.Allocate(40, 16));
    ASSERT_TRUE(a && b && c);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 120u);

    m_Stack.Deallocate(b);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 80u);
    EXPECT_EQ(m_Stack.GetAllocationCount(), 2);
    char* d = static_cast<char*>(m_Stack.Allocate(40, 16));
    EXPECT_GT(d, c) << "b's space is not free while c sits above it";
    m_Stack.Deallocate(d);

    m_Stack.Deallocate(c);
    char* e = static_cast<char*>(m_Stack.Allocate(40, 16));
    EXPECT_EQ(e, b) << "c and b were both popped";
    m_Stack.Deallocate(e);
    m_Stack.Deallocate(a);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 0u);
    EXPECT_EQ(m_Stack.GetAllocationCount(), 0);
}

TEST_F(StackAllocatorTest, OverflowGoesToTheHeapUntilItIsFreed)
{
    char* inBlock = static_cast<char*>(m_Stack.Allocate(16, 16));
    ASSERT_NE(inBlock, nullptr);
    const int32_t heapCount = OverflowAllocator().GetAllocationCount();

    char* big = static_cast<char*>(m_Stack.Allocate(2 * kBlockSize, 16));
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(OverflowAllocator().Contains(big - kHeaderArea16));
    EXPECT_EQ(m_Stack.GetBlockSize(big), 2 * kBlockSize);
    std::memset(big, 1, 2 * kBlockSize);

    char* small = static_cast<char*>(m_Stack.Allocate(8, 16));
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(OverflowAllocator().Contains(small - kHeaderArea16)) << "above a heap top everything is heap";
    EXPECT_EQ(OverflowAllocator().GetAllocationCount(), heapCount + 2);
    EXPECT_TRUE(m_Stack.Contains(big));
    EXPECT_TRUE(m_Stack.Contains(small));
    EXPECT_TRUE(m_Stack.Contains(inBlock));

    m_Stack.Deallocate(big);
    EXPECT_EQ(OverflowAllocator().GetAllocationCount(), heapCount + 2) << "big is not the top";
    m_Stack.Deallocate(small);
    EXPECT_EQ(OverflowAllocator().GetAllocationCount(), heapCount);
    EXPECT_FALSE(m_Stack.Contains(big));

    char* next = static_cast<char*>(m_Stack.Allocate(16, 16));
    EXPECT_EQ(next, inBlock + kHeaderArea16 + 16) << "allocation is back in the block, right after the first";
    m_Stack.Deallocate(next);
    m_Stack.Deallocate(inBlock);
}

TEST_F(StackAllocatorTest, GrowingTheTopInPlaceAndALowerAllocationByMoving)
{
    char* low = static_cast<char*>(m_Stack.Allocate(32, 16));
    char* top = static_cast<char*>(m_Stack.Allocate(32, 16));
    std::memset(low, 7, 32);
    std::memset(top, 9, 32);

    EXPECT_EQ(m_Stack.Reallocate(top, 200, 16), top);
    EXPECT_EQ(m_Stack.GetBlockSize(top), 200u);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 232u);

    char* moved = static_cast<char*>(m_Stack.Reallocate(low, 64, 16));
    ASSERT_NE(moved, nullptr);
    EXPECT_GT(moved, top);
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(moved[i], 7);
    EXPECT_EQ(m_Stack.GetUsedBytes(), 264u);

    m_Stack.Deallocate(moved);
    m_Stack.Deallocate(top);
    EXPECT_EQ(m_Stack.GetAllocationCount(), 0);
    EXPECT_EQ(m_Stack.Allocate(16, 16), low) << "the moved-from allocation was reclaimed";
}

TEST_F(StackAllocatorTest, HeapAllocationsReallocateAndRelink)
{
    const int32_t heapCount = OverflowAllocator().GetAllocationCount();
    char* lower = static_cast<char*>(m_Stack.Allocate(2 * kBlockSize, 16));
    char* upper = static_cast<char*>(m_Stack.Allocate(100, 16));
    std::memset(lower, 3, 2 * kBlockSize);

    char* grown = static_cast<char*>(m_Stack.Reallocate(lower, 8 * kBlockSize, 16));
    ASSERT_NE(grown, nullptr);
    for (size_t i = 0; i < 2 * kBlockSize; ++i)
        ASSERT_EQ(grown[i], 3);
    EXPECT_TRUE(m_Stack.Contains(grown));
    EXPECT_EQ(m_Stack.GetBlockSize(grown), 8 * kBlockSize);

    // Popping the top must now walk to the relinked allocation.
    m_Stack.Deallocate(grown);
    m_Stack.Deallocate(upper);
    EXPECT_EQ(OverflowAllocator().GetAllocationCount(), heapCount);
    EXPECT_EQ(m_Stack.GetAllocationCount(), 0);
}

TEST(TLSAllocator, AThreadWithoutAStackAllocatorHasNothing)
{
    StackAllocator stack(4096, "main stack");
    TLSAllocator<StackAllocator> tls(&stack, "test tls");
    void* pointer = tls.Allocate(64, 16);
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(tls.Contains(pointer));
    EXPECT_EQ(tls.GetReservedBytes(), 4096u);
    EXPECT_EQ(tls.GetUsedBytes(), 64u);
    EXPECT_FALSE(tls.IsDirect());

    bool containsElsewhere = true;
    size_t usedElsewhere = 1;
    size_t reservedElsewhere = 1;
    size_t withOverheadElsewhere = 1;
    std::thread([&] {
        containsElsewhere = tls.Contains(pointer);
        usedElsewhere = tls.GetUsedBytes();
        reservedElsewhere = tls.GetReservedBytes();
        withOverheadElsewhere = tls.GetUsedBytesWithOverhead();
    }).join();
    EXPECT_FALSE(containsElsewhere);
    EXPECT_EQ(usedElsewhere, 0u);
    EXPECT_EQ(reservedElsewhere, 0u);
    EXPECT_EQ(withOverheadElsewhere, 0u);

    tls.Deallocate(pointer);
    EXPECT_EQ(tls.TakeThreadAllocator(), &stack);
    EXPECT_EQ(tls.GetThreadAllocator(), nullptr);
}
}
