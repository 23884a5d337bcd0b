#include <gtest/gtest.h>

#include <set>

#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Tools/ContentBuilder/GUISkinDescription.h"

namespace
{
const char kBuiltinFile[] = "library/zorvo default resources";

nlohmann::json WithBuiltinFile(nlohmann::json objects)
{
    return {{"files", {{{"path", "mainData"}, {"objects", nlohmann::json::array()}},
                       {{"path", "Library/Zorvo Default Resources"}, {"objects", objects}}}}};
}

const nlohmann::json* FindObject(const nlohmann::json& objects, int id)
{
    for (const nlohmann::json& object : objects)
        if (object["id"] == id)
            return &object;
    return nullptr;
}

// Every reference to the built-in file inside a field list, at any depth.
void CollectBuiltinReferences(const nlohmann::json& value, std::set<int>& ids)
{
    if (value.is_object() && value.contains("file") && value["file"] == kBuiltinFile)
        ids.insert(value["id"].get<int>());
    if (value.is_structured())
        for (const nlohmann::json& child : value)
            CollectBuiltinReferences(child, ids);
}
} // namespace

TEST(GUISkinDescription, TheSkinAndEverythingItReferencesGoIntoTheBuiltinFileOnly)
{
    const nlohmann::json extended = AddBuiltinGUISkin(WithBuiltinFile(nlohmann::json::array()));
    EXPECT_TRUE(extended["files"][0]["objects"].empty());
    const nlohmann::json& objects = extended["files"][1]["objects"];
    const nlohmann::json* skin = FindObject(objects, GetBuiltinResourceLocalID("MonoBehaviour", "GameSkin/GameSkin.guiskin"));
    ASSERT_NE(skin, nullptr);
    std::set<int> referenced;
    CollectBuiltinReferences(*skin, referenced);
    EXPECT_TRUE(referenced.count(GetBuiltinResourceLocalID("MonoScript", "GUISkin")));
    EXPECT_TRUE(referenced.count(GetBuiltinResourceLocalID("Font", "Arial.ttf")));
    EXPECT_TRUE(referenced.count(GetBuiltinResourceLocalID("Texture2D", "GameSkin/button.png")));
    referenced.erase(GetBuiltinResourceLocalID("Font", "Arial.ttf"));
    for (int id : referenced)
        EXPECT_NE(FindObject(objects, id), nullptr) << id;
    // The twenty styles between the font and the custom styles, then the settings.
    EXPECT_EQ((*skin)["fields"].size(), 23u);
}

TEST(GUISkinDescription, ObjectsTheDescriptionGivesItselfAreKeptAndASecondPassAddsNothing)
{
    const int boxID = GetBuiltinResourceLocalID("Texture2D", "GameSkin/box.png");
    const nlohmann::json own = {{"id", boxID}, {"class", "Texture2D"}, {"name", "own box"}};
    const nlohmann::json once = AddBuiltinGUISkin(WithBuiltinFile({own}));
    const nlohmann::json& objects = once["files"][1]["objects"];
    EXPECT_EQ(*FindObject(objects, boxID), own);
    std::set<int> ids;
    for (const nlohmann::json& object : objects)
        EXPECT_TRUE(ids.insert(object["id"].get<int>()).second) << object["id"];
    EXPECT_EQ(AddBuiltinGUISkin(once), once);
}

TEST(GUISkinDescription, ADescriptionWithoutTheBuiltinFileIsLeftAlone)
{
    const nlohmann::json description = {{"files", {{{"path", "mainData"}, {"objects", nlohmann::json::array()}}}}};
    EXPECT_EQ(AddBuiltinGUISkin(description), description);
    EXPECT_EQ(AddBuiltinGUISkin(nlohmann::json::array()), nlohmann::json::array());
}
