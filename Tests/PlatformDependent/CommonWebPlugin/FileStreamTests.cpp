#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamMemory.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Tests/PlatformDependent/CommonWebPlugin/WebStreamTestData.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
// Feeds the data region in pieces of the given size (the first piece at least 13 bytes).
void FeedInPieces(FileStream& storage, const std::vector<uint8_t>& data, size_t pieceSize)
{
    for (size_t position = 0; position < data.size(); position += pieceSize)
        storage.ProcessData(data.data() + position, int32_t(std::min(pieceSize, data.size() - position)));
}

// ---------------------------------------------------------------------------
// Directory


TEST(FileStreamDirectory, ParsesTheGoldenDirectory)
{
    const std::vector<uint8_t> bytes = {
        0x00, 0x00, 0x00, 0x02,       // two files
        'a', 0,                       // name "a"
        0x00, 0x00, 0x00, 0x19,       // offset 25
        0x00, 0x00, 0x00, 0x02,       // size 2
        'b', 'c', 0,                  // name "bc"
        0x00, 0x00, 0x00, 0x1B,       // offset 27
        0x00, 0x00, 0x00, 0x03,       // size 3
        'x', 'y', 'p', 'q', 'r',      // the files' bytes
    };
    UncompressedFileStream storage;
    storage.SetTotalSize(int32_t(bytes.size()));
    storage.ProcessData(bytes.data(), int32_t(bytes.size()));
    ASSERT_TRUE(storage.ParseDirectory(bytes.data(), int32_t(bytes.size())));
    ASSERT_EQ(storage.GetFiles().size(), 2u);
    EXPECT_EQ(storage.GetFiles()[0].name, "a");
    EXPECT_EQ(storage.GetFiles()[0].start, 25);
    EXPECT_EQ(storage.GetFiles()[0].end, 27);
    EXPECT_EQ(storage.GetFiles()[1].name, "bc");
    EXPECT_EQ(storage.GetFiles()[1].start, 27);
    EXPECT_EQ(storage.GetFiles()[1].end, 30);
    EXPECT_EQ(ReadEntryBytes(storage.GetFiles()[1]), (std::vector<uint8_t>{'p', 'q', 'r'}));
    EXPECT_FALSE(storage.HasError());
}

TEST(FileStreamDirectory, EmptyDirectorySucceeds)
{
    const std::vector<uint8_t> bytes = {0, 0, 0, 0};
    UncompressedFileStream storage;
    EXPECT_TRUE(storage.ParseDirectory(bytes.data(), 4));
    EXPECT_TRUE(storage.GetFiles().empty());
}

TEST(FileStreamDirectory, CutOffOrOutOfRangeDirectoriesFail)
{
    const std::vector<std::vector<uint8_t>> cases = {
        {0, 0, 0},                                          // count cut off
        {0, 0, 0, 1, 'a', 'b'},                             // name without its NUL
        {0, 0, 0, 1, 'a', 0, 0, 0, 0, 0, 0, 0},             // size cut off
        {0xFF, 0xFF, 0xFF, 0xFF, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 1}, // more files than bytes
        {0, 0, 0, 1, 'a', 0, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}, // end past INT32_MAX
        {0, 0, 0, 1, 'a', 0, 0xFF, 0xFF, 0xFF, 0xF0, 0, 0, 0, 0x20}, // end wraps 32 bits
    };
    for (const std::vector<uint8_t>& bytes : cases)
    {
        UncompressedFileStream storage;
        storage.SetTotalSize(0x7FFFFFFF);
        EXPECT_FALSE(storage.ParseDirectory(bytes.data(), int32_t(bytes.size())));
        EXPECT_EQ(storage.GetError(), "Invalid Zorvo Web File (Can't read Directory).");
    }
}

// ---------------------------------------------------------------------------
// Stored data

TEST(UncompressedFileStream, ListsFilesOnlyOnceTheyHaveArrived)
{
    const std::vector<WebStreamWriterFile> files = MakeFiles({300, 150000});
    const std::vector<uint8_t> unpacked = BuildWebStreamUnpackedData(files);
    UncompressedFileStream storage;
    storage.SetTotalSize(int32_t(unpacked.size()));
    EXPECT_TRUE(storage.ParseDirectoryFromBlocks(true)) << "no block yet: nothing to do";

    // Only half the directory: the failure is not kept.
    storage.ProcessData(unpacked.data(), 10);
    EXPECT_FALSE(storage.ParseDirectoryFromBlocks(true));
    EXPECT_FALSE(storage.HasError());

    const int32_t firstFileEnd = int32_t(unpacked.size() - files[1].bytes.size());
    storage.ProcessData(unpacked.data() + 10, firstFileEnd - 10);
    ASSERT_TRUE(storage.ParseDirectoryFromBlocks(true));
    ASSERT_EQ(storage.GetFiles().size(), 1u);
    EXPECT_EQ(storage.GetFiles()[0].name, files[0].name);

    storage.ProcessData(unpacked.data() + firstFileEnd, int32_t(unpacked.size()) - firstFileEnd);
    ASSERT_TRUE(storage.ParseDirectoryFromBlocks(true));
    EXPECT_TRUE(StorageHoldsFiles(storage, files));
    EXPECT_EQ(storage.GetProcessedSize(), storage.GetTotalSize());
}

