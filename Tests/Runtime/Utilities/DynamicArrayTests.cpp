#include "Runtime/Utilities/dynamic_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h"

namespace
{
// The profiler labels have an allocator of their own that nothing else in
// this binary uses, so its byte count shows exactly what the array holds.
class DynamicArrayTest : public ::testing::Test
{
protected:
    static constexpr MemoryLabel kLabel = kMemProfiler;

    size_t UsedBytes() { return GetMemoryManager().GetAllocatorForLabel(kLabel)->GetUsedBytes(); }

    void SetUp() override { m_Baseline = UsedBytes(); }
    size_t HeldBytes() { return UsedBytes() - m_Baseline; }

    size_t m_Baseline = 0;
};

TEST_F(DynamicArrayTest, PushBackDoublesCapacityFromOne)
{
    dynamic_array<int32_t> array(kLabel);
    EXPECT_EQ(nullptr, array.data());
    EXPECT_EQ(kLabel, array.get_memory_label());
    std::vector<size_t> capacities;
    for (int i = 0; i < 9; ++i)
    {
        array.push_back(i * 3);
        capacities.push_back(array.capacity());
    }
    EXPECT_EQ((std::vector<size_t>{1, 2, 4, 4, 8, 8, 8, 8, 16}), capacities);
    EXPECT_EQ(16 * sizeof(int32_t), HeldBytes());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(i * 3, array[i]);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(array.data()) % 16);
}

TEST_F(DynamicArrayTest, PushBackOfOwnElementSurvivesGrowth)
{
    dynamic_array<int64_t> array(kLabel);
    array.push_back(77);
    array.push_back(array[0]);
    array.push_back(array[1]);
    EXPECT_EQ(3u, array.size());
    EXPECT_EQ(77, array[2]);
}

TEST_F(DynamicArrayTest, WrappedStorageIsCopiedOnGrowthAndNeverFreed)
{
    int32_t* external = static_cast<int32_t*>(MallocInternal(3 * sizeof(int32_t), 16, kLabel, 0, "test", 1));
    external[0] = 10;
    external[1] = 20;
    external[2] = 30;
    const size_t externalBytes = HeldBytes();
    {
        dynamic_array<int32_t> array(kLabel);
        array.assign_external(external, external + 3);
        EXPECT_FALSE(array.owns_data());
        EXPECT_EQ(3u, array.capacity());
        EXPECT_EQ(external, array.data());

        array.push_back(40);
        EXPECT_TRUE(array.owns_data());
        EXPECT_NE(external, array.data());
        EXPECT_EQ(6u, array.capacity());
        EXPECT_EQ((std::vector<int32_t>{10, 20, 30, 40}), std::vector<int32_t>(array.begin(), array.end()));
        EXPECT_EQ(externalBytes + 6 * sizeof(int32_t), HeldBytes());
    }
    // The array freed its own copy only.
    EXPECT_EQ(externalBytes, HeldBytes());
    EXPECT_EQ(30, external[2]);
    {
        dynamic_array<int32_t> wrapping(kLabel);
        wrapping.assign_external(external, external + 3);
        wrapping.clear();
        EXPECT_EQ(nullptr, wrapping.data());
        EXPECT_TRUE(wrapping.owns_data());
    }
    EXPECT_EQ(externalBytes, HeldBytes());
    FreeWithLabel(external, kLabel);
    EXPECT_EQ(0u, HeldBytes());
}

TEST_F(DynamicArrayTest, ReserveOnWrappedStorageMovesToOwnedStorage)
{
    int32_t external[2] = {5, 6};
    dynamic_array<int32_t> array(kLabel);
    array.assign_external(external, external + 2);
    array.reserve(2);
    EXPECT_FALSE(array.owns_data());
    array.reserve(10);
    EXPECT_TRUE(array.owns_data());
    EXPECT_EQ(10u, array.capacity());
    EXPECT_EQ(5, array[0]);
    EXPECT_EQ(6, array[1]);
}

struct ResizeCase
{
    size_t startCapacity;
    size_t newSize;
    bool doubleCapacity;
    size_t expectedCapacity;
};

