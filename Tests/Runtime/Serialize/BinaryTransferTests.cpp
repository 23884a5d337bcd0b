#include "Runtime/Serialize/StreamedBinaryWrite.h"

#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Serialize/StreamedBinaryRead.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
const char* const kCorruptionMessage =
    "The file 'MemoryStream' is corrupted! Remove it and launch zorvo again!\n[Position out of bounds!]";

struct BasicFields
{
    float m_Float = 0;
    double m_Double = 0;
    int32_t m_Int = 0;
    uint32_t m_UInt = 0;
    int16_t m_Short = 0;
    uint16_t m_UShort = 0;
    int64_t m_Long = 0;
    uint64_t m_ULong = 0;
    bool m_Bool = false;
    uint8_t m_Byte = 0;
    char m_Char = 0;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Float, "m_Float");
        transfer.Transfer(m_Double, "m_Double");
        transfer.Transfer(m_Int, "m_Int");
        transfer.Transfer(m_UInt, "m_UInt");
        transfer.Transfer(m_Short, "m_Short");
        transfer.Transfer(m_UShort, "m_UShort");
        transfer.Transfer(m_Long, "m_Long");
        transfer.Transfer(m_ULong, "m_ULong");
        transfer.Transfer(m_Bool, "m_Bool");
        transfer.Transfer(m_Byte, "m_Byte");
        transfer.Transfer(m_Char, "m_Char");
        transfer.Align();
    }
    static const char* GetTypeString() { return "BasicFields"; }
};

BasicFields MakeBasicFields()
{
    BasicFields fields;
    fields.m_Float = 1.5f;
    fields.m_Double = -2.0;
    fields.m_Int = -2;
    fields.m_UInt = 0x01020304u;
    fields.m_Short = -3;
    fields.m_UShort = 0xBEEF;
    fields.m_Long = -1;
    fields.m_ULong = 0x0102030405060708ull;
    fields.m_Bool = true;
    fields.m_Byte = 0x7F;
    fields.m_Char = 'A';
    return fields;
}

const std::vector<uint8_t> kBasicFieldsBytes = {
    0x00, 0x00, 0xC0, 0x3F,                         // m_Float 1.5
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, // m_Double -2.0
    0xFE, 0xFF, 0xFF, 0xFF,                         // m_Int -2
    0x04, 0x03, 0x02, 0x01,                         // m_UInt 0x01020304
    0xFD, 0xFF,                                     // m_Short -3
    0xEF, 0xBE,                                     // m_UShort 0xBEEF
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // m_Long -1
    0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // m_ULong
    0x01,                                           // m_Bool
    0x7F,                                           // m_Byte
    0x41,                                           // m_Char 'A'
    0x00,                                           // padding to 44
};

void ExpectSameFields(const BasicFields& a, const BasicFields& b)
{
    EXPECT_EQ(a.m_Float, b.m_Float);
    EXPECT_EQ(a.m_Double, b.m_Double);
    EXPECT_EQ(a.m_Int, b.m_Int);
    EXPECT_EQ(a.m_UInt, b.m_UInt);
    EXPECT_EQ(a.m_Short, b.m_Short);
    EXPECT_EQ(a.m_UShort, b.m_UShort);
    EXPECT_EQ(a.m_Long, b.m_Long);
    EXPECT_EQ(a.m_ULong, b.m_ULong);
    EXPECT_EQ(a.m_Bool, b.m_Bool);
    EXPECT_EQ(a.m_Byte, b.m_Byte);
    EXPECT_EQ(a.m_Char, b.m_Char);
}

TEST(BinaryTransferTests, BasicFieldsArePackedInPlatformOrder)
{
    BasicFields fields = MakeBasicFields();
    EXPECT_EQ(WriteToBytes(fields), kBasicFieldsBytes);
}

TEST(BinaryTransferTests, BasicFieldsReadBack)
{
    BasicFields read;
    EXPECT_EQ(ReadFromBytes(read, kBasicFieldsBytes), kBasicFieldsBytes.size());
    ExpectSameFields(read, MakeBasicFields());
}

TEST(BinaryTransferTests, AnyNonZeroByteReadsAsTrue)
{
    bool value = false;
    ReadFromBytes(value, {0x02});
    EXPECT_TRUE(value);
    ReadFromBytes(value, {0x00});
    EXPECT_FALSE(value);
    dynamic_array<bool> flags;
    ReadFromBytes(flags, {LE32(3), 0x00, 0x05, 0x01});
    ASSERT_EQ(flags.size(), 3u);
    uint8_t stored[3];
    std::memcpy(stored, flags.data(), sizeof(stored));
    EXPECT_EQ(stored[0], 0);
    EXPECT_EQ(stored[1], 1);
    EXPECT_EQ(stored[2], 1);
}

TEST(BinaryTransferTests, ShortFieldsAreFollowedByAlignment)
{
    BoolAndByte value{true, 9};
    const std::vector<uint8_t> expected = {0x01 /* m_Enabled */, 0x09 /* m_Level */, 0x00, 0x00 /* padding */};
    EXPECT_EQ(WriteToBytes(value), expected);
}

