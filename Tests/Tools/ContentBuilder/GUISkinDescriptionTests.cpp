#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
    const nlohmann::json once = AddBuiltinGUISkin(WithBuiltinFile(nlohmann::json::array({own})));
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

namespace
{
// A style's fields: its name, the eight state looks, then border, padding, margin, overflow, font,
// image position and alignment.
struct StoredStyle
{
    std::string name;
    std::vector<int> backgrounds;
    int border[4];
    int alignment;
};

std::vector<StoredStyle> StoredStyles(const nlohmann::json& skin)
{
    std::vector<StoredStyle> styles;
    const nlohmann::json& fields = skin["fields"];
    for (size_t i = 1; i + 2 < fields.size(); ++i)
    {
        const nlohmann::json& style = fields[i]["class"];
        StoredStyle stored{style[0]["string"].get<std::string>(), {}, {}, style[15]["int"].get<int>()};
        for (int state = 1; state <= 8; ++state)
        {
            const nlohmann::json& reference = style[state]["class"][0]["reference"];
            if (reference.is_object())
                stored.backgrounds.push_back(reference["id"].get<int>());
        }
        for (int edge = 0; edge < 4; ++edge)
            stored.border[edge] = style[9]["class"][edge]["int"].get<int>();
        styles.push_back(stored);
    }
    return styles;
}

// The texels of a texture object as RGBA quadruples.
std::set<std::vector<int>> Colours(const nlohmann::json& texture)
{
    std::set<std::vector<int>> colours;
    const nlohmann::json& pixels = texture["pixels"];
    for (size_t at = 0; at + 3 < pixels.size(); at += 4)
        colours.insert({pixels[at].get<int>(), pixels[at + 1].get<int>(), pixels[at + 2].get<int>(), pixels[at + 3].get<int>()});
    return colours;
}
} // namespace

// A border larger than its texture stretches the texture's outline into a band across the control.
TEST(GUISkinDescription, EveryStylesBorderFitsInsideEachOfItsTextures)
{
    const nlohmann::json extended = AddBuiltinGUISkin(WithBuiltinFile(nlohmann::json::array()));
    const nlohmann::json& objects = extended["files"][1]["objects"];
    const nlohmann::json* skin = FindObject(objects, GetBuiltinResourceLocalID("MonoBehaviour", "GameSkin/GameSkin.guiskin"));
    ASSERT_NE(skin, nullptr);
    for (const StoredStyle& style : StoredStyles(*skin))
        for (int id : style.backgrounds)
        {
            const nlohmann::json* texture = FindObject(objects, id);
            ASSERT_NE(texture, nullptr) << style.name;
            EXPECT_LE(style.border[0] + style.border[1], (*texture)["width"].get<int>()) << style.name;
            EXPECT_LE(style.border[2] + style.border[3], (*texture)["height"].get<int>()) << style.name;
        }
}

// A toggle that is on shows a mark of its own, not only another fill; a one-line text field
// holds its text in the middle of its height, a text area from the top.
TEST(GUISkinDescription, AToggleThatIsOnShowsAMarkAndATextFieldCentresItsLine)
{
    const nlohmann::json extended = AddBuiltinGUISkin(WithBuiltinFile(nlohmann::json::array()));
    const nlohmann::json& objects = extended["files"][1]["objects"];
    const nlohmann::json* skin = FindObject(objects, GetBuiltinResourceLocalID("MonoBehaviour", "GameSkin/GameSkin.guiskin"));
    ASSERT_NE(skin, nullptr);
    const nlohmann::json* off = FindObject(objects, GetBuiltinResourceLocalID("Texture2D", "GameSkin/toggle.png"));
    ASSERT_NE(off, nullptr);
    for (const char* on : {"GameSkin/toggle on.png", "GameSkin/toggle on hover.png", "GameSkin/toggle on active.png"})
    {
        const nlohmann::json* texture = FindObject(objects, GetBuiltinResourceLocalID("Texture2D", on));
        ASSERT_NE(texture, nullptr) << on;
        // Transparent, outline, fill: anything more is the mark.
        EXPECT_GT(Colours(*texture).size(), Colours(*off).size()) << on;
    }
    constexpr int kUpperLeft = 0, kMiddleLeft = 3;
    for (const StoredStyle& style : StoredStyles(*skin))
    {
        if (style.name == "textfield")
        {
            EXPECT_EQ(style.alignment, kMiddleLeft);
        }
        if (style.name == "textarea")
        {
            EXPECT_EQ(style.alignment, kUpperLeft);
        }
    }
}
