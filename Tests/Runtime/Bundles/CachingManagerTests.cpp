#include "Runtime/Bundles/CachingManager.h"

#include <stdlib.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <ctime>
#include <set>

#include <gtest/gtest.h>

#include "Platform/Foundation/DataFolders.h"
#include "PlatformDependent/CommonWebPlugin/DiskCacheEntry.h"
#include "Runtime/Bundles/CacheInfoFiles.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Bundles/BundleTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
int64_t Now()
{
    return static_cast<int64_t>(std::time(nullptr));
}

std::string ReadText(const std::string& path)
{
    std::string text;
    ReadStringFromFile(&text, path);
    return text;
}

void WriteText(const std::string& path, const std::string& text)
{
    ASSERT_TRUE(WriteBufferToFile(text.data(), static_cast<int>(text.size()), path)) << path;
}

// A scratch folder for one "__info" file.
class CacheInfoFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zorvo-info-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { DeletePathRecursively(folder); }

    std::string folder;
};

class CachingManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zorvo-cache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_DataRoot = pattern;
        m_PreviousDataRoot = GetDataRoot();
        SetDataRoot(m_DataRoot);
        m_CacheRoot = JoinPath(m_DataRoot, "Library/ZorvoCache");
        m_Shared = JoinPath(m_CacheRoot, "Shared");
    }

    void TearDown() override
    {
        ResetCachingManager();
        SetDataRoot(m_PreviousDataRoot);
        DeletePathRecursively(m_DataRoot);
    }

    // An entry folder of the shared cache with one file of fileSize bytes.
    std::string MakeEntry(const std::string& name, int64_t lastUsed, int fileSize)
    {
        const std::string folder = JoinPath(m_Shared, name);
        EXPECT_TRUE(CreateDirectoryRecursive(folder));
        WriteText(JoinPath(folder, "data"), std::string(static_cast<size_t>(fileSize), 'x'));
        EXPECT_NE(WriteEntryInfo(folder, {"data"}, lastUsed), 0);
        return folder;
    }

    static int64_t EntrySize(const std::string& folder)
    {
        return FileSizeAtPath(JoinPath(folder, "data")) + FileSizeAtPath(JoinPath(folder, "__info"));
    }

    // The scan is a thread of its own; wait for its end, bounded.
    static void WaitUntilReady(CachingManager& manager)
    {
        for (int attempt = 0; attempt < 2000 && !manager.IsReady(); ++attempt)
            Thread::Sleep(0.005);
        ASSERT_TRUE(manager.IsReady());
    }

    std::string m_DataRoot;
    std::string m_PreviousDataRoot;
    std::string m_CacheRoot;
    std::string m_Shared;
};
} // namespace

// X1: an entry belongs to one address; another host, port, path or scheme
// is another entry, whatever the file name. A query (a signature, a time
// stamp) names the same bundle.
TEST(CacheEntryFolderName, KeysOnTheAddressWithoutQueryAndVersion)
{
    const std::string key = CacheEntryFolderName("http://a.example/one/b.bundle", 1);
    EXPECT_EQ(key.size(), 40u);
    const char* const others[] = {
        "http://b.example/one/b.bundle",  "http://a.example:8080/one/b.bundle", "http://a.example/two/b.bundle",
        "https://a.example/one/b.bundle", "http://a.example/b.bundle", "http://a.example/one/b.bundle/x?token=1"};
    for (const char* other : others)
        EXPECT_NE(CacheEntryFolderName(other, 1), key) << other;
    EXPECT_NE(CacheEntryFolderName("http://a.example/one/b.bundle", 0), key);
    EXPECT_NE(CacheEntryFolderName("http://a.example/one/b.bundle", 2), key);

    // Spellings of the same address share the entry.
    const char* const same[] = {"HTTP://A.Example/one/b.bundle", "http://a.example:80/one/b.bundle",
                                "http://user:secret@a.example/one/b.bundle", "http://a.example/one/b.bundle#part",
                                "http://a.example/one/./x/../b.bundle", "http://a.example/one/b.bundle?token=1",
                                "http://a.example/one/b.bundle?expires=1767225600&signature=ab%2Fcd",
                                "http://a.example/one/b.bundle?"};
    for (const char* spelling : same)
        EXPECT_EQ(CacheEntryFolderName(spelling, 1), key) << spelling;
}

