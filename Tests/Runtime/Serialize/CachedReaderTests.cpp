#include "Runtime/Serialize/CachedReader.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
const char* const kCorruptionMessage =
    "The file 'MemoryStream' is corrupted! Remove it and launch zorvo again!\n[Position out of bounds!]";

// Byte i of every test source is PatternByte(i), so any misplaced copy shows.
uint8_t PatternByte(size_t i)
{
    return static_cast<uint8_t>((i * 7 + i / 251) & 0xFF);
}

std::vector<uint8_t> MakePattern(size_t length)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = PatternByte(i);
    return bytes;
}

// A memory source that counts what the cursor asks of it.
class CountingBlockReader : public CacheReaderBase
{
public:
    CountingBlockReader(size_t length, size_t blockSize) : m_Bytes(MakePattern(length)), m_BlockSize(blockSize) {}

    void ReadRaw(void* destination, size_t position, size_t size) override
    {
        rawReadSizes.push_back(size);
        std::memcpy(destination, m_Bytes.data() + position, size);
    }
    void AcquireBlock(size_t blockIndex, const uint8_t*& begin, const uint8_t*& end) override
    {
        const size_t first = std::min(blockIndex * m_BlockSize, m_Bytes.size());
        begin = m_Bytes.data() + first;
        end = m_Bytes.data() + std::min(first + m_BlockSize, m_Bytes.size());
        ++acquired;
        ++locked;
    }
    void ReleaseBlock(size_t) override { --locked; }
    size_t GetBlockSize() const override { return m_BlockSize; }
    std::string GetSourceName() const override { return "MemoryStream"; }
    size_t GetSourceLength() const override { return m_Bytes.size(); }

    std::vector<size_t> rawReadSizes;
    int acquired = 0;
    int locked = 0;

private:
    std::vector<uint8_t> m_Bytes;
    size_t m_BlockSize;
};

class CachedFileTests : public ::testing::Test
{
protected:
    std::string WritePatternFile(const char* name, size_t length)
    {
        const std::string path = ::testing::TempDir() + name;
        const std::vector<uint8_t> bytes = MakePattern(length);
        EXPECT_TRUE(WriteBufferToFile(bytes.data(), static_cast<int>(bytes.size()), path));
        m_Paths.push_back(path);
        return path;
    }
    void TearDown() override
    {
        for (const std::string& path : m_Paths)
            std::remove(path.c_str());
    }

private:
    std::vector<std::string> m_Paths;
};

TEST_F(CachedFileTests, BlocksSpanTheBlockSizeExceptTheLast)
{
    FileCacherRead reader(WritePatternFile("blocks.bin", 10000), 7168, 2);
    ASSERT_EQ(reader.GetSourceLength(), 10000u);
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;
    reader.AcquireBlock(0, begin, end);
    EXPECT_EQ(end - begin, 7168);
    EXPECT_EQ(begin[7167], PatternByte(7167));
    reader.ReleaseBlock(0);
    reader.AcquireBlock(1, begin, end);
    EXPECT_EQ(end - begin, 2832);
    EXPECT_EQ(begin[0], PatternByte(7168));
    EXPECT_EQ(begin[2831], PatternByte(9999));
    reader.ReleaseBlock(1);
}

TEST_F(CachedFileTests, ValueStraddlingABlockBoundaryIsJoinedFromBothBlocks)
{
    FileCacherRead reader(WritePatternFile("straddle.bin", 10000), 7168, 2);
    CacheReadCursor cursor;
    cursor.InitRead(reader, 0, 10000);
    cursor.Skip(7166);
    uint8_t value[4] = {};
    cursor.ReadValue(value);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(value[i], PatternByte(7166 + i)) << i;
    EXPECT_EQ(cursor.GetPosition(), 7170u);
    EXPECT_EQ(cursor.End(), 7170u);
}

TEST_F(CachedFileTests, LockedBlocksAreNeverEvictedAndReleaseEvictsTheLeastRecentlyUsed)
{
    FileCacherRead reader(WritePatternFile("lru.bin", 4 * 1024), 1024, 2);
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;
    reader.AcquireBlock(0, begin, end);
    reader.AcquireBlock(1, begin, end);
    reader.AcquireBlock(2, begin, end);
    EXPECT_EQ(reader.GetCachedBlockCount(), 3u);

    reader.ReleaseBlock(1);
    EXPECT_EQ(reader.GetCachedBlockCount(), 2u);
    EXPECT_FALSE(reader.IsBlockCached(1));

    reader.ReleaseBlock(0);
    EXPECT_EQ(reader.GetCachedBlockCount(), 2u);
    reader.AcquireBlock(3, begin, end);
    EXPECT_EQ(begin[0], PatternByte(3 * 1024));
    EXPECT_FALSE(reader.IsBlockCached(0));
    EXPECT_TRUE(reader.IsBlockCached(2));
    EXPECT_TRUE(reader.IsBlockCached(3));
    reader.ReleaseBlock(2);
    reader.ReleaseBlock(3);
}

