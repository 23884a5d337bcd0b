#include "Runtime/Player/PlayerLevelLoading.h"

#include <algorithm>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/Player/PreloadLevelOperation.h"
#include "Runtime/Player/SaveAndLoadHelper.h"
#include "Runtime/Player/UnloadUnusedAssetsOperation.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Tests/Runtime/Bundles/BundleTestFixture.h"
#include "Tests/Runtime/Player/LevelTestClasses.h"
#include "Tests/Support/LogRecorder.h"
#include "Tools/ContentBuilder/ContentBuilder.h"

namespace
{
// Global managers sit at file ID slot + 1 of "mainData": build settings (slot
// 11) at 12, the resource manager (slot 14) at 15. Level 0's own objects follow.
const char* const kLevelContent = R"({"files": [
  {"path": "mainData", "objects": [
    {"id": 12, "class": "BuildSettings", "levels": ["Assets/First.level", "Assets/Second.level", "Assets/Third.level",
                                                    "Assets/Missing.level"]},
    {"id": 15, "class": "ResourceManager"},
    {"id": 20, "class": "RenderSettings", "value": 0},
    {"id": 21, "class": "GameObject", "name": "Ground", "components": [22, 23]},
    {"id": 22, "class": "Transform", "gameObject": 21, "children": [25]},
    {"id": 23, "class": "ReferenceHolder", "gameObject": 21, "target": {"file": "sharedassets0.assets", "id": 2}},
    {"id": 24, "class": "GameObject", "name": "Pebble", "components": [25]},
    {"id": 25, "class": "Transform", "gameObject": 24, "parent": 22}]},
  {"path": "sharedassets0.assets", "objects": [
    {"id": 1, "class": "PreloadData", "assets": [2]},
    {"id": 2, "class": "TextAsset", "name": "Shared0", "script": "zero"}]},
  {"path": "level0", "objects": [
    {"id": 1, "class": "RenderSettings", "value": 1},
    {"id": 2, "class": "BuildSettings", "levels": ["Assets/Intruder.level"]},
    {"id": 3, "class": "GameObject", "name": "Enemy", "components": [4, 5]},
    {"id": 4, "class": "Transform", "gameObject": 3},
    {"id": 5, "class": "ReferenceHolder", "gameObject": 3, "target": {"file": "sharedassets1.assets", "id": 2}}]},
  {"path": "sharedassets1.assets", "objects": [
    {"id": 1, "class": "PreloadData", "assets": [3]},
    {"id": 2, "class": "TextAsset", "name": "Used1", "script": "used"},
    {"id": 3, "class": "TextAsset", "name": "Preloaded1", "script": "preloaded"}]},
  {"path": "level1", "objects": [
    {"id": 1, "class": "RenderSettings", "value": 2},
    {"id": 2, "class": "LightmapSettings"},
    {"id": 3, "class": "GameObject", "name": "Tree", "components": [4]},
    {"id": 4, "class": "Transform", "gameObject": 3}]},
  {"path": "sharedassets2.assets", "objects": []}]})";

template<class T>
std::vector<T*> LiveObjects()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(T::kClassID, &objects, true);
    std::vector<T*> result;
    for (Object* object : objects)
        result.push_back(static_cast<T*>(object));
    return result;
}

template<class T>
T* FindNamed(const std::string& name)
{
    for (T* object : LiveObjects<T>())
    {
        if (object->GetName() == name)
            return object;
    }
    return nullptr;
}

class LevelLoadingTest : public BundleTest
{
protected:
    void RegisterTestClasses() override
    {
        RegisterLevelTestClasses();
        RegisterClass_PreloadData();
        RegisterClass_Mesh();
    }

    void SetUp() override
    {
        BundleTest::SetUp();
        RegisterLevelTestBuilders();
        BuildFiles(kLevelContent, m_DataFolder);
        LevelTestLog().clear();
        Manager();
        ResetLevelState(GetPlayerLevelState(), -1);
    }

    void TearDown() override
    {
        DeletePreloadManager();
        LevelTestLog().clear();
        BundleTest::TearDown();
    }

    void StartPlayer()
    {
        ASSERT_EQ(PlayerLoadGlobalManagers("mainData"), "");
        PlayerLoadFirstLevel();
    }