TEST(CacheEntryFolderName, EntriesOfTheFileNameKeyAreNotReused)
{
    // The folders once named by "b.bundle" and "b.bundle@5" alone.
    EXPECT_NE(CacheEntryFolderName("http://example.com/x/b.bundle", 0), ComputeSHA1Hex("b.bundle", 8));
    EXPECT_NE(CacheEntryFolderName("http://example.com/x/b.bundle", 5), ComputeSHA1Hex("b.bundle@5", 10));
    EXPECT_NE(CacheEntryFolderName("b.bundle", 5), ComputeSHA1Hex("b.bundle@5", 10));
}

TEST_F(CacheInfoFiles, EntryInfoHasFixedLayout)
{

    const std::string expected = "-1\n"   // marker
                                 "1234\n" // last use
                                 "2\n"    // file count
                                 "CAB-a\n"
                                 "CAB-b\n";
    EXPECT_EQ(WriteEntryInfo(folder, {"CAB-a", "CAB-b"}, 1234), static_cast<int>(expected.size()));
    EXPECT_EQ(ReadText(JoinPath(folder, "__info")), expected);

    int64_t time = 0;
    std::vector<std::string> names;
    ASSERT_TRUE(ReadEntryInfo(folder, &time, &names));
    EXPECT_EQ(time, 1234);
    EXPECT_EQ(names, (std::vector<std::string>{"CAB-a", "CAB-b"}));

    EXPECT_EQ(WriteEntryInfo(folder, {"../outside"}, 1), 0);
}

TEST_F(CacheInfoFiles, EntryInfoReaderRejectsMalformedFiles)
{
    struct Case
    {
        const char* text;
        bool accepted;
        bool withNames;
    };
    const Case cases[] = {
        {"-1\n10\n1\nA\n", true, true},
        {"\n-1\n\n10\n1\n\nA\n", true, true}, // empty lines are skipped
        {"-1\n10\n1\nA\nextra\n", true, true},
        {"1\n10\n1\nA\n", false, true},      // the first line must be negative
        {"1\n10\n1\nA\n", false, false},
        {"-1\n10\n", false, false},          // no count line
        {"-1\n10\n1\n", true, false},        // names not asked for
        {"-1\n10\n1\n", false, true},        // no name after the count
        {"-1\n10\n3\nA\nB\n", false, true},  // fewer names than counted
        {"-1\n10\n1\n../../etc\n", false, true},
        {"-1\n10\n1\n..\n", false, true},
        {"", false, false},
    };
    for (const Case& testCase : cases)
    {
        WriteText(JoinPath(folder, "__info"), testCase.text);
        std::vector<std::string> names;
        int64_t time = 0;
        EXPECT_EQ(ReadEntryInfo(folder, &time, testCase.withNames ? &names : nullptr), testCase.accepted)
            << testCase.text;
    }
}

TEST_F(CacheInfoFiles, CacheInfoReader)
{
    struct Case
    {
        const char* text;
        bool accepted;
        int64_t expiration;
    };
    const Case cases[] = {
        {"5000000000\n1\n7\n", true, 5000000000LL},
        {"42\n", true, 42},
        {"42\n0\n7\n", false, 42}, // the second number must be positive
        {"42\n1\n", false, 42},    // no third line
    };
    int64_t expiration = 0;
    EXPECT_FALSE(ReadCacheInfo(folder, &expiration));
    for (const Case& testCase : cases)
    {
        WriteText(JoinPath(folder, "__info"), testCase.text);
        expiration = 0;
        EXPECT_EQ(ReadCacheInfo(folder, &expiration), testCase.accepted) << testCase.text;
        EXPECT_EQ(expiration, testCase.expiration) << testCase.text;
    }
}