TEST_F(CachedFileTests, RawReadsGoStraightToTheFile)
{
    FileCacherRead reader(WritePatternFile("raw.bin", 5000), 1024, 2);
    std::vector<uint8_t> bytes(3000);
    reader.ReadRaw(bytes.data(), 1500, bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], PatternByte(1500 + i)) << i;
    EXPECT_EQ(reader.GetCachedBlockCount(), 0u);
}

TEST_F(CachedFileTests, AMissingFileIsReportedAndReadsAsEmpty)
{
    LogRecorder log;
    const std::string path = ::testing::TempDir() + "does-not-exist.bin";
    FileCacherRead reader(path, 1024, 2);
    EXPECT_EQ(log.Count("Could not open file " + path + " for read"), 1u);
    EXPECT_EQ(reader.GetSourceLength(), 0u);
    CacheReadCursor cursor;
    cursor.InitRead(reader, 0, 8);
    int32_t value = 123;
    cursor.ReadValue(value);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(cursor.IsOutOfBounds());
}

TEST(CacheReadCursorTests, ReadPastTheRangeEndReportsOnceAndYieldsZeros)
{
    LogRecorder log;
    CountingBlockReader reader(1000, 256);
    CacheReadCursor cursor;
    cursor.InitRead(reader, 100, 100);
    cursor.Skip(98);
    uint32_t value = 0xFFFFFFFF;
    cursor.ReadValue(value);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(log.Count(kCorruptionMessage), 1u);
    EXPECT_EQ(cursor.GetPosition(), 198u);

    // Once out of bounds every value is zero, even one that would fit, and nothing more is reported.
    uint8_t byte = 0xFF;
    cursor.ReadValue(byte);
    EXPECT_EQ(byte, 0);
    EXPECT_EQ(log.Count(kCorruptionMessage), 1u);
    EXPECT_EQ(cursor.End(), 198u);
    EXPECT_EQ(reader.locked, 0);
}

TEST(CacheReadCursorTests, ReadPastTheSourceEndReportsForSourceAndRange)
{
    LogRecorder log;
    CountingBlockReader reader(6, 256);
    CacheReadCursor cursor;
    cursor.InitRead(reader, 0, 6);
    int32_t first = 0;
    int32_t second = 7;
    cursor.ReadValue(first);
    cursor.ReadValue(second);
    EXPECT_EQ(first, static_cast<int32_t>(PatternByte(0) | PatternByte(1) << 8 | PatternByte(2) << 16 |
                                          static_cast<uint32_t>(PatternByte(3)) << 24));
    EXPECT_EQ(second, 0);
    EXPECT_EQ(log.Count(kCorruptionMessage), 2u);
}

TEST(CacheReadCursorTests, ReadBeforeTheRangeStartIsRefused)
{
    LogRecorder log;
    CountingBlockReader reader(1000, 256);
    CacheReadCursor cursor;
    cursor.InitRead(reader, 100, 50);
    EXPECT_FALSE(cursor.CheckBounds(99, 1));
    EXPECT_EQ(log.Count(kCorruptionMessage), 1u);
    EXPECT_FALSE(cursor.CheckBounds(120, 1));
    EXPECT_EQ(log.Count(kCorruptionMessage), 1u);
}

TEST(CacheReadCursorTests, BulkReadMovesWholeBlocksInOneRawRead)
{
    CountingBlockReader reader(30000, 7168);
    CacheReadCursor cursor;
    cursor.InitRead(reader, 0, 30000);
    cursor.Skip(100);
    std::vector<uint8_t> bytes(20000);
    cursor.Read(bytes.data(), bytes.size());
    ASSERT_EQ(reader.rawReadSizes.size(), 1u);
    EXPECT_EQ(reader.rawReadSizes[0], 7168u);
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], PatternByte(100 + i)) << i;
    EXPECT_EQ(cursor.GetPosition(), 20100u);
    cursor.End();
    EXPECT_EQ(reader.locked, 0);
}

