#include "Runtime/Utilities/PackedBitVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"

TEST(PackedBitVectorTest, FloatsAreTruncatedToTheirWidth)
{
    const float values[] = {0.0f, 0.5f, 1.0f};
    PackedBitVectorFloats packed;
    packed.PackFloats(values, 1, 4, 3, 8, false);
    EXPECT_EQ(packed.m_BitSize, 8);
    EXPECT_EQ(packed.m_Data, (std::vector<uint8_t>{0, 127, 255}));
    float back[3];
    packed.UnpackFloats(back, 1, 4, 0, -1);
    EXPECT_EQ(back[0], 0.0f);
    EXPECT_FLOAT_EQ(back[1], 127.0f / 255.0f);
    EXPECT_EQ(back[2], 1.0f);
}

TEST(PackedBitVectorTest, BitsRunLeastSignificantFirstAcrossBytes)
{
    const uint32_t values[] = {5, 2, 7};
    PackedBitVectorInts packed;
    packed.PackInts(values, 3);
    ASSERT_EQ(packed.m_BitSize, 3);
    // 101 | 010 | 111 from bit 0: 0b11010101, then the last bit of 7 in byte 1.
    EXPECT_EQ(packed.m_Data, (std::vector<uint8_t>{0xD5, 0x01}));
    uint32_t back[3];
    packed.UnpackInts(back);
    EXPECT_EQ(back[2], 7u);
}

TEST(PackedBitVectorTest, IntegerWidths)
{
    struct Case
    {
        std::vector<uint32_t> values;
        int width;
    } cases[] = {{{0, 0, 0}, 0}, {{5}, 3}, {{8}, 4}, {{31, 0}, 5}, {{16777217u}, 25}, {{0xFFFFFFFFu}, 32}};
    for (const Case& c : cases)
    {
        PackedBitVectorInts packed;
        packed.PackInts(c.values.data(), static_cast<int>(c.values.size()));
        EXPECT_EQ(packed.m_BitSize, c.width);
        EXPECT_EQ(packed.m_Data.size(), (c.values.size() * c.width + 7) / 8);
        std::vector<uint32_t> back(c.values.size());
        packed.UnpackInts(back.data());
        EXPECT_EQ(back, c.values);
    }
}

TEST(PackedBitVectorTest, WideningAddsTheRangeBitsButStaysWithin32)
{
    const float wide[] = {0.0f, 4.0f};
    PackedBitVectorFloats packed;
    packed.PackFloats(wide, 1, 4, 2, 16, true);
    EXPECT_EQ(packed.m_BitSize, 18);
    const float huge[] = {0.0f, 1e9f};
    packed.PackFloats(huge, 1, 4, 2, 16, true);
    EXPECT_EQ(packed.m_BitSize, 32);
    float back[2];
    packed.UnpackFloats(back, 1, 4, 0, -1);
    EXPECT_FLOAT_EQ(back[1], 1e9f);
    // A zero range would give a negative width: it stays at the base width and every value unpacks to the start.
    const float flat[] = {3.0f, 3.0f};
    packed.PackFloats(flat, 1, 4, 2, 16, true);
    EXPECT_EQ(packed.m_BitSize, 16);
    packed.UnpackFloats(back, 1, 4, 0, -1);
    EXPECT_EQ(back[0], 3.0f);
    EXPECT_EQ(back[1], 3.0f);
}

TEST(PackedBitVectorTest, RotationsKeepThreeComponentsAndTheDroppedSign)
{
    const Quaternionf rotations[] = {{0, 0, 0, -1}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.1f, -0.7f, 0.1f, 0.7f}};
    PackedBitVectorQuats packed;
    packed.PackQuaternions(rotations, 3);
    ASSERT_EQ(packed.m_Data.size(), 12u);
    EXPECT_EQ(packed.m_Data[0] & 7, 7);
    // Equal magnitudes drop the first of them.
    EXPECT_EQ(packed.m_Data[4] & 7, 0);
    Quaternionf back[3];
    packed.UnpackQuaternions(back);
    EXPECT_NEAR(back[0].w, -1.0f, 1e-3f);
    EXPECT_NEAR(back[1].x, 0.5f, 3e-3f);
    EXPECT_NEAR(back[2].y, -0.7f, 3e-3f);
    EXPECT_NEAR(back[2].w, 0.7f, 3e-3f);
}

