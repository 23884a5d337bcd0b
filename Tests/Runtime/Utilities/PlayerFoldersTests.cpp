#include "Runtime/Utilities/PlayerFolders.h"

#include <gtest/gtest.h>

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"

namespace
{
// Stand-ins for the platform layer's folder queries.
std::string s_BundlePath;
std::string s_CachesPath;
std::string s_DocumentsPath;

class PlayerFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Temporary.Path().empty());
        m_Root = m_Temporary.Path();
        SetPlatformFolders({[] { return s_BundlePath; }, [] { return s_CachesPath; }, [] { return s_DocumentsPath; }});
    }
    void TearDown() override
    {
        SetPlatformFolders({});
        s_BundlePath.clear();
        s_CachesPath.clear();
        s_DocumentsPath.clear();
    }
    TemporaryFolder m_Temporary;
    std::string m_Root;
};

TEST_F(PlayerFoldersTest, DataAndStreamingAssetsLieInsideBundle)
{
    s_BundlePath = "/apps/Player.app";
    EXPECT_EQ("/apps/Player.app/Data", GetApplicationDataPath());
    EXPECT_EQ("/apps/Player.app/Data/Raw", GetStreamingAssetsPath());
}

TEST_F(PlayerFoldersTest, CacheAndDocumentsFoldersAreCreatedWithParents)
{
    s_CachesPath = JoinPath(m_Root, "Library/Caches");
    s_DocumentsPath = JoinPath(m_Root, "Documents");
    EXPECT_EQ(s_CachesPath, GetApplicationTemporaryCachePath());
    EXPECT_TRUE(DirectoryExists(s_CachesPath));
    EXPECT_EQ(s_DocumentsPath, GetApplicationPersistentDataPath());
    EXPECT_TRUE(DirectoryExists(s_DocumentsPath));
}

TEST_F(PlayerFoldersTest, WithoutThePlatformsFoldersTheFoldersAreEmpty)
{
    s_BundlePath = "/apps/Player.app";
    s_CachesPath = JoinPath(m_Root, "Library/Caches");
    SetPlatformFolders({});
    EXPECT_EQ("Data", GetApplicationDataPath());
    EXPECT_EQ("", GetApplicationTemporaryCachePath());
    EXPECT_EQ("", GetApplicationPersistentDataPath());
}

TEST_F(PlayerFoldersTest, MissingOrUncreatableFolderGivesEmptyPath)
{
    EXPECT_EQ("", GetApplicationTemporaryCachePath());
    EXPECT_EQ("", GetApplicationPersistentDataPath());
    ASSERT_TRUE(WriteBufferToFile("x", 1, JoinPath(m_Root, "blocker")));
    s_DocumentsPath = JoinPath(m_Root, "blocker/Documents");
    EXPECT_EQ("", GetApplicationPersistentDataPath());
}
} // namespace