TEST(CacheReadCursorTests, HugeBulkReadIsRefusedWithoutTouchingTheDestination)
{
    LogRecorder log;
    CountingBlockReader reader(300, 256);
    CacheReadCursor cursor;
    cursor.InitRead(reader, 0, 300);
    std::vector<uint8_t> bytes(400, 0xAB);
    cursor.Read(bytes.data(), bytes.size());
    EXPECT_TRUE(reader.rawReadSizes.empty());
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[399], 0);
    EXPECT_GE(log.Count(kCorruptionMessage), 1u);
}

TEST(CacheReadCursorTests, AlignSkipsToTheNextMultipleOfFour)
{
    CountingBlockReader reader(64, 16);
    CacheReadCursor cursor;
    cursor.InitRead(reader, 0, 64);
    const size_t cases[][2] = {{0, 0}, {1, 4}, {3, 4}, {4, 4}, {13, 16}, {15, 16}, {16, 16}};
    for (const auto& entry : cases)
    {
        cursor.InitRead(reader, 0, 64);
        cursor.Skip(entry[0]);
        cursor.Align();
        EXPECT_EQ(cursor.GetPosition(), entry[1]) << entry[0];
    }
}

TEST(CacheReadCursorTests, AlignCountsFromTheGivenOrigin)
{
    CountingBlockReader reader(64, 16);
    CacheReadCursor cursor;
    // {origin, position before, position after}
    const size_t cases[][3] = {{0, 13, 16}, {1, 13, 13}, {2, 13, 14}, {3, 13, 15}, {3, 15, 15}, {14, 15, 18}};
    for (const auto& entry : cases)
    {
        cursor.InitRead(reader, entry[0], 64 - entry[0], entry[0]);
        cursor.Skip(entry[1] - entry[0]);
        cursor.Align();
        EXPECT_EQ(cursor.GetPosition(), entry[2]) << entry[0] << " " << entry[1];
    }
}

TEST(MemoryCacherReadBlocksTests, BlocksAreTheGivenArraysCutToTheLength)
{
    std::vector<uint8_t> first(102400, 1), second(102400, 2), third(102400, 3);
    uint8_t* blocks[] = {first.data(), second.data(), third.data()};
    MemoryCacherReadBlocks reader(blocks, 250000, 102400);
    const size_t expected[] = {102400, 102400, 45200, 0};
    for (size_t i = 0; i < 4; ++i)
    {
        const uint8_t* begin = nullptr;
        const uint8_t* end = nullptr;
        reader.AcquireBlock(i, begin, end);
        EXPECT_EQ(static_cast<size_t>(end - begin), expected[i]) << i;
        if (i < 3)
        {
            EXPECT_EQ(begin, blocks[i]);
        }
        reader.ReleaseBlock(i);
    }
    EXPECT_EQ(reader.GetAddressOfMemory(), first.data());
    EXPECT_EQ(reader.GetSourceName(), "none");
}

TEST(MemoryCacherReadBlocksTests, RawReadsCopyAcrossBlocks)
{
    std::vector<uint8_t> first(16), second(16);
    for (size_t i = 0; i < 16; ++i)
    {
        first[i] = static_cast<uint8_t>(i);
        second[i] = static_cast<uint8_t>(16 + i);
    }
    uint8_t* blocks[] = {first.data(), second.data()};
    MemoryCacherReadBlocks reader(blocks, 30, 16);
    uint8_t bytes[12] = {};
    reader.ReadRaw(bytes, 10, sizeof(bytes));
    for (size_t i = 0; i < sizeof(bytes); ++i)
        EXPECT_EQ(bytes[i], 10 + i) << i;
}

TEST(MemoryCacheReaderTests, BlocksBeyondTheArrayAreEmpty)
{
    dynamic_array<uint8_t> bytes;
    bytes.resize_initialized(300, 5);
    MemoryCacheReader reader(bytes);
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;
    reader.AcquireBlock(1, begin, end);
    EXPECT_EQ(end - begin, 44);
    reader.ReleaseBlock(1);
    reader.AcquireBlock(7, begin, end);
    EXPECT_EQ(begin, end);
    reader.ReleaseBlock(7);
    EXPECT_EQ(reader.GetLockCount(), 0);
    EXPECT_EQ(reader.GetAddressOfMemory(), bytes.data());
}

TEST(CacheReaderBaseTests, SourcesWithoutMemoryAnswerNull)
{
    LogRecorder log;
    CountingBlockReader reader(8, 8);
    EXPECT_EQ(reader.GetAddressOfMemory(), nullptr);
    EXPECT_EQ(log.Count("GetAddressOfMemory called on CacheReaderBase which does not support it"), 1u);
}
}
