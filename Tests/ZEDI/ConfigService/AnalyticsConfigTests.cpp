#include "ZEDI/ConfigService/AnalyticsConfig.h"

#include "Tests/ZEDI/ConfigService/CompactEncoder.h"
#include "Tests/ZEDI/ConfigService/TestSealer.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/ConfigService/AnalyticsConfigDocumentHandler.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/ConfigService/SealedDocument.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

ConfigDocument Document(const Bytes& bytes, int32_t encoding)
{
    KitMemoryStream* stream = KitMemoryStream::Create(uint32_t(bytes.size()), 1);
    std::copy(bytes.begin(), bytes.end(), stream->Data());
    return ConfigDocument(stream, kConfigTypeAnalytics, encoding);
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The configuration a document yields, or null when the handler refuses it.
AnalyticsConfig* Processed(const Bytes& bytes, int32_t encoding)
{
    const ConfigDocument document = Document(bytes, encoding);
    std::vector<Object*> results;
    if (!AnalyticsConfigDocumentHandler(document).Process(results)) {
        EXPECT_TRUE(results.empty());
        return nullptr;
    }
    EXPECT_EQ(results.size(), 1u);
    results[0]->AddRef();
    return static_cast<AnalyticsConfig*>(results[0]);
}

struct Values {
    float version;
    int32_t maxLogSize, memBlockSize, minUploadSize, maxUploadInterval, maxUploadQuota, cellularUploadQuota,
        measureInterval;
};

constexpr Values kDefaults = {1.5f, 204800, 2048, 51200, 604800, 10485760, 1048576, 1000};

void ExpectValues(const AnalyticsConfig& config, const Values& expected)
{
    EXPECT_FLOAT_EQ(config.version, expected.version);
    EXPECT_EQ(config.loaded, 1);
    EXPECT_EQ(config.maxLogSize, expected.maxLogSize);
    EXPECT_EQ(config.memBlockSize, expected.memBlockSize);
    EXPECT_EQ(config.minUploadSize, expected.minUploadSize);
    EXPECT_EQ(config.maxUploadInterval, expected.maxUploadInterval);
    EXPECT_EQ(config.maxUploadQuota, expected.maxUploadQuota);
    EXPECT_EQ(config.cellularUploadQuota, expected.cellularUploadQuota);
    EXPECT_EQ(config.measureInterval, expected.measureInterval);
}

Values With(int32_t Values::*field, int32_t value)
{
    Values values = kDefaults;
    values.*field = value;
    return values;
}

}  // namespace

TEST(AnalyticsConfig, NewObjectHoldsTheDefaultsAndIsNotLoaded)
{
    AnalyticsConfig config;
    EXPECT_STREQ(config.GetTypeName(), "AnalyticsConfig");
    EXPECT_EQ(config.loaded, 0);
    EXPECT_EQ(config.version, 0.0f);
    config.version = 1.5f;
    config.loaded = 1;
    ExpectValues(config, kDefaults);
}

TEST(AnalyticsConfig, NamesAndTokens)
{
    EXPECT_EQ(AnalyticsConfigElementCode("Analytics"), 16);
    EXPECT_EQ(AnalyticsConfigElementCode("measurement_policy"), 19);
    EXPECT_EQ(AnalyticsConfigElementCode("Upload_Policy"), 255);
    EXPECT_EQ(AnalyticsConfigElementCode(nullptr), 255);
    ASSERT_NE(FindAnalyticsConfigKey("CELLULAR_UPLOAD_QUOTA"), nullptr);
    EXPECT_EQ(FindAnalyticsConfigKey("CELLULAR_UPLOAD_QUOTA")->token, 35);
    EXPECT_EQ(FindAnalyticsConfigKey("version")->valueType, kAnalyticsValueReal);
    EXPECT_EQ(FindAnalyticsConfigKey("max_log_size"), nullptr);
    EXPECT_EQ(FindAnalyticsConfigKey(nullptr), nullptr);
    const BinaryDocumentTokens& tokens = AnalyticsConfigTokens();
    EXPECT_STREQ(tokens.elementName(18), "upload_policy");
    EXPECT_EQ(tokens.elementName(15), nullptr);
    EXPECT_STREQ(tokens.attributeName(19), "version");
    EXPECT_STREQ(tokens.attributeName(36), "MEASURE_INTERVAL");
    EXPECT_EQ(tokens.attributeName(20), nullptr);
}

