#include "ZEDI/ConfigService/BinaryDocumentReader.h"

#include "Tests/ZEDI/ConfigService/CompactEncoder.h"

#include "ZEDI/Base/KitMemoryStream.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <string>
#include <vector>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

// The printed text, or "refused".
std::string Convert(const std::vector<uint8_t>& container)
{
    KitMemoryStream* text = ConvertBinaryDocument(DeviceProfileTokens(), container.data(), uint32_t(container.size()));
    if (text == nullptr) {
        return "refused";
    }
    text->AddRef();
    std::string result(reinterpret_cast<const char*>(text->Data()), text->Length());
    KitReleaseSlot(text);
    return result;
}

// The attributes of a root element holding one attribute of the given bytes.
std::string RootWith(const CompactEncoder& attribute, uint8_t attributeCount = 1)
{
    CompactEncoder document;
    document.Element(0, attributeCount);
    document.bytes.insert(document.bytes.end(), attribute.bytes.begin(), attribute.bytes.end());
    document.Children(0).End();
    return Convert(document.Container());
}

}  // namespace

TEST(BinaryDocument, PrintsTheTreeAsIndentedXml)
{
    CompactEncoder document;
    document.Element(0, 1).Byte(19).Byte(2).Float(1.5f).Children(2);
    document.Element(1, 0).Children(1).Element(2, 1).Byte(0).Byte(6).String("Phone X").Children(0).End().End();
    document.Element(6, 1).Byte(4).Byte(7).Byte(2).Byte(0).Byte(1).Children(0).End();
    document.End();
    EXPECT_EQ(Convert(document.Container()),
              "<ZEDIDeviceProfile version=\"1.500000\">\n"
              "    <DeviceParameters>\n"
              "        <Device name=\"Phone X\" />\n"
              "    </DeviceParameters>\n"
              "    <ZEDIPerformanceSet mode=\"MODE_DEFAULT MODE_OPTIMIZE_SPEED\" />\n"
              "</ZEDIDeviceProfile>\n");
}

