#include "ZEDI/Analytics/AnalyticsEvents.h"

#include "Tests/ZEDI/Platform/KitFileTestFolders.h"
#include "ZEDI/Analytics/KitAnalyticsClock.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Analytics/KitUsageEvents.h"
#include "ZEDI/Analytics/AnalyticsLogCalls.h"
#include "ZEDI/Analytics/AnalyticsLogger.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

using Bytes = std::vector<uint8_t>;

KitAnalyticsValue Value(int32_t type, int32_t integer = 0)
{
    KitAnalyticsValue value{};
    value.type = type;
    value.integer = integer;
    return value;
}

bool Matches(int32_t id, std::initializer_list<int32_t> types)
{
    std::vector<KitAnalyticsValue> values;
    for (const int32_t type : types) {
        values.push_back(Value(type));
    }
    KitAnalyticsParams params{};
    for (const KitAnalyticsValue& value : values) {
        params.values[params.count++] = &value;
    }
    return KitAnalyticsEventIsValid(KitAnalyticsEventDefinitions(), id, &params) != 0;
}

std::string Events(const std::string& body)
{
    return "<ZEDI-Analytics><!-- note -->" + body + "</ZEDI-Analytics>";
}

class AnalyticsRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { KitAnalyticsClearDefinitions(KitAnalyticsEventDefinitions()); }
    void TearDown() override { KitAnalyticsClearDefinitions(KitAnalyticsEventDefinitions()); }
};

}  // namespace

TEST_F(AnalyticsRegistryTest, BuiltInList)
{
    KitAnalyticsEventList* list = KitAnalyticsEventDefinitions();
    ASSERT_TRUE(LoadAnalyticsEventText(list, BuiltInAnalyticsEventDefinitions()));
    EXPECT_EQ(KitAnalyticsDefinitionCount(list), 23u);
    for (int32_t id = 0; id < 40; ++id) {
        const bool defined = id == 0 || (id >= 5 && id <= 8) || (id >= 10 && id <= 12) || (id >= 17 && id <= 31);
        EXPECT_EQ(KitAnalyticsFindDefinition(list, id, nullptr), defined) << id;
    }
    KitAnalyticsEventDefinition camera;
    ASSERT_TRUE(KitAnalyticsFindDefinition(list, 19, &camera));
    EXPECT_EQ(camera.name, "Camera Start");
    ASSERT_EQ(camera.parameters.size(), 5u);
    EXPECT_EQ(camera.parameters[4].name, "video-preview-mode");
    EXPECT_TRUE(Matches(19, {kKitAnalyticsUint8, kKitAnalyticsUint16, kKitAnalyticsUint16, kKitAnalyticsUint8,
                             kKitAnalyticsUint8}));
    EXPECT_FALSE(Matches(19, {kKitAnalyticsUint8, kKitAnalyticsUint16, kKitAnalyticsUint16, kKitAnalyticsUint8}));
    EXPECT_FALSE(Matches(19, {kKitAnalyticsUint16, kKitAnalyticsUint16, kKitAnalyticsUint16, kKitAnalyticsUint8,
                              kKitAnalyticsUint8}));
    EXPECT_TRUE(Matches(23, {}));
    EXPECT_FALSE(Matches(9, {}));
    // Loaded once: a second load reads nothing.
    EXPECT_TRUE(LoadAnalyticsEventText(list, "not even XML"));
}

