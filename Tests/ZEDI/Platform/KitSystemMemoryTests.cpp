#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

void* StoredRawAddress(void* aligned)
{
    void* raw = nullptr;
    std::memcpy(&raw, static_cast<char*>(aligned) - sizeof(void*), sizeof(void*));
    return raw;
}

TEST(KitSystemAlignedAllocTest, AlignsAndKeepsTheWholeRawAddressBeforeTheBlock)
{
    for (size_t alignment : {size_t(1), size_t(4), size_t(16), size_t(64), size_t(4096)}) {
        for (size_t size : {size_t(0), size_t(1), size_t(10), size_t(1000)}) {
            SCOPED_TRACE(testing::Message() << "alignment " << alignment << " size " << size);
            auto* aligned = static_cast<char*>(KitSystemAlignedAlloc(size, alignment));
            ASSERT_NE(aligned, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % alignment, 0u);
            auto* raw = static_cast<char*>(StoredRawAddress(aligned));
            // The raw pointer fits before the block and the block ends inside the raw one.
            EXPECT_GE(aligned - raw, static_cast<ptrdiff_t>(sizeof(void*)));
            EXPECT_LE(aligned + size, raw + size + alignment + sizeof(void*) - 1);
            std::memset(aligned, 0xAB, size);
            KitSystemAlignedFree(aligned);
        }
    }
}

TEST(KitSystemAlignedAllocTest, RejectsAnAlignmentThatIsNotAPowerOfTwo)
{
    KitTakeError();
    for (size_t alignment : {size_t(0), size_t(3), size_t(24)}) {
        SCOPED_TRACE(alignment);
        EXPECT_EQ(KitSystemAlignedAlloc(16, alignment), nullptr);
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
    }
}

TEST(KitSystemAlignedAllocTest, FailedAllocationSetsOperationFailed)
{
    KitTakeError();
    EXPECT_EQ(KitSystemAlignedAlloc(SIZE_MAX - 8, 16), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
    EXPECT_EQ(KitSystemAlignedAlloc(SIZE_MAX / 2, 16), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorFailed);
}

TEST(KitSystemAlignedAllocTest, FreeOfNullDoesNothing)
{
    KitTakeError();
    KitSystemAlignedFree(nullptr);
    KitSystemFree(nullptr);
    EXPECT_EQ(KitTakeError(), 0);
}

}  // namespace
