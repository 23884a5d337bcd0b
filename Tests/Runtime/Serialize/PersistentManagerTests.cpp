#include "Runtime/Serialize/PersistentManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Runtime/Serialize/LoadingTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
class PersistentManagerTest : public LoadingTest
{
protected:
    void SetUp() override
    {
        LoadingTest::SetUp();
        BuildStandardBundle();
    }
};

TEST_F(PersistentManagerTest, LoadsABundleOnTheMainThreadWithReferencesAcrossFiles)
{
    auto* tags = Load<TagManager>("mainData", 3);
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(TagManager::StringToTag("Pickup"), 20001);
    EXPECT_EQ(TagManager::LayerToString(9), "Props");

    auto* root = Load<Zorvo::GameObject>("level0", 1);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "Root");
    EXPECT_TRUE(root->IsPersistent());
    ASSERT_EQ(root->GetComponentCount(), 1);
    auto& rootTransform = static_cast<Transform&>(root->GetComponentAtIndex(0));
    EXPECT_EQ(rootTransform.GetLocalPosition().y, 2.0f);
    ASSERT_EQ(rootTransform.GetChildrenCount(), 1u);
    Transform& child = rootTransform.GetChild(0);
    EXPECT_EQ(child.GetParent(), &rootTransform);
    EXPECT_EQ(child.GetLocalScale().x, 2.0f);
    ASSERT_NE(child.GetGameObjectPtr(), nullptr);
    EXPECT_EQ(child.GetGameObjectPtr()->GetName(), "Child");

    auto* user = Load<PersistentTestAsset>("level0", 5);
    ASSERT_NE(user, nullptr);
    auto* derived = CastObject<PersistentTestAsset>(static_cast<Object*>(user->m_Reference));
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->m_Value, 22);
    EXPECT_EQ(Manager().GetPathName(derived->GetInstanceID()), "sharedassets0.assets");
    EXPECT_EQ(Manager().GetLocalFileID(derived->GetInstanceID()), 2);
    auto* base = CastObject<PersistentTestAsset>(static_cast<Object*>(derived->m_Reference));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetName(), "Base");

    // Main-thread reads end with AfterLoad(1).
    ASSERT_FALSE(AfterLoadLog().empty());
    EXPECT_EQ(AfterLoadLog().back().mode, 1);
    EXPECT_EQ(user->afterLoadPrepareCalls, 0);
}

TEST_F(PersistentManagerTest, InstanceIDsAfterTheGlobalManagers)
{
    const int managers = Manager().GetInstanceIDFromPathAndFileID("mainData", 3);
    EXPECT_EQ(managers, 2);
    Manager().InitializeInstanceIDRanges();
    EXPECT_EQ(Manager().GetInstanceIDFromPathAndFileID("level0", 1), 10002);
    EXPECT_EQ(Manager().GetInstanceIDFromPathAndFileID("level0", 2), 10004);
    EXPECT_EQ(Manager().GetInstanceIDFromPathAndFileID("LEVEL0", 1), 10002);
    EXPECT_EQ(Manager().GetInstanceIDFromPathAndFileID("mainData", 3), managers);
}

TEST_F(PersistentManagerTest, PathsIgnoreLetterCaseAndKeepTheFirstSpelling)
{
    const int index = Manager().FindOrAddPath("Level7", true);
    EXPECT_EQ(Manager().FindOrAddPath("level7", false), index);
    EXPECT_EQ(Manager().FindOrAddPath("LEVEL7", true), index);
    EXPECT_EQ(Manager().GetPathOfIndex(index), "Level7");
    EXPECT_EQ(Manager().FindOrAddPath("level8", false), -1);
    EXPECT_EQ(Manager().GetExternalRecordOfIndex(index).pathName, "Level7");
}

