#include "Runtime/Settings/BuildSettings.h"

#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/Word.h"
#include "Tests/Runtime/Settings/SettingsTestSupport.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
const Bytes kTwoLevelBuild = {
    0x02, 0x00, 0x00, 0x00,                                                                         // levels: 2
    0x0C, 0x00, 0x00, 0x00, 0x61, 0x2F, 0x4D, 0x65, 0x6E, 0x75, 0x2E, 0x6C, 0x65, 0x76, 0x65, 0x6C, // "a/Menu.level"
    0x04, 0x00, 0x00, 0x00, 0x47, 0x61, 0x6D, 0x65,                                                 // "Game"
    0x00, 0x01, 0x00, 0x00,                                     // enableDynamicBatching false, isDebugBuild true, align
    0x05, 0x00, 0x00, 0x00, 0x33, 0x2E, 0x35, 0x2E, 0x30, 0x00, 0x00, 0x00, // m_Version "3.5.0", align
    0x02, 0x00, 0x00, 0x00,                                                 // runtimeClassHashes: 2 pairs
    0x01, 0x00, 0x00, 0x00, 0xDD, 0xCC, 0xBB, 0xAA,                         // class 1 -> 0xAABBCCDD
    0x04, 0x00, 0x00, 0x00, 0x44, 0x33, 0x22, 0x11,                         // class 4 -> 0x11223344
};

class BuildSettingsTests : public SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        m_Build = CreateManager<BuildSettings>(ManagerContext::kBuildSettings);
    }

    void Load(const std::vector<std::string>& levels)
    {
        m_Build->levels = levels;
        m_Build->AfterLoad(1);
    }

    BuildSettings* m_Build = nullptr;
};

TEST_F(BuildSettingsTests, NewSettingsWriteTheDefaults)
{
    dynamic_array<uint8_t> bytes(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*m_Build, bytes, 0));
    const Bytes expected = {
        0x00, 0x00, 0x00, 0x00,                                     // levels: none
        0x01, 0x01, 0x00, 0x00,                                     // both options true, align
        0x05, 0x00, 0x00, 0x00, 0x31, 0x2E, 0x36, 0x2E, 0x30, 0x00, 0x00, 0x00, // m_Version "1.6.0", align
        0x00, 0x00, 0x00, 0x00,                                     // runtimeClassHashes: none
    };
    EXPECT_EQ(ToBytes(bytes), expected);
    EXPECT_EQ(static_cast<uint32_t>(m_Build->GetNumericVersion()), GetNumericVersion("1.6.0"));
}

TEST_F(BuildSettingsTests, WritesFieldsInStoredOrder)
{
    m_Build->levels = {"a/Menu.level", "Game"};
    m_Build->enableDynamicBatching = false;
    m_Build->isDebugBuild = true;
    m_Build->m_Version = "3.5.0";
    m_Build->runtimeClassHashes = {{4, 0x11223344u}, {1, 0xAABBCCDDu}};
    dynamic_array<uint8_t> bytes(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*m_Build, bytes, 0));
    EXPECT_EQ(ToBytes(bytes), kTwoLevelBuild);
}

TEST_F(BuildSettingsTests, ReadsBackWhatWasStoredAndRebuildsLevelFiles)
{
    ASSERT_TRUE(ReadObjectFromBytes(*m_Build, ToArray(kTwoLevelBuild), 0));
    m_Build->AfterLoad(1);
    EXPECT_EQ(m_Build->levels, (std::vector<std::string>{"a/Menu.level", "Game"}));
    EXPECT_FALSE(m_Build->enableDynamicBatching);
    EXPECT_TRUE(m_Build->isDebugBuild);
    EXPECT_EQ(m_Build->m_Version, "3.5.0");
    EXPECT_EQ(static_cast<uint32_t>(m_Build->GetNumericVersion()), GetNumericVersion("3.5.0"));
    EXPECT_EQ(m_Build->GetClassHash(1), 0xAABBCCDDu);
    EXPECT_EQ(m_Build->GetClassHash(4), 0x11223344u);
    EXPECT_EQ(m_Build->GetClassHash(2), 0u);
    EXPECT_EQ(m_Build->GetLevelPathName(0), "mainData");
    EXPECT_EQ(m_Build->GetLevelPathName(1), "level0");

    dynamic_array<uint8_t> written(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*m_Build, written, 0));
    EXPECT_EQ(ToBytes(written), kTwoLevelBuild);
}

