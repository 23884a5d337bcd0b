#include "Platform/Foundation/PropertyList.h"

#include "Tests/Platform/Foundation/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
const char* const kInfoPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>CFBundleName</key>
	<string>AR  Demo &amp; more</string>
	<key>Build</key>
	<integer>-42</integer>
	<key>Scale</key>
	<real>2.5</real>
	<key>UIStatusBarHidden</key>
	<true/>
	<key>UIPrerenderedIcon</key>
	<false/>
	<key>UISupportedInterfaceOrientations</key>
	<array>
		<string>UIInterfaceOrientationLandscapeLeft</string>
		<string>UIInterfaceOrientationLandscapeRight</string>
	</array>
	<key>Nested</key>
	<dict>
		<key>Empty</key>
		<string></string>
	</dict>
</dict>
</plist>
)";
} // namespace

TEST(PropertyList, ReadsEveryValueTypeOfAGeneratedFile)
{
    TemporaryFolder folder;
    folder.Write("Info.plist", kInfoPlist);
    PropertyListValue info;
    ASSERT_TRUE(ReadPropertyListFile(folder.File("Info.plist"), info));
    ASSERT_TRUE(info.IsDictionary());
    EXPECT_EQ(info.Find("CFBundleName")->AsString(), "AR  Demo & more");
    EXPECT_EQ(info.Find("Build")->AsInteger(), -42);
    EXPECT_DOUBLE_EQ(info.Find("Scale")->AsReal(), 2.5);
    EXPECT_TRUE(info.Find("UIStatusBarHidden")->AsBool(false));
    EXPECT_FALSE(info.Find("UIPrerenderedIcon")->AsBool(true));
    const auto& orientations = info.Find("UISupportedInterfaceOrientations")->AsArray();
    ASSERT_EQ(orientations.size(), 2u);
    EXPECT_EQ(orientations[1].AsString(), "UIInterfaceOrientationLandscapeRight");
    const PropertyListValue* empty = info.Find("Nested")->Find("Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->IsString());
    EXPECT_EQ(empty->AsString(), "");
    EXPECT_EQ(info.Find("Missing"), nullptr);
}

TEST(PropertyList, AccessorsOfAnotherTypeGiveTheFallback)
{
    const PropertyListValue number(int64_t(7));
    EXPECT_EQ(number.AsString("none"), "none");
    EXPECT_TRUE(number.AsBool(true));
    EXPECT_TRUE(number.AsArray().empty());
    EXPECT_EQ(number.Find("key"), nullptr);
    EXPECT_DOUBLE_EQ(number.AsReal(), 7.0);
}

TEST(PropertyList, FormattedTextReadsBackEqual)
{
    PropertyListValue::Dictionary entries;
    entries["text"] = PropertyListValue("<tag> & \"quotes\"  two spaces");
    entries["count"] = PropertyListValue(int64_t(-9000000000));
    entries["ratio"] = PropertyListValue(0.1);
    entries["on"] = PropertyListValue(true);
    entries["list"] = PropertyListValue(PropertyListValue::Array{PropertyListValue("a"), PropertyListValue(false)});
    const PropertyListValue original(entries);

    PropertyListValue parsed;
    ASSERT_TRUE(ParsePropertyList(FormatPropertyList(original), parsed));
    EXPECT_EQ(parsed, original);
}

struct DamagedCase
{
    const char* name;
    const char* text;
};

class PropertyListDamaged : public testing::TestWithParam<DamagedCase>
{
};

TEST_P(PropertyListDamaged, IsRefused)
{
    PropertyListValue parsed;
    EXPECT_FALSE(ParsePropertyList(GetParam().text, parsed));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyListDamaged,
    testing::Values(
        DamagedCase{"Empty", ""},
        DamagedCase{"Truncated", "<plist><dict><key>a</key><string>b"},
        DamagedCase{"NotAPlist", "<html><dict/></html>"},
        DamagedCase{"NoValue", "<plist version=\"1.0\"></plist>"},
        DamagedCase{"KeyWithoutValue", "<plist><dict><key>a</key></dict></plist>"},
        DamagedCase{"ValueWithoutKey", "<plist><dict><string>a</string><string>b</string></dict></plist>"},
        DamagedCase{"IntegerWithJunk", "<plist><integer>12abc</integer></plist>"},
        DamagedCase{"IntegerOverflow", "<plist><integer>99999999999999999999</integer></plist>"},
        DamagedCase{"EmptyReal", "<plist><real></real></plist>"},
        DamagedCase{"UnknownElement", "<plist><widget/></plist>"},
        DamagedCase{"DataNotBase64", "<plist><data>AA*B</data></plist>"},
        DamagedCase{"DataCutShort", "<plist><data>AAE</data></plist>"},
        DamagedCase{"DateWithoutZone", "<plist><date>2012-05-01T10:00:00</date></plist>"},
        DamagedCase{"DateOfNoDay", "<plist><date>2011-02-29T10:00:00Z</date></plist>"},
        DamagedCase{"DateHourOutOfRange", "<plist><date>2012-05-01T24:00:00Z</date></plist>"},
        // Text that is not UTF-8 would be written back as a file that reads as damaged.
        DamagedCase{"NotUtf8Key", "<plist><dict><key>Of\xf9</key><true/></dict></plist>"},
        DamagedCase{"NotUtf8AtTheEnd", "<plist><string>a</string></plist><\xd3"}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(PropertyList, MissingFileIsRefused)
{
    TemporaryFolder folder;
    PropertyListValue parsed;
    EXPECT_FALSE(ReadPropertyListFile(folder.File("absent.plist"), parsed));
}

namespace
{
std::string NestedArrays(int depth)
{
    std::string text = "<?xml version=\"1.0\"?><!-- <array> --><plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i)
        text += "<array><true/>";
    for (int i = 0; i < depth; ++i)
        text += "</array>";
    return text + "</plist>";
}
} // namespace

// Deep nesting is refused before the readers recurse into it. Every element
// the XML reader opens counts, an empty one too (the innermost <true/> here);
// ordinary nesting and comments do not count against the bound.
TEST(PropertyList, NestingIsBounded)
{
    PropertyListValue parsed;
    EXPECT_FALSE(ParsePropertyList(NestedArrays(200000), parsed));
    EXPECT_FALSE(ParsePropertyList(NestedArrays(255), parsed));
    ASSERT_TRUE(ParsePropertyList(NestedArrays(254), parsed));
    const PropertyListValue* level = &parsed;
    int depth = 0;
    while (level->IsArray() && level->AsArray().size() == 2)
    {
        level = &level->AsArray()[1];
        ++depth;
    }
    EXPECT_EQ(depth, 253);
}

// The nesting is counted as the XML reader reads the text, not by its tags:
// what the reader takes for markup nests even where a tag pattern sees none,
// and what it takes for text does not.
TEST(PropertyList, NestingIsCountedAsTheReaderReadsTheText)
{
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<array>";
    for (int i = 0; i < 300; ++i)
        deep += "</array>";
    std::string closers;
    for (int i = 0; i < 300; ++i)
        closers += "</x>";
    struct Case
    {
        std::string text;
        bool refused;
    };
    const Case cases[] = {
        // A processing instruction ends at its first '>', not at "?>".
        {"<plist><?x>" + deep + "?></plist>", true},
        // A declaration also ends at its first '>'.
        {"<?xml version=\"1.0\"><plist><array>" + deep + "?></array></plist>", true},
        // Unmatched end tags at the top level are read as unknown nodes.
        {closers + "<plist>" + deep + "</plist>", true},
        // A numeric entity takes a quote with it, so the value ends one
        // quote later than the quotes pair up.
        {"<plist><array a=\"&#x\"x;\" b=1>" + deep + "</array></plist>", true},
        // A numeric entity runs over the tags to its ';': all of it is text.
        {"<plist><string>&#x" + deep + "x41;</string></plist>", false},
    };
    for (const Case& c : cases)
    {
        PropertyListValue parsed;
        EXPECT_EQ(ParsePropertyList(c.text, parsed), !c.refused) << c.text.substr(0, 60);
    }
}

TEST(PropertyList, DataAndDatesAreReadAndWrittenAsTheirOwnKinds)
{
    PropertyListValue parsed;
    ASSERT_TRUE(ParsePropertyList("<plist><array><data> AAEC\n/w== </data><date>2001-01-02T00:00:01Z</date>"
                                  "<date>1970-01-01T00:00:00Z</date><data></data></array></plist>",
                                  parsed));
    const PropertyListValue::Array& items = parsed.AsArray();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].AsData(), (PropertyListValue::Data{0x00, 0x01, 0x02, 0xff}));
    EXPECT_DOUBLE_EQ(items[1].AsDate().secondsSinceReferenceDate, 86401.0);
    EXPECT_DOUBLE_EQ(items[2].AsDate().secondsSinceReferenceDate, -978307200.0);
    EXPECT_TRUE(items[3].IsData());
    EXPECT_TRUE(items[3].AsData().empty());
    PropertyListValue again;
    ASSERT_TRUE(ParsePropertyList(FormatPropertyList(parsed), again));
    EXPECT_EQ(again, parsed);
}

TEST(PropertyList, NumbersKeepTheirTypeCodeInMemory)
{
    const std::vector<std::pair<PropertyListValue, char>> cases = {
        {PropertyListValue(true), 'c'},          {PropertyListValue(int32_t(-7)), 'i'},
        {PropertyListValue(int64_t(1) << 40), 'q'}, {PropertyListValue(0.5f), 'f'},
        {PropertyListValue(0.25), 'd'},          {PropertyListValue("7"), 0},
        {PropertyListValue(PropertyListValue::Date{1.0}), 0}};
    for (const auto& [value, code] : cases)
        EXPECT_EQ(value.NumberTypeCode(), code) << code;
    EXPECT_EQ(PropertyListValue(int32_t(-7)).AsInteger(), -7);
    EXPECT_DOUBLE_EQ(PropertyListValue(0.5f).AsReal(), 0.5);
    // The file form has integers and reals only.
    PropertyListValue read;
    ASSERT_TRUE(ParsePropertyList(FormatPropertyList(PropertyListValue(int32_t(-7))), read));
    EXPECT_EQ(read.NumberTypeCode(), 'q');
}
