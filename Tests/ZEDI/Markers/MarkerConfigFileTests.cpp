#include "ZEDI/Markers/MarkerConfigFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ZEDI::Kit::FindTrackingElement;
using ZEDI::Kit::ForEachMarkerEntry;
using ZEDI::Kit::MarkerConfigEntry;
using ZEDI::Kit::MarkerConfigKind;

struct ReadEntry {
    std::string name;
    MarkerConfigKind kind;
    int32_t id;
    float width;
    float height;
    std::string file;
};

std::vector<ReadEntry> ReadMarkers(const std::string& markers)
{
    const std::string text = "<ZEDIConfig><Tracking>" + markers + "</Tracking></ZEDIConfig>";
    TiXmlDocument document;
    document.Parse(text.c_str());
    std::vector<ReadEntry> entries;
    const TiXmlElement* tracking = FindTrackingElement(document);
    if (tracking == nullptr) {
        ADD_FAILURE() << "no Tracking element";
        return entries;
    }
    ForEachMarkerEntry(tracking, [&](const MarkerConfigEntry& entry) {
        entries.push_back({entry.name, entry.kind, entry.id, entry.width, entry.height,
                           entry.file != nullptr ? entry.file : ""});
    });
    return entries;
}

TEST(MarkerConfigFileTest, ReadsEveryKindInDocumentOrder)
{
    const std::vector<ReadEntry> entries = ReadMarkers(
        "<Marker name='m0' type='id-frame' id='5' size='50 50'/>"
        "<Other name='x' type='id-frame' id='6' size='50 50'/>"
        "<Marker name='s1' type='id-simple' id='511' size='50 25'/>"
        "<Marker name='t2' type='template' file='pattern.pgm' size='80 80'/>");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "m0");
    EXPECT_EQ(entries[0].kind, MarkerConfigKind::FrameId);
    EXPECT_EQ(entries[0].id, 5);
    EXPECT_EQ(entries[0].width, 50.0f);
    EXPECT_EQ(entries[1].kind, MarkerConfigKind::SimpleId);
    EXPECT_EQ(entries[1].id, 511);
    EXPECT_EQ(entries[1].width, 50.0f);
    EXPECT_EQ(entries[1].height, 25.0f);
    EXPECT_EQ(entries[2].kind, MarkerConfigKind::Template);
    EXPECT_EQ(entries[2].file, "pattern.pgm");
}

TEST(MarkerConfigFileTest, InvalidEntriesAreSkippedAndTheRestIsRead)
{
    struct Case {
        const char* marker;
        const char* why;
    };
    const Case cases[] = {
        {"<Marker type='id-frame' id='1' size='10 10'/>", "no name"},
        {"<Marker name='a' id='1' size='10 10'/>", "no type"},
        {"<Marker name='a' type='ID-FRAME' id='1' size='10 10'/>", "type in upper case"},
        {"<Marker name='a' type='id-frame' id='1'/>", "no size"},
        {"<Marker name='a' type='id-frame' id='1' size='10'/>", "one number only"},
        {"<Marker name='a' type='id-frame' id='1' size='0 10'/>", "zero width"},
        {"<Marker name='a' type='id-frame' id='1' size='10 -2'/>", "negative height"},
        {"<Marker name='a' type='id-frame' id='1' size='nan 10'/>", "NaN width"},
        {"<Marker name='a' type='id-frame' size='10 10'/>", "no id"},
        {"<Marker name='a' type='id-frame' id='512' size='10 10'/>", "id beyond nine bits"},
        {"<Marker name='a' type='id-simple' id='-1' size='10 10'/>", "negative id"},
        {"<Marker name='a' type='template' size='10 10'/>", "template without file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::vector<ReadEntry> entries =
            ReadMarkers(std::string(c.marker) + "<Marker name='kept' type='id-frame' id='3' size='20 20'/>");
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].name, "kept");
    }
}

TEST(MarkerConfigFileTest, DocumentWithoutTheExpectedElementsHasNoTracking)
{
    const char* documents[] = {
        "<Other><Tracking/></Other>",
        "<ZEDIConfig><Markers/></ZEDIConfig>",
    };
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        TiXmlDocument document;
        document.Parse(text);
        EXPECT_EQ(FindTrackingElement(document), nullptr);
    }
    TiXmlDocument document;
    document.Parse("<ZEDIConfig><Tracking id='first'/><Tracking id='second'/></ZEDIConfig>");
    const TiXmlElement* tracking = FindTrackingElement(document);
    ASSERT_NE(tracking, nullptr);
    EXPECT_STREQ(tracking->Attribute("id"), "first");
}

}  // namespace
