#include "Runtime/GameCode/BlockMemoryCacheWriter.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"

namespace
{
std::vector<uint8_t> CountingBytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}
} // namespace

TEST(BlockMemoryCacheWriterTest, BytesWrittenAcrossBlocksReadBackThroughTheBlockTable)
{
    for (size_t size : {size_t(0), size_t(1), size_t(255), size_t(256), size_t(257), size_t(1000)})
    {
        BlockMemoryCacheWriter writer(kMemIOTemp);
        const std::vector<uint8_t> bytes = CountingBytes(size);
        CacheWriteCursor cursor;
        cursor.InitWrite(writer);
        cursor.Write(bytes.data(), bytes.size());
        ASSERT_TRUE(cursor.CompleteWriting()) << size;

        EXPECT_EQ(size, writer.GetSourceLength());
        EXPECT_EQ(size / 256 + 1, writer.GetBlockCount()) << size;
        EXPECT_EQ(0, writer.GetLockCount());

        MemoryCacherReadBlocks reader(writer.GetBlocks(), size, BlockMemoryCacheWriter::kBlockSize);
        std::vector<uint8_t> readBack(size);
        if (size > 0)
            CopyFromBlocks(reader, readBack.data(), 0, size);
        EXPECT_EQ(bytes, readBack) << size;
    }
}

TEST(BlockMemoryCacheWriterTest, FinishingAShorterWriteTrimsTheBlocks)
{
    BlockMemoryCacheWriter writer(kMemIOTemp);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    writer.AcquireBlock(5, begin, end);
    EXPECT_EQ(6u, writer.GetBlockCount());
    EXPECT_EQ(256, end - begin);
    EXPECT_EQ(1, writer.GetLockCount());
    writer.ReleaseBlock(5);
    EXPECT_EQ(0, writer.GetLockCount());

    EXPECT_TRUE(writer.FinishWriting(300));
    EXPECT_EQ(2u, writer.GetBlockCount());
    EXPECT_EQ(300u, writer.GetSourceLength());
}

TEST(BlockMemoryCacheWriterTest, DescribesItselfAsAMemoryStreamWithoutOneAddress)
{
    BlockMemoryCacheWriter writer(kMemIOTemp);
    EXPECT_EQ("MemoryStream", writer.GetSourceName());
    EXPECT_EQ(256u, writer.GetBlockSize());
    EXPECT_EQ(nullptr, writer.GetAddressOfMemory());
}