TEST(AnalyticsConfig, TextDocuments)
{
    const struct {
        const char* label;
        std::string text;
        bool read;
        Values values;
    } cases[] = {
        {"version only", R"(<Analytics version="1.5"/>)", true, kDefaults},
        {"no version", R"(<Analytics><logging_policy MAX_LOG_SIZE="9000"/></Analytics>)", false, kDefaults},
        {"upload quota",
         R"(<Analytics version="1.5"><upload_policy MAX_UPLOAD_QUOTA="2048"/></Analytics>)", true,
         With(&Values::maxUploadQuota, 2048)},
        {"another element's key is ignored",
         R"(<Analytics version="1.5"><upload_policy MAX_LOG_SIZE="9000"/></Analytics>)", true, kDefaults},
        {"unknown key", R"(<Analytics version="1.5"><logging_policy SIZE="9000"/></Analytics>)", false, kDefaults},
        {"nested root", R"(<Analytics version="1.5"><Analytics version="1.5"/></Analytics>)", false, kDefaults},
        {"policy with a child",
         R"(<Analytics version="1.5"><logging_policy><x/></logging_policy></Analytics>)", false, kDefaults},
        {"digits then letters",
         R"(<Analytics version="1.5"><measurement_policy MEASURE_INTERVAL="12abc"/></Analytics>)", true,
         With(&Values::measureInterval, 12)},
        {"letters only",
         R"(<Analytics version="1.5"><measurement_policy MEASURE_INTERVAL="abc"/></Analytics>)", true,
         With(&Values::measureInterval, 0)},
        {"policy at the top", R"(<logging_policy MAX_LOG_SIZE="9000"/>)", false, kDefaults},
        {"not XML", "<Analytics version=", false, kDefaults},
        {"empty", "", false, kDefaults},
        {"every policy",
         R"(<Analytics version="2"><logging_policy MAX_LOG_SIZE="300000" MEM_BLOCK_SIZE="4096"/>)"
         R"(<upload_policy MIN_UPLOAD_SIZE="1024" MAX_UPLOAD_INTERVAL="86400" CELLULAR_UPLOAD_QUOTA="0"/>)"
         R"(</Analytics>)",
         true, {2.0f, 300000, 4096, 1024, 86400, 10485760, 0, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AnalyticsConfig* config = Processed(Text(c.text), kConfigEncodingText);
        EXPECT_EQ(config != nullptr, c.read);
        if (config != nullptr) {
            ExpectValues(*config, c.values);
        }
        KitReleaseSlot(config);
    }
}

TEST(AnalyticsConfig, PoliciesFromDocumentsAreClamped)
{
    const struct {
        const char* attributes;
        Values values;
    } cases[] = {
        {R"(<logging_policy MAX_LOG_SIZE="-5" MEM_BLOCK_SIZE="0"/>)", {1.5f, 4096, 64, 51200, 604800, 10485760, 1048576, 1000}},
        {R"(<logging_policy MAX_LOG_SIZE="99999999999"/>)", With(&Values::maxLogSize, 16 << 20)},
        {R"(<upload_policy MAX_UPLOAD_QUOTA="-1" MAX_UPLOAD_INTERVAL="1"/>)",
         {1.5f, 204800, 2048, 51200, 3600, 0, 1048576, 1000}},
        {R"(<upload_policy CELLULAR_UPLOAD_QUOTA="2000000000" MIN_UPLOAD_SIZE="-7"/>)",
         {1.5f, 204800, 2048, 1024, 604800, 10485760, 100 << 20, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        AnalyticsConfig* config =
            Processed(Text(std::string(R"(<Analytics version="1.5">)") + c.attributes + "</Analytics>"),
                      kConfigEncodingText);
        ASSERT_NE(config, nullptr);
        ExpectValues(*config, c.values);
        KitReleaseSlot(config);
    }
}

TEST(AnalyticsConfig, CompactDocuments)
{
    const Bytes golden = {0x10, 0x01, 0x13, 0x02, 0x00, 0x00, 0xC0, 0x3F, 0xFD, 0x01, 0x11, 0x01, 0x1E,
                          0x01, 0xA0, 0x86, 0x01, 0x00, 0xFD, 0x00, 0xFE, 0xFE};
    CompactEncoder framed;
    framed.bytes = golden;
    AnalyticsConfig* config = Processed(framed.Container(), kConfigEncodingBinary);
    ASSERT_NE(config, nullptr);
    ExpectValues(*config, With(&Values::maxLogSize, 100000));
    KitReleaseSlot(config);

    const struct {
        const char* label;
        CompactEncoder document;
        bool read;
    } cases[] = {
        {"device-profile element token", CompactEncoder().Element(15, 0).Children(0).End(), false},
        {"unknown attribute token",
         CompactEncoder().Element(16, 2).Byte(19).Byte(2).Float(1.0f).Byte(20).Byte(1).Int(5).Children(0).End(), false},
        {"empty keyword list, then the version",
         CompactEncoder().Element(16, 2).Byte(36).Byte(7).Byte(0).Byte(19).Byte(2).Float(1.0f).Children(0).End(),
         true},
        {"a keyword cannot be read",
         CompactEncoder().Element(16, 2).Byte(36).Byte(7).Byte(1).Byte(19).Byte(19).Byte(2).Float(1.0f).Children(0).End(),
         false},
        {"no version", CompactEncoder().Element(16, 0).Children(0).End(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AnalyticsConfig* read = Processed(c.document.Container(), kConfigEncodingBinary);
        EXPECT_EQ(read != nullptr, c.read);
        KitReleaseSlot(read);
    }
}

TEST(AnalyticsConfig, CompactStepLeavesARefusedDocumentAlone)
{
    ConfigDocument document = Document(CompactEncoder().Element(15, 0).Children(0).End().Container(),
                                       kConfigEncodingBinary);
    const uint32_t length = document.data->Length();
    EXPECT_FALSE(ConvertBinaryAnalyticsConfig(document));
    EXPECT_EQ(document.encoding, kConfigEncodingBinary);
    EXPECT_EQ(document.data->Length(), length);

    ConfigDocument good = Document(CompactEncoder().Element(16, 1).Byte(19).Byte(2).Float(3.0f).Children(0).End().Container(),
                                   kConfigEncodingBinary);
    ASSERT_TRUE(ConvertBinaryAnalyticsConfig(good));
    EXPECT_EQ(good.encoding, kConfigEncodingText);
    const std::string text(reinterpret_cast<const char*>(good.data->Data()), good.data->Length());
    EXPECT_EQ(text, "<Analytics version=\"3.000000\" />\n");
}

TEST(AnalyticsConfig, SealedDocumentsNeedTheServiceSignature)
{
    TestSealer sealer;
    TestSealer stranger;
    ASSERT_TRUE(SetSealedDocumentKeys(Base64(kDocumentKey).c_str(), sealer.PublicKeyText().c_str()));
    const Bytes compact = CompactEncoder().Element(16, 1).Byte(19).Byte(2).Float(2.5f).Children(0).End().Container();
    const std::string sealed = sealer.Seal(compact, kDocumentKey);
    AnalyticsConfig* config = Processed(Bytes(sealed.begin(), sealed.end()), kConfigEncodingSealed);
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->version, 2.5f);
    KitReleaseSlot(config);
    const std::string forged = stranger.Seal(compact, kDocumentKey);
    EXPECT_EQ(Processed(Bytes(forged.begin(), forged.end()), kConfigEncodingSealed), nullptr);
    SetSealedDocumentKeys(nullptr, nullptr);
}
