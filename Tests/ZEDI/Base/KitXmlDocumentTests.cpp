#include "ZEDI/Base/KitXmlDocument.h"

#include "Tests/ZEDI/Base/CapturedLog.h"
#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Base/KitMemoryMappedStream.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Platform/KitXmlLimits.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <string>

namespace {

KitMemoryStream* BlockWith(const std::string& bytes, bool withNul)
{
    const uint32_t length = uint32_t(bytes.size() + (withNul ? 1 : 0));
    KitMemoryStream* memory = KitMemoryStream::Create(length, 16);
    std::memcpy(memory->Data(), bytes.data(), bytes.size());
    if (withNul) {
        memory->Data()[bytes.size()] = '\0';
    }
    memory->AddRef();
    return memory;
}

const char* RootName(TiXmlDocument* document)
{
    return document->RootElement() != nullptr ? document->RootElement()->Value() : "";
}

// A stream that delivers fewer bytes than its size claims and leaves an
// unclosed tag pattern in the rest of the buffer.
class ShortStream : public KitMemoryMappedStream {
public:
    using KitMemoryMappedStream::KitMemoryMappedStream;
    uint32_t GetSize() override { return KitMemoryMappedStream::GetSize() + 64; }
    uint32_t Read(void* buffer, uint32_t length) override
    {
        const uint32_t real = KitMemoryMappedStream::GetSize();
        auto* bytes = static_cast<char*>(buffer);
        for (uint32_t i = real; i < length; ++i) {
            bytes[i] = (i - real) % 2 == 0 ? '<' : 'a';
        }
        return KitMemoryMappedStream::Read(buffer, length < real ? length : real);
    }
};

std::string Nested(const std::string& open, const std::string& close, int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += open;
    }
    for (int i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

// The data-set layout with 200000 empty elements nested inside its tracking
// section: about 1.4 MB that once overflowed the native stack.
std::string DeeplyNestedDataSet()
{
    return "<ZEDIConfig><Tracking><ImageTarget name=\"stones\" size=\"150 150\"/>" + Nested("<a>", "</a>", 200000) +
           "</Tracking></ZEDIConfig>";
}

}  // namespace

TEST(KitXmlDocumentTest, MemoryBlocksParseWithOrWithoutTrailingNulAndKeepTheirCount)
{
    const std::string text = "<ZEDIConfig version=\"2\"><Tracking/></ZEDIConfig>";
    for (bool withNul : {true, false}) {
        KitMemoryStream* memory = BlockWith(text, withNul);
        const uint32_t length = memory->Length();
        TiXmlDocument* document = ParseKitXmlMemory(memory);
        ASSERT_NE(document, nullptr) << "with NUL " << withNul;
        EXPECT_STREQ(RootName(document), "ZEDIConfig");
        EXPECT_STREQ(document->RootElement()->Attribute("version"), "2");
        EXPECT_EQ(memory->GetRefCount(), 1u);
        EXPECT_EQ(memory->Length(), length);
        KitReleasePtr(document);
        EXPECT_EQ(document, nullptr);
        KitReleaseSlot(memory);
    }
}

TEST(KitXmlDocumentTest, SyntaxErrorsAndEmptyTextGiveNull)
{
    for (const char* text : {"<ZEDIConfig><Open></ZEDIConfig>", "", "just words"}) {
        KitMemoryStream* memory = BlockWith(text, false);
        EXPECT_EQ(ParseKitXmlMemory(memory), nullptr) << text;
        EXPECT_EQ(memory->GetRefCount(), 1u);
        KitReleaseSlot(memory);
        KitMemoryStream* block = BlockWith(text, false);
        KitMemoryMappedStream stream(block);
        KitReleaseSlot(block);
        EXPECT_EQ(ParseKitXmlStream(stream), nullptr) << text;
    }
}

// A text that ends inside a UTF-8 sequence is refused. The parser used to step
// past the end of such a text; the marker-configuration fuzz target watches
// for that, as the overread lands in memory no test can place.
TEST(KitXmlDocumentTest, TextEndingInsideAMultiByteSequenceStaysInItsBuffer)
{
    for (const std::string lead : {"\xda", "\xe0\xa0", "\xf0\x90\x80"}) {
        for (bool withNul : {true, false}) {
            const std::string text = "<?xml versi><Tracking>k" + lead;
            KitMemoryStream* memory = BlockWith(text, withNul);
            TiXmlDocument* fromMemory = ParseKitXmlMemory(memory);
            EXPECT_EQ(fromMemory, nullptr) << "an unclosed element is a syntax error";
            KitReleasePtr(fromMemory);
            KitMemoryMappedStream stream(memory);
            KitReleaseSlot(memory);
            TiXmlDocument* fromStream = ParseKitXmlStream(stream);
            EXPECT_EQ(fromStream, nullptr);
            KitReleasePtr(fromStream);
        }
    }
}

TEST(KitXmlDocumentTest, StreamParsesFromItsPositionAndStaysOpen)
{
    const std::string text = "<ZEDIDeviceProfile><Camera index=\"0\"/></ZEDIDeviceProfile>";
    KitMemoryStream* block = BlockWith(text, false);
    KitMemoryMappedStream stream(block);
    KitReleaseSlot(block);
    TiXmlDocument* document = ParseKitXmlStream(stream);
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(RootName(document), "ZEDIDeviceProfile");
    EXPECT_EQ(stream.Tell(), text.size());
    KitReleasePtr(document);
}

TEST(KitXmlDocumentTest, ShortReadEndsTheTextWhereTheReadEnded)
{
    KitMemoryStream* block = BlockWith("<Config a=\"1\"/>", false);
    ShortStream stream(block);
    KitReleaseSlot(block);
    TiXmlDocument* document = ParseKitXmlStream(stream);
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(RootName(document), "Config");
    KitReleasePtr(document);
}

TEST(KitXmlDocumentTest, LoadOpensByNameAndFailsForMissingOrBadResources)
{
    KitFileTestFolders folders;
    KitFileTestFolders::WriteFile(folders.Bundle() / "good.xml", "<Config><OutputFormat/></Config>");
    KitFileTestFolders::WriteFile(folders.Bundle() / "bad.xml", "<Config>");
    KitFileTestFolders::WriteFile(folders.Bundle() / "empty.xml", "");

    TiXmlDocument* document = LoadKitXmlDocument(KitNamedValue(KitString("good.xml"), kKitStorageBundle), 0);
    ASSERT_NE(document, nullptr);
    EXPECT_NE(document->RootElement()->FirstChildElement("OutputFormat"), nullptr);
    KitReleasePtr(document);
    for (const char* name : {"bad.xml", "empty.xml", "missing.xml"}) {
        EXPECT_EQ(LoadKitXmlDocument(KitNamedValue(KitString(name), kKitStorageBundle), 0), nullptr) << name;
    }
}

TEST(KitXmlDocumentTest, ReleasePtrOnAnEmptySlotLeavesItEmpty)
{
    TiXmlDocument* slot = nullptr;
    KitReleasePtr(slot);
    EXPECT_EQ(slot, nullptr);
}

TEST(KitXmlDocumentTest, D1_DeepNestingIsRefusedBeforeTheParseWithAMessage)
{
    const std::string text = DeeplyNestedDataSet();
    KitFileTestFolders folders;
    KitFileTestFolders::WriteFile(folders.Bundle() / "Deep.xml", text);
    {
        CapturedLog log;
        EXPECT_EQ(LoadKitXmlDocument(KitNamedValue(KitString("Deep.xml"), kKitStorageBundle), 0), nullptr);
        const std::string said = log.Take();
        EXPECT_NE(said.find("Deep.xml"), std::string::npos) << said;
        EXPECT_NE(said.find("nest deeper than 64 (line 1)"), std::string::npos) << said;
    }
    KitMemoryStream* memory = BlockWith(text, false);
    CapturedLog log;
    EXPECT_EQ(ParseKitXmlMemory(memory), nullptr);
    KitReleaseSlot(memory);
    EXPECT_NE(log.Take().find("nest deeper than 64"), std::string::npos);
}

TEST(KitXmlDocumentTest, TextsOverTheSizeLimitAreRefusedUnread)
{
    const std::string text = "<a>" + std::string(kKitXmlMaxBytes, ' ') + "</a>";
    KitMemoryStream* memory = BlockWith(text, false);
    KitMemoryMappedStream stream(memory);
    CapturedLog log;
    EXPECT_EQ(ParseKitXmlMemory(memory), nullptr);
    EXPECT_EQ(ParseKitXmlStream(stream), nullptr);
    EXPECT_EQ(stream.Tell(), 0u) << "refused before reading";
    KitReleaseSlot(memory);
    const std::string said = log.Take();
    EXPECT_NE(said.find(std::to_string(text.size()) + " bytes long"), std::string::npos) << said;
}

// The nesting is counted the way the parser reads the text: what it takes as
// one node (a comment, a quoted value, a numeric entity that runs over tags)
// does not nest, and everything it takes for an element does.
TEST(KitXmlDocumentTest, NestingIsCountedAsTheParserReadsTheText)
{
    const std::string inner = Nested("<b>", "</b>", 100);
    struct Case {
        std::string text;
        bool refused;
    };
    const Case cases[] = {
        {Nested("<a>", "</a>", kKitXmlMaxDepth), false},
        {Nested("<a x='1'>", "</a >", kKitXmlMaxDepth + 1), true},
        {Nested("<a/><a>", "</a>", kKitXmlMaxDepth + 1), true},
        {"<a><!--" + inner + "--></a>", false},
        {"<a><![CDATA[" + inner + "]]></a>", false},
        {"<a x=\"" + inner + "\"/>", false},
        {"<a>&#x" + inner + "x41;</a>", false},
        {"<a><!DOCTYPE " + inner + "</a>", true},
        // A declaration inside an element changes nothing (found by fuzzing).
        {"<a><?xml version='1.0' encoding='UTF-8'?>\xf0<b x=\"" + inner + "\"/></a>", false},
        // A lead byte of a UTF-8 sequence takes the next bytes with it, once
        // the text is known to be UTF-8.
        {"<a>\xf0<b x=\"" + inner + "\"/></a>", false},
        {"\xef\xbb\xbf<a>\xf0<b x=\"" + inner + "\"/></a>", true},
        {"<?xml version='1.0' encoding='UTF-8'?><a>\xf0<b x=\"" + inner + "\"/></a>", true},
        {"<?xml version='1.0' encoding='latin1'?><a>\xf0<b x=\"" + inner + "\"/></a>", false},
        // An unknown entity adds nothing to a value, so this encoding is
        // empty, which is read as UTF-8 (found by fuzzing).
        {"<?xml encoding=\"&\"?><a>\xf0<b x=\"" + inner + "\"/></a>", true},
    };
    for (const Case& c : cases) {
        std::string refusal;
        const std::string padded = c.text + std::string(4, '\0');
        EXPECT_EQ(KitXmlWithinLimits(padded.c_str(), c.text.size(), refusal), !c.refused) << c.text.substr(0, 80);
    }
}