TEST_F(PersistentManagerTest, ReferenceConversionsReadRelativeToTheActiveFile)
{
    ASSERT_NE(Manager().GetSerializedFile("level0"), nullptr);
    const int level = Manager().FindOrAddPath("level0", false);
    const int derived = Manager().GetInstanceIDFromPathAndFileID("sharedassets0.assets", 2);
    const int own = Manager().GetInstanceIDFromPathAndFileID("level0", 4);
    Manager().PushActiveFile(level);
    EXPECT_EQ(Manager().LocalSerializedObjectIdentifierToInstanceID({0, 0}), 0);
    EXPECT_EQ(Manager().LocalSerializedObjectIdentifierToInstanceID({1, 0}), 0);
    EXPECT_EQ(Manager().LocalSerializedObjectIdentifierToInstanceID({1, 2}), derived);
    EXPECT_EQ(Manager().LocalSerializedObjectIdentifierToInstanceID({0, 4}), own);
    // level0 lists one external: file ID 2 names nothing.
    EXPECT_EQ(Manager().LocalSerializedObjectIdentifierToInstanceID({2, 5}), 0);
    EXPECT_EQ(Manager().LocalSerializedObjectIdentifierToInstanceID({-1, 5}), 0);

    const LocalSerializedObjectIdentifier written = Manager().InstanceIDToLocalSerializedObjectIdentifier(derived);
    EXPECT_EQ(written.fileID, 1);
    EXPECT_EQ(written.pathID, 2);
    const LocalSerializedObjectIdentifier unknown = Manager().InstanceIDToLocalSerializedObjectIdentifier(-12);
    EXPECT_EQ(unknown.fileID, 0);
    EXPECT_EQ(unknown.pathID, 0);
    Manager().PopActiveFile();
}

TEST_F(PersistentManagerTest, WritingAReferenceIntoAnUnlistedFileAppendsAnExternal)
{
    SerializedFile* level = Manager().GetSerializedFile("level0");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->GetExternalCount(), 1u);
    const int tags = Manager().GetInstanceIDFromPathAndFileID("mainData", 3);
    Manager().PushActiveFile(Manager().FindOrAddPath("level0", false));
    const LocalSerializedObjectIdentifier written = Manager().InstanceIDToLocalSerializedObjectIdentifier(tags);
    const LocalSerializedObjectIdentifier again = Manager().InstanceIDToLocalSerializedObjectIdentifier(tags);
    EXPECT_EQ(Manager().LocalSerializedObjectIdentifierToInstanceID(written), tags);
    Manager().PopActiveFile();
    EXPECT_EQ(written.fileID, 2);
    EXPECT_EQ(written.pathID, 3);
    EXPECT_EQ(again.fileID, 2);
    ASSERT_EQ(level->GetExternalCount(), 2u);
    EXPECT_EQ(level->GetExternal(1).pathName, "mainData");
    EXPECT_EQ(Manager().GetReferencedPathsOfFile(Manager().FindOrAddPath("level0", false)),
              std::vector<std::string>({"sharedassets0.assets", "mainData"}));
}

TEST_F(PersistentManagerTest, PathRemapKeepsTheFirstMappingUntilRemoved)
{
    Manager().SetPathRemap("library/zorvo default resources", "/first");
    Manager().SetPathRemap("Library/Zorvo Default Resources", "/second");
    EXPECT_EQ(Manager().ResolvePath("library/zorvo default resources"), "/first");
    Manager().SetPathRemap("library/zorvo default resources", "");
    EXPECT_EQ(Manager().ResolvePath("library/zorvo default resources"),
              m_DataFolder + "/library/zorvo default resources");
    EXPECT_EQ(Manager().ResolvePath("level0"), DataPath("level0"));

    // A remapped path opens the target file.
    Manager().SetPathRemap("elsewhere", DataPath("sharedassets0.assets"));
    EXPECT_EQ(Manager().GetClassIDFromPathAndFileID("elsewhere", 2), PersistentTestAsset::kClassID);
}

TEST_F(PersistentManagerTest, UnloadedStreamReopensWithTheSameInstanceIDs)
{
    auto* asset = Load<PersistentTestAsset>("sharedassets0.assets", 1);
    ASSERT_NE(asset, nullptr);
    const int instanceID = asset->GetInstanceID();
    Object::Delete(asset);
    EXPECT_TRUE(Manager().HasOpenStream("sharedassets0.assets"));
    Manager().UnloadStream("sharedassets0.assets");
    EXPECT_FALSE(Manager().HasOpenStream("sharedassets0.assets"));

    EXPECT_EQ(Manager().GetInstanceIDFromPathAndFileID("sharedassets0.assets", 1), instanceID);
    auto* again = CastObject<PersistentTestAsset>(DereferenceInstanceID(instanceID));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_Value, 11);
    EXPECT_TRUE(Manager().HasOpenStream("sharedassets0.assets"));
}