TEST_F(CachingManagerTest, RegistersAsTheWebStreamsBundleCache)
{
    CachingManager& manager = GetCachingManager();
    EXPECT_EQ(GetWebStreamBundleCache(), &manager);
    EXPECT_TRUE(manager.GetEnabled());
    EXPECT_EQ(manager.GetMaximumDiskSpace(), INT64_MAX);
    EXPECT_EQ(CachingManager::GetCacheRootPath(), m_CacheRoot);
    ResetCachingManager();
    EXPECT_EQ(GetWebStreamBundleCache(), nullptr);
}

TEST_F(CachingManagerTest, ScanCountsEntriesAndDeletesExpiredOnes)
{
    const std::string fresh = MakeEntry("fresh", Now() - 10, 100);
    const std::string expired = MakeEntry("expired", Now() - CacheRecord::kMaximumExpirationDelay - 100, 300);
    const std::string unreadable = JoinPath(m_Shared, "unreadable");
    ASSERT_TRUE(CreateDirectoryRecursive(unreadable));
    WriteText(JoinPath(unreadable, "__info"), "1\n5\n0\n");

    CachingManager& manager = GetCachingManager();
    WaitUntilReady(manager);

    EXPECT_FALSE(DirectoryExists(expired));
    EXPECT_TRUE(DirectoryExists(fresh));
    EXPECT_EQ(manager.GetSpaceUsed(), EntrySize(fresh) + FileSizeAtPath(JoinPath(unreadable, "__info")));
    EXPECT_EQ(manager.GetCurrentCache().GetEntryCount(), 2u);

    // Expiration, 1, and the oldest use: the unreadable entry counts as time 0.
    const std::string info = ReadText(JoinPath(m_Shared, "__info"));
    EXPECT_EQ(info, std::to_string(manager.GetCurrentCache().GetExpirationTime()) + "\n1\n0\n");
}

TEST_F(CachingManagerTest, EvictionSkipsEntriesInUse)
{
    const std::string oldest = MakeEntry("oldest", Now() - 30, 1000);
    const std::string middle = MakeEntry("middle", Now() - 20, 1000);
    const std::string newest = MakeEntry("newest", Now() - 10, 1000);
    CachingManager& manager = GetCachingManager();
    WaitUntilReady(manager);
    const int64_t used = manager.GetSpaceUsed();
    ASSERT_EQ(used, EntrySize(oldest) + EntrySize(middle) + EntrySize(newest));

    const int64_t middleSize = EntrySize(middle);
    // Read as the persistent manager reads a cached bundle's file.
    FileCacherRead reader(JoinPath(oldest, "data"), 4096, 1);
    manager.SetMaximumDiskSpace(used);
    EXPECT_TRUE(manager.MakeRoom(500));
    EXPECT_TRUE(DirectoryExists(oldest));
    EXPECT_FALSE(DirectoryExists(middle));
    EXPECT_TRUE(DirectoryExists(newest));
    EXPECT_EQ(manager.GetSpaceFree(), middleSize);

    // Evicting everything else is not enough while the oldest is held.
    EXPECT_FALSE(manager.MakeRoom(used));
    EXPECT_TRUE(DirectoryExists(oldest));
}

