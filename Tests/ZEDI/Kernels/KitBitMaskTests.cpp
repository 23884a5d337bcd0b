#include "ZEDI/Kernels/KitBitMask.h"

#include <gtest/gtest.h>

namespace ZEDI::Kit
{
namespace
{

TEST(KitBitMask, SetsTheRectangleMostSignificantBitFirst)
{
    KitBitMask mask;
    EXPECT_EQ(mask.CountSetBits(), 0);
    mask.Resize(16, 2);
    mask.Clear();
    mask.SetRect(8, 1, 6, 2);
    for (int32_t row = 0; row < 2; ++row)
    {
        EXPECT_EQ(mask.Bits()[row * 2], 0x07);
        EXPECT_EQ(mask.Bits()[row * 2 + 1], 0xE0);
    }
    EXPECT_EQ(mask.CountSetBits(), 12);
}

TEST(KitBitMask, ClipsRectanglesToTheMask)
{
    KitBitMask mask;
    mask.Resize(20, 6);
    mask.Clear();
    mask.SetRect(-5, 3, 6, 2);
    EXPECT_EQ(mask.CountSetBits(), 0) << "entirely left of the mask";
    mask.SetRect(10, 3, 4, 100);
    EXPECT_EQ(mask.CountSetBits(), 6 * 4) << "every row once";
    mask.Clear();
    mask.SetRect(18, 0, 8, 1);
    // Columns 14 to 18: the end is clamped to width - 1, so column 19 stays clear.
    EXPECT_EQ(mask.CountSetBits(), 5);
    EXPECT_EQ(mask.Bits()[1], 0x03);
    EXPECT_EQ(mask.Bits()[2], 0xE0);
    mask.Clear();
    mask.SetRect(3, 0, 2, 1);
    EXPECT_EQ(mask.Bits()[0], 0x30) << "x0 and x1 - 1 in one byte";
    mask.SetRect(12, 0, 8, 1);
    EXPECT_EQ(mask.Bits()[1], 0xFF) << "a rectangle ending on a byte boundary";
}

TEST(KitBitMask, ResizeKeepsTheBlockOnlyWhenTheByteSizeStays)
{
    KitBitMask mask;
    mask.Resize(9, 8);
    EXPECT_EQ(mask.Stride(), 2);
    mask.Resize(8, 9);
    EXPECT_EQ(mask.Stride(), 1);
    EXPECT_NE(mask.Bits(), nullptr);

    mask.Resize(16, 4);
    const uint8_t* before = mask.Bits();
    mask.Resize(8, 8);
    EXPECT_EQ(mask.Bits(), before);
    EXPECT_EQ(mask.Width(), 8);
    EXPECT_EQ(mask.Height(), 8);
}

} // namespace
} // namespace ZEDI::Kit