TEST_F(PersistentManagerTest, UnloadNonDirtyStreamsKeepsMemoryAndKeepLoadedStreams)
{
    ASSERT_NE(Manager().GetSerializedFile("mainData"), nullptr);
    ASSERT_NE(Manager().GetSerializedFile("level0"), nullptr);
    const std::vector<uint8_t> bytes = ReadDataFile("sharedassets0.assets");
    std::vector<uint8_t> block(kSerializedFileMemoryBlockSize, 0);
    std::copy(bytes.begin(), bytes.end(), block.begin());
    uint8_t* blocks[] = {block.data()};
    ASSERT_TRUE(Manager().LoadStreamFromMemory("memory.assets", blocks, 0, bytes.size()));
    EXPECT_TRUE(Manager().IsStreamLoaded("memory.assets"));

    LogRecorder unloadLog;
    Manager().UnloadNonDirtyStreams();
    EXPECT_EQ(unloadLog.ConsoleText(),
              "Unloading 2 Unused Serialized files (Serialized files now loaded: 1 / Dirty serialized files: 0)\n");
    EXPECT_FALSE(Manager().HasOpenStream("level0"));
    EXPECT_TRUE(Manager().HasOpenStream("memory.assets"));
    auto* fromMemory = Load<PersistentTestAsset>("memory.assets", 2);
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(fromMemory->m_Value, 22);
}

TEST_F(PersistentManagerTest, StreamsAtOtherPaths)
{
    const std::vector<uint8_t> shared = ReadDataFile("sharedassets0.assets");
    std::vector<uint8_t> embedded(64 + shared.size(), 0);
    std::copy(shared.begin(), shared.end(), embedded.begin() + 64);
    WriteDataFile("bundle.bin", embedded);
    ASSERT_TRUE(Manager().LoadFileStream("bundled", DataPath("bundle.bin"), 0, 64));
    EXPECT_FALSE(Manager().LoadFileStream("bundled", DataPath("bundle.bin"), 0, 64)) << "already open";
    EXPECT_FALSE(Manager().LoadFileStream("missing", DataPath("no such file"), 0, 0));
    EXPECT_TRUE(Manager().IsStreamLoaded("bundled"));
    auto* asset = Load<PersistentTestAsset>("bundled", 1);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->m_Value, 11);

    LogRecorder log;
    ASSERT_TRUE(Manager().LoadExternalStream("external", DataPath("sharedassets0.assets")));
    EXPECT_TRUE(log.Messages().empty());
    ASSERT_TRUE(Manager().LoadExternalStream("external", DataPath("sharedassets0.assets")));
    EXPECT_EQ(log.Count("Tryng to load a stream which is already loaded."), 1u);
    Manager().UnloadNonDirtyStreams();
    EXPECT_TRUE(Manager().HasOpenStream("external"));
    Manager().UnloadStream("external");
    EXPECT_FALSE(Manager().IsStreamLoaded("external"));
}

TEST_F(PersistentManagerTest, TruncatedAndCorruptedFilesLoadNothing)
{
    std::vector<uint8_t> truncated = ReadDataFile("level0");
    truncated.resize(truncated.size() - 8);
    WriteDataFile("level1", truncated);
    std::vector<uint8_t> corrupted = ReadDataFile("level0");
    corrupted[20 + 18] = 0xFF; // object count
    WriteDataFile("level2", corrupted);

    LogRecorder log;
    EXPECT_EQ(Load<Object>("level1", 1), nullptr);
    EXPECT_EQ(Manager().GetClassIDFromPathAndFileID("level1", 1), -1);
    EXPECT_FALSE(Manager().IsObjectAvailable(Manager().GetInstanceIDFromPathAndFileID("level1", 1)));
    // Named once, however often its objects are asked for.
    EXPECT_EQ(log.Count("The file '" + DataPath("level1") +
                        "' is empty, cut short or not a serialized file; its objects cannot be loaded."),
              1u);
    EXPECT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(Load<Object>("level2", 1), nullptr);
    EXPECT_EQ(log.Count("Failed to read file '" + DataPath("level2") + "' because it is corrupted."), 1u);
    EXPECT_FALSE(Manager().HasOpenStream("level2"));
    EXPECT_EQ(Load<Object>("no such level", 1), nullptr);

    std::vector<Object*> live;
    Object::FindObjectsOfType(Object::kClassID, &live, false);
    EXPECT_TRUE(live.empty());
}