struct NamedValue
{
    std::string m_Name;
    int32_t m_Value = 0;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Value, "m_Value");
    }
    static const char* GetTypeString() { return "NamedValue"; }
    bool operator==(const NamedValue& other) const { return m_Name == other.m_Name && m_Value == other.m_Value; }
    bool operator<(const NamedValue& other) const { return m_Name < other.m_Name; }
};

TEST(BinaryTransferTests, StringsAreLengthBytesAndPadding)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"", {LE32(0) /* length */, LE32(7) /* m_Value */}},
        {"hello", {LE32(5), 'h', 'e', 'l', 'l', 'o', 0, 0, 0 /* padding */, LE32(7)}},
        {"abcd", {LE32(4), 'a', 'b', 'c', 'd', LE32(7)}},
    };
    for (const Case& c : cases)
    {
        NamedValue value{c.name, 7};
        EXPECT_EQ(WriteToBytes(value), c.bytes) << c.name;
        NamedValue read;
        EXPECT_EQ(ReadFromBytes(read, c.bytes), c.bytes.size());
        EXPECT_EQ(read, value) << c.name;
    }
}

struct Containers
{
    std::vector<int32_t> m_Numbers;
    std::vector<NamedValue> m_Entries;
    std::map<int32_t, std::string> m_Lookup;
    std::set<uint16_t> m_Keys;
    std::pair<uint8_t, float> m_Pair{0, 0.0f};
    std::vector<std::string> m_Words;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Numbers, "m_Numbers");
        transfer.Transfer(m_Entries, "m_Entries");
        transfer.Transfer(m_Lookup, "m_Lookup");
        transfer.Transfer(m_Keys, "m_Keys");
        transfer.Align();
        transfer.Transfer(m_Pair, "m_Pair");
        transfer.Transfer(m_Words, "m_Words");
    }
    static const char* GetTypeString() { return "Containers"; }
};

Containers MakeContainers()
{
    Containers value;
    value.m_Numbers = {1, -1};
    value.m_Entries = {{"ab", 3}};
    value.m_Lookup = {{5, "x"}, {2, ""}};
    value.m_Keys = {9};
    value.m_Pair = {4, 2.0f};
    value.m_Words = {"hi", "yes"};
    return value;
}

const std::vector<uint8_t> kContainersBytes = {
    LE32(2), LE32(1), 0xFF, 0xFF, 0xFF, 0xFF,           // m_Numbers: count, 1, -1
    LE32(1), LE32(2), 'a', 'b', 0, 0, LE32(3),          // m_Entries: count, {"ab" padded, 3}
    LE32(2), LE32(2), LE32(0), LE32(5), LE32(1), 'x', 0, 0, 0, // m_Lookup in key order: {2, ""}, {5, "x"}
    LE32(1), 0x09, 0x00,                                // m_Keys: count, 9
    0x00, 0x00,                                         // Align
    0x04, 0x00, 0x00, 0x00, 0x40,                       // m_Pair: first 4, second 2.0f
    LE32(2), LE32(2), 'h', 'i', 0, LE32(3), 'y', 'e', 's', 0, // m_Words: count, "hi", "yes"; padding to absolute multiples of 4
};

TEST(BinaryTransferTests, ContainersAreCountsFollowedByElements)
{
    Containers value = MakeContainers();
    EXPECT_EQ(WriteToBytes(value), kContainersBytes);
}

TEST(BinaryTransferTests, ContainersReadBack)
{
    Containers read;
    read.m_Lookup = {{77, "stale"}};
    EXPECT_EQ(ReadFromBytes(read, kContainersBytes), kContainersBytes.size());
    const Containers expected = MakeContainers();
    EXPECT_EQ(read.m_Numbers, expected.m_Numbers);
    EXPECT_EQ(read.m_Entries, expected.m_Entries);
    EXPECT_EQ(read.m_Lookup, expected.m_Lookup);
    EXPECT_EQ(read.m_Keys, expected.m_Keys);
    EXPECT_EQ(read.m_Pair, expected.m_Pair);
    EXPECT_EQ(read.m_Words, expected.m_Words);
}

TEST(BinaryTransferTests, EveryTruncationOfContainersStopsAtTheEnd)
{
    for (size_t length = 0; length < kContainersBytes.size(); ++length)
    {
        LogRecorder log;
        const std::vector<uint8_t> prefix(kContainersBytes.begin(), kContainersBytes.begin() + length);
        Containers read;
        EXPECT_LE(ReadFromBytes(read, prefix), length);
        EXPECT_GE(log.Count(kCorruptionMessage), 1u) << length;
    }
}

TEST(BinaryTransferTests, LargePlainArraysCrossManyBlocks)
{
    std::vector<float> values(1000);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(i) * 0.25f;
    const std::vector<uint8_t> bytes = WriteToBytes(values);
    ASSERT_EQ(bytes.size(), 4u + 4000u);
    std::vector<float> read;
    EXPECT_EQ(ReadFromBytes(read, bytes), bytes.size());
    EXPECT_EQ(read, values);
}