TEST(BinaryDocument, AttributeValueTypes)
{
    struct Case {
        CompactEncoder attribute;
        const char* text;
    };
    const Case cases[] = {
        {CompactEncoder().Byte(1).Byte(0).Byte(2), "supported=\"true\""},
        {CompactEncoder().Byte(1).Byte(0).Byte(0), "supported=\"false\""},
        {CompactEncoder().Byte(2).Byte(1).Int(-14), "rate=\"-14\""},
        {CompactEncoder().Byte(10).Byte(3).Int(640).Int(480), "size=\"640 480\""},
        {CompactEncoder().Byte(13).Byte(4).Float(1.5f).Float(2.0f), "principal_point=\"1.500000 2.000000\""},
        {CompactEncoder().Byte(15).Byte(5).Float(0.25f).Float(0).Float(-1).Float(2), "radial_distortion=\"0.250000 0.000000 -1.000000 2.000000\""},
        {CompactEncoder().Byte(20).Byte(7).Byte(2).Byte(15).Byte(16), "tiling=\"ON OFF\""},
        {CompactEncoder().Byte(30).Byte(6).Byte(0), "preset=\"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RootWith(c.attribute), "<ZEDIDeviceProfile " + std::string(c.text) + " />\n") << c.text;
    }
    // An unknown type carries no value: the next byte names the next attribute.
    EXPECT_EQ(RootWith(CompactEncoder().Byte(1).Byte(9).Byte(2).Byte(1).Int(3), 2), "<ZEDIDeviceProfile rate=\"3\" />\n");
    // The nameless token passes its value over.
    EXPECT_EQ(RootWith(CompactEncoder().Byte(253).Byte(1).Int(5).Byte(2).Byte(1).Int(3), 2),
              "<ZEDIDeviceProfile rate=\"3\" />\n");
}

TEST(BinaryDocument, RefusedContainersAndTrees)
{
    CompactEncoder empty;
    empty.Element(0, 0).Children(0).End();
    std::vector<uint8_t> nine = empty.Container();
    nine.resize(9);
    EXPECT_EQ(Convert(nine), "refused");
    EXPECT_EQ(Convert(CompactEncoder().Byte(0).Byte(0).Container()), "refused");
    EXPECT_EQ(Convert(empty.Container(0x904da930)), "refused");
    std::vector<uint8_t> badMagic = empty.Container();
    badMagic[0] ^= 1;
    EXPECT_EQ(Convert(badMagic), "refused");

    const CompactEncoder trees[] = {
        CompactEncoder().Element(16, 0).Children(0).End(),
        CompactEncoder().Element(254, 0).Children(0).End(),
        CompactEncoder().Element(0, 0).Byte(252).Byte(0).End(),
        CompactEncoder().Element(0, 0).Children(0).Byte(253),
        CompactEncoder().Element(0, 0).Children(1).End(),
        CompactEncoder().Element(0, 1).Byte(31).Byte(1).Int(1).Children(0).End(),
        CompactEncoder().Element(0, 1).Byte(2).Byte(1).Byte(1),
        CompactEncoder().Element(0, 1).Byte(20).Byte(7).Byte(1).Byte(30).Children(0).End(),
        CompactEncoder().Element(0, 1).Byte(0).Byte(6).Byte('a'),
    };
    for (const CompactEncoder& tree : trees) {
        EXPECT_EQ(Convert(tree.Container()), "refused");
    }
    EXPECT_EQ(Convert(empty.Container()), "<ZEDIDeviceProfile />\n");
}

TEST(BinaryDocument, DepthIsBounded)
{
    auto nested = [](int depth) {
        CompactEncoder tree;
        for (int i = 0; i < depth; ++i) {
            tree.Element(7, 0).Children(i + 1 < depth ? 1 : 0);
        }
        for (int i = 0; i < depth; ++i) {
            tree.End();
        }
        return Convert(tree.Container());
    };
    EXPECT_NE(nested(32), "refused");
    EXPECT_EQ(nested(33), "refused");
    EXPECT_EQ(nested(100000), "refused");
}

TEST(BinaryDocument, LargePayloadGrowsTheReaderOnce)
{
    // A character equal to its scramble byte cannot be stored.
    std::string longName(70000, 'x');
    for (size_t i = 0; i < longName.size(); ++i) {
        if (uint8_t(i + kBinaryStringScrambleBase) == uint8_t('x')) {
            longName[i] = 'y';
        }
    }
    CompactEncoder document;
    document.Element(0, 1).Byte(0).Byte(6).String(longName.c_str()).Children(0).End();
    const std::vector<uint8_t> container = document.Container();
    BinaryDocumentReader reader;
    EXPECT_EQ(reader.capacity(), BinaryDocumentReader::kInitialCapacity);
    ASSERT_TRUE(reader.LoadContainer(container.data(), uint32_t(container.size())));
    EXPECT_EQ(reader.capacity(), uint32_t(container.size() - 8));
    EXPECT_TRUE(Convert(container) == "<ZEDIDeviceProfile name=\"" + longName + "\" />\n");
}

TEST(BinaryDocument, BytePrimitivesStopAtTheEnd)
{
    CompactEncoder payload;
    payload.Byte(2).Int(-2).Float(0.5f).Byte(7);
    const std::vector<uint8_t> container = payload.Container(0);
    BinaryDocumentReader reader;
    EXPECT_FALSE(reader.LoadContainer(container.data(), uint32_t(container.size())));
    EXPECT_EQ(reader.length(), 10u);
    int32_t flag = 0;
    int32_t integer = 0;
    float real = 0;
    int32_t widened = 0;
    ASSERT_TRUE(reader.ReadBool(&flag));
    EXPECT_EQ(flag, 1);
    ASSERT_TRUE(reader.ReadInt32(&integer));
    EXPECT_EQ(integer, -2);
    ASSERT_TRUE(reader.ReadFloat32(&real));
    EXPECT_EQ(real, 0.5f);
    ASSERT_TRUE(reader.ReadByteAsInt(&widened));
    EXPECT_EQ(widened, 7);
    uint8_t byte = 0;
    EXPECT_FALSE(reader.ReadByte(&byte));
    KitString text;
    EXPECT_FALSE(reader.ReadString(&text));
    EXPECT_EQ(reader.position(), 10u);
}
