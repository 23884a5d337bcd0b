// The candidate matcher's snapshot array: growth copies the kept snapshots
// with their pixels, shrinking gives back the dropped snapshots' images, and
// teardown gives back everything.

#include "ZEDI/ImageTargets/Tracking/FrameSnapshotArray.h"

#include "ZEDI/Base/KitMemory.h"

#include <gtest/gtest.h>

namespace {

// Snapshot i has one pose with target i + 1 and images of 4 x 2 and 2 x 1
// pixels of the value 10 i + 1 and 10 i + 2.
void Fill(FrameSnapshotArray* array, uint32_t count)
{
    ASSERT_TRUE(array->SetCapacity(count));
    array->SetCount(count);
    for (uint32_t i = 0; i < count; ++i) {
        FrameSnapshot& snapshot = (*array)[i];
        snapshot.poseCount = 1;
        snapshot.poses[0].id = i + 1;
        snapshot.small.image.Resize(4, 2, 16);
        snapshot.half.image.Resize(2, 1, 16);
        std::fill_n(snapshot.small.image.data, 8, uint8_t(10 * i + 1));
        std::fill_n(snapshot.half.image.data, 2, uint8_t(10 * i + 2));
        snapshot.small.pixelSum = float(i);
    }
}

TEST(FrameSnapshotArray, GrowingCopiesTheSnapshotsWithTheirPixels)
{
    const int32_t buffers = KitBufferCount();
    FrameSnapshotArray array;
    Fill(&array, 3);
    const uint8_t* oldPixels = array[1].small.image.data;
    ASSERT_EQ(KitBufferCount(), buffers + 6);

    ASSERT_TRUE(array.SetCapacity(8));
    EXPECT_EQ(array.Capacity(), 8u);
    EXPECT_EQ(array.Count(), 3u) << "the count is the caller's";
    EXPECT_EQ(KitBufferCount(), buffers + 6) << "the old pixel blocks are given back";
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(array[i].poseCount, 1u);
        EXPECT_EQ(array[i].poses[0].id, i + 1);
        EXPECT_EQ(array[i].small.pixelSum, float(i));
        ASSERT_EQ(array[i].small.image.width, 4);
        EXPECT_EQ(array[i].small.image.data[7], uint8_t(10 * i + 1));
        EXPECT_EQ(array[i].half.image.data[1], uint8_t(10 * i + 2));
    }
    EXPECT_NE(array[1].small.image.data, oldPixels);
    // A new place holds an empty snapshot.
    EXPECT_EQ(array[5].poseCount, 0u);
    EXPECT_EQ(array[5].poses[7].id, 0u);
    EXPECT_EQ(array[5].poses[7].pose.r[8], 1.0f);
    EXPECT_EQ(array[5].small.image.data, nullptr);
    EXPECT_EQ(array[5].half.image.alignment, 16u);
}

TEST(FrameSnapshotArray, ShrinkingReleasesTheDroppedImagesAndKeepsTheStorage)
{
    const int32_t buffers = KitBufferCount(), blocks = KitAllocationCount();
    FrameSnapshotArray array;
    Fill(&array, 3);
    ASSERT_TRUE(array.SetCapacity(1));
    EXPECT_EQ(array.Capacity(), 3u);
    EXPECT_EQ(KitBufferCount(), buffers + 2) << "the images of snapshots 1 and 2 are given back";
    EXPECT_EQ(array[1].small.image.data, nullptr);
    EXPECT_EQ(array[2].poseCount, 0u);
    EXPECT_EQ(array[0].small.image.data[0], 1);
    array.SetCount(1);
    ASSERT_TRUE(array.SetCapacity(1)) << "the count: nothing to do";
    EXPECT_EQ(KitBufferCount(), buffers + 2);
    array.Release();
    EXPECT_EQ(KitBufferCount(), buffers);
    EXPECT_EQ(KitAllocationCount(), blocks);
    EXPECT_EQ(array.Capacity(), 0u);
}

TEST(FrameSnapshotArray, TeardownGivesBackEveryImageAndTheBlock)
{
    const int32_t buffers = KitBufferCount(), blocks = KitAllocationCount();
    {
        FrameSnapshotArray array;
        Fill(&array, 2);
        ASSERT_TRUE(array.SetCapacity(5));
        array.SetCount(3);
        array[2].small.image.Resize(8, 8, 16);
        EXPECT_GT(KitAllocationCount(), blocks);
    }
    EXPECT_EQ(KitBufferCount(), buffers);
    EXPECT_EQ(KitAllocationCount(), blocks);
}

} // namespace
