#include "Runtime/Utilities/UUID.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
TEST(UUIDToHexString, WritesLittleEndianWordsMostSignificantFirst)
{
    uint8_t bytes[kUUIDByteCount];
    for (int i = 0; i < kUUIDByteCount; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    EXPECT_EQ("03020100" "07060504" "0b0a0908" "0f0e0d0c", UUIDToHexString(bytes));

    uint8_t high[kUUIDByteCount];
    memset(high, 0xAB, sizeof(high));
    high[0] = 0xF0;
    EXPECT_EQ("abababf0" "abababab" "abababab" "abababab", UUIDToHexString(high));
}

TEST(GenerateUUID, GivesDistinctIdentifiers)
{
    uint8_t first[kUUIDByteCount];
    uint8_t second[kUUIDByteCount];
    GenerateUUID(first);
    GenerateUUID(second);
    EXPECT_NE(0, memcmp(first, second, kUUIDByteCount));
    // RFC 4122 variant bits in byte 8.
    EXPECT_EQ(0x80, first[8] & 0xC0);
    EXPECT_EQ(32u, UUIDToHexString(first).size());
}
} // namespace
