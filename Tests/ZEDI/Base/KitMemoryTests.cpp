#include "ZEDI/Base/KitMemory.h"

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(KitMallocTest, CountsEveryCallIncludingNullAndFailures)
{
    const int32_t before = KitAllocationCount();
    void* block = KitMalloc(64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(KitAllocationCount(), before + 1);
    KitFree(block);
    EXPECT_EQ(KitAllocationCount(), before);

    KitFree(nullptr);
    EXPECT_EQ(KitAllocationCount(), before - 1);

    EXPECT_EQ(KitMalloc(SIZE_MAX), nullptr);
    EXPECT_EQ(KitAllocationCount(), before);
}

TEST(KitBufferAllocTest, AlignedBufferIsCountedAndReleasesItsSystemBlock)
{
    const int32_t before = KitBufferCount();
    auto* buffer = static_cast<unsigned char*>(KitBufferAlloc(100, 16));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer) % 16, 0u);
    EXPECT_EQ(KitBufferCount(), before + 1);
    std::memset(buffer, 0x5A, 100);
    KitBufferFree(buffer);
    EXPECT_EQ(KitBufferCount(), before);

    KitBufferFree(nullptr);
    EXPECT_EQ(KitBufferCount(), before - 1);
}

TEST(KitBufferAllocTest, FailedAllocationIsStillCountedAndLeavesOperationFailed)
{
    const int32_t before = KitBufferCount();
    KitTakeError();
    EXPECT_EQ(KitBufferAlloc(SIZE_MAX - 4, 16), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
    EXPECT_EQ(KitBufferCount(), before + 1);
}

TEST(KitArrayTest, GrowsBySixteenAndKeepsOrderOnRemoval)
{
    const int32_t before = KitAllocationCount();
    {
        KitArray<int> values;
        EXPECT_EQ(values.Capacity(), 0u);
        for (int i = 0; i < 17; ++i) {
            ASSERT_TRUE(values.Append(i));
            EXPECT_EQ(values.Capacity(), i < 16 ? 16u : 32u);
        }
        // The first block was given back when the second was taken.
        EXPECT_EQ(KitAllocationCount(), before + 1);

        EXPECT_TRUE(values.Remove(3));
        EXPECT_FALSE(values.Remove(99));
        values.RemoveAt(0);
        values.RemoveAt(100);
        ASSERT_EQ(values.Count(), 15u);
        const int expected[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        for (uint32_t i = 0; i < values.Count(); ++i) {
            EXPECT_EQ(values[i], expected[i]);
        }
        EXPECT_EQ(values.Capacity(), 32u);
    }
    EXPECT_EQ(KitAllocationCount(), before);
}

TEST(KitArrayTest, FreeStorageGivesTheBlockBackAndLeavesAUsableArray)
{
    const int32_t before = KitAllocationCount();
    KitArray<int> values;
    ASSERT_TRUE(values.Append(1));
    values.FreeStorage();
    EXPECT_EQ(KitAllocationCount(), before);
    EXPECT_EQ(values.Count(), 0u);
    EXPECT_EQ(values.Capacity(), 0u);
    values.FreeStorage();
    EXPECT_EQ(KitAllocationCount(), before) << "nothing to give back twice";
    ASSERT_TRUE(values.Append(2));
    EXPECT_EQ(values[0], 2);
}

TEST(KitArrayTest, ReserveOnlyGrowsAndSetCountZeroesTheNewElements)
{
    KitArray<uint32_t> values;
    ASSERT_TRUE(values.SetCount(3));
    EXPECT_EQ(values.Capacity(), 3u) << "exactly the count asked for";
    values[0] = 7;
    values[1] = 8;
    values[2] = 9;
    ASSERT_TRUE(values.Reserve(4));
    EXPECT_EQ(values.Capacity(), 4u);
    ASSERT_TRUE(values.Reserve(2));
    EXPECT_EQ(values.Capacity(), 4u) << "a smaller reserve keeps the storage";
    EXPECT_EQ(values.Count(), 3u);

    ASSERT_TRUE(values.SetCount(5));
    EXPECT_EQ(values.Capacity(), 5u);
    const uint32_t grown[] = {7, 8, 9, 0, 0};
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(values[i], grown[i]) << i;
    }
    values[4] = 11;
    ASSERT_TRUE(values.SetCount(2));
    EXPECT_EQ(values.Capacity(), 5u);
    ASSERT_TRUE(values.SetCount(5));
    EXPECT_EQ(values[2], 0u) << "elements past a shrunk count come back as zero";
    EXPECT_EQ(values[4], 0u);
}

TEST(KitArrayTest, SortedInsertionAtTheLowerBound)
{
    struct Keyed {
        int32_t key;
        int32_t value;
    };
    const auto keyOf = [](const Keyed& entry) { return entry.key; };
    KitArray<Keyed> map;
    for (int32_t key : {5, -1, 9, 0, 5, 7, -3}) {
        const uint32_t position = map.LowerBound(key, keyOf);
        if (position == map.Count() || map[position].key != key) {
            ASSERT_TRUE(map.InsertAt(position, {key, key * 10}));
        }
    }
    const int32_t expected[] = {-3, -1, 0, 5, 7, 9};
    ASSERT_EQ(map.Count(), 6u);
    for (uint32_t i = 0; i < map.Count(); ++i) {
        EXPECT_EQ(map[i].key, expected[i]);
        EXPECT_EQ(map[i].value, expected[i] * 10);
    }
    EXPECT_EQ(map.LowerBound(6, keyOf), 4u);
    EXPECT_EQ(map.LowerBound(100, keyOf), 6u);
    EXPECT_FALSE(map.InsertAt(7, {1, 1})) << "past the end";
    EXPECT_EQ(map.Count(), 6u);
}

TEST(KitArrayTest, EmptyArrayTakesAndGivesBackNothing)
{
    const int32_t before = KitAllocationCount();
    { KitArray<void*> pointers; }
    EXPECT_EQ(KitAllocationCount(), before);
}

}  // namespace
