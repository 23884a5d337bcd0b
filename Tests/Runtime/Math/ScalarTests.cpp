#include "Runtime/Math/FloatConversion.h"

#include <gtest/gtest.h>

TEST(ScalarMathTest, IndexOfHighestSetBit)
{
    struct Case { uint32_t value; int expected; };
    const Case cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 1}, {1024, 10}, {0x80000000u, 31}, {0xFFFFFFFFu, 31}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, IndexOfHighestSetBit(c.value)) << c.value;
}

TEST(ScalarMathTest, RepeatWrapsIntoTheLength)
{
    EXPECT_FLOAT_EQ(0.5f, Repeat(2.5f, 2.0f));
    EXPECT_FLOAT_EQ(1.5f, Repeat(-0.5f, 2.0f));
    EXPECT_FLOAT_EQ(0.0f, Repeat(4.0f, 2.0f));
}

TEST(ScalarMathTest, SmoothStepClampsAndEases)
{
    EXPECT_EQ(10.0f, SmoothStep(10, 20, -1));
    EXPECT_EQ(20.0f, SmoothStep(10, 20, 2));
    EXPECT_FLOAT_EQ(15.0f, SmoothStep(10, 20, 0.5f));
    EXPECT_FLOAT_EQ(10.0f + 10.0f * (3 * 0.0625f - 2 * 0.015625f), SmoothStep(10, 20, 0.25f));
}

TEST(ScalarMathTest, InvSqrtOfZeroIsZero)
{
    EXPECT_EQ(0.0f, InvSqrt(0.0f));
    EXPECT_FLOAT_EQ(0.5f, InvSqrt(4.0f));
}
