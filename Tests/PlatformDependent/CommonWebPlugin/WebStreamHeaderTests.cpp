#include "PlatformDependent/CommonWebPlugin/WebStreamHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "Tools/WebStreamWriter/WebStreamWriter.h"

namespace
{
// A format-3 "ZorvoRaw" header of 64 bytes: 4 bytes of padding after the fields.
const std::vector<uint8_t> kRawHeaderV3 = {
    'Z', 'o', 'r', 'v', 'o', 'R', 'a', 'w', 0, // signature
    0x00, 0x00, 0x00, 0x03,                    // format version 3
    '1', '.', '0', 0,                          // first version text
    'a', 'b', 0,                               // second version text
    0x12, 0x34, 0x56, 0x78,                    // uninterpreted value
    0x00, 0x00, 0x00, 0x40,                    // header size 64
    0x00, 0x00, 0x00, 0x01,                    // levels needed 1
    0x00, 0x00, 0x00, 0x02,                    // level count 2
    0x00, 0x00, 0x01, 0x00,                    // level 0 downloaded end 256
    0x00, 0x00, 0x02, 0x00,                    // level 0 unpacked end 512
    0x00, 0x01, 0x00, 0x00,                    // level 1 downloaded end 65536
    0x00, 0x02, 0x00, 0x00,                    // level 1 unpacked end 131072
    0x00, 0x01, 0x00, 0x40,                    // file size 65600
    0x00, 0x00, 0x00, 0x20,                    // directory size 32 (read and dropped)
    0xEE, 0xEE, 0xEE, 0xEE,                    // padding up to the header size
};

WebStreamHeaderResult Parse(WebStreamHeader& header, const std::vector<uint8_t>& bytes, size_t length)
{
    return ParseWebStreamHeader(header, bytes.data(), bytes.data() + length);
}

TEST(ParseWebStreamHeader, ReadsEveryFieldOfTheGoldenHeader)
{
    ASSERT_EQ(kRawHeaderV3.size(), 64u);
    WebStreamHeader header;
    ASSERT_EQ(Parse(header, kRawHeaderV3, kRawHeaderV3.size()), kWebStreamHeaderComplete);
    EXPECT_TRUE(header.complete);
    EXPECT_FALSE(header.compressed);
    EXPECT_EQ(header.formatVersion, 3u);
    EXPECT_EQ(header.firstVersionText, "1.0");
    EXPECT_EQ(header.secondVersionText, "ab");
    EXPECT_EQ(header.uninterpretedValue, 0x12345678u);
    EXPECT_EQ(header.headerSize, 64u);
    EXPECT_EQ(header.levelsNeeded, 1u);
    ASSERT_EQ(header.levels.size(), 2u);
    EXPECT_EQ(header.levels[0].downloadedEnd, 256);
    EXPECT_EQ(header.levels[0].unpackedEnd, 512);
    EXPECT_EQ(header.levels[1].downloadedEnd, 65536);
    EXPECT_EQ(header.levels[1].unpackedEnd, 131072);
    EXPECT_EQ(header.fileSize, 65600);
}

TEST(ParseWebStreamHeader, EveryCutOffPrefixAsksForMoreBytes)
{
    for (size_t length = 0; length < kRawHeaderV3.size(); ++length)
    {
        WebStreamHeader header;
        EXPECT_EQ(Parse(header, kRawHeaderV3, length), kWebStreamHeaderNeedsMoreBytes) << "length " << length;
        EXPECT_FALSE(header.complete);
    }
}

TEST(ParseWebStreamHeader, SignaturesDecideTheKind)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        WebStreamHeaderResult expected;
    };
    const Case cases[] = {
        {{'Z', 'o', 'r', 'v', 'o', 'Z', 'i', 'p', 0, 0, 0, 0, 1}, kWebStreamHeaderInvalid},
        {{'P', 'K', 3, 4, 0}, kWebStreamHeaderInvalid},
        {{0}, kWebStreamHeaderInvalid},
        {{'Z', 'o', 'r', 'v', 'o', 'W', 'e'}, kWebStreamHeaderNeedsMoreBytes},
        {{'G', 'I', 'F', '8', '9', 'a', 1, 2, 3}, kWebStreamHeaderNeedsMoreBytes},
    };
    for (const Case& testCase : cases)
    {
        WebStreamHeader header;
        EXPECT_EQ(Parse(header, testCase.bytes, testCase.bytes.size()), testCase.expected);
    }
}

