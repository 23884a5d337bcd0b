#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"

#include "Tools/DataSetWriter/ConfigInfoWriter.h"
#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/Features/TargetInfoMap.h"
#include "ZEDI/ImageTargets/DataSets/ConfigInfoFile.h"

#include <tinyxml.h>

namespace {

bool Read(const std::string& text, TargetInfoMap* map, std::string* messages = nullptr)
{
    CapturedLog log;
    KitStream* stream = StreamOverBytes(BytesOf(text));
    TiXmlDocument* document = nullptr;
    const bool read = ReadConfigInfo(stream, map, &document);
    KitRelease(stream);
    EXPECT_EQ(document != nullptr, read);
    KitReleasePtr(document);
    const std::string logged = log.Take();
    if (messages != nullptr) {
        *messages = logged;
    }
    return read;
}

std::string Info(const std::string& targets, const std::string& version = "version=\"1.0\"")
{
    return "<ZEDIInfo><TargetSet " + version + ">" + targets + "</TargetSet></ZEDIInfo>";
}

} // namespace

TEST(ConfigInfoFile, ReadsEveryTargetSortedByName)
{
    const std::string text = DataSetWriter::WriteConfigInfo({{"zebra", "id-z", 0, 0}, {"apple", "id-a", 640, 480}});
    TargetInfoMap map;
    ASSERT_TRUE(Read(text, &map));
    ASSERT_EQ(map.Entries().size(), 2u);
    const TargetInfo& apple = map.Entries()[0];
    EXPECT_STREQ(apple.name.CStr(), "apple");
    EXPECT_STREQ(apple.key.CStr(), "apple");
    EXPECT_STREQ(apple.targetIdentifier.CStr(), "id-a");
    EXPECT_EQ(apple.unpaddedWidth, 640);
    EXPECT_EQ(apple.unpaddedHeight, 480);
    EXPECT_EQ(apple.versionMajor, 1);
    EXPECT_EQ(apple.versionMinor, 0);
    EXPECT_EQ(map.Entries()[1].unpaddedWidth, -1);
    EXPECT_EQ(map.Entries()[1].unpaddedHeight, -1);
}

TEST(ConfigInfoFile, LaterTargetOfTheSameNameWins)
{
    TargetInfoMap map;
    ASSERT_TRUE(Read(Info("<ImageTarget name=\"a\" version=\"1.0\" targetId=\"first\"/>"
                          "<ImageTarget name=\"a\" version=\"1.1\" targetId=\"second\"/>"),
                     &map));
    ASSERT_EQ(map.Entries().size(), 1u);
    EXPECT_STREQ(map.Entries()[0].targetIdentifier.CStr(), "second");
    EXPECT_EQ(map.Entries()[0].versionMinor, 1);
}

TEST(ConfigInfoFile, EmptyTargetSetIsValid)
{
    TargetInfoMap map;
    EXPECT_TRUE(Read(Info(""), &map));
    EXPECT_TRUE(Read(Info("", "version=\"1.9\""), &map));
    EXPECT_TRUE(map.Entries().empty());
}

TEST(ConfigInfoFile, RefusesOneCorruptedFieldPerRow)
{
    const std::string good = "<ImageTarget name=\"good\" version=\"1.0\" targetId=\"g\"/>";
    struct Case
    {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"not XML", "<ZEDIInfo><TargetSet", ""},
        {"no root", "<Other><TargetSet version=\"1.0\"/></Other>", ""},
        {"no target set", "<ZEDIInfo><Targets version=\"1.0\"/></ZEDIInfo>", ""},
        {"no set version", Info(good, ""), ""},
        {"newer set version", Info(good, "version=\"2.0\""), ""},
        {"no name", Info(good + "<ImageTarget version=\"1.0\" targetId=\"x\"/>"), ""},
        {"empty name", Info(good + "<ImageTarget name=\"\" version=\"1.0\" targetId=\"x\"/>"), ""},
        {"no target version", Info(good + "<ImageTarget name=\"b\" targetId=\"x\"/>"), ""},
        {"newer target version", Info(good + "<ImageTarget name=\"b\" version=\"3.1\" targetId=\"x\"/>"), ""},
        {"no identifier", Info(good + "<ImageTarget name=\"b\" version=\"1.0\"/>"),
         "Dataset not loaded successfully. Target b has invalid ID. Please re-download your dataset."},
        {"empty identifier", Info(good + "<ImageTarget name=\"cover\" version=\"1.0\" targetId=\"\"/>"),
         "Dataset not loaded successfully. Target cover has invalid ID. Please re-download your dataset."},
    };
    for (const Case& c : cases) {
        TargetInfoMap map;
        std::string messages;
        EXPECT_FALSE(Read(c.text, &map, &messages)) << c.what;
        if (c.message[0] == '\0') {
            EXPECT_EQ(messages, "") << c.what;
        } else {
            EXPECT_NE(messages.find(c.message), std::string::npos) << c.what << ": " << messages;
        }
    }
}

TEST(ConfigInfoFile, RecordsBeforeAFaultStayAndTheOldDocumentIsFreed)
{
    TargetInfoMap map;
    EXPECT_FALSE(Read(Info("<ImageTarget name=\"good\" version=\"1.0\" targetId=\"g\"/><ImageTarget name=\"b\"/>"),
                      &map));
    EXPECT_EQ(map.Entries().size(), 1u);
    TiXmlDocument* document = nullptr;
    EXPECT_FALSE(ReadConfigInfo(nullptr, &map, &document));
    EXPECT_EQ(document, nullptr);
}
