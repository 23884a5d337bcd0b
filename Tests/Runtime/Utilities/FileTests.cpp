#include "Runtime/Utilities/File.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Utilities/ConsoleCapture.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"

namespace
{
class FileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Temporary.Path().empty());
        m_Folder = m_Temporary.Path();
        m_SavedBase = GetBaseFolder();
        SetBaseFolder(m_Folder);
    }
    void TearDown() override { SetBaseFolder(m_SavedBase); }

    std::string Path(const std::string& name) const { return JoinPath(m_Folder, name); }
    void MakeFile(const std::string& name, const std::string& contents)
    {
        FILE* stream = fopen(Path(name).c_str(), "wb");
        ASSERT_NE(nullptr, stream);
        fwrite(contents.data(), 1, contents.size(), stream);
        fclose(stream);
    }
    std::string Contents(const std::string& name)
    {
        std::string text;
        EXPECT_TRUE(ReadStringFromFile(&text, Path(name)));
        return text;
    }

    TemporaryFolder m_Temporary;
    std::string m_Folder;
    std::string m_SavedBase;
    LogRecorder m_Reports;
    ConsoleCapture m_Console;
};

TEST_F(FileTest, OpenResolvesRelativePathAgainstBaseFolder)
{
    MakeFile("mainData", "abc");
    File file;
    ASSERT_TRUE(file.Open("mainData", File::kReadPermission));
    EXPECT_EQ("mainData", file.GetPath());
    EXPECT_EQ(0, file.GetPosition());
    char buffer[8] = {};
    EXPECT_EQ(3, file.Read(0, buffer, 8));
    EXPECT_STREQ("abc", buffer);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ("", file.GetPath());
    EXPECT_TRUE(m_Reports.Messages().empty());
}

TEST_F(FileTest, FailedOpenIsReportedUnlessSilent)
{
    File file;
    EXPECT_FALSE(file.Open("missing.bin", File::kReadPermission));
    EXPECT_FALSE(file.Open("missing.bin", File::kReadPermission, File::kSilentOpen));
    MakeFile("present", "x");
    EXPECT_FALSE(file.Open("present", 4));
    EXPECT_EQ((std::vector<std::string>{"Failed to open file at path: missing.bin",
                                        "Failed to open file at path: present"}),
              m_Reports.Messages());
    EXPECT_EQ(LogType_Error, m_Reports.Logs()[0].logType);
    EXPECT_NE(std::string::npos,
              m_Console.Stop().find("Failed to open file at path: missing.bin\n \n(Filename: "));
}

TEST_F(FileTest, RetryWaitsBetweenFiveAttempts)
{
    File file;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.Open("missing.bin", File::kReadPermission, File::kRetryOpen | File::kSilentOpen));
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
    // Four pauses of 0.2 s lie between the five attempts.
    EXPECT_GE(waited.count(), 4 * File::kRetryPause - 0.01);
    EXPECT_TRUE(m_Reports.Messages().empty());
}

TEST_F(FileTest, AppendModeStartsAtEndOfFile)
{
    MakeFile("log.txt", std::string(100, 'x'));
    File file;
    ASSERT_TRUE(file.Open("log.txt", File::kAppendPermission));
    EXPECT_EQ(100, file.GetPosition());
    EXPECT_TRUE(file.Write("yz", 2));
    EXPECT_EQ(102, file.GetPosition());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(std::string(100, 'x') + "yz", Contents("log.txt"));
}

TEST_F(FileTest, ReadAtEndReturnsZeroAndKeepsPosition)
{
    MakeFile("data", "0123456789");
    File file;
    ASSERT_TRUE(file.Open("data", File::kReadPermission));
    char buffer[16];
    EXPECT_EQ(4, file.Read(6, buffer, 16));
    EXPECT_EQ(10, file.GetPosition());
    EXPECT_EQ(0, file.Read(10, buffer, 4));
    EXPECT_EQ(10, file.GetPosition());
    EXPECT_EQ(2, file.Read(3, buffer, 2));
    EXPECT_EQ('3', buffer[0]);
    EXPECT_EQ(5, file.GetPosition());
    EXPECT_TRUE(file.Close());
}