TEST_F(CachingManagerTest, ExpirationDelayIsCapped)
{
    ASSERT_TRUE(CreateDirectoryRecursive(m_Shared));
    CachingManager& manager = GetCachingManager();
    WaitUntilReady(manager);
    {
        LogRecorder log;
        manager.SetExpirationDelay(20000000);
        EXPECT_FALSE(log.Containing("Cache expiration may not be higher then 12960000").empty());
    }
    EXPECT_EQ(manager.GetExpirationDelay(), 12960000);

    LogRecorder log;
    const int64_t before = Now();
    manager.SetExpirationDelay(1000);
    const int64_t after = Now();
    EXPECT_TRUE(log.Containing("Cache expiration").empty());
    EXPECT_EQ(manager.GetExpirationDelay(), 1000);
    const int64_t expiration = manager.GetCurrentCache().GetExpirationTime();
    EXPECT_GE(expiration, before + 1000);
    EXPECT_LE(expiration, after + 1000);
    EXPECT_EQ(ReadText(JoinPath(m_Shared, "__info")).substr(0, std::to_string(expiration).size() + 1),
              std::to_string(expiration) + "\n");
}

TEST_F(CachingManagerTest, SetUpDeletesAbandonedTempFolders)
{
    const std::string temp = JoinPath(m_CacheRoot, "Temp");
    const std::string abandoned = JoinPath(temp, "abandoned");
    const std::string unlocked = JoinPath(temp, "unlocked");
    const std::string writing = JoinPath(temp, "writing");
    for (const std::string& folder : {abandoned, unlocked, writing})
        ASSERT_TRUE(CreateDirectoryRecursive(folder));
    WriteText(JoinPath(unlocked, "__lock"), "");

    CachingManager& manager = GetCachingManager();
    EXPECT_FALSE(DirectoryExists(abandoned));
    EXPECT_FALSE(DirectoryExists(unlocked));

    // An entry being written keeps its folder through a later clean.
    std::string error;
    DiskCacheEntry entry(&manager, "http://127.0.0.1/b.bundle", 1, error);
    ASSERT_TRUE(error.empty()) << error;
    manager.CleanTempFolder();
    std::set<std::string> left;
    ListFolderEntries(temp, &left);
    EXPECT_EQ(left.size(), 1u);
}

TEST_F(CachingManagerTest, MarkAsUsedRefreshesTheEntry)
{
    const std::string url = "http://127.0.0.1/bundles/level.bundle";
    const int64_t firstUse = Now() - 50;
    const int64_t laterUse = firstUse + 10;
    const std::string folder = MakeEntry(CacheEntryFolderName(url, 3), firstUse, 10);
    MakeEntry("later", laterUse, 10);
    CachingManager& manager = GetCachingManager();
    WaitUntilReady(manager);

    EXPECT_TRUE(manager.IsVersionCached(url, 3));
    EXPECT_FALSE(manager.IsVersionCached(url, 4));
    EXPECT_FALSE(manager.MarkAsUsed(url, 4));
    ASSERT_EQ(manager.GetCurrentCache().GetOldestEntryTime(), firstUse);

    const int64_t before = Now();
    ASSERT_TRUE(manager.MarkAsUsed(url, 3));
    int64_t time = 0;
    ASSERT_TRUE(ReadEntryInfo(folder, &time, nullptr));
    EXPECT_GE(time, before);
    EXPECT_EQ(manager.GetCurrentCache().GetOldestEntryTime(), laterUse);
}

TEST_F(CachingManagerTest, CleanNamedCacheStaysInsideTheRoot)
{
    MakeEntry("entry", Now(), 10);
    const std::string outside = JoinPath(m_DataRoot, "Library/keep");
    ASSERT_TRUE(CreateDirectoryRecursive(outside));
    CachingManager& manager = GetCachingManager();
    WaitUntilReady(manager);

    for (const char* name : {"", ".", "..", "../keep", "Shared/..", "/tmp"})
        EXPECT_FALSE(manager.CleanNamedCache(name)) << name;
    EXPECT_TRUE(DirectoryExists(outside));
    EXPECT_TRUE(DirectoryExists(m_Shared));

    EXPECT_TRUE(manager.CleanCache());
    EXPECT_FALSE(DirectoryExists(m_Shared));
    EXPECT_TRUE(DirectoryExists(m_CacheRoot));
    EXPECT_EQ(manager.GetSpaceUsed(), 0);
}

