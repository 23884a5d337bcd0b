#include "Runtime/Player/GarbageCollectSharedAssets.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/TextAsset/TextAsset.h"
#include "Tests/Runtime/Bundles/BundleTestFixture.h"
#include "Tests/Runtime/Player/LevelTestClasses.h"

namespace
{
const char* const kAssets = R"({"files": [{"path": "assets.assets", "objects": [
    {"id": 1, "class": "TextAsset", "name": "Kept"},
    {"id": 2, "class": "TextAsset", "name": "Unused"},
    {"id": 3, "class": "AssetReference", "name": "Pinned", "target": 4},
    {"id": 4, "class": "TextAsset", "name": "PinnedTarget"},
    {"id": 5, "class": "GameObject", "name": "Prefab", "components": [6]},
    {"id": 6, "class": "Transform", "gameObject": 5},
    {"id": 7, "class": "AssetReference", "name": "Chain", "target": 8},
    {"id": 8, "class": "TextAsset", "name": "ChainEnd"}]}]})";

class GarbageCollectSharedAssetsTest : public BundleTest
{
protected:
    void RegisterTestClasses() override { RegisterLevelTestClasses(); }

    void SetUp() override
    {
        BundleTest::SetUp();
        RegisterLevelTestBuilders();
        BuildFiles(kAssets, m_DataFolder);
        for (int32_t localID = 1; localID <= 8; ++localID)
            ASSERT_NE(Asset(localID), nullptr) << localID;
    }

    Object* Asset(int32_t localID)
    {
        return DereferenceInstanceID(Manager().GetInstanceIDFromPathAndFileID("assets.assets", localID));
    }
    bool IsLoaded(int32_t localID)
    {
        return Object::IDToPointer(Manager().GetInstanceIDFromPathAndFileID("assets.assets", localID)) != nullptr;
    }

    // A scene object whose component references the asset.
    Zorvo::GameObject* MakeSceneReference(Object* target)
    {
        Zorvo::GameObject* gameObject = CreateGameObjectWithComponents("Scene", {"Transform", "ReferenceHolder"});
        auto& holder = static_cast<LevelTests::ReferenceHolder&>(gameObject->GetComponentAtIndex(1));
        holder.m_Target.SetInstanceID(target->GetInstanceID());
        return gameObject;
    }
};

TEST_F(GarbageCollectSharedAssetsTest, KeepsWhatTheSceneAndDontSaveObjectsReachAndFreesTheRest)
{
    Zorvo::GameObject* scene = MakeSceneReference(Asset(1));
    auto& holder = static_cast<LevelTests::ReferenceHolder&>(scene->GetComponentAtIndex(1));
    Asset(3)->SetHideFlags(DontSave);
    Zorvo::GameObject* chainScene = MakeSceneReference(Asset(7));

    UnloadUnusedAssets(true);

    EXPECT_TRUE(IsLoaded(1)) << "referenced by a scene component";
    EXPECT_FALSE(IsLoaded(2)) << "referenced by nothing";
    EXPECT_TRUE(IsLoaded(3)) << "DontSave";
    EXPECT_TRUE(IsLoaded(4)) << "referenced by a DontSave object";
    EXPECT_FALSE(IsLoaded(5)) << "an unreferenced prefab goes";
    EXPECT_FALSE(IsLoaded(6)) << "together with its components";
    EXPECT_TRUE(IsLoaded(7));
    EXPECT_TRUE(IsLoaded(8)) << "reached transitively";
    EXPECT_NE(Object::IDToPointer(holder.GetInstanceID()), nullptr);

    // Once the scene lets go, the next collection frees the chain.
    DestroyObjectImmediate(chainScene, false);
    UnloadUnusedAssets(true);
    EXPECT_FALSE(IsLoaded(7));
    EXPECT_FALSE(IsLoaded(8));
    EXPECT_TRUE(IsLoaded(1));
}

TEST_F(GarbageCollectSharedAssetsTest, UnloadObjectsSparesRetainedDontSaveAndOtherClasses)
{
    Asset(4)->SetHideFlags(DontSave);
    std::vector<int> instanceIDs;
    for (int32_t localID : {1, 2, 4, 7})
        instanceIDs.push_back(Manager().GetInstanceIDFromPathAndFileID("assets.assets", localID));
    instanceIDs.push_back(123456);

    UnloadObjects(instanceIDs, TextAsset::kClassID);

    EXPECT_FALSE(IsLoaded(1));
    EXPECT_FALSE(IsLoaded(2));
    EXPECT_TRUE(IsLoaded(4));
    EXPECT_TRUE(IsLoaded(7)) << "not a text asset";
}
} // namespace