TEST_F(BuildSettingsTests, TruncatedDataIsRefused)
{
    LogRecorder logs;
    for (size_t cut : {1u, 8u, 20u})
        EXPECT_FALSE(ReadObjectFromBytes(*m_Build, Truncated(kTwoLevelBuild, cut), 0)) << cut;
}

TEST_F(BuildSettingsTests, TypeTreeIsVersionTwoWithTheStoredNames)
{
    TypeTree tree;
    GenerateTypeTree(*m_Build, tree, 0);
    EXPECT_EQ(tree.m_Type, "BuildSettings");
    EXPECT_EQ(tree.m_Version, 2);
    const std::pair<const char*, const char*> fields[] = {{"levels", "vector"},
                                                          {"enableDynamicBatching", "bool"},
                                                          {"isDebugBuild", "bool"},
                                                          {"m_Version", "string"},
                                                          {"runtimeClassHashes", "map"}};
    ASSERT_EQ(tree.m_Children.size(), std::size(fields));
    auto child = tree.m_Children.begin();
    for (const auto& [name, type] : fields)
    {
        EXPECT_EQ(child->m_Name, name);
        EXPECT_EQ(child->m_Type, type);
        ++child;
    }
}

TEST_F(BuildSettingsTests, LevelFilesFollowTheBuildOrder)
{
    Load({"Assets/Menu.level", "Assets/Levels/One.level", "Two.level"});
    EXPECT_EQ(m_Build->GetLevelCount(), 3);
    EXPECT_EQ(m_Build->GetLevelPathName(0), "mainData");
    EXPECT_EQ(m_Build->GetLevelPathName(1), "level0");
    EXPECT_EQ(m_Build->GetLevelPathName(2), "level1");
    EXPECT_EQ(m_Build->GetLevelName(1), "One");
}

TEST_F(BuildSettingsTests, EmptyBuildHasOneUnnamedLevel)
{
    Load({});
    EXPECT_EQ(m_Build->GetLevelCount(), 1);
    EXPECT_EQ(m_Build->GetLevelPathName(0), "mainData");
    EXPECT_EQ(m_Build->GetLevelName(0), "");
    EXPECT_TRUE(m_Build->CanLoadLevel(0));
    EXPECT_FALSE(m_Build->CanLoadLevel(1));
}

TEST_F(BuildSettingsTests, LevelIndexIgnoresCaseFoldersAndExtension)
{
    Load({"Assets/Menu.level", "Assets/A/Game.level", "Assets/B/game.level"});
    EXPECT_EQ(m_Build->GetLevelIndex("MENU"), 0);
    EXPECT_EQ(m_Build->GetLevelIndex("game"), 1);
    EXPECT_EQ(m_Build->GetLevelIndex("Game.level"), -1);
    EXPECT_EQ(m_Build->GetLevelIndex("Other"), -1);
}

TEST_F(BuildSettingsTests, OutOfRangeIndicesGiveEmptyNames)
{
    Load({"Assets/Menu.level", "Assets/Game.level"});
    EXPECT_EQ(m_Build->GetLevelPathName(-1), "");
    EXPECT_EQ(m_Build->GetLevelPathName(2), "");
    EXPECT_EQ(m_Build->GetLevelName(-1), "");
    EXPECT_EQ(m_Build->GetLevelName(2), "");
    EXPECT_FALSE(m_Build->CanLoadLevel(-1));
}
}