TEST_F(CachingManagerTest, CleanCacheRefusesAFolderInUse)
{
    const std::string entry = MakeEntry("entry", Now(), 10);
    CachingManager& manager = GetCachingManager();
    WaitUntilReady(manager);
    {
        FileCacherRead reader(JoinPath(entry, "data"), 4096, 1);
        EXPECT_FALSE(manager.CleanCache());
        EXPECT_TRUE(DirectoryExists(entry));
        EXPECT_EQ(manager.GetSpaceUsed(), EntrySize(entry));
    }
    EXPECT_TRUE(manager.CleanCache()) << "once nothing reads it";
}

TEST_F(CachingManagerTest, CacheIndexDropsExpiredCaches)
{
    const std::string live = JoinPath(m_CacheRoot, "Live");
    const std::string stale = JoinPath(m_CacheRoot, "Stale");
    for (const std::string& folder : {live, stale, m_Shared, JoinPath(m_CacheRoot, "Temp")})
        ASSERT_TRUE(CreateDirectoryRecursive(folder));
    WriteText(JoinPath(live, "__info"), std::to_string(Now() + 1000) + "\n1\n0\n");
    WriteText(JoinPath(stale, "__info"), std::to_string(Now() - 1000) + "\n1\n0\n");

    CachingManager& manager = GetCachingManager();
    std::vector<std::string> names;
    for (const std::unique_ptr<CacheRecord>& record : manager.GetCacheIndex())
        names.push_back(record->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Live", "Shared"}));
    EXPECT_FALSE(DirectoryExists(stale));
}

TEST_F(CachingManagerTest, DiskCacheEntryIsPlacedAndCounted)
{
    const std::string url = "http://127.0.0.1:8080/b.bundle";
    CachingManager& manager = GetCachingManager();
    WaitUntilReady(manager);

    std::vector<FileStreamFileEntry> entries(1);
    entries[0].name = "CustomAssetBundle-1";
    entries[0].start = 0;
    entries[0].end = 64;
    const std::vector<uint8_t> bytes(64, 7);
    std::string error;
    {
        DiskCacheEntry entry(&manager, url, 2, error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_TRUE(entry.MakeRoom(64, error));
        ASSERT_TRUE(entry.WritePiece(entries, 0, bytes.data(), 64, error)) << error;
        ASSERT_TRUE(entry.Place(entries, error)) << error;
    }
    const std::string folder = JoinPath(m_Shared, CacheEntryFolderName(url, 2));
    EXPECT_TRUE(manager.IsVersionCached(url, 2));
    EXPECT_EQ(FileSizeAtPath(JoinPath(folder, "CustomAssetBundle-1")), 64);
    EXPECT_EQ(manager.GetSpaceUsed(), 64 + FileSizeAtPath(JoinPath(folder, "__info")));
}

TEST_F(CachingManagerTest, NoBackupFlagFollowsTheEntryFiles)
{
    const std::string url = "http://127.0.0.1/b.bundle";
    const std::string folder = MakeEntry(CacheEntryFolderName(url, 1), Now(), 10);
    const std::string file = JoinPath(folder, "data");
    if (!SetFileNoBackupFlag(file))
        GTEST_SKIP() << "no user extended attributes on this file system";
    ASSERT_TRUE(ResetFileNoBackupFlag(file));

    CachingManager& manager = GetCachingManager();
    char value = 0;
    ASSERT_TRUE(manager.SetNoBackupFlag(url, 1));
    EXPECT_EQ(getxattr(file.c_str(), "user.com.apple.MobileBackup", &value, 1), 1);
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(manager.ResetNoBackupFlag(url, 1));
    EXPECT_LT(getxattr(file.c_str(), "user.com.apple.MobileBackup", &value, 1), 0);
    EXPECT_FALSE(manager.SetNoBackupFlag(url, 2));
}
