#include "Runtime/Player/SaveAndLoadHelper.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Tests/Runtime/Bundles/BundleTestFixture.h"
#include "Tests/Runtime/Player/LevelTestClasses.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
class SaveAndLoadHelperTest : public BundleTest
{
protected:
    void RegisterTestClasses() override { RegisterLevelTestClasses(); }
    void SetUp() override
    {
        BundleTest::SetUp();
        RegisterLevelTestBuilders();
    }

    // "mainData" with the given objects; the builder needs the files before the manager starts.
    void BuildMainData(const std::string& objects)
    {
        BuildFiles(R"({"files": [{"path": "mainData", "objects": [)" + objects + "]}]}", m_DataFolder);
        Manager();
    }
};

TEST_F(SaveAndLoadHelperTest, GlobalManagersLoadFromTheirSlotsFileIDs)
{
    BuildMainData(R"({"id": 12, "class": "BuildSettings", "levels": ["Assets/A.level", "Assets/B.level"]},
                     {"id": 15, "class": "ResourceManager"})");
    EXPECT_EQ(PlayerPreloadGlobalManagers("mainData"), "");
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "");

    auto* settings = CastObject<BuildSettings>(GetManagerFromContext(ManagerContext::kBuildSettings));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsPersistent());
    EXPECT_EQ(settings->GetLevelCount(), 2);
    auto* resources = CastObject<ResourceManager>(GetManagerFromContext(ManagerContext::kResourceManager));
    ASSERT_NE(resources, nullptr);
    EXPECT_TRUE(resources->IsPersistent());
    // Slots whose class this build has no code for stay empty.
    EXPECT_EQ(GetManagerFromContext(ManagerContext::kAudioManager), nullptr);
}

TEST_F(SaveAndLoadHelperTest, SlotWithoutAGlobalManagerInTheFileGetsANamedDefault)
{
    BuildMainData(R"({"id": 12, "class": "BuildSettings"}, {"id": 15, "class": "TextAsset", "name": "NotAManager"})");
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "");
    Object* resources = GetManagerFromContext(ManagerContext::kResourceManager);
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->GetClassID(), ResourceManager::kClassID);
    EXPECT_FALSE(resources->IsPersistent());
    EXPECT_EQ(resources->GetName(), "ResourceManager");
}

TEST_F(SaveAndLoadHelperTest, LoadFailuresNameTheSlot)
{
    // A global manager of the wrong class in a slot cannot be used.
    BuildMainData(R"({"id": 12, "class": "ResourceManager"}, {"id": 15, "class": "ResourceManager"})");
    EXPECT_EQ(PlayerPreloadGlobalManagers("mainData"), "Could not preload global game manager #11");
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "Could not load global game manager #11\n");
}

TEST_F(SaveAndLoadHelperTest, ValidationReportsMissingAndDuplicateGlobalManagers)
{
    BuildMainData("");
    EXPECT_EQ(ValidateGlobalManagers(), " Missing TagManager Missing BuildSettings Missing ResourceManager");

    CreateDefaultManager(BuildSettings::kClassID);
    CreateDefaultManager(BuildSettings::kClassID);
    Object* resources = CreateDefaultManager(ResourceManager::kClassID);
    EXPECT_EQ(ValidateGlobalManagers(), " Missing TagManager Too many instances of BuildSettings");
    EXPECT_EQ(GetManagerFromContext(ManagerContext::kBuildSettings), nullptr);
    EXPECT_EQ(GetManagerFromContext(ManagerContext::kResourceManager), resources);
}

TEST_F(SaveAndLoadHelperTest, LevelManagersComeFromTheLoadedOnesOrAreCreated)
{
    BuildMainData("");
    Object* first = CreateDefaultManager(LevelTests::RenderSettings::kClassID);
    Object* second = CreateDefaultManager(LevelTests::RenderSettings::kClassID);
    Zorvo::GameObject* notAManager = CreateGameObjectForTests("Plain");
    LogRecorder log;

    SetManagersFromLoadedObjects({first->GetInstanceID(), notAManager->GetInstanceID(), 987654});

    EXPECT_EQ(log.Containing("manager == NULL").size(), 2u);
    EXPECT_FALSE(log.Containing("Multiple managers are loaded of type: RenderSettings").empty());
    Object* chosen = GetManagerFromContext(ManagerContext::kRenderSettings);
    EXPECT_TRUE(chosen == first || chosen == second);
    Object* lightmaps = GetManagerFromContext(ManagerContext::kLightmapSettings);
    ASSERT_NE(lightmaps, nullptr) << "a missing manager is created";
    EXPECT_EQ(lightmaps->GetName(), "LightmapSettings");
}

TEST_F(SaveAndLoadHelperTest, UnloadAllObjectsLeavesNothing)
{
    BuildMainData(R"({"id": 12, "class": "BuildSettings"}, {"id": 15, "class": "ResourceManager"})");
    ASSERT_EQ(PlayerLoadGlobalManagers("mainData"), "");
    CreateGameObjectForTests("Scene");
    CreateGameObjectForTests("Kept")->SetHideFlags(DontSave);
    CreateDefaultManager(LevelTests::RenderSettings::kClassID)->SetHideFlags(DontSave);

    UnloadAllObjects();
    // The engine's end drops the main thread's temporary allocator; the tests go on with one.
    GetMemoryManager().CreateThreadTempAllocator(256 * 1024);

    std::vector<Object*> left;
    Object::FindObjectsOfType(Object::kClassID, &left, false);
    EXPECT_TRUE(left.empty());
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        EXPECT_EQ(GetManagerFromContext(slot), nullptr) << slot;
}
} // namespace
