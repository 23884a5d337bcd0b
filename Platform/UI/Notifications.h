#pragma once

// The platform's notification records: a local notification the application
// schedules or receives, and the payload of a remote (push) notification.

#include "Platform/Foundation/PropertyList.h"

#include <optional>
#include <string>

// Strings that may be absent are optional: absent and empty differ.
struct PlatformLocalNotification
{
    double fireDate = 0.0; // seconds since 2001-01-01 00:00:00 UTC
    std::optional<std::string> timeZone;
    int repeatInterval = 0;
    std::optional<std::string> repeatCalendar;
    std::optional<std::string> alertBody;
    std::optional<std::string> alertAction;
    std::optional<std::string> alertLaunchImage;
    std::optional<std::string> soundName;
    bool hasAction = true;
    int applicationIconBadgeNumber = 0;
    PropertyListValue::Dictionary userInfo;

    bool operator==(const PlatformLocalNotification&) const = default;
};

using RemoteNotificationPayload = PropertyListValue::Dictionary;

// The sound name that stands for the system's default sound.
inline constexpr const char* kLocalNotificationDefaultSoundName = "UILocalNotificationDefaultSoundName";

// Seconds since 2001-01-01 00:00:00 UTC now, the epoch of fire dates.
double CurrentTimeSinceReferenceDate();

struct LaunchOptions
{
    std::optional<PlatformLocalNotification> localNotification;
    std::optional<RemoteNotificationPayload> remoteNotification;
};
