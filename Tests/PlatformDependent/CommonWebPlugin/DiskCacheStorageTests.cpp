#include "PlatformDependent/CommonWebPlugin/CompressedFileStreamDiskCache.h"
#include "PlatformDependent/CommonWebPlugin/UncompressedFileStreamDiskCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "PlatformDependent/CommonWebPlugin/WebStreamBundleCache.h"
#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/PlatformDependent/CommonWebPlugin/WebStreamTestData.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
// A bundle cache over a temporary folder: "Temp/<n>" for new entries,
// "Shared/<name>" for placed ones, a space limit, and a record of the calls.
class FolderBundleCache : public WebStreamBundleCache
{
public:
    explicit FolderBundleCache(const std::string& root) : m_Root(root) {}

    std::string CreateTempFolder() override
    {
        const std::string folder = JoinPath(JoinPath(m_Root, "Temp"), std::to_string(++m_TempCount));
        return CreateDirectoryRecursive(folder) ? folder : std::string();
    }
    bool MakeRoom(int64_t bytes) override { return bytes <= maximum - used; }
    std::string GetEntryPath(const std::string& entryName, bool create) override
    {
        const std::string path = JoinPath(JoinPath(m_Root, "Shared"), entryName);
        if (create)
            CreateDirectoryRecursive(path);
        return path;
    }
    std::string EntryFolderName(const std::string& url, int version) override
    {
        const std::string name = LastPathComponent(url);
        return name.substr(0, name.find('?')) + "@" + std::to_string(version);
    }
    int WriteEntryInfo(const std::string& folder, const std::vector<std::string>& fileNames, int64_t time) override
    {
        std::string text = "-1\n" + std::to_string(time) + "\n" + std::to_string(fileNames.size()) + "\n";
        for (const std::string& name : fileNames)
            text += name + "\n";
        return WriteBufferToFile(text.data(), int(text.size()), JoinPath(folder, "__info")) ? int(text.size()) : 0;
    }
    void AddEntry(const std::string& folder, int64_t size) override
    {
        addedFolder = folder;
        used += size;
    }
    void SetNoBackupFlag(const std::string& path) override { noBackup.insert(path); }

    int64_t maximum = INT64_MAX;
    int64_t used = 0;
    std::string addedFolder;
    std::set<std::string> noBackup;

private:
    std::string m_Root;
    int m_TempCount = 0;
};

std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

class DiskCacheStorageTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zorvo-bundlecache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Root = pattern;
        m_Cache = std::make_unique<FolderBundleCache>(m_Root);
        SetWebStreamBundleCache(m_Cache.get());
    }
    void TearDown() override
    {
        SetWebStreamBundleCache(nullptr);
        DeletePathRecursively(m_Root);
    }

    // Downloads the container into the cache as the entry of (url, 1); the stream's error.
    std::string Download(const std::vector<uint8_t>& container, const std::string& url = "http://host/b.zorvo")
    {
        ZorvoWebStream* stream = new ZorvoWebStream(url, 1);
        stream->Retain();
        for (size_t position = 0; position < container.size(); position += 60000)
            stream->FeedDownloadedData(container.data() + position,
                                       int32_t(std::min<size_t>(60000, container.size() - position)), false);
        stream->FeedDownloadedData(nullptr, 0, true);
        stream->WaitUntilDone();
        const std::string error = stream->GetError();
        m_LastReady = stream->IsReady();
        m_LastStorageType = stream->GetStorage() != nullptr ? stream->GetStorage()->GetStorageType() : -1;
        stream->Release();
        return error;
    }

    std::vector<uint8_t> Container(const std::vector<WebStreamWriterFile>& files) const
    {
        WebStreamWriterOptions options;
        options.compressed = GetParam();
        return WriteWebStream(files, options);
    }

    std::string EntryFolder() const { return JoinPath(JoinPath(m_Root, "Shared"), "b.zorvo@1"); }
    bool TempFolderIsEmpty() const
    {
        std::set<std::string> entries;
        ListFolderEntries(JoinPath(m_Root, "Temp"), &entries);
        return entries.empty();
    }

    std::string m_Root;
    std::unique_ptr<FolderBundleCache> m_Cache;
    bool m_LastReady = false;
    int m_LastStorageType = -1;
};

