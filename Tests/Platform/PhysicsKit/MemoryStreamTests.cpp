#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/MemoryStream.h"

using PhysicsKit::MemoryStream;

// Values come back in the order and with the bits they were stored with; reading past what
// was written copies nothing and the typed reads yield 0, even where the buffer has room.
TEST(MemoryStreamTest, ValuesReadBackAsStoredAndNothingPastTheWrittenBytes)
{
    MemoryStream stream;
    stream.storeByte(0xAB);
    stream.storeWord(0xBEEF);
    stream.storeDword(0xDEADBEEFu);
    stream.storeFloat(-2.5f);
    stream.storeDouble(1.0 / 3.0);
    EXPECT_EQ(stream.size(), 1u + 2u + 4u + 4u + 8u);
    EXPECT_EQ(stream.readByte(), 0xAB);
    EXPECT_EQ(stream.readWord(), 0xBEEF);
    EXPECT_EQ(stream.readDword(), 0xDEADBEEFu);
    EXPECT_EQ(stream.readFloat(), -2.5f);
    EXPECT_EQ(stream.readDouble(), 1.0 / 3.0);
    EXPECT_GT(stream.capacity(), stream.size());
    EXPECT_EQ(stream.readDword(), 0u);
    uint8_t byte = 7;
    EXPECT_FALSE(stream.readBuffer(&byte, 1));
    EXPECT_EQ(byte, 7);
    EXPECT_EQ(stream.remaining(), 0u);
}

// A store that reaches the capacity grows the buffer by 4096 bytes, or by twice a store larger than that.
TEST(MemoryStreamTest, AStoreReachingTheCapacityGrowsTheBufferByAStepOrTwiceTheStore)
{
    struct Case
    {
        size_t storeSize;
        int stores;
        size_t capacity;
    };
    for (const Case& test : {Case{10, 100, 4096}, Case{5000, 1, 10000}, Case{4096, 1, 4096}, Case{4096, 2, 8192},
                             Case{1000, 5, 8192}})
    {
        SCOPED_TRACE(test.storeSize * 100 + test.stores);
        MemoryStream stream;
        const std::vector<uint8_t> block(test.storeSize, 0x5A);
        for (int i = 0; i < test.stores; ++i)
            stream.storeBuffer(block.data(), block.size());
        EXPECT_EQ(stream.capacity(), test.capacity);
        EXPECT_EQ(stream.size(), test.storeSize * test.stores);
    }
}

// A stream over bytes it does not own reads them; a store copies them into a buffer of its own first.
TEST(MemoryStreamTest, ABorrowedBufferIsReadAndCopiedBeforeAStore)
{
    std::vector<uint8_t> bytes = {1, 0, 0, 0, 2, 0, 0, 0};
    MemoryStream stream(bytes.data(), bytes.size());
    EXPECT_EQ(stream.readDword(), 1u);
    stream.storeDword(3);
    EXPECT_NE(stream.data(), bytes.data());
    EXPECT_EQ(bytes.size(), 8u);
    EXPECT_EQ(stream.readDword(), 2u);
    EXPECT_EQ(stream.readDword(), 3u);

    const MemoryStream copy = stream;
    EXPECT_EQ(copy.size(), 12u);
    EXPECT_NE(copy.data(), stream.data());
}
