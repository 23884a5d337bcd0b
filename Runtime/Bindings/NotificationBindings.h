#pragma once

// Native bodies of the ZorvoEngine.NotificationServices, LocalNotification
// and RemoteNotification internal calls. A LocalNotification holds a native
// LocalNotification, a RemoteNotification a copied record, in their first
// field until Destroy; an emptied holder reads as null, 0 or false.

#include <mono/metadata/object.h>

int NotificationServices_Get_LocalNotificationCount();
// "Index out of bounds." outside [0, count).
MonoObject* NotificationServices_GetLocalNotification(int index);
int NotificationServices_Get_RemoteNotificationCount();
MonoObject* NotificationServices_GetRemoteNotification(int index);
void NotificationServices_ClearLocalNotifications();
void NotificationServices_ClearRemoteNotifications();
void NotificationServices_ScheduleLocalNotification(MonoObject* notification);
void NotificationServices_PresentLocalNotificationNow(MonoObject* notification);
void NotificationServices_CancelLocalNotification(MonoObject* notification);
void NotificationServices_CancelAllLocalNotifications();
MonoArray* NotificationServices_Get_ScheduledLocalNotifications();
void NotificationServices_RegisterForRemoteNotificationTypes(int types);
void NotificationServices_UnregisterForRemoteNotifications();
int NotificationServices_Get_EnabledRemoteNotificationTypes();
MonoArray* NotificationServices_Get_DeviceToken();
MonoString* NotificationServices_Get_RegistrationError();

void LocalNotification_InitWrapper(MonoObject* self);
void LocalNotification_Destroy(MonoObject* self);
double LocalNotification_GetFireDate(MonoObject* self);
void LocalNotification_SetFireDate(MonoObject* self, double secondsSinceReferenceDate);
MonoString* LocalNotification_Get_TimeZone(MonoObject* self);
// A name the time zone database lacks sets none.
void LocalNotification_Set_TimeZone(MonoObject* self, MonoString* name);
int LocalNotification_Get_RepeatInterval(MonoObject* self);
void LocalNotification_Set_RepeatInterval(MonoObject* self, int unit);
int LocalNotification_Get_RepeatCalendar(MonoObject* self);
// A number without a calendar on this system changes nothing.
void LocalNotification_Set_RepeatCalendar(MonoObject* self, int calendar);
MonoString* LocalNotification_Get_AlertBody(MonoObject* self);
void LocalNotification_Set_AlertBody(MonoObject* self, MonoString* text);
MonoString* LocalNotification_Get_AlertAction(MonoObject* self);
void LocalNotification_Set_AlertAction(MonoObject* self, MonoString* text);
MonoBoolean LocalNotification_Get_HasAction(MonoObject* self);
void LocalNotification_Set_HasAction(MonoObject* self, MonoBoolean hasAction);
MonoString* LocalNotification_Get_AlertLaunchImage(MonoObject* self);
void LocalNotification_Set_AlertLaunchImage(MonoObject* self, MonoString* text);
int LocalNotification_Get_ApplicationIconBadgeNumber(MonoObject* self);
void LocalNotification_Set_ApplicationIconBadgeNumber(MonoObject* self, int number);
MonoString* LocalNotification_Get_SoundName(MonoObject* self);
void LocalNotification_Set_SoundName(MonoObject* self, MonoString* text);
MonoString* LocalNotification_Get_DefaultSoundName();
MonoObject* LocalNotification_Get_UserInfo(MonoObject* self);
// "Invalid key/value type." for a value no property list holds; null empties it.
void LocalNotification_Set_UserInfo(MonoObject* self, MonoObject* userInfo);

