#include "Runtime/BaseClasses/Tags.h"

#include <gtest/gtest.h>

#include "Tests/Runtime/BaseClasses/ObjectSystemFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using TagsTests = ObjectSystemFixture;

TEST_F(TagsTests, BuiltInTagsAndLayers)
{
    const std::pair<int, const char*> tags[] = {{0, "Untagged"},   {1, "Respawn"},   {2, "Finish"},
                                                {3, "EditorOnly"}, {5, "MainCamera"}, {7, "GameController"},
                                                {6, "Player"}};
    for (const auto& [value, name] : tags)
    {
        EXPECT_EQ(TagManager::StringToTag(name), value);
        EXPECT_EQ(TagManager::TagToString(static_cast<uint32_t>(value)), name);
    }
    EXPECT_EQ(TagManager::TagToString(4), "");
    EXPECT_EQ(TagManager::StringToTag("Enemy"), -1);

    EXPECT_EQ(TagManager::StringToLayer("Default"), 0);
    EXPECT_EQ(TagManager::StringToLayer("TransparentFX"), 1);
    EXPECT_EQ(TagManager::StringToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(TagManager::StringToLayer("Water"), 4);
    EXPECT_EQ(TagManager::StringToLayer("water"), -1);
    EXPECT_EQ(TagManager::LayerToString(3), "");
    EXPECT_EQ(TagManager::LayerToString(4), "Water");
    EXPECT_EQ(GetDefaultLayer(), 0);
}

TEST_F(TagsTests, LayerIndexOutOfBoundsIsAnError)
{
    LogRecorder logs;
    EXPECT_EQ(TagManager::LayerToString(32), "");
    EXPECT_EQ(TagManager::LayerToString(static_cast<uint32_t>(-1)), "");
    const std::vector<RecordedLog> errors = logs.WithMessage("Layer index out of bounds");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].mode, 1);
    EXPECT_EQ(errors[0].file, "Runtime/BaseClasses/Tags");
}

TEST_F(TagsTests, ProjectTagNamedLikeABuiltInOneLogsAndKeepsBoth)
{
    Object* manager = CreateObjectFromClassID(78, 0, kMemBaseObject, CreateLocked);
    SetManagerInContext(ManagerContext::kTagManager, manager);
    LogRecorder logs;
    TagManager::ApplySerializedTagsAndLayers({"Player", "Enemy"}, {});
    const std::vector<RecordedLog> duplicates = logs.WithMessage("Default GameObject Tag: Player already registered");
    ASSERT_EQ(duplicates.size(), 1u);
    EXPECT_EQ(duplicates[0].mode, 4);
    EXPECT_EQ(duplicates[0].file, "Runtime/BaseClasses/Tags");
    EXPECT_EQ(duplicates[0].instanceID, manager->GetInstanceID());
    EXPECT_EQ(TagManager::StringToTag("Player"), 6);
    EXPECT_EQ(TagManager::TagToString(20000), "Player");
    EXPECT_EQ(TagManager::StringToTag("Enemy"), 20001);
    DestroySingleObject(manager);
}

TEST_F(TagsTests, DuplicateMessagesNameTheContextZeroWithoutAManager)
{
    LogRecorder logs;
    TagManager::RegisterTag(6, "Hero");
    TagManager::RegisterLayer(4, "Lava");
    const std::vector<RecordedLog> tag = logs.WithMessage("Default GameObject Tag for name: Hero already registered");
    const std::vector<RecordedLog> layer = logs.WithMessage("Default GameObject BitMask for name: Lava already registered");
    ASSERT_EQ(tag.size(), 1u);
    ASSERT_EQ(layer.size(), 1u);
    EXPECT_EQ(tag[0].instanceID, 0);
    EXPECT_EQ(TagManager::TagToString(6), "Player");
    EXPECT_EQ(TagManager::StringToTag("Hero"), 6) << "the name entry is added even when the value is taken";
    EXPECT_EQ(TagManager::LayerToString(4), "Water");

    TagManager::RegisterLayer(9, "Water");
    EXPECT_EQ(logs.WithMessage("Default GameObject BitMask: Water already registered").size(), 1u);
    EXPECT_EQ(TagManager::StringToLayer("Water"), 4);
    EXPECT_EQ(TagManager::LayerToString(9), "Water");
}

TEST_F(TagsTests, ReadLayersIgnoreBuiltInNamesAndMapTheEmptyNameOnce)
{
    std::string layers[32];
    layers[3] = "Sneaky";
    layers[0] = "NotDefault";
    layers[10] = "Enemies";
    LogRecorder logs;
    TagManager::ApplySerializedTagsAndLayers({}, layers);
    EXPECT_TRUE(logs.Logs().empty()) << "empty user layers register silently";
    EXPECT_EQ(TagManager::LayerToString(3), "");
    EXPECT_EQ(TagManager::StringToLayer("Sneaky"), -1);
    EXPECT_EQ(TagManager::LayerToString(0), "Default");
    EXPECT_EQ(TagManager::StringToLayer("Enemies"), 10);
    EXPECT_EQ(TagManager::StringToLayer(""), 8);
}

TEST_F(TagsTests, WrittenTagListAlwaysEndsWithOneEmptyName)
{
    EXPECT_EQ(TagManager::CollectSerializedTags(), std::vector<std::string>{""});

    TagManager::ApplySerializedTagsAndLayers({"Enemy", ""}, {});
    EXPECT_EQ(TagManager::StringToTag("Enemy"), 20000);
    EXPECT_EQ(TagManager::StringToTag(""), 20001);
    EXPECT_EQ(TagManager::CollectSerializedTags(), (std::vector<std::string>{"Enemy", ""}));

    TagManager::ApplySerializedTagsAndLayers({"Enemy", "Boss"}, {});
    EXPECT_EQ(TagManager::CollectSerializedTags(), (std::vector<std::string>{"Enemy", "Boss", ""}));

    TagManager::RegisterTag(30001, "OutOfRange");
    TagManager::RegisterTag(30000, "LastInRange");
    EXPECT_EQ(TagManager::CollectSerializedTags(), (std::vector<std::string>{"Enemy", "Boss", "LastInRange", ""}));
}
}