TEST_P(DiskCacheStorageTest, WritesEveryFileIntoAPlacedEntry)
{
    // Several 262144-byte output steps and pieces that end one file and begin the next.
    const std::vector<WebStreamWriterFile> files = MakeFiles({5000, 700000, 1, 300000});
    ASSERT_EQ(Download(Container(files)), "");
    EXPECT_TRUE(m_LastReady);
    EXPECT_EQ(m_LastStorageType, GetParam() ? FileStream::kCompressedFileStreamDiskCache
                                            : FileStream::kUncompressedFileStreamDiskCache);
    int64_t fileBytes = 0;
    for (const WebStreamWriterFile& file : files)
    {
        EXPECT_EQ(ReadWholeFile(JoinPath(EntryFolder(), file.name)), file.bytes) << file.name;
        EXPECT_EQ(m_Cache->noBackup.count(JoinPath(EntryFolder(), file.name)), 1u);
        fileBytes += int64_t(file.bytes.size());
    }
    const std::vector<uint8_t> info = ReadWholeFile(JoinPath(EntryFolder(), "__info"));
    EXPECT_FALSE(info.empty());
    EXPECT_FALSE(FileExists(JoinPath(EntryFolder(), "__lock")));
    EXPECT_EQ(m_Cache->addedFolder, EntryFolder());
    EXPECT_EQ(m_Cache->used, fileBytes + int64_t(info.size()));
    EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_P(DiskCacheStorageTest, ConsoleLineOmitsCredentialsAndQuery)
{
    LogRecorder log;
    const std::string error = Download(Container(MakeFiles({100})), "https://user:secret@host/b.zorvo?token=abc");
    const std::string console = log.ConsoleText();
    ASSERT_EQ(error, "");
    EXPECT_NE(console.find("https://host/b.zorvo cached to " + EntryFolder()), std::string::npos) << console;
    EXPECT_EQ(console.find("secret"), std::string::npos);
    EXPECT_EQ(console.find("token"), std::string::npos);
}

TEST_P(DiskCacheStorageTest, SecondDownloadReplacesTheEntry)
{
    ASSERT_EQ(Download(Container(MakeFiles({100, 200}))), "");
    ASSERT_TRUE(FileExists(JoinPath(EntryFolder(), "CustomAssetBundle-1")));
    std::vector<WebStreamWriterFile> replacement = MakeFiles({300});
    replacement[0].name = "Replacement";
    ASSERT_EQ(Download(Container(replacement)), "");
    EXPECT_FALSE(FileExists(JoinPath(EntryFolder(), "CustomAssetBundle-1")));
    EXPECT_EQ(ReadWholeFile(JoinPath(EntryFolder(), "Replacement")), replacement[0].bytes);
}

TEST_P(DiskCacheStorageTest, BundleLargerThanTheCacheCanFreeFails)
{
    m_Cache->maximum = 1000;
    EXPECT_EQ(Download(Container(MakeFiles({5000}))), "Not enough space in cache to write file.");
    EXPECT_FALSE(m_LastReady);
    EXPECT_FALSE(DirectoryExists(EntryFolder()));
    EXPECT_EQ(m_Cache->used, 0);
    EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_P(DiskCacheStorageTest, DirectoryNamesNeverLeaveTheEntryFolder)
{
    std::vector<WebStreamWriterFile> files = MakeFiles({100, 100});
    files[0].name = "../../escaped";
    EXPECT_EQ(Download(Container(files)), "Couldn't write to cache file!");
    EXPECT_FALSE(FileExists(JoinPath(m_Root, "escaped")));
    EXPECT_FALSE(DirectoryExists(EntryFolder()));
    EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_P(DiskCacheStorageTest, CutShortDownloadPlacesNothing)
{
    std::vector<uint8_t> container = Container(MakeFiles({400000}));
    container.resize(container.size() / 2);
    EXPECT_EQ(Download(container), "Bad file length.");
    EXPECT_FALSE(DirectoryExists(EntryFolder()));
    EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_P(DiskCacheStorageTest, ReleasedUnfinishedStreamPlacesNothing)
{
    const std::vector<uint8_t> container = Container(MakeFiles({600000}));
    ZorvoWebStream* stream = new ZorvoWebStream("http://host/b.zorvo", 1);
    stream->Retain();
    ASSERT_TRUE(stream->FeedDownloadedData(container.data(), int32_t(container.size() / 2), false));
    stream->Release();
    EXPECT_FALSE(DirectoryExists(EntryFolder()));
    EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_P(DiskCacheStorageTest, WithoutABundleCacheTheStreamFails)
{
    SetWebStreamBundleCache(nullptr);
    EXPECT_EQ(Download(Container(MakeFiles({100}))), "Couldn't create a cache folder.");
    EXPECT_FALSE(m_LastReady);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DiskCacheStorageTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "lzma" : "raw"; });
} // namespace