TEST(BinaryTransferTests, TruncatedInputReportsAndLeavesZeros)
{
    LogRecorder log;
    // Cut inside m_UInt: m_Float, m_Double and m_Int are whole.
    const std::vector<uint8_t> truncated(kBasicFieldsBytes.begin(), kBasicFieldsBytes.begin() + 18);
    BasicFields read = MakeBasicFields();
    read.m_Float = 0;
    read.m_Int = 0;
    EXPECT_EQ(ReadFromBytes(read, truncated), 16u);
    EXPECT_EQ(read.m_Float, 1.5f);
    EXPECT_EQ(read.m_Int, -2);
    EXPECT_EQ(read.m_UInt, 0u);
    EXPECT_EQ(read.m_Short, 0);
    EXPECT_EQ(read.m_ULong, 0u);
    EXPECT_FALSE(read.m_Bool);
    EXPECT_EQ(read.m_Char, 0);
    // The access passes the source length and the range end, which coincide.
    EXPECT_EQ(log.Count(kCorruptionMessage), 2u);
}

TEST(BinaryTransferTests, CountsThatDoNotFitTheStreamAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool tooLongForText;
    };
    const Case cases[] = {
        {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, LE32(1)}, true},
        {"negative count", {0xFE, 0xFF, 0xFF, 0xFF, LE32(1)}, true},
        {"one number too many", {LE32(3), LE32(1), LE32(2)}, false},
    };
    for (const Case& c : cases)
    {
        LogRecorder log;
        std::vector<int32_t> numbers = {42};
        ReadFromBytes(numbers, c.bytes);
        EXPECT_TRUE(numbers.empty()) << c.what;
        EXPECT_GE(log.Count(kCorruptionMessage), 1u) << c.what;

        if (!c.tooLongForText)
            continue;
        std::string text = "old";
        ReadFromBytes(text, c.bytes);
        EXPECT_TRUE(text.empty()) << c.what;
        std::map<int32_t, std::string> lookup = {{1, "a"}};
        ReadFromBytes(lookup, c.bytes);
        EXPECT_TRUE(lookup.empty()) << c.what;
        std::vector<NamedValue> entries = {{"a", 1}};
        ReadFromBytes(entries, c.bytes);
        EXPECT_TRUE(entries.empty()) << c.what;
    }
}

struct RawBlock
{
    std::vector<uint8_t> m_Data;
    int32_t m_After = 0;
    bool m_SkipOnRead = false;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        unsigned size = static_cast<unsigned>(m_Data.size());
        transfer.TransferTypeless(&size, "m_Data");
        if constexpr (TransferFunction::IsReading())
            m_Data.resize(m_SkipOnRead ? 0 : size);
        transfer.TransferTypelessData(size, m_SkipOnRead ? nullptr : m_Data.data());
        transfer.Transfer(m_After, "m_After");
    }
    static const char* GetTypeString() { return "RawBlock"; }
};

TEST(BinaryTransferTests, TypelessDataIsSizeBytesAndPadding)
{
    RawBlock block{{1, 2, 3, 4, 5}, 6, false};
    const std::vector<uint8_t> expected = {LE32(5), 1, 2, 3, 4, 5, 0, 0, 0 /* padding */, LE32(6)};
    EXPECT_EQ(WriteToBytes(block), expected);

    RawBlock read;
    EXPECT_EQ(ReadFromBytes(read, expected), expected.size());
    EXPECT_EQ(read.m_Data, block.m_Data);
    EXPECT_EQ(read.m_After, 6);

    RawBlock skipped;
    skipped.m_SkipOnRead = true;
    EXPECT_EQ(ReadFromBytes(skipped, expected), expected.size());
    EXPECT_EQ(skipped.m_After, 6);
}

TEST(BinaryTransferTests, TypelessSizeBeyondTheStreamIsRefused)
{
    LogRecorder log;
    const std::vector<uint8_t> bytes = {LE32(1000), 1, 2, 3, 4};
    RawBlock read;
    ReadFromBytes(read, bytes);
    EXPECT_TRUE(read.m_Data.empty());
    EXPECT_GE(log.Count(kCorruptionMessage), 1u);
}

struct MarkedForAlignment
{
    uint8_t m_Flag = 3;
    int32_t m_Value = 4;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Flag, "m_Flag", kAlignBytesFlag);
        transfer.Transfer(m_Value, "m_Value");
    }
    static const char* GetTypeString() { return "MarkedForAlignment"; }
};

TEST(BinaryTransferTests, FieldsMarkedForAlignmentAreAligned)
{
    MarkedForAlignment value;
    const std::vector<uint8_t> expected = {0x03, 0, 0, 0 /* padding */, LE32(4)};
    EXPECT_EQ(WriteToBytes(value), expected);
}
}
