#include "PlatformDependent/iPhonePlayer/ReceivedNotifications.h"

namespace
{
std::vector<std::unique_ptr<LocalNotification>> s_LocalNotifications;
std::vector<std::unique_ptr<RemoteNotification>> s_RemoteNotifications;
std::vector<uint8_t> s_DeviceToken;
std::string s_RegistrationError;

template<class Record>
std::unique_ptr<Record> CopyAt(const std::vector<std::unique_ptr<Record>>& records, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= records.size())
        return nullptr;
    return std::make_unique<Record>(*records[static_cast<size_t>(index)]);
}
}

RemoteNotification::RemoteNotification(const RemoteNotificationPayload& payload)
{
    for (const auto& [key, value] : payload)
    {
        if (key != "aps")
        {
            m_UserInfo.emplace(key, value);
            continue;
        }
        if (const PropertyListValue* alert = value.Find("alert"))
        {
            if (alert->IsString())
                m_AlertBody = alert->AsString();
            else if (const PropertyListValue* body = alert->Find("body"); body != nullptr && body->IsString())
                m_AlertBody = body->AsString();
            if (const PropertyListValue* showView = alert->Find("show-view"))
                m_HasAction = showView->IsBool() ? showView->AsBool() : showView->AsInteger(1) != 0;
        }
        // A whole number cut to 32 bits, as the platform reads it.
        if (const PropertyListValue* badge = value.Find("badge"); badge != nullptr && badge->IsInteger())
            m_BadgeNumber = static_cast<int>(badge->AsInteger());
        if (const PropertyListValue* sound = value.Find("sound"); sound != nullptr && sound->IsString())
            m_SoundName = sound->AsString();
    }
}

void StoreLocalNotification(const PlatformLocalNotification& notification)
{
    s_LocalNotifications.push_back(std::make_unique<LocalNotification>(notification));
}

void StoreRemoteNotification(const RemoteNotificationPayload& payload)
{
    s_RemoteNotifications.push_back(std::make_unique<RemoteNotification>(payload));
}

void ForwardDeviceToken(const std::vector<uint8_t>& deviceToken)
{
    s_DeviceToken = deviceToken;
}

void ForwardRemoteRegistrationError(const std::string& localizedDescription)
{
    s_RegistrationError = localizedDescription.empty() ? "unknown error" : localizedDescription;
}

void ClearRemoteNotificationRegistration()
{
    s_DeviceToken.clear();
    s_RegistrationError.clear();
}

int GetLocalNotificationCount()
{
    return static_cast<int>(s_LocalNotifications.size());
}

int GetRemoteNotificationCount()
{
    return static_cast<int>(s_RemoteNotifications.size());
}

std::unique_ptr<LocalNotification> CopyReceivedLocalNotification(int index)
{
    return CopyAt(s_LocalNotifications, index);
}

std::unique_ptr<RemoteNotification> CopyReceivedRemoteNotification(int index)
{
    return CopyAt(s_RemoteNotifications, index);
}

void ClearLocalNotifications()
{
    s_LocalNotifications.clear();
}

void ClearRemoteNotifications()
{
    s_RemoteNotifications.clear();
}

const std::vector<uint8_t>& GetRemoteNotificationDeviceToken()
{
    return s_DeviceToken;
}

const std::string& GetRemoteNotificationRegistrationError()
{
    return s_RegistrationError;
}
