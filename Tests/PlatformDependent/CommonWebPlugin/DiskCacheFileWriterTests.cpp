#include "PlatformDependent/CommonWebPlugin/DiskCacheFileWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/PlatformDependent/CommonWebPlugin/WebStreamTestData.h"

namespace
{
class DiskCacheFileWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zorvo-diskcache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Root = pattern;
        m_Folder = JoinPath(m_Root, "entry");
        ASSERT_TRUE(MakeFolder(m_Folder));
    }
    void TearDown() override { DeletePathRecursively(m_Root); }

    static FileStreamFileEntry Entry(const std::string& name, int32_t start, int32_t end)
    {
        FileStreamFileEntry entry;
        entry.name = name;
        entry.start = start;
        entry.end = end;
        return entry;
    }

    std::vector<uint8_t> ReadFile(const std::string& name) const
    {
        std::ifstream stream(JoinPath(m_Folder, name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    // Writes data in pieces split at the given positions.
    bool WriteSplit(DiskCacheFileWriter& writer, const std::vector<FileStreamFileEntry>& entries,
                    const std::vector<uint8_t>& data, const std::vector<int32_t>& splits, std::string& error)
    {
        bool written = true;
        int32_t position = 0;
        std::vector<int32_t> ends = splits;
        ends.push_back(int32_t(data.size()));
        for (int32_t end : ends)
        {
            written &= writer.WritePiece(entries, position, data.data() + position, end - position, error);
            position = end;
        }
        return written;
    }

    std::string m_Root;
    std::string m_Folder;
};

TEST_F(DiskCacheFileWriterTest, PieceEndingOneFileAndStartingTheNextWritesBoth)
{
    const std::vector<uint8_t> data = MakePayload(1000, 3);
    const std::vector<FileStreamFileEntry> entries = {Entry("a", 0, 300), Entry("b", 300, 1000)};
    DiskCacheFileWriter writer(m_Folder);
    std::string error;
    ASSERT_TRUE(WriteSplit(writer, entries, data, {100, 450}, error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(ReadFile("a"), std::vector<uint8_t>(data.begin(), data.begin() + 300));
    EXPECT_EQ(ReadFile("b"), std::vector<uint8_t>(data.begin() + 300, data.end()));
    EXPECT_EQ(writer.GetBytesWritten(), 1000);
}

TEST_F(DiskCacheFileWriterTest, EntriesOutOfOffsetOrderOrOverlappingAreAllWritten)
{
    const std::vector<uint8_t> data = MakePayload(400, 4);
    // Listed out of order, the piece ending inside the first listed file.
    const std::vector<FileStreamFileEntry> entries = {Entry("B", 300, 400), Entry("A", 0, 300), Entry("C", 250, 350)};
    DiskCacheFileWriter writer(m_Folder);
    std::string error;
    ASSERT_TRUE(WriteSplit(writer, entries, data, {350}, error));
    EXPECT_EQ(ReadFile("A"), std::vector<uint8_t>(data.begin(), data.begin() + 300));
    EXPECT_EQ(ReadFile("B"), std::vector<uint8_t>(data.begin() + 300, data.end()));
    EXPECT_EQ(ReadFile("C"), std::vector<uint8_t>(data.begin() + 250, data.begin() + 350));
    EXPECT_EQ(writer.GetBytesWritten(), 500);
}

TEST_F(DiskCacheFileWriterTest, EmptyEntriesAreCreated)
{
    const std::vector<uint8_t> data = MakePayload(10, 5);
    const std::vector<FileStreamFileEntry> entries = {Entry("empty", 10, 10), Entry("full", 0, 10)};
    DiskCacheFileWriter writer(m_Folder);
    std::string error;
    ASSERT_TRUE(WriteSplit(writer, entries, data, {}, error));
    EXPECT_TRUE(FileExists(JoinPath(m_Folder, "empty")));
    EXPECT_TRUE(ReadFile("empty").empty());
}

TEST_F(DiskCacheFileWriterTest, NamesThatAreNoPlainFileNamesAreRefused)
{
    const std::vector<uint8_t> data = MakePayload(60, 6);
    std::vector<FileStreamFileEntry> entries;
    const char* names[] = {"../escaped", "sub/file", "..", ".", "", "__info", "__lock", "back\\slash"};
    for (const char* name : names)
        entries.push_back(Entry(name, 0, 10));
    entries.push_back(Entry("good", 10, 60));
    DiskCacheFileWriter writer(m_Folder);
    std::string error;
    EXPECT_FALSE(WriteSplit(writer, entries, data, {}, error));
    EXPECT_EQ(error, "Couldn't write to cache file!");
    EXPECT_FALSE(FileExists(JoinPath(m_Root, "escaped")));
    EXPECT_FALSE(FileExists(JoinPath(m_Folder, "__info")));
    EXPECT_EQ(ReadFile("good"), std::vector<uint8_t>(data.begin() + 10, data.end()));
    EXPECT_EQ(writer.GetBytesWritten(), 50);
    EXPECT_FALSE(DiskCacheFileWriter::IsPlainCacheFileName(std::string(256, 'n')));
    EXPECT_TRUE(DiskCacheFileWriter::IsPlainCacheFileName("CustomAssetBundle-1"));
}

// A NUL ends the name the file system sees: "__info" followed by NULs would
// write over the entry's own record.
TEST_F(DiskCacheFileWriterTest, NamesHoldingANulAreRefused)
{
    const std::vector<uint8_t> data = MakePayload(20, 3);
    std::vector<FileStreamFileEntry> entries = {Entry(std::string("__info\0\0", 8), 0, 10),
                                                Entry(std::string("good\0bad", 8), 10, 20)};
    DiskCacheFileWriter writer(m_Folder);
    std::string error;
    EXPECT_FALSE(WriteSplit(writer, entries, data, {}, error));
    EXPECT_EQ(error, "Couldn't write to cache file!");
    EXPECT_FALSE(FileExists(JoinPath(m_Folder, "__info")));
    EXPECT_FALSE(FileExists(JoinPath(m_Folder, "good")));
    EXPECT_EQ(writer.GetBytesWritten(), 0);
}

TEST_F(DiskCacheFileWriterTest, MissingFolderFailsTheWrite)
{
    const std::vector<uint8_t> data = MakePayload(10, 7);
    DiskCacheFileWriter writer(JoinPath(m_Root, "missing"));
    std::string error;
    EXPECT_FALSE(writer.WritePiece({Entry("a", 0, 10)}, 0, data.data(), 10, error));
    EXPECT_EQ(error, "Couldn't write to cache file!");
    EXPECT_EQ(writer.GetBytesWritten(), 0);
}
} // namespace
