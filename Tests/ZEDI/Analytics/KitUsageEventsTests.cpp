#include "ZEDI/Analytics/KitUsageEvents.h"

#include "ZEDI/Analytics/KitAnalyticsClock.h"
#include "Tests/ZEDI/Platform/KitTimeZoneOverride.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int32_t kEvent = 23;
constexpr size_t kTimeBaseLength = 11;

uint32_t ReadUint32(const Bytes& bytes, size_t offset)
{
    return (uint32_t{bytes[offset]} << 24) | (uint32_t{bytes[offset + 1]} << 16) | (uint32_t{bytes[offset + 2]} << 8) |
           bytes[offset + 3];
}

uint16_t Elapsed(const Bytes& bytes, size_t offset)
{
    return static_cast<uint16_t>((bytes[offset + 3] << 8) | bytes[offset + 4]);
}

class KitUsageEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KitAnalyticsClearDefinitions(KitAnalyticsEventDefinitions());
        KitAnalyticsDefineEvent(KitAnalyticsEventDefinitions(), kEvent, {});
        KitAnalyticsStoreClear(GetKitAnalyticsStore());
        KitAnalyticsResetClock();
    }
    void TearDown() override
    {
        KitAnalyticsClearDefinitions(KitAnalyticsEventDefinitions());
        KitAnalyticsStoreClear(GetKitAnalyticsStore());
        // The analytics logger's tests in this binary expect no time base yet.
        KitAnalyticsResetClock();
    }
    static Bytes Log() { return KitAnalyticsStoreContents(GetKitAnalyticsStore()); }

    KitTimeZoneOverride zoneOverride_;
};

TEST_F(KitUsageEventsTest, FirstEventAfterResetStartsATimeBase)
{
    KitTimeZoneOverride::Use("IST-5:30");
    const double before = std::floor(KitClockSeconds());
    ASSERT_EQ(KitAnalyticsLogEvent0(kEvent), 1);
    const double after = std::floor(KitClockSeconds());
    const Bytes log = Log();
    ASSERT_EQ(log.size(), kTimeBaseLength + 6);
    EXPECT_EQ(log[0], 0x00);
    EXPECT_EQ(log[1], 0x00);
    EXPECT_EQ(log[2], kTimeBaseLength);
    const uint32_t seconds = ReadUint32(log, 5);
    EXPECT_GE(seconds, static_cast<uint32_t>(before));
    EXPECT_LE(seconds, static_cast<uint32_t>(after));
    EXPECT_EQ(log[9], 22);  // +5:30 in quarter hours
    EXPECT_EQ(log[10], 0xFF);
    EXPECT_EQ(log[kTimeBaseLength], 0x01);
    EXPECT_EQ(log[kTimeBaseLength + 1], 0x70);
    EXPECT_LT(Elapsed(log, kTimeBaseLength), 100);
}

TEST_F(KitUsageEventsTest, TimeBaseIsRenewedOnlyPastHalfTheRange)
{
    ASSERT_EQ(KitAnalyticsLogEvent0(kEvent), 1);
    const double start = KitAnalyticsClockStart();
    // Ten seconds later: no new time base, about 100 tenths more.
    KitAnalyticsSetClockStart(start - 10.0);
    ASSERT_EQ(KitAnalyticsLogEvent0(kEvent), 1);
    Bytes log = Log();
    ASSERT_EQ(log.size(), kTimeBaseLength + 12);
    const int difference = Elapsed(log, kTimeBaseLength + 6) - Elapsed(log, kTimeBaseLength);
    EXPECT_GE(difference, 99);
    EXPECT_LE(difference, 110);

    // 3300 seconds later the elapsed tenths reach bit 15.
    KitAnalyticsSetClockStart(KitClockSeconds() - 3300.0);
    ASSERT_EQ(KitAnalyticsLogEvent0(kEvent), 1);
    log = Log();
    ASSERT_EQ(log.size(), 2 * kTimeBaseLength + 18);
    EXPECT_EQ(log[kTimeBaseLength + 12 + 2], kTimeBaseLength);
    EXPECT_NEAR(KitAnalyticsClockStart(), KitClockSeconds(), 5.0);
}

TEST_F(KitUsageEventsTest, ElapsedTenthsSaturate)
{
    KitAnalyticsSetClockStart(KitClockSeconds() - 7000.0);
    EXPECT_EQ(KitAnalyticsElapsedTenths(), 0xFFFF);
    KitAnalyticsSetClockStart(KitClockSeconds() + 100.0);
    EXPECT_EQ(KitAnalyticsElapsedTenths(), 0xFFFF);
    KitAnalyticsSetClockStart(KitClockSeconds() - 60.0);
    EXPECT_GE(KitAnalyticsElapsedTenths(), 600);
    EXPECT_LT(KitAnalyticsElapsedTenths(), 700);
}

TEST_F(KitUsageEventsTest, UndefinedOrMismatchedEventsWriteNothing)
{
    EXPECT_EQ(KitAnalyticsLogEvent0(99), 0);
    KitAnalyticsValue extra{};
    extra.type = kKitAnalyticsInt8;
    EXPECT_EQ(KitAnalyticsLogEvent1(kEvent, &extra), 0);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(KitAnalyticsClockStart(), 0.0);
}

TEST_F(KitUsageEventsTest, ParametersFollowInOrder)
{
    KitAnalyticsDefineEvent(KitAnalyticsEventDefinitions(), 5,
                            {kKitAnalyticsUint8, kKitAnalyticsUint8, kKitAnalyticsUint8, kKitAnalyticsUint8,
                             kKitAnalyticsUint8});
    KitAnalyticsValue values[5];
    for (int i = 0; i < 5; ++i) {
        values[i] = {};
        values[i].type = kKitAnalyticsUint8;
        values[i].integer = 10 + i;
    }
    ASSERT_EQ(KitAnalyticsLogEvent5(5, &values[0], &values[1], &values[2], &values[3], &values[4]), 1);
    const Bytes log = Log();
    ASSERT_EQ(log.size(), kTimeBaseLength + 11);
    EXPECT_EQ(Bytes(log.begin() + kTimeBaseLength + 5, log.end()), (Bytes{10, 11, 12, 13, 14, 0xFF}));
}

}  // namespace