// Stored clips can hold anything; what comes back is always a number.
TEST(PackedBitVectorTest, ANaNComponentOfARotationStoresAsTheLowestCode)
{
    const Quaternionf rotations[] = {{0, std::nanf(""), 0, 1}};
    PackedBitVectorQuats packed;
    packed.PackQuaternions(rotations, 1);
    Quaternionf back[1];
    packed.UnpackQuaternions(back);
    EXPECT_NEAR(back[0].y, -1.0f, 1e-3f);
    for (const float component : {back[0].x, back[0].y, back[0].z, back[0].w})
        EXPECT_TRUE(std::isfinite(component)) << component;
}

TEST(PackedBitVectorTest, ConsistencyNeedsTheBytesOfEveryItem)
{
    PackedBitVectorInts packed;
    const uint32_t values[] = {1, 2, 3, 4};
    packed.PackInts(values, 4);
    EXPECT_TRUE(packed.IsConsistent());
    packed.m_NumItems = 100;
    EXPECT_FALSE(packed.IsConsistent());
    packed.m_NumItems = 4;
    packed.m_BitSize = 33;
    EXPECT_FALSE(packed.IsConsistent());
}

TEST(PackedBitVectorTest, StoredFormsAreAlignedAfterTheirBytes)
{
    PackedBitVectorFloats floats;
    const float values[] = {1.0f, 2.0f};
    floats.PackFloats(values, 1, 4, 2, 4, false);
    const std::vector<uint8_t> bytes = WriteToBytes(floats);
    const float start = 1.0f, range = 1.0f;
    uint8_t startBytes[4], rangeBytes[4];
    std::memcpy(startBytes, &start, 4);
    std::memcpy(rangeBytes, &range, 4);
    const std::vector<uint8_t> expected = {LE32(2), rangeBytes[0], rangeBytes[1], rangeBytes[2], rangeBytes[3],
                                           startBytes[0], startBytes[1], startBytes[2], startBytes[3], LE32(1),
                                           0xF0, 0, 0, 0, 4, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
}

TEST(PackedBitVectorTest, GoldenCodesOfSmallIntegersAndTheIdentity)
{
    const uint32_t values[] = {1, 2, 3};
    PackedBitVectorInts ints;
    ints.PackInts(values, 3);
    EXPECT_EQ(ints.m_BitSize, 2);
    EXPECT_EQ(ints.m_Data, (std::vector<uint8_t>{0x39}));

    const Quaternionf identity[] = {{0, 0, 0, 1}, {0, 0, 0, -1}};
    PackedBitVectorQuats quats;
    quats.PackQuaternions(identity, 2);
    uint32_t word;
    std::memcpy(&word, quats.m_Data.data(), 4);
    EXPECT_EQ(word, 3u | 255u << 3 | 511u << 12 | 511u << 22);
    std::memcpy(&word, quats.m_Data.data() + 4, 4);
    EXPECT_EQ(word & 7u, 7u);
    Quaternionf back[2];
    quats.UnpackQuaternions(back);
    EXPECT_FLOAT_EQ(back[0].x, static_cast<float>(255.0 / 255.5 - 1.0));
    EXPECT_FLOAT_EQ(back[0].y, static_cast<float>(511.0 / 511.5 - 1.0));
    EXPECT_FLOAT_EQ(back[0].z, back[0].y);
    EXPECT_NEAR(back[0].w, 0.999998f, 1e-6f);
    EXPECT_LT(back[1].w, -0.99f);
}