    // Runs a level load to its end, completion included.
    void Load(const std::string& name, LevelLoadMode mode)
    {
        std::string levelPath, assetPath;
        int levelIndex = -1;
        ASSERT_TRUE(GetLevelPaths(name, -1, levelPath, assetPath, levelIndex));
        PreloadLevelOperation* operation = PreloadLevelOperation::LoadLevel(levelPath, assetPath, levelIndex, mode, false);
        GetPreloadManager().FinishAllOperations();
        GetPreloadManager().Step();
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(operation->GetProgress(), 1.0f);
        operation->Release();
    }

    RenderSettingsForTests* CurrentRenderSettings()
    {
        return static_cast<RenderSettingsForTests*>(GetManagerFromContext(ManagerContext::kRenderSettings));
    }
};

TEST_F(LevelLoadingTest, FirstLevelInstallsItsManagersAndSceneThroughTheLoadingThread)
{
    StartPlayer();

    EXPECT_EQ(GetPlayerLevelState().loadedLevel, 0);
    EXPECT_EQ(GetLoadedLevelName(), "First");
    ASSERT_NE(CurrentRenderSettings(), nullptr);
    EXPECT_EQ(CurrentRenderSettings()->m_Value, 0);
    auto* ground = FindNamed<Zorvo::GameObject>("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(ground->IsActive());
    EXPECT_NE(FindNamed<TextAsset>("Shared0"), nullptr);
    // Read on the loading thread, integrated on the main thread.
    ASSERT_EQ(LevelTestLog().size(), 1u);
    EXPECT_EQ(LevelTestLog()[0].name, "AfterLoad");
    EXPECT_EQ(LevelTestLog()[0].value, 3);
    EXPECT_TRUE(LevelTestLog()[0].onMainThread);
    EXPECT_EQ(LiveObjects<BuildSettings>().size(), 1u);
}

TEST_F(LevelLoadingTest, ReplacingLoadKeepsMarkedObjectsAndWhatTheyReference)
{
    StartPlayer();
    auto* ground = FindNamed<Zorvo::GameObject>("Ground");
    ASSERT_NE(ground, nullptr);
    DontDestroyOnLoad(ground);
    auto* pebble = FindNamed<Zorvo::GameObject>("Pebble");
    ASSERT_NE(pebble, nullptr);
    pebble->Deactivate(Zorvo::kNormalDeactivate);
    ASSERT_NE(FindNamed<TextAsset>("Shared0"), nullptr);
    RenderSettingsForTests* firstSettings = CurrentRenderSettings();
    const int firstSettingsID = firstSettings->GetInstanceID();
    LevelTestLog().clear();

    Load("Second", kLoadLevel);

    EXPECT_EQ(GetPlayerLevelState().loadedLevel, 1);
    EXPECT_EQ(GetLoadedLevelName(), "Second");
    // Kept: the marked object, its child and the asset it references.
    ASSERT_EQ(FindNamed<Zorvo::GameObject>("Ground"), ground);
    EXPECT_TRUE(ground->IsActive());
    EXPECT_FALSE(ground->TestHideFlag(DontSave));
    ASSERT_EQ(FindNamed<Zorvo::GameObject>("Pebble"), pebble);
    EXPECT_FALSE(pebble->IsActive()) << "a game object deactivated before the load stays inactive";
    EXPECT_NE(FindNamed<TextAsset>("Shared0"), nullptr);
    // The old level's manager gave way to the new one.
    EXPECT_EQ(Object::IDToPointer(firstSettingsID), nullptr);
    ASSERT_NE(CurrentRenderSettings(), nullptr);
    EXPECT_EQ(CurrentRenderSettings()->m_Value, 1);
    EXPECT_NE(FindNamed<Zorvo::GameObject>("Enemy"), nullptr);
    EXPECT_NE(FindNamed<TextAsset>("Used1"), nullptr);
    // Preloaded but referenced by nothing: the collection after the load frees it.
    EXPECT_EQ(FindNamed<TextAsset>("Preloaded1"), nullptr);
    EXPECT_EQ(LiveObjects<BuildSettings>().size(), 1u) << "a level file's global manager is never loaded";
    // Every active game object hears of the load, with the level index.
    ASSERT_FALSE(LevelTestLog().empty());
    const auto heard = std::find_if(LevelTestLog().begin(), LevelTestLog().end(),
                                    [](const LevelTestEvent& event) { return event.name == "OnLevelWasLoaded"; });
    ASSERT_NE(heard, LevelTestLog().end());
    EXPECT_EQ(heard->value, 1);
}

TEST_F(LevelLoadingTest, ReplacingLoadDestroysUnmarkedSceneAndKeepsExistingDontSave)
{
    StartPlayer();
    auto* tool = CreateGameObjectForTests("Tool");
    tool->SetHideFlags(DontSave);
    const int groundID = FindNamed<Zorvo::GameObject>("Ground")->GetInstanceID();

    Load("Second", kLoadLevel);

    EXPECT_EQ(Object::IDToPointer(groundID), nullptr);
    EXPECT_EQ(FindNamed<Zorvo::GameObject>("Pebble"), nullptr);
    ASSERT_EQ(FindNamed<Zorvo::GameObject>("Tool"), tool);
    EXPECT_TRUE(tool->TestHideFlag(DontSave));
}

std::vector<std::string>& CleanUpsSeen()
{
    static std::vector<std::string> seen;
    return seen;
}

void NoteCleanUp(const char* when)
{
    const auto present = [](Object* object) { return object != nullptr ? " present" : " absent"; };
    CleanUpsSeen().push_back(std::string(when) + ": Ground" + present(FindNamed<Zorvo::GameObject>("Ground")) +
                             ", Enemy" + present(FindNamed<Zorvo::GameObject>("Enemy")) + ", Preloaded1" +
                             present(FindNamed<TextAsset>("Preloaded1")));
}

TEST_F(LevelLoadingTest, ReplacingLoadRunsItsCleanUpsBeforeTheOldSceneGoesAndOnceTheNewAssetsAreIn)
{
    StartPlayer();
    CleanUpsSeen().clear();
    SetLevelReplacementCleanUps(
        {[] { NoteCleanUp("before"); }, [] { NoteCleanUp("after"); }, [] { NoteCleanUp("start"); }});
    Load("Second", kLoadLevel);
    Load("Third", kLoadLevelAdditive);
    SetLevelReplacementCleanUps({});
    // The new level's unused asset is loaded by the first and unloaded by the second.
    EXPECT_EQ(CleanUpsSeen(), (std::vector<std::string>{"start: Ground present, Enemy absent, Preloaded1 present",
                                                        "before: Ground present, Enemy absent, Preloaded1 present",
                                                        "after: Ground absent, Enemy present, Preloaded1 absent"}));
}

TEST_F(LevelLoadingTest, ReplacingLoadReseedsTheClothAndLegacyParticleGenerators)
{
    struct Case
    {
        const char* generator;
        Rand& random;
        uint32_t seed;
    };
    const Case cases[] = {
        {"cloth", Zorvo::Cloth::GetClothRandom(), 1},
        {"particle force", ParticleAnimator::GetForceRandom(), 2},
        {"ellipsoid emitter", EllipsoidParticleEmitter::GetEllipsoidRandom(), 3},
        {"mesh emitter", MeshParticleEmitter::GetMeshRandom(), 4},
        {"emission", ParticleEmitter::GetEmissionRandom(), 5},
    };
    StartPlayer();
    for (int round = 0; round < 2; ++round)
    {
        // The old level's draws move every generator away from its seed.
        for (const Case& c : cases)
        {
            for (int draw = 0; draw < 3 + round; ++draw)
                c.random.Get();
        }
        Load(round == 0 ? "Second" : "Third", kLoadLevel);
        for (const Case& c : cases)
        {
            Rand fresh(c.seed);
            for (int draw = 0; draw < 3; ++draw)
                EXPECT_EQ(c.random.Get(), fresh.Get()) << c.generator << ", load " << round << ", draw " << draw;
        }
    }
}

TEST_F(LevelLoadingTest, ReplacingLoadDeletesTheGUITextGeneratorsAndAnAdditiveOneKeepsThem)
{
    StartPlayer();
    const std::vector<uint16_t> units = {'h', 'i'};
    const UTF16String text(units.data(), static_cast<int>(units.size()));
    TextMeshGenerator2::Get(text, nullptr, 0, 0.0f, 16.0f, 0, 0);
    ASSERT_EQ(TextMeshGenerator2::GetGeneratorCount(), 1u);

    Load("Third", kLoadLevelAdditive);
    EXPECT_EQ(TextMeshGenerator2::GetGeneratorCount(), 1u);
    Load("Second", kLoadLevel);
    EXPECT_EQ(TextMeshGenerator2::GetGeneratorCount(), 0u);
}

TEST_F(LevelLoadingTest, AdditiveLoadKeepsTheCurrentLevelAndItsManagers)
{
    StartPlayer();
    RenderSettingsForTests* settings = CurrentRenderSettings();
    Object* lightmaps = GetManagerFromContext(ManagerContext::kLightmapSettings);
    ASSERT_NE(lightmaps, nullptr);

    Load("Third", kLoadLevelAdditive);

    EXPECT_EQ(GetPlayerLevelState().loadedLevel, 0);
    EXPECT_EQ(CurrentRenderSettings(), settings);
    EXPECT_EQ(LiveObjects<RenderSettingsForTests>().size(), 1u) << "an additive load skips the level's managers";
    EXPECT_EQ(LiveObjects<LightmapSettingsForTests>(), std::vector<LightmapSettingsForTests*>{static_cast<LightmapSettingsForTests*>(lightmaps)})
        << "the added level's lightmap settings are dropped";
    EXPECT_NE(FindNamed<Zorvo::GameObject>("Ground"), nullptr);
    EXPECT_NE(FindNamed<Zorvo::GameObject>("Tree"), nullptr);
}

TEST_F(LevelLoadingTest, ProgressStopsAtNineTenthsUntilTheMainThreadPart)
{
    StartPlayer();
    PreloadManager& preload = GetPreloadManager();
    // Held, the loading thread cannot begin before this thread stops stepping.
    preload.LockPreloading();
    PreloadLevelOperation* operation = PreloadLevelOperation::LoadLevel("level0", "sharedassets1.assets", 1, kLoadLevel, false);
    preload.Step();
    EXPECT_EQ(operation->GetProgress(), 0.0f);
    preload.UnlockPreloading();
    // Integrating directly, never stepping, keeps the main-thread part from running.
    while (operation->GetProgress() < 0.9f)
        Manager().IntegrateThreadedObjects(0.01);
    EXPECT_EQ(operation->GetProgress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(FindNamed<Zorvo::GameObject>("Enemy"), nullptr) << "level objects wait for the main-thread part";

    preload.FinishAllOperations();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_NE(FindNamed<Zorvo::GameObject>("Enemy"), nullptr);
    operation->Release();
}

TEST_F(LevelLoadingTest, LevelPathsByNameOrIndex)
{
    ASSERT_EQ(PlayerLoadGlobalManagers("mainData"), "");
    struct Case
    {
        std::string name;
        int index;
        bool found;
        std::string levelPath;
        std::string assetPath;
        int levelIndex;
        const char* error;
    };
    const char* const unlisted = "couldn't be loaded because it has not been added to the build settings";
    const Case cases[] = {
        {"second", -1, true, "level0", "sharedassets1.assets", 1, nullptr},
        {"", 2, true, "level1", "sharedassets2.assets", 2, nullptr},
        {"", 0, true, "mainData", "sharedassets0.assets", 0, nullptr},
        {"Nowhere", -1, false, "", "", -1, unlisted},
        // Listed, but the build has no file for it.
        {"Missing", -1, false, "", "", -1, "Level 'Missing' (3) couldn't be loaded because its file 'level2' is missing."},
        {"", 9, false, "", "", -1, unlisted},
    };
    for (const Case& testCase : cases)
    {
        LogRecorder log;
        std::string levelPath = "stale", assetPath = "stale";
        int levelIndex = 42;
        EXPECT_EQ(GetLevelPaths(testCase.name, testCase.index, levelPath, assetPath, levelIndex), testCase.found)
            << testCase.name << testCase.index;
        EXPECT_EQ(levelPath, testCase.levelPath);
        EXPECT_EQ(assetPath, testCase.assetPath);
        EXPECT_EQ(levelIndex, testCase.levelIndex);
        if (testCase.error != nullptr)
        {
            EXPECT_EQ(log.Containing(testCase.error).size(), 1u) << testCase.name << testCase.index;
            EXPECT_EQ(log.Containing("couldn't be loaded").size(), 1u) << testCase.name << testCase.index;
        }
        else
        {
            EXPECT_TRUE(log.Containing("couldn't be loaded").empty()) << testCase.name << testCase.index;
        }
    }
    EXPECT_TRUE(CanStreamedLevelBeLoaded("Third"));
    EXPECT_FALSE(CanStreamedLevelBeLoaded("Nowhere"));
}

TEST_F(LevelLoadingTest, UnloadUnusedAssetsOperationRunsOnTheMainThread)
{
    StartPlayer();
    const int unusedID = Manager().GetInstanceIDFromPathAndFileID("sharedassets1.assets", 3);
    ASSERT_NE(DereferenceInstanceID(unusedID), nullptr);

    UnloadUnusedAssetsOperation* operation = UnloadUnusedAssetsAsync();
    GetPreloadManager().FinishAllOperations();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(Object::IDToPointer(unusedID), nullptr);
    EXPECT_NE(FindNamed<TextAsset>("Shared0"), nullptr) << "referenced by the scene";
    operation->Release();
}

// A bundle whose assets need other objects loaded first.
const char* const kBundleContent = R"({"files": [{"path": "bundlefile", "objects": [
    {"id": 1, "class": "AssetBundle", "name": "bundle", "preload": [2, 3, 4],
     "container": [["assets/a.txt", {"preloadIndex": 0, "preloadSize": 2, "asset": 2}],
                   ["assets/empty.txt", {"preloadIndex": 0, "preloadSize": 0, "asset": 4}],
                   ["assets/wild.txt", {"preloadIndex": 2, "preloadSize": 1000, "asset": 4}]],
     "main": {"preloadIndex": 1, "preloadSize": 1, "asset": 3}},
    {"id": 2, "class": "TextAsset", "name": "A", "script": "a"},
    {"id": 3, "class": "TextAsset", "name": "B", "script": "b"},
    {"id": 4, "class": "TextAsset", "name": "C", "script": "c"}]}]})";