TEST_F(FileTest, FailedSeekSetsPositionToMinusOne)
{
    MakeFile("data", "0123");
    File file;
    ASSERT_TRUE(file.Open("data", File::kReadWritePermission));
    char buffer[4];
    EXPECT_EQ(0, file.Read(-5, buffer, 4));
    EXPECT_EQ(-1, file.GetPosition());
    EXPECT_FALSE(file.Write(-5, "ab", 2));
    EXPECT_EQ(-1, file.GetPosition());
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(m_Reports.Messages().empty());
}

TEST_F(FileTest, WriteAfterReadAtSamePositionLandsThere)
{
    MakeFile("data", "abcdef");
    File file;
    ASSERT_TRUE(file.Open("data", File::kReadWritePermission));
    char buffer[3];
    EXPECT_EQ(3, file.Read(0, buffer, 3));
    EXPECT_TRUE(file.Write(3, "XY", 2));
    EXPECT_EQ(5, file.GetPosition());
    EXPECT_EQ(1, file.Read(5, buffer, 1));
    EXPECT_EQ('f', buffer[0]);
    EXPECT_TRUE(file.Write("Z", 1));
    EXPECT_EQ(7, file.GetPosition());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ("abcXYfZ", Contents("data"));
}

TEST_F(FileTest, PositionedWriteAndReadBack)
{
    File file;
    ASSERT_TRUE(file.Open("out.bin", File::kWritePermission));
    EXPECT_TRUE(file.Write(0, "hello", 5));
    EXPECT_TRUE(file.Write(8, "!", 1));
    EXPECT_EQ(9, file.GetPosition());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(std::string("hello\0\0\0!", 9), Contents("out.bin"));
}

TEST_F(FileTest, UsingUnopenedFileIsReported)
{
    File file;
    char buffer[1];
    EXPECT_EQ(0, file.Read(0, buffer, 1));
    EXPECT_FALSE(file.Write(0, "a", 1));
    EXPECT_FALSE(file.Write("a", 1));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ((std::vector<std::string>{"Reading failed because the file was not opened",
                                        "Writing failed because the file was not opened",
                                        "Writing failed because the file was not opened"}),
              m_Reports.Messages());
}

TEST_F(FileTest, FailedCloseIsReportedAndReturned)
{
    // Buffered bytes for a full device are lost only when the stream is flushed at close.
    File file;
    ASSERT_TRUE(file.Open("/dev/full", File::kWritePermission));
    EXPECT_TRUE(file.Write("data", 4));
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ((std::vector<std::string>{"Closing file /dev/full"}), m_Reports.Messages());

    EXPECT_FALSE(WriteBufferToFile("data", 4, "/dev/full"));
}

TEST_F(FileTest, WholeFileHelpers)
{
    EXPECT_TRUE(WriteBufferToFile("0123456789", 10, "whole.bin"));
    EXPECT_EQ(10, FileSizeAtPath("whole.bin"));
    EXPECT_EQ(0, FileSizeAtPath("missing"));
    EXPECT_EQ("0123456789", Contents("whole.bin"));

    char start[4] = {};
    EXPECT_TRUE(ReadBytesFromFileStart("whole.bin", start, 4));
    EXPECT_EQ(std::string("0123"), std::string(start, 4));
    char tooMany[11];
    EXPECT_FALSE(ReadBytesFromFileStart("whole.bin", tooMany, 11));
    EXPECT_FALSE(ReadBytesFromFileStart("missing", tooMany, 1));

    std::string text = "old";
    EXPECT_FALSE(ReadStringFromFile(&text, "missing"));
    MakeFile("empty", "");
    EXPECT_TRUE(ReadStringFromFile(&text, "empty"));
    EXPECT_EQ("", text);
    // A folder is refused rather than read as a file of its end offset's size.
    ASSERT_TRUE(MakeFolder("folder"));
    text = "old";
    EXPECT_FALSE(ReadStringFromFile(&text, "folder"));
    EXPECT_EQ("old", text);
    EXPECT_TRUE(m_Reports.Messages().empty());
}