TEST_F(DynamicArrayTest, ResizeGrowsExactlyOrByDoubling)
{
    const ResizeCase cases[] = {
        {4, 5, false, 5}, {4, 5, true, 8}, {4, 9, true, 9}, {4, 3, true, 4}, {0, 3, true, 3}, {4, 0, false, 4},
    };
    for (const ResizeCase& c : cases)
    {
        dynamic_array<uint8_t> array(kLabel);
        array.reserve(c.startCapacity);
        array.resize_uninitialized(c.newSize, c.doubleCapacity);
        EXPECT_EQ(c.newSize, array.size());
        EXPECT_EQ(c.expectedCapacity, array.capacity())
            << c.startCapacity << " -> " << c.newSize << (c.doubleCapacity ? " doubling" : "");
    }
}

TEST_F(DynamicArrayTest, ResizeInitializedFillsOnlyNewElements)
{
    dynamic_array<int16_t> array(kLabel);
    array.resize_initialized(2, 7);
    array[0] = 1;
    array.resize_initialized(4, 9);
    EXPECT_EQ((std::vector<int16_t>{1, 7, 9, 9}), std::vector<int16_t>(array.begin(), array.end()));
}

TEST_F(DynamicArrayTest, ClearReleasesOwnedStorage)
{
    dynamic_array<int32_t> array(kLabel);
    array.resize_uninitialized(100);
    EXPECT_EQ(100 * sizeof(int32_t), HeldBytes());
    array.clear();
    EXPECT_EQ(nullptr, array.data());
    EXPECT_EQ(0u, array.size());
    EXPECT_EQ(0u, array.capacity());
    EXPECT_EQ(0u, HeldBytes());
}

TEST_F(DynamicArrayTest, AssignInsertAndEraseKeepOrder)
{
    const int32_t values[] = {1, 2, 3, 4, 5};
    dynamic_array<int32_t> array(kLabel);
    array.assign(values, values + 5);
    array.erase(array.begin() + 1);
    array.erase(array.begin() + 2, array.begin() + 4);
    EXPECT_EQ((std::vector<int32_t>{1, 3}), std::vector<int32_t>(array.begin(), array.end()));
    array.insert(array.begin() + 1, values + 3, values + 5);
    array.insert(array.end(), 9);
    array.insert(array.begin(), array[1]);
    EXPECT_EQ((std::vector<int32_t>{4, 1, 4, 5, 3, 9}), std::vector<int32_t>(array.begin(), array.end()));
    array.pop_back();
    EXPECT_EQ(3, array.back());
    EXPECT_EQ(4, array.front());
}

TEST_F(DynamicArrayTest, CopyAndMoveKeepLabelAndContents)
{
    dynamic_array<int32_t> source(kLabel);
    source.push_back(3);
    source.push_back(4);
    dynamic_array<int32_t> copy(source);
    EXPECT_EQ(kLabel, copy.get_memory_label());
    EXPECT_NE(source.data(), copy.data());
    EXPECT_EQ((std::vector<int32_t>{3, 4}), std::vector<int32_t>(copy.begin(), copy.end()));

    int32_t* storage = source.data();
    dynamic_array<int32_t> moved(std::move(source));
    EXPECT_EQ(storage, moved.data());
    EXPECT_EQ(nullptr, source.data());

    dynamic_array<int32_t> assigned;
    assigned = copy;
    EXPECT_EQ(2u, assigned.size());
    assigned = std::move(moved);
    EXPECT_EQ(storage, assigned.data());
    EXPECT_EQ(kLabel, assigned.get_memory_label());
}

TEST_F(DynamicArrayTest, DefaultLabelIsDynamicArray)
{
    dynamic_array<int32_t> array;
    EXPECT_EQ(kMemDynamicArray, array.get_memory_label());
    array.set_memory_label(kLabel);
    EXPECT_EQ(kLabel, array.get_memory_label());
    array.push_back(1);
    array.set_memory_label(kMemDefault);
    EXPECT_EQ(kLabel, array.get_memory_label());
}
} // namespace
