#pragma once

// Local and remote notifications the application received, kept in arrival
// order until scripts clear them, and the hand-off of push registration
// results. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/Notifications.h"

// Owns one copy of a platform local notification.
class LocalNotification
{
public:
    LocalNotification() = default;
    explicit LocalNotification(const PlatformLocalNotification& notification) : m_Notification(notification) {}
    const PlatformLocalNotification& GetPlatformNotification() const { return m_Notification; }
    PlatformLocalNotification& GetPlatformNotification() { return m_Notification; }

private:
    PlatformLocalNotification m_Notification;
};

// Built from a push payload: the "aps" entry gives the alert text ("alert" as
// a string, or its "body"), "show-view" of a dictionary "alert" as the
// has-action flag, "badge" and "sound"; every other entry is user info.
// Entries of another kind than these leave their field at its default.
class RemoteNotification
{
public:
    explicit RemoteNotification(const RemoteNotificationPayload& payload);

    const std::optional<std::string>& GetAlertBody() const { return m_AlertBody; }
    bool GetHasAction() const { return m_HasAction; }
    int GetApplicationIconBadgeNumber() const { return m_BadgeNumber; }
    const std::optional<std::string>& GetSoundName() const { return m_SoundName; }
    const PropertyListValue::Dictionary& GetUserInfo() const { return m_UserInfo; }

private:
    std::optional<std::string> m_AlertBody;
    bool m_HasAction = true;
    int m_BadgeNumber = 0;
    std::optional<std::string> m_SoundName;
    PropertyListValue::Dictionary m_UserInfo;
};

void StoreLocalNotification(const PlatformLocalNotification& notification);
void StoreRemoteNotification(const RemoteNotificationPayload& payload);
void ForwardDeviceToken(const std::vector<uint8_t>& deviceToken);
// An empty description becomes "unknown error".
void ForwardRemoteRegistrationError(const std::string& localizedDescription);
// Forgets the token and the error before the platform is asked again.
void ClearRemoteNotificationRegistration();

int GetLocalNotificationCount();
int GetRemoteNotificationCount();
// New independent copies; null for an index outside [0, count).
std::unique_ptr<LocalNotification> CopyReceivedLocalNotification(int index);
std::unique_ptr<RemoteNotification> CopyReceivedRemoteNotification(int index);
void ClearLocalNotifications();
void ClearRemoteNotifications();

// What the registration hand-off stored.
const std::vector<uint8_t>& GetRemoteNotificationDeviceToken();
const std::string& GetRemoteNotificationRegistrationError();
