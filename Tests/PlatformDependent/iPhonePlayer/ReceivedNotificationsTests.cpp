#include "PlatformDependent/iPhonePlayer/ReceivedNotifications.h"

#include <gtest/gtest.h>

#include "Classes/PlatformStrings.h"
#include "PlatformDependent/iPhonePlayer/TouchScreenKeyboard.h"

namespace
{
PlatformLocalNotification MakeLocal(const char* body)
{
    PlatformLocalNotification notification;
    notification.alertBody = body;
    notification.applicationIconBadgeNumber = 3;
    return notification;
}
}

class ReceivedNotificationsTests : public testing::Test
{
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        ClearLocalNotifications();
        ClearRemoteNotifications();
        TouchScreenKeyboard::Reset();
    }
};

TEST_F(ReceivedNotificationsTests, LocalNotificationsKeepArrivalOrder)
{
    StoreLocalNotification(MakeLocal("first"));
    StoreLocalNotification(MakeLocal("second"));
    ASSERT_EQ(GetLocalNotificationCount(), 2);
    EXPECT_EQ(CopyReceivedLocalNotification(0)->GetPlatformNotification().alertBody, "first");
    EXPECT_EQ(CopyReceivedLocalNotification(1)->GetPlatformNotification().alertBody, "second");
    EXPECT_EQ(CopyReceivedLocalNotification(2), nullptr);
    EXPECT_EQ(CopyReceivedLocalNotification(-1), nullptr);
}

TEST_F(ReceivedNotificationsTests, CopiesAreIndependentAndOutliveClearing)
{
    StoreLocalNotification(MakeLocal("kept"));
    std::unique_ptr<LocalNotification> first = CopyReceivedLocalNotification(0);
    std::unique_ptr<LocalNotification> second = CopyReceivedLocalNotification(0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    ClearLocalNotifications();
    EXPECT_EQ(GetLocalNotificationCount(), 0);
    EXPECT_EQ(first->GetPlatformNotification(), MakeLocal("kept"));
    EXPECT_EQ(second->GetPlatformNotification().applicationIconBadgeNumber, 3);
}

TEST_F(ReceivedNotificationsTests, RemoteNotificationTakesAlertBadgeSoundAndUserInfo)
{
    const RemoteNotificationPayload stringAlert = {
        {"aps", PropertyListValue(PropertyListValue::Dictionary{{"alert", "hello"},
                                                                {"badge", int64_t{5}},
                                                                {"sound", "ping.caf"}})},
        {"level", int64_t{7}},
    };
    const RemoteNotificationPayload dictionaryAlert = {
        {"aps", PropertyListValue(PropertyListValue::Dictionary{
                    {"alert", PropertyListValue(PropertyListValue::Dictionary{{"body", "inner"}, {"show-view", false}})},
                    {"badge", "3"}})},
    };
    StoreRemoteNotification(stringAlert);
    StoreRemoteNotification(dictionaryAlert);
    ASSERT_EQ(GetRemoteNotificationCount(), 2);

    const std::unique_ptr<RemoteNotification> first = CopyReceivedRemoteNotification(0);
    EXPECT_EQ(first->GetAlertBody(), "hello");
    EXPECT_EQ(first->GetApplicationIconBadgeNumber(), 5);
    EXPECT_EQ(first->GetSoundName(), "ping.caf");
    EXPECT_TRUE(first->GetHasAction());
    EXPECT_EQ(first->GetUserInfo(), (PropertyListValue::Dictionary{{"level", int64_t{7}}}));

    const std::unique_ptr<RemoteNotification> second = CopyReceivedRemoteNotification(1);
    EXPECT_EQ(second->GetAlertBody(), "inner");
    EXPECT_FALSE(second->GetHasAction());
    // A badge that is no number leaves the default.
    EXPECT_EQ(second->GetApplicationIconBadgeNumber(), 0);
    EXPECT_FALSE(second->GetSoundName().has_value());
    EXPECT_TRUE(second->GetUserInfo().empty());

    ClearRemoteNotifications();
    EXPECT_EQ(GetRemoteNotificationCount(), 0);
    EXPECT_EQ(first->GetAlertBody(), "hello");
}

TEST_F(ReceivedNotificationsTests, RegistrationResultsAreStored)
{
    ForwardDeviceToken({0xDE, 0xAD});
    ForwardRemoteRegistrationError("offline");
    ClearRemoteNotificationRegistration();
    EXPECT_TRUE(GetRemoteNotificationDeviceToken().empty());
    EXPECT_TRUE(GetRemoteNotificationRegistrationError().empty());
    ForwardDeviceToken({0xDE, 0xAD});
    EXPECT_EQ(GetRemoteNotificationDeviceToken(), (std::vector<uint8_t>{0xDE, 0xAD}));
    ForwardRemoteRegistrationError("no network");
    EXPECT_EQ(GetRemoteNotificationRegistrationError(), "no network");
    ForwardRemoteRegistrationError("");
    EXPECT_EQ(GetRemoteNotificationRegistrationError(), "unknown error");
}

TEST_F(ReceivedNotificationsTests, KeyboardFlagsComeFromTheDelegate)
{
    EXPECT_FALSE(TouchScreenKeyboard::IsVisible());
    EXPECT_FALSE(TouchScreenKeyboard::IsActive());
    EXPECT_FALSE(TouchScreenKeyboard::IsDone());

    KeyboardDelegateFlags delegate;
    delegate.visible = true;
    delegate.done = true;
    TouchScreenKeyboard::SetDelegate(&delegate);
    EXPECT_TRUE(TouchScreenKeyboard::IsVisible());
    EXPECT_FALSE(TouchScreenKeyboard::IsActive());
    EXPECT_TRUE(TouchScreenKeyboard::IsDone());
    delegate.active = true;
    EXPECT_TRUE(TouchScreenKeyboard::IsActive());

    TouchScreenKeyboard::SetArea(KeyboardArea{0.0f, 264.0f, 320.0f, 216.0f});
    EXPECT_EQ(TouchScreenKeyboard::GetArea(), (KeyboardArea{0.0f, 264.0f, 320.0f, 216.0f}));
    TouchScreenKeyboard::SetHideInput(true);
    EXPECT_TRUE(TouchScreenKeyboard::GetHideInput());
}

TEST_F(ReceivedNotificationsTests, AutorotationFlagsPerOrientation)
{
    TouchScreenKeyboard::SetAutorotateTo(3, true);
    TouchScreenKeyboard::SetAutorotateTo(0, true);
    TouchScreenKeyboard::SetAutorotateTo(5, true);
    for (int index = 0; index <= 5; ++index)
        EXPECT_EQ(TouchScreenKeyboard::GetAutorotateTo(index), index == 3) << index;
    TouchScreenKeyboard::SetAutorotateTo(3, false);
    EXPECT_FALSE(TouchScreenKeyboard::GetAutorotateTo(3));
}

TEST(PlatformStringsTests, InvalidOrMissingTextBecomesEmpty)
{
    const std::string accented = "caf\xC3\xA9";
    EXPECT_EQ(CStringToNSString(accented.c_str()), accented);
    EXPECT_EQ(CStringToNSString(nullptr), "");
    EXPECT_EQ(CStringToNSString("bad \xC3("), "");
    EXPECT_EQ(CStringToNSString("cut \xE2\x82"), "");
    EXPECT_EQ(StdStringToNSString("plain"), "plain");
    EXPECT_EQ(NSStringToStdString(&accented), accented);
    EXPECT_EQ(NSStringToStdString(nullptr), "");
    const std::string invalid = "\xFF";
    EXPECT_EQ(NSStringToStdString(&invalid), "");
}