TEST(ParseWebStreamHeader, MoreLevelsNeededThanListedIsInvalid)
{
    std::vector<uint8_t> bytes = kRawHeaderV3;
    bytes[31] = 3; // levels needed 3 of 2
    WebStreamHeader header;
    EXPECT_EQ(Parse(header, bytes, bytes.size()), kWebStreamHeaderInvalid);
}

TEST(ParseWebStreamHeader, HugeLevelCountIsCheckedAgainstTheBytesBeforeSizing)
{
    std::vector<uint8_t> bytes = kRawHeaderV3;
    bytes[32] = bytes[33] = bytes[34] = bytes[35] = 0xFF; // level count 4294967295
    WebStreamHeader header;
    EXPECT_EQ(Parse(header, bytes, bytes.size()), kWebStreamHeaderNeedsMoreBytes);
    EXPECT_TRUE(header.levels.empty());
}

TEST(ParseWebStreamHeader, HeaderSizeInsideTheFieldsIsInvalid)
{
    std::vector<uint8_t> bytes = kRawHeaderV3;
    bytes[27] = 40; // the data region would begin inside the level table
    WebStreamHeader header;
    EXPECT_EQ(Parse(header, bytes, bytes.size()), kWebStreamHeaderInvalid);
}

TEST(ParseWebStreamHeader, FormatVersionsDecideTheTrailingFields)
{
    WebStreamWriterOptions options;
    options.compressed = true;
    // Version 1 has no file size; versions above 3 read like 3.
    for (uint32_t version : {1u, 2u, 3u, 7u})
    {
        options.formatVersion = version;
        const std::vector<uint8_t> bytes = BuildWebStreamHeader(options, 1000, {{100, 200}});
        WebStreamHeader header;
        ASSERT_EQ(Parse(header, bytes, bytes.size()), kWebStreamHeaderComplete) << version;
        EXPECT_TRUE(header.compressed);
        EXPECT_EQ(header.headerSize, bytes.size());
        EXPECT_EQ(header.fileSize, version == 1 ? 0 : int32_t(bytes.size() + 1000)) << version;
        ASSERT_EQ(header.levels.size(), 1u);
        EXPECT_EQ(header.levels[0].downloadedEnd, 100);
        EXPECT_EQ(header.levels[0].unpackedEnd, 200);
    }
}

TEST(ParseWebStreamHeader, BytesUpToTheHeaderSizeMustBePresent)
{
    WebStreamWriterOptions options;
    options.headerPadding = 100;
    const std::vector<uint8_t> bytes = BuildWebStreamHeader(options, 0, {{0, 0}});
    WebStreamHeader header;
    EXPECT_EQ(Parse(header, bytes, bytes.size() - 1), kWebStreamHeaderNeedsMoreBytes);
    EXPECT_EQ(Parse(header, bytes, bytes.size()), kWebStreamHeaderComplete);
}
} // namespace

namespace
{
TEST(StoredDataSize, StaysWithinInt32)
{
    WebStreamHeader header;
    header.fileSize = 1000;
    header.headerSize = 60;
    EXPECT_EQ(StoredDataSize(header), 940);
    header.fileSize = 0; // format version 1
    EXPECT_EQ(StoredDataSize(header), -60);
    header.fileSize = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(StoredDataSize(header), std::numeric_limits<int32_t>::min());
}
} // namespace