TEST(UncompressedFileStream, FailedParseWithoutClearingKeepsTheError)
{
    const std::vector<uint8_t> unpacked = BuildWebStreamUnpackedData(MakeFiles({100}));
    UncompressedFileStream storage;
    storage.SetTotalSize(int32_t(unpacked.size()));
    storage.ProcessData(unpacked.data(), 6);
    EXPECT_FALSE(storage.ParseDirectoryFromBlocks(false));
    EXPECT_EQ(storage.GetError(), "Invalid Zorvo Web File (Can't read Directory).");
}

TEST(UncompressedFileStream, DropsPiecesBeyondTheTotalSize)
{
    LogRecorder log;
    const std::vector<uint8_t> data(50, 7);
    UncompressedFileStream storage;
    storage.SetTotalSize(40);
    storage.ProcessData(data.data(), 30);
    storage.ProcessData(data.data(), 20);
    EXPECT_FALSE(log.Containing("Processing more than expected, 50 < 40").empty());
    EXPECT_EQ(storage.GetProcessedSize(), 50) << "the count moves on, so the length check fails the stream";
    EXPECT_FALSE(storage.HasError());
}

TEST(UncompressedFileStream, NegativeTotalOfAVersionOneContainerDropsTheFirstPiece)
{
    LogRecorder log;
    const std::vector<uint8_t> data(10, 1);
    UncompressedFileStream storage;
    storage.SetTotalSize(-60); // file size 0 - header size 60
    storage.ProcessData(data.data(), 10);
    EXPECT_FALSE(log.Containing("Processing more than expected, 10 < -60").empty());
    EXPECT_TRUE(storage.GetFiles().empty());
}

// ---------------------------------------------------------------------------
// LZMA data

class CompressedFileStreamPieces : public ::testing::TestWithParam<size_t>
{
};

TEST_P(CompressedFileStreamPieces, UnpacksEveryFile)
{
    // More than one output step (262144 bytes) and several 102400-byte blocks.
    const std::vector<WebStreamWriterFile> files = MakeFiles({1000, 400000, 3});
    const std::vector<uint8_t> data = EncodeWebStreamDataRegion(BuildWebStreamUnpackedData(files), true);
    CompressedFileStreamMemory storage;
    FeedInPieces(storage, data, GetParam());
    EXPECT_FALSE(storage.HasError()) << storage.GetError();
    EXPECT_EQ(storage.GetProcessedSize(), storage.GetTotalSize());
    storage.Finish();
    ASSERT_TRUE(storage.ParseDirectoryFromBlocks(false));
    EXPECT_TRUE(StorageHoldsFiles(storage, files));
}

INSTANTIATE_TEST_SUITE_P(PieceSizes, CompressedFileStreamPieces, ::testing::Values(13, 977, 65536, 1u << 30));

TEST(CompressedFileStream, ShortLzmaHeaderFails)
{
    const std::vector<uint8_t> data(12, 0);
    CompressedFileStreamMemory storage;
    storage.ProcessData(data.data(), 12);
    EXPECT_EQ(storage.GetError(), "Invalid Zorvo Web File (LZMA header to short, got 12, needed 13).");
}

TEST(CompressedFileStream, BadPropertiesFailWithTheirBytes)
{
    std::vector<uint8_t> data = EncodeWebStreamDataRegion(std::vector<uint8_t>(100, 1), true);
    data[0] = 225;
    CompressedFileStreamMemory storage;
    storage.ProcessData(data.data(), int32_t(data.size()));
    char expected[160];
    std::snprintf(expected, sizeof(expected),
                  "Invalid Zorvo Web File (Couldn't Decode LZMA Header, Error 4, props: e1%02x%02x%02x%02x)", data[1],
                  data[2], data[3], data[4]);
    EXPECT_EQ(storage.GetError(), expected);
}

TEST(CompressedFileStream, CorruptDataFailsAndStopsTheStorage)
{
    std::vector<uint8_t> data = EncodeWebStreamDataRegion(BuildWebStreamUnpackedData(MakeFiles({5000})), true);
    data[13] = 0x55; // the range coder's first byte is always 0
    CompressedFileStreamMemory storage;
    storage.ProcessData(data.data(), int32_t(data.size()));
    EXPECT_EQ(storage.GetError(), "Invalid Zorvo Web File (Decompression Failure).");
    EXPECT_EQ(storage.GetProcessedSize(), 0);
}

