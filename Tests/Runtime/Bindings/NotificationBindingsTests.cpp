#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>

#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "PlatformDependent/iPhonePlayer/ReceivedNotifications.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

constexpr const char* kScenarios = "NotificationScenarios";

std::string Call(const char* method, const char* argument = nullptr)
{
    void* arguments[] = {argument != nullptr ? mono_string_new(mono_domain_get(), argument) : nullptr};
    return CallStaticForString(kScenarios, method, argument != nullptr ? arguments : nullptr);
}

class NotificationsFromScript : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Application::Shared().cancelAllLocalNotifications();
        Device::Current().ApplyProfile(DeviceProfile());
    }
};

TEST_F(NotificationsFromScript, UserInfoComesBackWithTheKindsItWasGiven)
{
    EXPECT_EQ(Call("UserInfoKinds"), "String 2012-05-01T10:00:00 Int32=3 Byte=1,255 Int64=1099511627776 Boolean Single "
                                     "list=2:Double empty=0 nested=x missing=False entries=10");
}

TEST_F(NotificationsFromScript, BytesBecomeDataAndAnEmptyListAnArray)
{
    CallStatic(kScenarios, "ScheduleBytesAndEmptyList", nullptr);
    const std::vector<PlatformLocalNotification> scheduled = Application::Shared().scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].userInfo.at("bytes").AsData(), (PropertyListValue::Data{7}));
    EXPECT_TRUE(scheduled[0].userInfo.at("empty").IsArray());
    EXPECT_TRUE(scheduled[0].userInfo.at("empty").AsArray().empty());
}

TEST_F(NotificationsFromScript, BadValuesAndIndicesRaise)
{
    const struct
    {
        const char* which;
        const char* outcome;
    } cases[] = {
        {"integer key", "ZorvoException: Invalid key/value type."},
        {"byte then number", "ZorvoException: Invalid key/value type."},
        {"object value", "ZorvoException: Invalid key/value type."},
        {"remote past the end", "ZorvoException: Index out of bounds."},
        {"local below zero", "ZorvoException: Index out of bounds."},
        {"schedule null", "NullReferenceException"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call("Outcome", c.which).substr(0, std::string(c.outcome).size()), c.outcome) << c.which;
}

TEST_F(NotificationsFromScript, RepeatCalendarsOfNewerSystemsNeedVersionFour)
{
    const struct
    {
        const char* systemVersion;
        int set;
        const char* read;
    } cases[] = {
        {"5.1", 8, "8"}, {"5.1", 10, "10"}, {"5.1", 11, "0"}, {"5.1", -1, "0"},
        {"3.2", 8, "0"}, {"3.2", 6, "6"},   {"4.0", 7, "7"},
    };
    for (const auto& c : cases)
    {
        DeviceProfile profile;
        profile.systemVersion = c.systemVersion;
        Device::Current().ApplyProfile(profile);
        int calendar = c.set;
        void* arguments[] = {&calendar};
        EXPECT_EQ(CallStaticForString(kScenarios, "RepeatCalendarAfterSetting", arguments), c.read)
            << c.systemVersion << " " << c.set;
    }
}

TEST_F(NotificationsFromScript, DatesBeyondWhatScriptsHoldComeAtItsEnds)
{
    using Date = PropertyListValue::Date;
    StoreRemoteNotification({{"early", Date{-1.0e300}},
                             {"far", Date{1.0e300}},
                             {"nan", Date{std::nan("")}},
                             {"tick", Date{86400.5}}});
    EXPECT_EQ(Call("ReceivedDates"),
              "early=0001-01-01T00:00:00 far=9999-12-31T23:59:59 nan=2001-01-01T00:00:00 tick=2001-01-02T00:00:00");
    ClearRemoteNotifications();
}

TEST_F(NotificationsFromScript, OnlyTimeZonesOfTheDatabaseAreKept)
{
    const struct
    {
        const char* name;
        const char* read;
    } cases[] = {
        {"Europe/Paris", "Europe/Paris"}, {"Mars/Olympus", "null"}, {"../../etc/passwd", "null"},
        {"/usr/share/zoneinfo/UTC", "null"}, {"Europe", "null"}, {"", "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call("TimeZoneAfterSetting", c.name), c.read) << c.name;
}

TEST_F(NotificationsFromScript, FireDateAndDefaultsReadBack)
{
    EXPECT_EQ(Call("FireDateRoundTrip"), "True |True|UILocalNotificationDefaultSoundName");
}
} // namespace
