#include "ZEDI/Platform/KitPlatform.h"

#include "Tests/ZEDI/Platform/KitTimeZoneOverride.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

TEST(KitTimeDifferenceTest, NormalisesMicrosecondsAndClampsNegativeDifferences)
{
    struct Case {
        KitTimeValue later;
        KitTimeValue earlier;
        int64_t seconds;
        int32_t microseconds;
        uint64_t total;
    };
    const Case cases[] = {
        {{12, 100000}, {10, 900000}, 1, 200000, 1200000},
        {{3610, 0}, {10, 0}, 3600, 0, 3600000000ull},
        {{5, 999999}, {5, 0}, 0, 999999, 999999},
        {{7, 1500000}, {5, 200000}, 3, 300000, 3300000},
        {{10, 0}, {12, 0}, -2, 0, 0},
        {{10, 500000}, {10, 600000}, -1, 900000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.later.seconds << "s" << c.later.microseconds << " - "
                                        << c.earlier.seconds << "s" << c.earlier.microseconds);
        const KitTimeValue difference = KitTimeDifference(c.later, c.earlier);
        EXPECT_EQ(difference.seconds, c.seconds);
        EXPECT_EQ(difference.microseconds, c.microseconds);
        EXPECT_EQ(KitTimeValueMicroseconds(difference), c.total);
    }
}

TEST(KitClockTest, NanosecondsHaveMicrosecondResolutionAndAgreeWithSeconds)
{
    const int64_t nanoseconds = KitClockNanoseconds();
    const double seconds = KitClockSeconds();
    EXPECT_EQ(nanoseconds % 1000, 0);
    EXPECT_GT(nanoseconds, int64_t(1600000000) * 1000000000);
    EXPECT_NEAR(seconds, double(nanoseconds) / 1e9, 5.0);
}

class KitLocalTimeTest : public ::testing::Test {
protected:
    static void UseZone(const char* zone) { KitTimeZoneOverride::Use(zone); }

private:
    KitTimeZoneOverride zoneOverride_;
};

TEST_F(KitLocalTimeTest, OnlyTheRequestedOutputsAreWritten)
{
    int32_t month = -1;
    ASSERT_EQ(KitLocalDateTime(nullptr, &month, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_GE(month, 1);
    EXPECT_LE(month, 12);

    constexpr int32_t kUntouched = -77;
    int32_t year = kUntouched, day = kUntouched, hour = kUntouched, minute = kUntouched, second = kUntouched;
    ASSERT_EQ(KitLocalDateTime(&year, nullptr, nullptr, &hour, nullptr, nullptr), 0);
    EXPECT_GE(year, 2000);
    EXPECT_LE(year, 9999);
    EXPECT_GE(hour, 0);
    EXPECT_LE(hour, 23);
    EXPECT_EQ(day, kUntouched);
    EXPECT_EQ(minute, kUntouched);
    EXPECT_EQ(second, kUntouched);
}

TEST_F(KitLocalTimeTest, UtcOffsetIsPositiveEastOfGreenwich)
{
    UseZone("EST5");
    EXPECT_EQ(KitUtcOffset(), -5 * 3600);
    UseZone("XYZ-2");
    EXPECT_EQ(KitUtcOffset(), 2 * 3600);
    UseZone("UTC0");
    EXPECT_EQ(KitUtcOffset(), 0);
}

TEST_F(KitLocalTimeTest, LocalHourFollowsTheZone)
{
    int32_t utcHour = -1;
    int32_t shiftedHour = -1;
    // Read twice to step over an hour boundary between the two readings.
    for (int attempt = 0; attempt < 2; ++attempt) {
        UseZone("UTC0");
        KitLocalDateTime(nullptr, nullptr, nullptr, &utcHour, nullptr, nullptr);
        UseZone("XYZ-3");
        KitLocalDateTime(nullptr, nullptr, nullptr, &shiftedHour, nullptr, nullptr);
        if ((utcHour + 3) % 24 == shiftedHour) {
            break;
        }
    }
    EXPECT_EQ((utcHour + 3) % 24, shiftedHour);
}

}  // namespace
