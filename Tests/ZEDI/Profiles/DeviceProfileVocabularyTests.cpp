#include "ZEDI/Profiles/DeviceProfileVocabulary.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZEDI;

using namespace ZEDI::Kit;

TEST(DeviceProfileVocabulary, ElementCodesAreExactAndCaseSensitive)
{
    EXPECT_EQ(DeviceProfileElementCode("ZEDIDeviceProfile"), 0);
    EXPECT_EQ(DeviceProfileElementCode("Camera"), 12);
    EXPECT_EQ(DeviceProfileElementCode("Vision"), 15);
    EXPECT_EQ(DeviceProfileElementCode("camera"), kDeviceProfileUnknownCode);
    EXPECT_EQ(DeviceProfileElementCode("Camera "), kDeviceProfileUnknownCode);
    EXPECT_EQ(DeviceProfileElementCode(nullptr), kDeviceProfileUnknownCode);
}

TEST(DeviceProfileVocabulary, KeysCarryTheirFormAndId)
{
    struct Case {
        const char* name;
        DeviceProfileValueForm form;
        uint8_t id;
    };
    const Case cases[] = {
        {"name", DeviceProfileValueForm::Text, 0},
        {"supported", DeviceProfileValueForm::Boolean, 1},
        {"feature_detection", DeviceProfileValueForm::Keyword, 9},
        {"size", DeviceProfileValueForm::IntegerPair, 10},
        {"focal_length", DeviceProfileValueForm::RealPair, 14},
        {"radial_distortion", DeviceProfileValueForm::RealList, 15},
        {"version", DeviceProfileValueForm::Real, 19},
        {"render_threshold", DeviceProfileValueForm::Integer, 27},
        {"preset", DeviceProfileValueForm::Text, 30},
    };
    for (const Case& c : cases) {
        const DeviceProfileKey* key = FindDeviceProfileKey(c.name);
        ASSERT_NE(key, nullptr) << c.name;
        EXPECT_STREQ(key->name, c.name);
        EXPECT_EQ(key->form, c.form) << c.name;
        EXPECT_EQ(key->id, c.id) << c.name;
    }
    EXPECT_EQ(FindDeviceProfileKey("Preset"), nullptr);
    EXPECT_EQ(FindDeviceProfileKey(""), nullptr);
    EXPECT_EQ(FindDeviceProfileKey(nullptr), nullptr);
}

TEST(DeviceProfileVocabulary, KeywordCodes)
{
    EXPECT_EQ(DeviceProfileKeywordCode("MODE_DEFAULT"), 0);
    EXPECT_EQ(DeviceProfileKeywordCode("ON"), 15);
    EXPECT_EQ(DeviceProfileKeywordCode("BACK"), 23);
    EXPECT_EQ(DeviceProfileKeywordCode("YUVNV12_TEXTURE"), 29);
    EXPECT_EQ(DeviceProfileKeywordCode("on"), kDeviceProfileUnknownCode);
    EXPECT_EQ(DeviceProfileKeywordCode("FRONT"), kDeviceProfileUnknownCode);
    EXPECT_EQ(DeviceProfileKeywordCode(nullptr), kDeviceProfileUnknownCode);
}

TEST(DeviceProfileVocabulary, SplitWordsSeparatesOnlyAtSpaces)
{
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"  640  480 ", {"640", "480"}},
        {"640\t480", {"640\t480"}},
        {"a\nb c", {"a\nb", "c"}},
        {"   ", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<KitString> words;
        SplitWords(c.text, words);
        ASSERT_EQ(words.size(), c.words.size()) << '"' << c.text << '"';
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(std::string(words[i].CStr()), c.words[i]);
        }
    }
    std::vector<KitString> words{KitString("kept")};
    SplitWords(nullptr, words);
    SplitWords("more", words);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_STREQ(words[0].CStr(), "kept");
}

TEST(DeviceProfileVocabulary, ValueForms)
{
    EXPECT_TRUE(ParseProfileBoolean("true"));
    EXPECT_TRUE(ParseProfileBoolean("trueish"));
    EXPECT_FALSE(ParseProfileBoolean("TRUE"));
    EXPECT_FALSE(ParseProfileBoolean("tru"));
    EXPECT_FALSE(ParseProfileBoolean(" true"));

    EXPECT_EQ(ParseProfileInteger("  -42abc"), -42);
    EXPECT_EQ(ParseProfileInteger("x"), 0);
    EXPECT_FLOAT_EQ(ParseProfileReal("2.5"), 2.5f);

    float pair[2] = {7.0f, 7.0f};
    EXPECT_FALSE(ParseProfileReals("1.5", pair, 2));
    EXPECT_FALSE(ParseProfileReals("1 2 3", pair, 2));
    EXPECT_EQ(pair[0], 7.0f);
    ASSERT_TRUE(ParseProfileReals(" 1.5  -2 ", pair, 2));
    EXPECT_FLOAT_EQ(pair[0], 1.5f);
    EXPECT_FLOAT_EQ(pair[1], -2.0f);

    int32_t size[2] = {};
    ASSERT_TRUE(ParseProfileIntegers("640 480", size, 2));
    EXPECT_EQ(size[0], 640);
    EXPECT_EQ(size[1], 480);
}
