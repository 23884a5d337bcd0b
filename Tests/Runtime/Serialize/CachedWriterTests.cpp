#include "Runtime/Serialize/CachedWriter.h"

#include <gtest/gtest.h>

#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
TEST(CacheWriteCursorTests, ValuesAcrossBlockBoundariesLandInOrder)
{
    dynamic_array<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    CacheWriteCursor cursor;
    cursor.InitWrite(writer);
    for (uint32_t i = 0; i < 100; ++i)
    {
        const uint8_t tag = static_cast<uint8_t>(i);
        cursor.WriteValue(tag);
        cursor.WriteValue(i * 0x01010101u);
    }
    EXPECT_EQ(cursor.GetPosition(), 500u);
    ASSERT_TRUE(cursor.CompleteWriting());
    ASSERT_EQ(bytes.size(), 500u);
    EXPECT_EQ(bytes.capacity(), 500u);
    for (uint32_t i = 0; i < 100; ++i)
    {
        uint32_t value = 0;
        std::memcpy(&value, bytes.data() + i * 5 + 1, 4);
        EXPECT_EQ(bytes[i * 5], static_cast<uint8_t>(i)) << i;
        EXPECT_EQ(value, i * 0x01010101u) << i;
    }
}

TEST(CacheWriteCursorTests, BulkWritesLargerThanABlockArriveWhole)
{
    dynamic_array<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    CacheWriteCursor cursor;
    cursor.InitWrite(writer);
    cursor.WriteValue(uint8_t(0xEE));
    std::vector<uint8_t> block(1000);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 3);
    cursor.Write(block.data(), block.size());
    ASSERT_TRUE(cursor.CompleteWriting());
    ASSERT_EQ(bytes.size(), 1001u);
    EXPECT_EQ(bytes[0], 0xEE);
    for (size_t i = 0; i < block.size(); ++i)
        ASSERT_EQ(bytes[i + 1], block[i]) << i;
}

TEST(CacheWriteCursorTests, AlignPadsWithZerosToAMultipleOfFour)
{
    dynamic_array<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    CacheWriteCursor cursor;
    cursor.InitWrite(writer);
    cursor.WriteValue(uint8_t(0xAA));
    cursor.Align();
    cursor.Align();
    cursor.WriteValue(uint8_t(0xBB));
    ASSERT_TRUE(cursor.CompleteWriting());
    const uint8_t expected[] = {0xAA, 0, 0, 0, 0xBB};
    ASSERT_EQ(bytes.size(), sizeof(expected));
    EXPECT_EQ(std::memcmp(bytes.data(), expected, sizeof(expected)), 0);
}

// A sink that cannot grow past its first block.
class OneBlockWriter : public CacheWriterBase
{
public:
    bool FinishWriting(size_t finalSize) override
    {
        finished = finalSize;
        return true;
    }
    void AcquireBlock(size_t blockIndex, uint8_t*& begin, uint8_t*& end) override
    {
        begin = m_Block;
        end = blockIndex == 0 ? m_Block + sizeof(m_Block) : m_Block;
    }
    void ReleaseBlock(size_t) override {}
    size_t GetBlockSize() const override { return sizeof(m_Block); }
    std::string GetSourceName() const override { return "OneBlock"; }
    size_t GetSourceLength() const override { return sizeof(m_Block); }

    size_t finished = 0;

private:
    uint8_t m_Block[8] = {};
};

TEST(CacheWriteCursorTests, ASinkThatCannotGrowFailsCompletion)
{
    OneBlockWriter writer;
    CacheWriteCursor cursor;
    cursor.InitWrite(writer);
    const uint8_t data[20] = {};
    cursor.Write(data, sizeof(data));
    EXPECT_TRUE(cursor.HasFailed());
    EXPECT_FALSE(cursor.CompleteWriting());
}

TEST(CacheWriterBaseTests, SinksWithoutMemoryAnswerNull)
{
    LogRecorder log;
    OneBlockWriter writer;
    EXPECT_EQ(writer.GetAddressOfMemory(), nullptr);
    EXPECT_EQ(log.Count("GetAddressOfMemory called on CacheWriterBase which does not support it"), 1u);
}
}