TEST(CompressedFileStream, UsesTheLowThirtyTwoBitsOfTheUnpackedSize)
{
    const std::vector<WebStreamWriterFile> files = MakeFiles({700});
    std::vector<uint8_t> data = EncodeWebStreamDataRegion(BuildWebStreamUnpackedData(files), true);
    data[9] = 0x01; // bit 32 of the size
    CompressedFileStreamMemory storage;
    storage.ProcessData(data.data(), int32_t(data.size()));
    EXPECT_FALSE(storage.HasError()) << storage.GetError();
    ASSERT_TRUE(storage.ParseDirectoryFromBlocks(false));
    EXPECT_TRUE(StorageHoldsFiles(storage, files));
}

TEST(CompressedFileStream, UnpackedSizeBeyondInt32IsRefused)
{
    std::vector<uint8_t> data = EncodeWebStreamDataRegion(std::vector<uint8_t>(100, 1), true);
    data[8] = 0x80; // 2^31 + 100
    CompressedFileStreamMemory storage;
    storage.ProcessData(data.data(), int32_t(data.size()));
    EXPECT_EQ(storage.GetError(), "Invalid Zorvo Web File (LZMA unpacked size 2147483748 is too large).");
}

TEST(CompressedFileStream, AnnouncedDictionaryIsNotAllocatedBeyondTheOutput)
{
    const std::vector<WebStreamWriterFile> files = MakeFiles({2000});
    std::vector<uint8_t> data = EncodeWebStreamDataRegion(BuildWebStreamUnpackedData(files), true);
    data[1] = data[2] = data[3] = data[4] = 0xFF; // a 4 GiB dictionary
    CompressedFileStreamMemory storage;
    storage.ProcessData(data.data(), int32_t(data.size()));
    EXPECT_FALSE(storage.HasError()) << storage.GetError();
    ASSERT_TRUE(storage.ParseDirectoryFromBlocks(false));
    EXPECT_TRUE(StorageHoldsFiles(storage, files));
}

// A short stream that announces almost 2 GiB of output and as large a
// dictionary holds a window of what it produced, not of what it announced.
TEST(CompressedFileStream, WindowFollowsTheProducedOutputNotTheAnnouncedSize)
{
    std::vector<uint8_t> data = EncodeWebStreamDataRegion(BuildWebStreamUnpackedData(MakeFiles({2000})), true);
    data.resize(100);
    data[1] = data[2] = data[3] = data[4] = 0xFF;
    data[5] = data[6] = data[7] = 0xFF;
    data[8] = 0x7F;
    const BaseAllocator& allocator = *GetMemoryManager().GetAllocatorForLabel(kMemFile);
    const size_t usedBefore = allocator.GetUsedBytes();
    CompressedFileStreamMemory storage;
    storage.ProcessData(data.data(), int32_t(data.size()));
    EXPECT_EQ(storage.GetTotalSize(), 0x7FFFFFFF);
    EXPECT_GT(storage.GetProcessedSize(), 0);
    EXPECT_LT(allocator.GetUsedBytes() - usedBefore, size_t(4) << 20);
}

TEST(CompressedFileStream, InputAfterTheEndOfTheStreamDoesNotStall)
{
    const std::vector<WebStreamWriterFile> files = MakeFiles({300});
    std::vector<uint8_t> data = EncodeWebStreamDataRegion(BuildWebStreamUnpackedData(files), true);
    data.insert(data.end(), 4096, 0xAB);
    CompressedFileStreamMemory storage;
    FeedInPieces(storage, data, 1000);
    EXPECT_FALSE(storage.HasError()) << storage.GetError();
    EXPECT_EQ(storage.GetProcessedSize(), storage.GetTotalSize());
}

TEST(CompressedFileStream, DirectoryEntryBeyondTheProducedBytesIsListedLater)
{
    const std::vector<WebStreamWriterFile> files = MakeFiles({100, 300000});
    const std::vector<uint8_t> data = EncodeWebStreamDataRegion(BuildWebStreamUnpackedData(files), true);
    CompressedFileStreamMemory storage;
    // Fed until the first file (ending near byte 160) is out but the second is not.
    size_t fed = 0;
    while (storage.GetProcessedSize() < 1000 && fed < data.size())
    {
        const size_t piece = std::min<size_t>(64, data.size() - fed);
        storage.ProcessData(data.data() + fed, int32_t(piece));
        fed += piece;
    }
    ASSERT_LT(storage.GetProcessedSize(), storage.GetTotalSize());
    ASSERT_TRUE(storage.ParseDirectoryFromBlocks(true));
    ASSERT_EQ(storage.GetFiles().size(), 1u);
    storage.ProcessData(data.data() + fed, int32_t(data.size() - fed));
    ASSERT_TRUE(storage.ParseDirectoryFromBlocks(true));
    EXPECT_TRUE(StorageHoldsFiles(storage, files));
}
} // namespace