TEST_F(PersistentManagerTest, ReloadFromDisk)
{
    auto* asset = Load<PersistentTestAsset>("sharedassets0.assets", 2);
    ASSERT_NE(asset, nullptr);
    asset->m_Value = 1000;
    EXPECT_TRUE(Manager().ReloadFromDisk(*asset));
    EXPECT_EQ(asset->m_Value, 22);

    LogRecorder log;
    PersistentTestAsset* runtime = static_cast<PersistentTestAsset*>(
        CreateObjectFromClassID(PersistentTestAsset::kClassID, 0, kMemBaseObject, CreateLocked));
    EXPECT_FALSE(Manager().ReloadFromDisk(*runtime));
    EXPECT_EQ(log.Count("Trying to reload asset from disk that is not stored on disk"), 1u);
    Object::Delete(runtime);
    const int missing = Manager().GetInstanceIDFromPathAndFileID("gone.assets", 1);
    Object* stranded = CreateObjectFromClassID(PersistentTestAsset::kClassID, missing, kMemBaseObject, CreateLocked);
    ASSERT_NE(stranded, nullptr);
    EXPECT_FALSE(Manager().ReloadFromDisk(*stranded));
    EXPECT_EQ(log.Count("Trying to reload asset but can't find object on disk"), 1u);
}

TEST_F(PersistentManagerTest, AvailabilityAndUnpersisting)
{
    const int asset = Manager().GetInstanceIDFromPathAndFileID("sharedassets0.assets", 1);
    EXPECT_TRUE(Manager().IsObjectAvailable(asset));
    EXPECT_FALSE(Manager().IsObjectAvailable(Manager().GetInstanceIDFromPathAndFileID("sharedassets0.assets", 9)));
    EXPECT_FALSE(Manager().IsObjectAvailable(12345));

    Object* loaded = DereferenceInstanceID(asset);
    ASSERT_NE(loaded, nullptr);
    Manager().MakeObjectUnpersistent(asset, 1);
    EXPECT_FALSE(loaded->IsPersistent());
    EXPECT_EQ(Manager().GetPathName(asset), "");
    EXPECT_FALSE(Manager().GetSerializedFile("sharedassets0.assets")->HasObject(1));
    // The place gets a new ID, and the file no longer has the object.
    const int replacement = Manager().GetInstanceIDFromPathAndFileID("sharedassets0.assets", 1);
    EXPECT_NE(replacement, asset);
    EXPECT_FALSE(Manager().IsObjectAvailable(replacement));

    // Mode 0 only forgets the mapping.
    const int derived = Manager().GetInstanceIDFromPathAndFileID("sharedassets0.assets", 2);
    Manager().MakeObjectUnpersistent(derived, 0);
    EXPECT_TRUE(Manager().GetSerializedFile("sharedassets0.assets")->HasObject(2));
    EXPECT_EQ(Manager().GetPathName(derived), "");
}

TEST_F(PersistentManagerTest, InstanceIDsAtPathAndForgettingAFile)
{
    auto* asset = Load<PersistentTestAsset>("sharedassets0.assets", 2);
    ASSERT_NE(asset, nullptr);
    std::set<int> loaded;
    Manager().GetInstanceIDsAtPath("sharedassets0.assets", loaded);
    // Asset 2 loaded asset 1 through its reference only when dereferenced; only 2 is in memory.
    EXPECT_EQ(loaded, std::set<int>({asset->GetInstanceID()}));

    EXPECT_FALSE(Manager().RemoveRemappingOfFile("never.assets"));
    EXPECT_TRUE(Manager().RemoveRemappingOfFile("sharedassets0.assets"));
    EXPECT_EQ(Manager().GetPathName(asset->GetInstanceID()), "");
    EXPECT_NE(Manager().GetInstanceIDFromPathAndFileID("sharedassets0.assets", 2), asset->GetInstanceID());
}
} // namespace