class AssetBundleAssetLoadTest : public BundleTest
{
protected:
    void SetUp() override
    {
        BundleTest::SetUp();
        BuildFiles(kBundleContent, m_DataFolder);
        m_Bundle = static_cast<AssetBundle*>(DereferenceInstanceID(Manager().GetInstanceIDFromPathAndFileID("bundlefile", 1)));
        ASSERT_NE(m_Bundle, nullptr);
    }
    void TearDown() override
    {
        DeletePreloadManager();
        BundleTest::TearDown();
    }

    bool IsLoaded(int32_t localID) { return Object::IDToPointer(Manager().GetInstanceIDFromPathAndFileID("bundlefile", localID)) != nullptr; }

    AssetBundle* m_Bundle = nullptr;
};

TEST_F(AssetBundleAssetLoadTest, LoadsThePreloadRangeOnTheLoadingThread)
{
    PreloadLevelOperation* operation = LoadAssetBundleAssetAsync(*m_Bundle, "Assets/A.txt");
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(GetPreloadManager().IsLoadingOrQueued());
    GetPreloadManager().FinishAllOperations();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_TRUE(IsLoaded(2));
    EXPECT_TRUE(IsLoaded(3));
    EXPECT_FALSE(IsLoaded(4));
    operation->Release();
}

