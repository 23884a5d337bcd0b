#include "ZEDI/Base/KitTime.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(KitRandomIntTest, FormulaMapsTheRandomRangeOntoLowToHigh)
{
    struct Case {
        int32_t low;
        int32_t high;
        int32_t random;
        int32_t expected;
    };
    const Case cases[] = {
        {0, 10, 0, 0},
        {0, 10, 2147483647, 9},
        {0, 10, 1073741824, 5},
        {-5, 5, 0, -5},
        {-5, 5, 2147483647, 4},
        {7, 7, 123456, 7},
        {10, 0, 1073741824, 5},
        {-3, 0, 1073741824, -1},  // -1.5 truncates toward zero
        {INT32_MIN, INT32_MAX, 1073741824, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " r=" << c.random);
        EXPECT_EQ(KitRandomIntFrom(c.low, c.high, c.random), c.expected);
    }
}

TEST(KitRandomIntTest, SystemRandomValuesStayInRange)
{
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int32_t value = KitRandomInt(0, 10);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 10);
        seen.insert(value);
        EXPECT_EQ(KitRandomInt(4, 4), 4);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST(KitTimeTest, MillisecondsAgreeWithSeconds)
{
    const uint64_t milliseconds = KitTimeSeconds();
    const double seconds = KitTimeNow();
    EXPECT_NEAR(static_cast<double>(milliseconds) / 1000.0, seconds, 1.0);
}

TEST(KitTimeTest, StartTimeIsFixedAndNotAfterNow)
{
    const double start = KitStartTime();
    EXPECT_GT(start, 1.6e9);
    EXPECT_LE(start, KitTimeNow());
    EXPECT_EQ(KitStartTime(), start);
}

TEST(KitTimeTest, ZoneOffsetIsThePlatformOffset)
{
    EXPECT_EQ(KitTimeZoneOffset(), KitUtcOffset());
}

}  // namespace