void RemoteNotification_Destroy(MonoObject* self);
// Empty when the payload had none.
MonoString* RemoteNotification_Get_AlertBody(MonoObject* self);
MonoBoolean RemoteNotification_Get_HasAction(MonoObject* self);
int RemoteNotification_Get_ApplicationIconBadgeNumber(MonoObject* self);
MonoString* RemoteNotification_Get_SoundName(MonoObject* self);
MonoObject* RemoteNotification_Get_UserInfo(MonoObject* self);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_NOTIFICATION_CALLS(X) \
    X("ZorvoEngine.NotificationServices::get_localNotificationCount", NotificationServices_Get_LocalNotificationCount) \
    X("ZorvoEngine.NotificationServices::GetLocalNotification", NotificationServices_GetLocalNotification) \
    X("ZorvoEngine.NotificationServices::get_remoteNotificationCount", NotificationServices_Get_RemoteNotificationCount) \
    X("ZorvoEngine.NotificationServices::GetRemoteNotification", NotificationServices_GetRemoteNotification) \
    X("ZorvoEngine.NotificationServices::ClearLocalNotifications", NotificationServices_ClearLocalNotifications) \
    X("ZorvoEngine.NotificationServices::ClearRemoteNotifications", NotificationServices_ClearRemoteNotifications) \
    X("ZorvoEngine.NotificationServices::ScheduleLocalNotification", NotificationServices_ScheduleLocalNotification) \
    X("ZorvoEngine.NotificationServices::PresentLocalNotificationNow", NotificationServices_PresentLocalNotificationNow) \
    X("ZorvoEngine.NotificationServices::CancelLocalNotification", NotificationServices_CancelLocalNotification) \
    X("ZorvoEngine.NotificationServices::CancelAllLocalNotifications", NotificationServices_CancelAllLocalNotifications) \
    X("ZorvoEngine.NotificationServices::get_scheduledLocalNotifications", NotificationServices_Get_ScheduledLocalNotifications) \
    X("ZorvoEngine.NotificationServices::RegisterForRemoteNotificationTypes", NotificationServices_RegisterForRemoteNotificationTypes) \
    X("ZorvoEngine.NotificationServices::UnregisterForRemoteNotifications", NotificationServices_UnregisterForRemoteNotifications) \
    X("ZorvoEngine.NotificationServices::get_enabledRemoteNotificationTypes", NotificationServices_Get_EnabledRemoteNotificationTypes) \
    X("ZorvoEngine.NotificationServices::get_deviceToken", NotificationServices_Get_DeviceToken) \
    X("ZorvoEngine.NotificationServices::get_registrationError", NotificationServices_Get_RegistrationError) \
    X("ZorvoEngine.LocalNotification::InitWrapper", LocalNotification_InitWrapper) \
    X("ZorvoEngine.LocalNotification::Destroy", LocalNotification_Destroy) \
    X("ZorvoEngine.LocalNotification::GetFireDate", LocalNotification_GetFireDate) \
    X("ZorvoEngine.LocalNotification::SetFireDate", LocalNotification_SetFireDate) \
    X("ZorvoEngine.LocalNotification::get_timeZone", LocalNotification_Get_TimeZone) \
    X("ZorvoEngine.LocalNotification::set_timeZone", LocalNotification_Set_TimeZone) \
    X("ZorvoEngine.LocalNotification::get_repeatInterval", LocalNotification_Get_RepeatInterval) \
    X("ZorvoEngine.LocalNotification::set_repeatInterval", LocalNotification_Set_RepeatInterval) \
    X("ZorvoEngine.LocalNotification::get_repeatCalendar", LocalNotification_Get_RepeatCalendar) \
    X("ZorvoEngine.LocalNotification::set_repeatCalendar", LocalNotification_Set_RepeatCalendar) \
    X("ZorvoEngine.LocalNotification::get_alertBody", LocalNotification_Get_AlertBody) \
    X("ZorvoEngine.LocalNotification::set_alertBody", LocalNotification_Set_AlertBody) \
    X("ZorvoEngine.LocalNotification::get_alertAction", LocalNotification_Get_AlertAction) \
    X("ZorvoEngine.LocalNotification::set_alertAction", LocalNotification_Set_AlertAction) \
    X("ZorvoEngine.LocalNotification::get_hasAction", LocalNotification_Get_HasAction) \
    X("ZorvoEngine.LocalNotification::set_hasAction", LocalNotification_Set_HasAction) \
    X("ZorvoEngine.LocalNotification::get_alertLaunchImage", LocalNotification_Get_AlertLaunchImage) \
    X("ZorvoEngine.LocalNotification::set_alertLaunchImage", LocalNotification_Set_AlertLaunchImage) \
    X("ZorvoEngine.LocalNotification::get_applicationIconBadgeNumber", LocalNotification_Get_ApplicationIconBadgeNumber) \
    X("ZorvoEngine.LocalNotification::set_applicationIconBadgeNumber", LocalNotification_Set_ApplicationIconBadgeNumber) \
    X("ZorvoEngine.LocalNotification::get_soundName", LocalNotification_Get_SoundName) \
    X("ZorvoEngine.LocalNotification::set_soundName", LocalNotification_Set_SoundName) \
    X("ZorvoEngine.LocalNotification::get_defaultSoundName", LocalNotification_Get_DefaultSoundName) \
    X("ZorvoEngine.LocalNotification::get_userInfo", LocalNotification_Get_UserInfo) \
    X("ZorvoEngine.LocalNotification::set_userInfo", LocalNotification_Set_UserInfo) \
    X("ZorvoEngine.RemoteNotification::Destroy", RemoteNotification_Destroy) \
    X("ZorvoEngine.RemoteNotification::get_alertBody", RemoteNotification_Get_AlertBody) \
    X("ZorvoEngine.RemoteNotification::get_hasAction", RemoteNotification_Get_HasAction) \
    X("ZorvoEngine.RemoteNotification::get_applicationIconBadgeNumber", RemoteNotification_Get_ApplicationIconBadgeNumber) \
    X("ZorvoEngine.RemoteNotification::get_soundName", RemoteNotification_Get_SoundName) \
    X("ZorvoEngine.RemoteNotification::get_userInfo", RemoteNotification_Get_UserInfo)