TEST_F(AssetBundleAssetLoadTest, NothingToLoadGivesAFinishedOperationThatIsNotQueued)
{
    DereferenceInstanceID(Manager().GetInstanceIDFromPathAndFileID("bundlefile", 2));
    for (const char* name : {"assets/a.txt", "assets/none.txt", "assets/empty.txt"})
    {
        PreloadLevelOperation* operation = LoadAssetBundleAssetAsync(*m_Bundle, name);
        EXPECT_TRUE(operation->IsDone()) << name;
        EXPECT_EQ(operation->GetProgress(), 1.0f) << name;
        EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued()) << name;
        operation->Release();
    }
    EXPECT_FALSE(IsLoaded(3));
}

TEST_F(AssetBundleAssetLoadTest, EmptyNameMeansTheMainAssetAndWildRangesAreClipped)
{
    PreloadLevelOperation* main = LoadAssetBundleAssetAsync(*m_Bundle, "");
    PreloadLevelOperation* wild = LoadAssetBundleAssetAsync(*m_Bundle, "assets/wild.txt");
    ASSERT_EQ(main->GetPreloadList().size(), 1u);
    EXPECT_EQ(wild->GetPreloadList().size(), 1u);
    GetPreloadManager().FinishAllOperations();
    EXPECT_TRUE(IsLoaded(3));
    EXPECT_TRUE(IsLoaded(4));
    EXPECT_FALSE(IsLoaded(2));
    main->Release();
    wild->Release();
}

TEST_F(AssetBundleAssetLoadTest, SynchronousPreloadLoadsTheSameRange)
{
    PreloadAssetBundleAsset(*m_Bundle, "assets/a.txt");
    EXPECT_TRUE(IsLoaded(2));
    EXPECT_TRUE(IsLoaded(3));
    EXPECT_FALSE(IsLoaded(4));
}
} // namespace
