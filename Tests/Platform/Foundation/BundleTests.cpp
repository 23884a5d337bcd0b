#include "Platform/Foundation/Bundle.h"

#include "Platform/Foundation/DataFolders.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"

#include <gtest/gtest.h>

// Declared by the engine's player folders; defined by this layer.
std::string GetApplicationBundlePath();
std::string GetTemporaryCachePath();
std::string GetPersistentDataPath();

namespace
{
class BundleTest : public testing::Test
{
protected:
    ~BundleTest() override
    {
        SetMainBundlePath(".");
        SetDataRoot("");
    }

    TemporaryFolder m_Folder;
};
} // namespace

TEST_F(BundleTest, BundleOptionSetsTheFoldersAndPlayerPaths)
{
    ASSERT_TRUE(InitializeMainBundle(m_Folder.Path()));
    EXPECT_EQ(GetMainBundlePath(), m_Folder.Path());
    EXPECT_EQ(GetApplicationBundlePath(), m_Folder.Path());
    EXPECT_EQ(GetBundleDataPath(), m_Folder.File("Data"));
}

TEST_F(BundleTest, BadBundleOptionsAreRefusedAndChangeNothing)
{
    SetMainBundlePath(m_Folder.Path());
    EXPECT_FALSE(InitializeMainBundle(m_Folder.File("absent")));
    EXPECT_EQ(GetMainBundlePath(), m_Folder.Path());
    // Without a folder the bundle stays where it is.
    EXPECT_TRUE(InitializeMainBundle(""));
    EXPECT_EQ(GetMainBundlePath(), m_Folder.Path());
}

TEST_F(BundleTest, ResourcesAreFoundOnlyInsideTheBundle)
{
    m_Folder.Write("bundle/Default@2x.png", "png");
    m_Folder.Write("secret.txt", "outside");
    SetMainBundlePath(m_Folder.File("bundle"));
    EXPECT_EQ(GetBundleResourcePath("Default@2x", "png"), m_Folder.File("bundle/Default@2x.png"));
    EXPECT_EQ(GetBundleResourcePath("Default", "png"), "");
    EXPECT_EQ(GetBundleResourcePath("../secret", "txt"), "");
    EXPECT_EQ(GetBundleResourcePath("..", ""), "");
}

TEST_F(BundleTest, InfoPlistKeysOfTheShell)
{
    m_Folder.Write("Info.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict>
        <key>UIInterfaceOrientation</key><string>UIInterfaceOrientationLandscapeRight</string>
        <key>UISupportedInterfaceOrientations</key>
        <array><string>UIInterfaceOrientationPortrait</string><integer>3</integer>
        <string>UIInterfaceOrientationLandscapeLeft</string></array>
        </dict></plist>)");
    SetMainBundlePath(m_Folder.Path());
    EXPECT_EQ(GetInfoString("UIInterfaceOrientation"), "UIInterfaceOrientationLandscapeRight");
    EXPECT_EQ(GetInfoStringArray("UISupportedInterfaceOrientations"),
              (std::vector<std::string>{"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft"}));
    EXPECT_EQ(GetInfoString("UISupportedInterfaceOrientations"), "");
}

TEST_F(BundleTest, MissingOrDamagedInfoPlistIsAnEmptyDictionary)
{
    SetMainBundlePath(m_Folder.Path());
    EXPECT_TRUE(GetInfoDictionary().IsDictionary());
    EXPECT_TRUE(GetInfoDictionary().AsDictionary().empty());
    m_Folder.Write("Info.plist", "<plist><dict><key>UIInterfaceOrientation</key>");
    SetMainBundlePath(m_Folder.Path());
    EXPECT_TRUE(GetInfoDictionary().AsDictionary().empty());
    EXPECT_EQ(GetInfoString("UIInterfaceOrientation"), "");
}

TEST_F(BundleTest, DataRootHoldsCachesAndDocuments)
{
    SetDataRoot(m_Folder.Path());
    EXPECT_EQ(GetTemporaryCachePath(), m_Folder.File("Library/Caches"));
    EXPECT_EQ(GetPersistentDataPath(), m_Folder.File("Documents"));
    EXPECT_EQ(GetDataRoot(), m_Folder.Path());
}