TEST_F(FileTest, ExistenceAndFolderCreation)
{
    MakeFile("file", "x");
    EXPECT_TRUE(FileExists("file"));
    EXPECT_FALSE(DirectoryExists("file"));
    EXPECT_FALSE(MakeFolder("file"));

    EXPECT_TRUE(MakeFolder("folder"));
    EXPECT_TRUE(DirectoryExists("folder"));
    EXPECT_FALSE(FileExists("folder"));
    EXPECT_TRUE(MakeFolder("folder"));
    EXPECT_FALSE(MakeFolder("no/such/parent"));

    EXPECT_TRUE(CreateDirectoryRecursive("deep/er/est"));
    EXPECT_TRUE(DirectoryExists(Path("deep/er/est")));
    EXPECT_TRUE(CreateDirectoryRecursive("deep/er/est"));
    EXPECT_FALSE(CreateDirectoryRecursive("file/below"));
}

TEST_F(FileTest, DeletePathRecursivelyRemovesTreeButNotLinkTargets)
{
    ASSERT_TRUE(CreateDirectoryRecursive("keep"));
    MakeFile("keep/precious", "p");
    ASSERT_TRUE(CreateDirectoryRecursive("tree/sub"));
    MakeFile("tree/a", "a");
    MakeFile("tree/sub/b", "b");
    ASSERT_EQ(0, symlink(Path("keep").c_str(), Path("tree/link").c_str()));

    EXPECT_TRUE(DeletePathRecursively("tree"));
    EXPECT_FALSE(DirectoryExists("tree"));
    EXPECT_TRUE(FileExists("keep/precious"));
    EXPECT_FALSE(DeletePathRecursively("tree"));

    MakeFile("single", "s");
    EXPECT_TRUE(DeletePathRecursively("single"));
    EXPECT_FALSE(FileExists("single"));
}

TEST_F(FileTest, ListFolderEntriesSkipsHiddenBackupAndTemporaryNames)
{
    ASSERT_TRUE(MakeFolder("list"));
    for (const char* name : {".svn", "CVS", "backup~", "a.TMP", "tmp", "x.tmpl", "level0", ".tmp", "cvsx"})
        MakeFile(std::string("list/") + name, "");
    ASSERT_TRUE(MakeFolder("list/Sub"));

    std::set<std::string> entries;
    EXPECT_TRUE(ListFolderEntries("list", &entries));
    EXPECT_EQ((std::set<std::string>{"list/Sub", "list/cvsx", "list/level0", "list/tmp", "list/x.tmpl"}), entries);
    EXPECT_FALSE(ListFolderEntries("missing", &entries));
}

TEST_F(FileTest, InUseWhenAnotherHolderHasExclusiveLock)
{
    ASSERT_TRUE(CreateDirectoryRecursive("cache/entry"));
    MakeFile("cache/entry/data", "d");
    MakeFile("cache/free", "f");
    EXPECT_FALSE(IsFileOrFolderInUse("cache"));

    const int holder = open(Path("cache/entry/data").c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(0, flock(holder, LOCK_EX));
    EXPECT_TRUE(IsFileOrFolderInUse("cache/entry/data"));
    EXPECT_TRUE(IsFileOrFolderInUse("cache"));
    EXPECT_FALSE(IsFileOrFolderInUse("cache/free"));
    close(holder);

    EXPECT_FALSE(IsFileOrFolderInUse("cache"));
    EXPECT_FALSE(IsFileOrFolderInUse("missing"));
    EXPECT_TRUE(m_Reports.Messages().empty());
}
} // namespace
