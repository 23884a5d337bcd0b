#include "Runtime/Allocator/MemoryLabels.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct LabelCase
{
    MemoryLabel label;
    const char* name;
};

class MemoryLabelNameTest : public testing::TestWithParam<LabelCase>
{
};

TEST_P(MemoryLabelNameTest, NameMatchesTable)
{
    EXPECT_STREQ(GetMemoryLabelName(GetParam().label), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Labels, MemoryLabelNameTest,
                         testing::Values(LabelCase{kMemDefault, "Default"}, LabelCase{kMemNewDelete, "NewDelete"},
                                         LabelCase{kMemMallocFree, "MallocFree"}, LabelCase{kMemBaseObject, "BaseObject"},
                                         LabelCase{kMemTempOverflow, "TempOverflow"}, LabelCase{kMemSTL, "STL"},
                                         LabelCase{kMemDynamicArray, "DynamicArray"}, LabelCase{kMemPoolAlloc, "PoolAlloc"},
                                         LabelCase{kMemPS3RSXBuffers, "PS3RSXBuffers"},
                                         LabelCase{kMemLabelSeperator, "MemLabelSeperator"},
                                         LabelCase{kMemDefaultTemp, "DefaultTemp"},
                                         LabelCase{kMemNewDeleteTemp, "NewDeleteTemp"},
                                         LabelCase{kMemMemoryProfilerStringTemp, "MemoryProfilerStringTemp"},
                                         LabelCase{kMemSTLTemp, "STLTemp"},
                                         LabelCase{kMemPS3RSXBuffersTemp, "PS3RSXBuffersTemp"},
                                         LabelCase{kMemLabelCount, "Custom"}, LabelCase{500, "Custom"},
                                         LabelCase{-1, "Custom"}));

TEST(MemoryLabels, ValuesUsedAcrossTheEngine)
{
    EXPECT_EQ(kMemBaseObject, 29);
    EXPECT_EQ(kMemTransform, 32);
    EXPECT_EQ(kMemFile, 33);
    EXPECT_EQ(kMemTempOverflow, 34);
    EXPECT_EQ(kMemSTL, 43);
    EXPECT_EQ(kMemDynamicArray, 44);
    EXPECT_EQ(kMemPoolAlloc, 47);
    EXPECT_EQ(kMemScriptManager, 51);
    EXPECT_EQ(kMemPhysicsTemp, 92);
    EXPECT_EQ(kMemSerializationTemp, 93);
    EXPECT_EQ(kMemIOTemp, 94);
    EXPECT_EQ(kMemMemoryProfilerStringTemp, 113);
    EXPECT_EQ(kMemSTLTemp, 117);
}

TEST(MemoryLabels, EveryTemporaryNameIsItsTwinWithTemp)
{
    for (MemoryLabel label = 0; label < kMemLabelSeperator; ++label)
        EXPECT_EQ(std::string(GetMemoryLabelName(label)) + "Temp", GetMemoryLabelName(label + kMemLabelSeperator + 1));
}
}
