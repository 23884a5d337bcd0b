#include "ZEDI/ConfigService/CombinedDocumentHandler.h"

#include "Tests/ZEDI/ConfigService/CompactEncoder.h"
#include "Tests/ZEDI/ConfigService/TestSealer.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/ConfigService/SealedDocument.h"

#include <gtest/gtest.h>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

ConfigDocument Document(const Bytes& bytes, int32_t type, int32_t encoding)
{
    KitMemoryStream* stream = KitMemoryStream::Create(uint32_t(bytes.size()), 1);
    std::copy(bytes.begin(), bytes.end(), stream->Data());
    return ConfigDocument(stream, type, encoding);
}

Bytes Combined(const char* tag, uint32_t firstLength, const Bytes& rest)
{
    Bytes bytes = {uint8_t(tag[0]), uint8_t(tag[1]), uint8_t(firstLength >> 8), uint8_t(firstLength), 9, 9, 9, 9};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

Bytes Filler(uint32_t length, uint8_t value)
{
    return Bytes(length, value);
}

Bytes CompactProfile(float version)
{
    CompactEncoder document;
    document.Element(0, 1).Byte(19).Byte(2).Float(version).Children(0).End();
    return document.Container();
}

}  // namespace

TEST(CombinedDocument, Split)
{
    struct Part {
        int32_t type;
        uint32_t length;
        uint8_t first;
    };
    Bytes acRest = Filler(40, 'a');
    const Bytes dpTail = Filler(60, 'd');
    acRest.insert(acRest.end(), dpTail.begin(), dpTail.end());
    const struct {
        const char* label;
        Bytes bytes;
        bool split;
        std::vector<Part> parts;
    } cases[] = {
        {"DP of length 0", Combined("DP", 0, Filler(100, 'a')), true, {{kConfigTypeAnalytics, 100, 'a'}}},
        {"AC of 40", Combined("AC", 40, acRest), true, {{kConfigTypeDeviceProfile, 60, 'd'}, {kConfigTypeAnalytics, 40, 'a'}}},
        {"header only", Combined("DP", 0, {}), true, {}},
        {"other tag", Combined("XX", 0, Filler(10, 0)), false, {}},
        {"seven bytes", Bytes{'D', 'P', 0, 0, 0, 0, 0}, false, {}},
        {"length beyond", Combined("DP", 200, Filler(100, 0)), false, {}},
        {"big-endian length", Combined("DP", 0x0102, Filler(0x0102 + 1, 'd')), true,
         {{kConfigTypeDeviceProfile, 0x0102, 'd'}, {kConfigTypeAnalytics, 1, 'd'}}},
    };
    for (const auto& c : cases) {
        const ConfigDocument document = Document(c.bytes, kConfigTypeCombined, kConfigEncodingBinary);
        std::vector<std::unique_ptr<ConfigDocument>> parts;
        EXPECT_EQ(SplitCombinedDocument(document, parts), c.split) << c.label;
        ASSERT_EQ(parts.size(), c.parts.size()) << c.label;
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i]->type, c.parts[i].type) << c.label;
            EXPECT_EQ(parts[i]->encoding, kConfigEncodingBinary) << c.label;
            EXPECT_EQ(parts[i]->data->Length(), c.parts[i].length) << c.label;
            EXPECT_EQ(parts[i]->data->Data()[0], c.parts[i].first) << c.label;
        }
    }
    std::vector<std::unique_ptr<ConfigDocument>> parts;
    EXPECT_FALSE(SplitCombinedDocument(Document(Combined("DP", 0, {}), kConfigTypeCombined, kConfigEncodingText), parts));
    EXPECT_FALSE(SplitCombinedDocument(Document(Combined("DP", 0, {}), kConfigTypeDeviceProfile, kConfigEncodingBinary), parts));
}

TEST(CombinedDocument, FactoryTable)
{
    ConfigHandlerFactory factory;
    const struct {
        int32_t type;
        int32_t encoding;
        bool handled;
    } cases[] = {
        {kConfigTypeDeviceProfile, 0, true}, {kConfigTypeDeviceProfile, 2, true}, {kConfigTypeDeviceProfile, 3, false},
        {kConfigTypeCombined, 0, false},     {kConfigTypeCombined, 1, true},      {kConfigTypeCombined, -1, false},
        {kConfigTypeAnalytics, 1, true},     {kConfigTypeAnalytics, 3, false}, {4, 1, false},
    };
    for (const auto& c : cases) {
        const ConfigDocument document = Document({1}, c.type, c.encoding);
        std::unique_ptr<ConfigDocumentHandler> handler(factory.CreateHandler(&document));
        EXPECT_EQ(handler != nullptr, c.handled) << c.type << "/" << c.encoding;
    }
    EXPECT_EQ(factory.CreateHandler(nullptr), nullptr);
}

TEST(CombinedDocument, SealedCombinedDocumentYieldsItsProfile)
{
    TestSealer sealer;
    ASSERT_TRUE(SetSealedDocumentKeys(Base64(kDocumentKey).c_str(), sealer.PublicKeyText().c_str()));
    const Bytes profile = CompactProfile(4.0f);
    const Bytes combined = Combined("DP", uint32_t(profile.size()), profile);
    const std::string sealed = sealer.Seal(combined, kDocumentKey);
    ConfigHandlerFactory factory;
    std::vector<Object*> results;
    {
        const ConfigDocument document = Document(Bytes(sealed.begin(), sealed.end()), kConfigTypeCombined,
                                                 kConfigEncodingSealed);
        std::unique_ptr<ConfigDocumentHandler> handler(factory.CreateHandler(&document));
        ASSERT_NE(handler, nullptr);
        ASSERT_TRUE(handler->Process(results));
    }
    ASSERT_EQ(results.size(), 1u);
    results[0]->AddRef();
    EXPECT_FLOAT_EQ(static_cast<DeviceProfile*>(results[0])->version, 4.0f);
    KitReleaseSlot(results[0]);

    const ConfigDocument broken = Document(Combined("AC", 0, Filler(30, 7)), kConfigTypeCombined, kConfigEncodingBinary);
    EXPECT_FALSE(CombinedDocumentHandler(broken, &factory).Process(results));
    const ConfigDocument empty = Document(Combined("AC", 0, {}), kConfigTypeCombined, kConfigEncodingBinary);
    EXPECT_TRUE(CombinedDocumentHandler(empty, &factory).Process(results));
    EXPECT_FALSE(CombinedDocumentHandler(empty, nullptr).Process(results));
    SetSealedDocumentKeys(nullptr, nullptr);
}
