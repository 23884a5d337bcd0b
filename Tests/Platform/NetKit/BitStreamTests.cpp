#include "Platform/NetKit/BitStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using NetKit::BitStream;
using NetKit::SystemAddress;

namespace
{
std::vector<uint8_t> Bytes(const BitStream& stream)
{
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

// The stream's layout one bit at a time: each byte filled from its top.
class BitByBit
{
public:
    void Write(uint64_t value, int count)
    {
        for (int bit = count - 1; bit >= 0; --bit)
        {
            if (m_Bits % 8 == 0)
                m_Bytes.push_back(0);
            m_Bytes.back() |= static_cast<uint8_t>(((value >> bit) & 1) << (7 - m_Bits % 8));
            ++m_Bits;
        }
    }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
    size_t m_Bits = 0;
};

// Widths 1 to 57 at every offset in the open byte, values with bits above
// their width set, which must not show.
std::vector<std::pair<uint64_t, int>> MixedWrites()
{
    std::vector<std::pair<uint64_t, int>> writes;
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 400; ++i)
    {
        state = state * 6364136223846793005u + 1442695040888963407u;
        writes.push_back({state ^ (state >> 29), 1 + int((state >> 58) % 57)});
    }
    return writes;
}
} // namespace

TEST(BitStream, WholeNumbersGoBigEndianAndFlagsFillFromTheTop)
{
    BitStream stream;
    stream.WriteBit(true);
    stream.WriteBit(false);
    stream.WriteBit(true);
    stream.Write(uint16_t(0x1234));
    stream.Write(uint32_t(0xA1B2C3D4));
    stream.Write(1.0f);
    stream.Write(uint64_t(0x0102030405060708));
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 3u + 16 + 32 + 32 + 64);
    // 101 then 0x1234 shifted three bits right, and so on.
    const std::vector<uint8_t> expected = {
        0xA2, 0x46, 0x94, 0x36, 0x58, 0x7A, 0x87, 0xF0, 0x00, 0x00, // 101, 0x1234, 0xA1B2C3D4, 1.0f = 3F800000
        0x00, 0x20, 0x40, 0x60, 0x80, 0xA0, 0xC0, 0xE1, 0x00};
    EXPECT_EQ(Bytes(stream), expected);

    bool a, b, c;
    uint16_t s;
    uint32_t i;
    float f;
    uint64_t l;
    ASSERT_TRUE(stream.ReadBit(a) && stream.ReadBit(b) && stream.ReadBit(c));
    ASSERT_TRUE(stream.Read(s) && stream.Read(i) && stream.Read(f) && stream.Read(l));
    EXPECT_TRUE(a && !b && c);
    EXPECT_EQ(s, 0x1234);
    EXPECT_EQ(i, 0xA1B2C3D4u);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(l, 0x0102030405060708u);
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
}

TEST(BitStream, BitFieldsKeepMemoryOrderWithThePartialByteLast)
{
    // A 10-bit field b9..b0 goes out as b7..b0 b9 b8.
    const uint16_t value = 0x2C5; // b9..b8 = 10, b7..b0 = 0xC5
    BitStream stream;
    stream.WriteBits(reinterpret_cast<const uint8_t*>(&value), 10);
    EXPECT_EQ(Bytes(stream), (std::vector<uint8_t>{0xC5, 0x80}));
    uint16_t back = 0xFFFF;
    ASSERT_TRUE(stream.ReadBits(reinterpret_cast<uint8_t*>(&back), 10));
    EXPECT_EQ(back, value);
}

TEST(BitStream, AddressIsTheComplementedIPv4ThenThePort)
{
    SystemAddress address;
    ASSERT_TRUE(address.SetBinaryAddress("192.168.1.20"));
    address.port = 0x1F90;
    BitStream stream;
    stream.Write(address);
    EXPECT_EQ(Bytes(stream), (std::vector<uint8_t>{0x3F, 0x57, 0xFE, 0xEB, 0x1F, 0x90}));
    SystemAddress back;
    ASSERT_TRUE(stream.Read(back));
    EXPECT_EQ(back, address);
    EXPECT_EQ(back.ToString(), "192.168.1.20:8080");
    EXPECT_EQ(back.ToString(false), "192.168.1.20");
}

TEST(BitStream, ShortReadsFailAndLeaveZero)
{
    const uint8_t three[] = {1, 2, 3};
    BitStream stream(three, sizeof(three));
    uint32_t value = 77;
    EXPECT_FALSE(stream.Read(value));
    EXPECT_EQ(value, 0u);
    // The failed read took nothing.
    uint16_t shorter = 0;
    EXPECT_TRUE(stream.Read(shorter));
    EXPECT_EQ(shorter, 0x0102);
    SystemAddress address;
    address.port = 9;
    EXPECT_FALSE(stream.Read(address));
    EXPECT_TRUE(address.IsUnassigned());
}

