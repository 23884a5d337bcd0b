#include "ZEDI/Analytics/KitAnalytics.h"

#include "ZEDI/Analytics/KitAnalyticsClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

class KitAnalyticsRecordTest : public ::testing::Test {
protected:
    // Clock start 0: every elapsed time is out of range, so headers carry 0xFFFF.
    void SetUp() override
    {
        KitAnalyticsResetClock();
        record_ = KitAnalyticsAcquireRecord(KitAnalyticsRecordPool());
    }
    void TearDown() override { KitAnalyticsReleaseRecord(KitAnalyticsRecordPool(), record_); }
    KitAnalyticsRecord* record_ = nullptr;
};

TEST_F(KitAnalyticsRecordTest, EmptyEvent)
{
    ASSERT_EQ(KitAnalyticsBeginRecord(record_, 23), 1);
    ASSERT_EQ(KitAnalyticsFinishRecord(record_), 1);
    // id 23 in bits 23-12, length 6; elapsed 0xFFFF; terminator.
    EXPECT_EQ(record_->bytes, (Bytes{0x01, 0x70, 0x06, 0xFF, 0xFF, 0xFF}));
}

TEST_F(KitAnalyticsRecordTest, ValuesAreBigEndianWithoutTags)
{
    KitAnalyticsValue int8{};
    int8.type = kKitAnalyticsInt8;
    int8.integer = -2;
    KitAnalyticsValue uint16{};
    uint16.type = kKitAnalyticsUint16;
    uint16.integer = 0x1234;
    KitAnalyticsValue int32{};
    int32.type = kKitAnalyticsInt32;
    int32.integer = 0x01020304;
    KitAnalyticsValue single{};
    single.type = kKitAnalyticsFloat;
    single.single = 1.0f;
    KitAnalyticsValue text{};
    text.type = kKitAnalyticsString;
    text.text = "hi";
    KitAnalyticsValue none{};
    none.type = kKitAnalyticsString;
    none.text = nullptr;
    const uint8_t rawBytes[] = {9, 8};
    KitAnalyticsValue raw{};
    raw.type = kKitAnalyticsRaw;
    raw.raw = {rawBytes, 2};
    KitAnalyticsValue unknown{};
    unknown.type = 42;

    ASSERT_EQ(KitAnalyticsBeginRecord(record_, 4095), 1);
    for (const KitAnalyticsValue* value : {&int8, &uint16, &int32, &single, &text, &none, &raw, &unknown}) {
        KitAnalyticsAddParameter(record_, value);
    }
    ASSERT_EQ(KitAnalyticsFinishRecord(record_), 1);
    const Bytes expected = {0xFF, 0xF0, 0x17,  // id 4095, length 23
                            0xFF, 0xFF,        // elapsed
                            0xFE,              // INT8
                            0x12, 0x34,        // UINT16
                            0x01, 0x02, 0x03, 0x04,  // INT32
                            0x3F, 0x80, 0x00, 0x00,  // FLOAT 1.0
                            0x02, 'h', 'i',          // STRING
                            0x00,                    // null STRING
                            9, 8,                    // RAW
                            0xFF};
    EXPECT_EQ(record_->bytes, expected);
}

TEST_F(KitAnalyticsRecordTest, LimitsOfIdentifierAndLength)
{
    EXPECT_EQ(KitAnalyticsBeginRecord(record_, 4096), 0);
    ASSERT_EQ(KitAnalyticsBeginRecord(record_, 1), 1);
    const std::vector<uint8_t> block(4090, 0x55);
    KitAnalyticsValue raw{};
    raw.type = kKitAnalyticsRaw;
    raw.raw = {block.data(), 4089};
    KitAnalyticsAddParameter(record_, &raw);
    EXPECT_EQ(record_->bytes.size(), 4094u);
    ASSERT_EQ(KitAnalyticsFinishRecord(record_), 1);
    EXPECT_EQ(record_->bytes[2], 0xFF);  // length 4095 in the low 12 bits
    ASSERT_EQ(KitAnalyticsBeginRecord(record_, 1), 1);
    raw.raw.size = 4090;
    KitAnalyticsAddParameter(record_, &raw);
    EXPECT_EQ(KitAnalyticsFinishRecord(record_), 0);
}

TEST(KitAnalyticsDefinitionsTest, EventsMustMatchTheirDefinition)
{
    KitAnalyticsEventList* list = KitAnalyticsEventDefinitions();
    KitAnalyticsClearDefinitions(list);
    ASSERT_EQ(KitAnalyticsDefineEvent(list, 7, {kKitAnalyticsUint8, kKitAnalyticsString}), 1);
    EXPECT_EQ(KitAnalyticsDefineEvent(list, 4096, {}), 0);
    KitAnalyticsValue byte{};
    byte.type = kKitAnalyticsUint8;
    KitAnalyticsValue text{};
    text.type = kKitAnalyticsString;
    const KitAnalyticsParams matching = {2, {&byte, &text}};
    const KitAnalyticsParams swapped = {2, {&text, &byte}};
    const KitAnalyticsParams shorter = {1, {&byte}};
    EXPECT_EQ(KitAnalyticsEventIsValid(list, 7, &matching), 1);
    EXPECT_EQ(KitAnalyticsEventIsValid(list, 7, &swapped), 0);
    EXPECT_EQ(KitAnalyticsEventIsValid(list, 7, &shorter), 0);
    EXPECT_EQ(KitAnalyticsEventIsValid(list, 8, &matching), 0);
    KitAnalyticsClearDefinitions(list);
}

TEST(KitAnalyticsStoreTest, DisabledStoreKeepsNothing)
{
    KitAnalyticsStore* store = GetKitAnalyticsStore();
    KitAnalyticsStoreClear(store);
    const uint8_t bytes[] = {1, 2, 3};
    EXPECT_EQ(KitAnalyticsStoreAppend(store, bytes, 3), 1);
    KitAnalyticsStoreSetEnabled(store, false);
    EXPECT_EQ(KitAnalyticsStoreAppend(store, bytes, 2), 0);
    KitAnalyticsStoreSetEnabled(store, true);
    EXPECT_EQ(KitAnalyticsStoreAppend(store, bytes + 2, 1), 1);
    EXPECT_EQ(KitAnalyticsStoreContents(store), (Bytes{1, 2, 3, 3}));
    KitAnalyticsStoreClear(store);
}

}  // namespace