TEST_F(AnalyticsRegistryTest, DocumentRules)
{
    const struct {
        const char* label;
        std::string text;
        bool loaded;
        size_t count;
    } cases[] = {
        {"type names in any case",
         Events(R"(<Event name="a" id="1"><Parameter name="x" type="uint16"/><Parameter name="y" type="UINT16"/></Event>)"),
         true, 1},
        {"highest id", Events(R"(<Event name="a" id="4095"/>)"), true, 1},
        {"id too large", Events(R"(<Event name="a" id="1"/><Event name="b" id="4096"/>)"), false, 1},
        {"negative id", Events(R"(<Event name="a" id="-1"/>)"), false, 0},
        {"repeated id", Events(R"(<Event name="a" id="3"/><Event name="b" id="3"/>)"), false, 1},
        {"no name", Events(R"(<Event id="3"/>)"), false, 0},
        {"empty id", Events(R"(<Event name="a" id=""/>)"), false, 0},
        {"wrong root", R"(<Analytics><Event name="a" id="3"/></Analytics>)", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        KitAnalyticsEventList* list = KitAnalyticsEventDefinitions();
        KitAnalyticsClearDefinitions(list);
        EXPECT_EQ(LoadAnalyticsEventText(list, c.text.c_str()), c.loaded);
        EXPECT_EQ(KitAnalyticsDefinitionCount(list), c.count);
    }
    KitAnalyticsClearDefinitions(KitAnalyticsEventDefinitions());
    ASSERT_TRUE(LoadAnalyticsEventText(KitAnalyticsEventDefinitions(),
                                       Events(R"(<Event name="a" id="1"><Parameter name="x" type="uint16"/>)"
                                              R"(<Parameter name="y" type="UINT16"/><Parameter type="int8"/>)"
                                              R"(<Parameter name="z" type="BYTE"/></Event>)")
                                           .c_str()));
    EXPECT_TRUE(Matches(1, {kKitAnalyticsUint16, kKitAnalyticsUint16})) << "unusable parameters are dropped";
}

TEST_F(AnalyticsRegistryTest, NothingLoadsWhileAnalyticsIsOff)
{
    DestroyAnalyticsLogger();
    EXPECT_EQ(LoadAnalyticsEventDefinitions(), 0);
    EXPECT_EQ(KitAnalyticsDefinitionCount(KitAnalyticsEventDefinitions()), 0u);
    EXPECT_EQ(LogSdkPause(), 0);
}

// Records as the event writer makes them from the built-in definitions.
class AnalyticsRecordTest : public AnalyticsRegistryTest {
protected:
    void SetUp() override
    {
        AnalyticsRegistryTest::SetUp();
        ASSERT_TRUE(LoadAnalyticsEventText(KitAnalyticsEventDefinitions(), BuiltInAnalyticsEventDefinitions()));
        KitAnalyticsStoreClear(GetKitAnalyticsStore());
    }
    void TearDown() override
    {
        KitAnalyticsStoreClear(GetKitAnalyticsStore());
        KitAnalyticsResetClock();
        AnalyticsRegistryTest::TearDown();
    }
    static Bytes Log() { return KitAnalyticsStoreContents(GetKitAnalyticsStore()); }
};

TEST_F(AnalyticsRecordTest, GoldenRecords)
{
    KitAnalyticsSetClockStart(KitClockSeconds() - 1.25);
    ASSERT_EQ(KitAnalyticsLogEvent0(kEventSdkPause), 1);
    EXPECT_EQ(Log(), (Bytes{0x01, 0x70, 0x06, 0x00, 0x0C, 0xFF}));

    KitAnalyticsStoreClear(GetKitAnalyticsStore());
    KitAnalyticsSetClockStart(KitClockSeconds());
    const KitAnalyticsValue setId = Value(kKitAnalyticsUint16, 0x1234);
    ASSERT_EQ(KitAnalyticsLogEvent1(kEventDatasetActivate, &setId), 1);
    EXPECT_EQ(Log(), (Bytes{0x01, 0xA0, 0x08, 0x00, 0x00, 0x12, 0x34, 0xFF}));

    KitAnalyticsStoreClear(GetKitAnalyticsStore());
    const KitAnalyticsValue camera[] = {Value(kKitAnalyticsUint8, 0), Value(kKitAnalyticsUint16, 640),
                                        Value(kKitAnalyticsUint16, 480), Value(kKitAnalyticsUint8, 7),
                                        Value(kKitAnalyticsUint8, 10)};
    ASSERT_EQ(KitAnalyticsLogEvent5(kEventCameraStart, &camera[0], &camera[1], &camera[2], &camera[3], &camera[4]), 1);
    EXPECT_EQ(Log(), (Bytes{0x01, 0x30, 0x0D, 0x00, 0x00, 0x00, 0x02, 0x80, 0x01, 0xE0, 0x07, 0x0A, 0xFF}));
}

TEST_F(AnalyticsRecordTest, StringsAreCutTo255)
{
    KitAnalyticsSetClockStart(KitClockSeconds());
    const std::string longName(300, 'n');
    KitAnalyticsValue name{};
    name.type = kKitAnalyticsString;
    name.text = longName.c_str();
    const KitAnalyticsValue setId = Value(kKitAnalyticsUint16, 1);
    ASSERT_EQ(KitAnalyticsLogEvent2(kEventDatasetLoad, &name, &setId), 1);
    const Bytes log = Log();
    ASSERT_EQ(log.size(), 5u + 1 + 255 + 2 + 1);
    EXPECT_EQ(log[5], 0xFF);
    EXPECT_EQ(log[5 + 255], 'n');
    EXPECT_EQ(log[6 + 255], 0x00);
    EXPECT_EQ(log[7 + 255], 0x01);
}

TEST_F(AnalyticsRecordTest, ReferenceTimeRecords)
{
    KitAnalyticsResetClock();
    ASSERT_EQ(KitAnalyticsLogEvent0(kEventSdkResume), 1);
    Bytes log = Log();
    ASSERT_EQ(log.size(), 11u + 6u) << "the first event after a reset is preceded by a reference record";
    EXPECT_EQ(Bytes(log.begin(), log.begin() + 3), (Bytes{0x00, 0x00, 0x0B}));

    KitAnalyticsStoreClear(GetKitAnalyticsStore());
    KitAnalyticsSetClockStart(KitClockSeconds() - 3276.65);
    ASSERT_EQ(KitAnalyticsLogEvent0(kEventSdkResume), 1);
    log = Log();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[3] << 8 | log[4], 32766);

    KitAnalyticsStoreClear(GetKitAnalyticsStore());
    KitAnalyticsSetClockStart(KitClockSeconds() - 3276.9);
    ASSERT_EQ(KitAnalyticsLogEvent0(kEventSdkResume), 1);
    log = Log();
    ASSERT_EQ(log.size(), 17u);
    EXPECT_EQ(log[11 + 3] << 8 | log[11 + 4], 0);
}