TEST(BitStream, AnAssignedMessageIsReadFromItsStartAndEndsWhereItEnds)
{
    // A stream that was written and half read before takes the next message.
    BitStream stream;
    stream.Write(static_cast<uint32_t>(0xAABBCCDD));
    stream.WriteBit(true);
    uint16_t half = 0;
    ASSERT_TRUE(stream.Read(half));
    const uint8_t next[] = {0x12, 0x34};
    stream.Assign(next, sizeof(next));
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 16u);
    uint16_t value = 0;
    EXPECT_TRUE(stream.Read(value));
    EXPECT_EQ(value, 0x1234);
    uint8_t beyond = 0;
    EXPECT_FALSE(stream.Read(beyond));
}

TEST(BitStream, CompressedStringsAreCheckedAgainstTheBitsAndTheBuffer)
{
    BitStream stream;
    stream.WriteCompressedString("hello");
    char buffer[16];
    ASSERT_TRUE(stream.ReadCompressedString(buffer, sizeof(buffer)));
    EXPECT_STREQ(buffer, "hello");

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t bufferSize;
    };
    const Case cases[] = {
        {"length beyond the bytes", {0x00, 0x09, 'a', 'b'}, 16},
        {"length beyond the buffer", {0x00, 0x04, 'a', 'b', 'c', 'd'}, 4},
        {"no length", {0x00}, 16},
        {"huge length", {0xFF, 0xFF, 'x'}, 4096},
    };
    for (const Case& c : cases)
    {
        BitStream bad(c.bytes.data(), c.bytes.size());
        char out[4096];
        EXPECT_FALSE(bad.ReadCompressedString(out, c.bufferSize)) << c.name;
        EXPECT_STREQ(out, "") << c.name;
    }
}

TEST(BitStream, LongStringsAreCutWithoutSplittingACharacter)
{
    // 4094 ASCII bytes and a two-byte character that would straddle the 4095-byte cut.
    std::string text(4094, 'a');
    text += "\xC3\xA9";
    BitStream stream;
    stream.WriteCompressedString(text);
    std::vector<char> buffer(4096);
    ASSERT_TRUE(stream.ReadCompressedString(buffer.data(), buffer.size()));
    EXPECT_EQ(std::string(buffer.data()), std::string(4094, 'a'));

    BitStream exact;
    const std::string fits = std::string(4093, 'b') + "\xC3\xA9";
    exact.WriteCompressedString(fits);
    ASSERT_TRUE(exact.ReadCompressedString(buffer.data(), buffer.size()));
    EXPECT_EQ(std::string(buffer.data()), fits);
}

TEST(BitStream, AppendingAStreamKeepsItsBitsAtAnyOffset)
{
    BitStream inner;
    inner.WriteBit(true);
    inner.Write(uint8_t(0x81));
    BitStream outer;
    outer.WriteBit(false);
    outer.Write(inner);
    EXPECT_EQ(outer.GetNumberOfBitsUsed(), 10u);
    EXPECT_EQ(Bytes(outer), (std::vector<uint8_t>{0x60, 0x40}));
}

TEST(BitStream, WritesOfEveryWidthMatchTheLayoutBitByBit)
{
    BitStream stream;
    BitByBit expected;
    for (int offset = 0; offset < 8; ++offset)
    {
        stream.Reset();
        expected = BitByBit();
        if (offset > 0)
        {
            stream.WriteMostSignificantFirst(0x55, offset);
            expected.Write(0x55, offset);
        }
        for (const auto& [value, count] : MixedWrites())
        {
            stream.WriteMostSignificantFirst(value, count);
            expected.Write(value, count);
        }
        for (int width = 1; width <= 57; ++width)
        {
            stream.WriteMostSignificantFirst(~uint64_t(0) - uint64_t(width), width);
            expected.Write(~uint64_t(0) - uint64_t(width), width);
        }
        EXPECT_EQ(Bytes(stream), expected.Bytes()) << "starting at bit " << offset;
    }
}

// A reset stream keeps its buffer, and what the last message left there
// must not show through a shorter one, in its bytes or in a stream it is
// appended to.
TEST(BitStream, AResetStreamWritesOverWhatItHeldBefore)
{
    const uint8_t ones[] = {0xFF, 0xFF, 0xFF};
    BitStream stream;
    for (int i = 0; i < 300; ++i)
        stream.WriteMostSignificantFirst(~uint64_t(0), 1 + i % 57);
    stream.Reset();
    stream.WriteBit(true);
    stream.WriteBits(ones, 3);
    stream.Write(uint16_t(0x0102));
    stream.WriteMostSignificantFirst(0, 12);
    stream.WriteBytes(ones, 3);
    stream.WriteMostSignificantFirst(1, 4);

    BitByBit expected;
    expected.Write(1, 1);
    expected.Write(7, 3);
    expected.Write(0x0102, 16);
    expected.Write(0, 12);
    expected.Write(0xFFFFFF, 24);
    expected.Write(1, 4);
    EXPECT_EQ(Bytes(stream), expected.Bytes());

    stream.Reset();
    stream.Write(uint8_t(0x81));
    BitStream outer;
    outer.Write(stream);
    EXPECT_EQ(Bytes(outer), (std::vector<uint8_t>{0x81}));
}
