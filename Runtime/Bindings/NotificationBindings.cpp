#include "Runtime/Bindings/NotificationBindings.h"

#include <memory>
#include <optional>
#include <string>

#include <mono/metadata/appdomain.h>

#include "Platform/Foundation/TimeZoneNames.h"
#include "Platform/UI/Application.h"
#include "PlatformDependent/iPhonePlayer/LocalNotificationCalendars.h"
#include "PlatformDependent/iPhonePlayer/ReceivedNotifications.h"
#include "Runtime/Bindings/PropertyListScripting.h"
#include "Runtime/Bindings/ScriptingByteArray.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
constexpr const char* kIndexError = "Index out of bounds.";

void*& NativeOf(MonoObject* self)
{
    return reinterpret_cast<ScriptingNativeRecordHolder*>(self)->nativePointer;
}

PlatformLocalNotification* LocalOf(MonoObject* self)
{
    auto* wrapper = self != nullptr ? static_cast<LocalNotification*>(NativeOf(self)) : nullptr;
    return wrapper != nullptr ? &wrapper->GetPlatformNotification() : nullptr;
}

const RemoteNotification* RemoteOf(MonoObject* self)
{
    return self != nullptr ? static_cast<const RemoteNotification*>(NativeOf(self)) : nullptr;
}

// The managed class by name, made without its constructor, holding the record.
template<class Record>
MonoObject* NewHolder(const char* className, std::unique_ptr<Record> record)
{
    MonoClass* klass = GetMonoManager().GetScriptingClass(className);
    if (klass == nullptr)
        return nullptr;
    MonoObject* holder = mono_object_new(mono_domain_get(), klass);
    NativeOf(holder) = record.release();
    return holder;
}

// The copy of a received notification; none means the index was outside the list.
template<class Record>
MonoObject* HolderOfReceived(const char* className, std::unique_ptr<Record> copy)
{
    if (!copy)
    {
        RaiseZorvoException("%s", kIndexError);
        return nullptr;
    }
    return NewHolder(className, std::move(copy));
}

MonoObject* NewLocalHolder(const PlatformLocalNotification& notification)
{
    return NewHolder("LocalNotification", std::make_unique<LocalNotification>(notification));
}

MonoString* OptionalToScripting(const std::optional<std::string>& text)
{
    return text ? StdStringToScripting(*text) : nullptr;
}

std::optional<std::string> OptionalFromScripting(MonoString* text)
{
    return text != nullptr ? std::optional<std::string>(ScriptingStringToCpp(text)) : std::nullopt;
}

// The argument of a static member; raises for a null one.
const PlatformLocalNotification* ArgumentNotification(MonoObject* notification)
{
    if (notification == nullptr)
        RaiseNullException();
    return LocalOf(notification);
}

// A field of the held notification, or the fallback without one.
template<class Field, class Value>
Value ReadField(MonoObject* self, Field PlatformLocalNotification::*field, Value fallback)
{
    const PlatformLocalNotification* notification = LocalOf(self);
    return notification != nullptr ? Value(notification->*field) : fallback;
}

template<class Field, class Value>
void WriteField(MonoObject* self, Field PlatformLocalNotification::*field, Value value)
{
    if (PlatformLocalNotification* notification = LocalOf(self))
        notification->*field = Field(value);
}

MonoString* GetText(MonoObject* self, std::optional<std::string> PlatformLocalNotification::*field)
{
    return OptionalToScripting(ReadField(self, field, std::optional<std::string>()));
}

void SetText(MonoObject* self, std::optional<std::string> PlatformLocalNotification::*field, MonoString* text)
{
    WriteField(self, field, OptionalFromScripting(text));
}
} // namespace

int NotificationServices_Get_LocalNotificationCount()
{
    return GetLocalNotificationCount();
}

MonoObject* NotificationServices_GetLocalNotification(int index)
{
    return HolderOfReceived("LocalNotification", CopyReceivedLocalNotification(index));
}

int NotificationServices_Get_RemoteNotificationCount()
{
    return GetRemoteNotificationCount();
}

MonoObject* NotificationServices_GetRemoteNotification(int index)
{
    return HolderOfReceived("RemoteNotification", CopyReceivedRemoteNotification(index));
}

void NotificationServices_ClearLocalNotifications()
{
    ClearLocalNotifications();
}

void NotificationServices_ClearRemoteNotifications()
{
    ClearRemoteNotifications();
}

void NotificationServices_ScheduleLocalNotification(MonoObject* notification)
{
    if (const PlatformLocalNotification* platform = ArgumentNotification(notification))
        Application::Shared().scheduleLocalNotification(*platform);
}

void NotificationServices_PresentLocalNotificationNow(MonoObject* notification)
{
    if (const PlatformLocalNotification* platform = ArgumentNotification(notification))
        Application::Shared().presentLocalNotificationNow(*platform);
}

void NotificationServices_CancelLocalNotification(MonoObject* notification)
{
    if (const PlatformLocalNotification* platform = ArgumentNotification(notification))
        Application::Shared().cancelLocalNotification(*platform);
}

void NotificationServices_CancelAllLocalNotifications()
{
    Application::Shared().cancelAllLocalNotifications();
}

MonoArray* NotificationServices_Get_ScheduledLocalNotifications()
{
    const std::vector<PlatformLocalNotification> scheduled = Application::Shared().scheduledLocalNotifications();
    MonoClass* klass = GetMonoManager().GetScriptingClass("LocalNotification");
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), klass, scheduled.size());
    for (size_t index = 0; index < scheduled.size(); ++index)
        mono_array_setref(array, index, NewLocalHolder(scheduled[index]));
    return array;
}

void NotificationServices_RegisterForRemoteNotificationTypes(int types)
{
    ClearRemoteNotificationRegistration();
    Application::Shared().registerForRemoteNotificationTypes(types);
}

void NotificationServices_UnregisterForRemoteNotifications()
{
    ClearRemoteNotificationRegistration();
    Application::Shared().unregisterForRemoteNotifications();
}

int NotificationServices_Get_EnabledRemoteNotificationTypes()
{
    return Application::Shared().GetEnabledRemoteNotificationTypes();
}

MonoArray* NotificationServices_Get_DeviceToken()
{
    const std::vector<uint8_t>& token = GetRemoteNotificationDeviceToken();
    return token.empty() ? nullptr : BytesToScriptingArray(token.data(), token.size());
}

MonoString* NotificationServices_Get_RegistrationError()
{
    const std::string& error = GetRemoteNotificationRegistrationError();
    return error.empty() ? nullptr : StdStringToScripting(error);
}

void LocalNotification_InitWrapper(MonoObject* self)
{
    LocalNotification_Destroy(self);
    NativeOf(self) = new LocalNotification();
}

void LocalNotification_Destroy(MonoObject* self)
{
    delete static_cast<LocalNotification*>(NativeOf(self));
    NativeOf(self) = nullptr;
}

double LocalNotification_GetFireDate(MonoObject* self)
{
    return ReadField(self, &PlatformLocalNotification::fireDate, 0.0);
}

void LocalNotification_SetFireDate(MonoObject* self, double secondsSinceReferenceDate)
{
    WriteField(self, &PlatformLocalNotification::fireDate, secondsSinceReferenceDate);
}

MonoString* LocalNotification_Get_TimeZone(MonoObject* self)
{
    return GetText(self, &PlatformLocalNotification::timeZone);
}

void LocalNotification_Set_TimeZone(MonoObject* self, MonoString* name)
{
    // A name the time zone database lacks makes no time zone.
    std::optional<std::string> zone = OptionalFromScripting(name);
    if (zone && !IsKnownTimeZoneName(*zone))
        zone.reset();
    WriteField(self, &PlatformLocalNotification::timeZone, zone);
}

int LocalNotification_Get_RepeatInterval(MonoObject* self)
{
    return ReadField(self, &PlatformLocalNotification::repeatInterval, 0);
}

void LocalNotification_Set_RepeatInterval(MonoObject* self, int unit)
{
    WriteField(self, &PlatformLocalNotification::repeatInterval, unit);
}

int LocalNotification_Get_RepeatCalendar(MonoObject* self)
{
    const PlatformLocalNotification* notification = LocalOf(self);
    const bool own = notification != nullptr && notification->repeatCalendar;
    return LocalNotificationCalendarNumber(own ? *notification->repeatCalendar : CurrentCalendarIdentifier());
}

void LocalNotification_Set_RepeatCalendar(MonoObject* self, int calendar)
{
    const char* identifier = LocalNotificationCalendarIdentifier(calendar);
    PlatformLocalNotification* notification = LocalOf(self);
    if (identifier != nullptr && notification != nullptr)
        notification->repeatCalendar = identifier;
}

MonoString* LocalNotification_Get_AlertBody(MonoObject* self)
{
    return GetText(self, &PlatformLocalNotification::alertBody);
}

void LocalNotification_Set_AlertBody(MonoObject* self, MonoString* text)
{
    SetText(self, &PlatformLocalNotification::alertBody, text);
}

MonoString* LocalNotification_Get_AlertAction(MonoObject* self)
{
    return GetText(self, &PlatformLocalNotification::alertAction);
}

void LocalNotification_Set_AlertAction(MonoObject* self, MonoString* text)
{
    SetText(self, &PlatformLocalNotification::alertAction, text);
}

MonoBoolean LocalNotification_Get_HasAction(MonoObject* self)
{
    return ReadField(self, &PlatformLocalNotification::hasAction, false);
}

void LocalNotification_Set_HasAction(MonoObject* self, MonoBoolean hasAction)
{
    WriteField(self, &PlatformLocalNotification::hasAction, hasAction != 0);
}

MonoString* LocalNotification_Get_AlertLaunchImage(MonoObject* self)
{
    return GetText(self, &PlatformLocalNotification::alertLaunchImage);
}

void LocalNotification_Set_AlertLaunchImage(MonoObject* self, MonoString* text)
{
    SetText(self, &PlatformLocalNotification::alertLaunchImage, text);
}

int LocalNotification_Get_ApplicationIconBadgeNumber(MonoObject* self)
{
    return ReadField(self, &PlatformLocalNotification::applicationIconBadgeNumber, 0);
}

void LocalNotification_Set_ApplicationIconBadgeNumber(MonoObject* self, int number)
{
    WriteField(self, &PlatformLocalNotification::applicationIconBadgeNumber, number);
}

MonoString* LocalNotification_Get_SoundName(MonoObject* self)
{
    return GetText(self, &PlatformLocalNotification::soundName);
}

void LocalNotification_Set_SoundName(MonoObject* self, MonoString* text)
{
    SetText(self, &PlatformLocalNotification::soundName, text);
}

MonoString* LocalNotification_Get_DefaultSoundName()
{
    return CppStringToScripting(kLocalNotificationDefaultSoundName);
}

MonoObject* LocalNotification_Get_UserInfo(MonoObject* self)
{
    const PlatformLocalNotification* notification = LocalOf(self);
    return PropertyListDictionaryToScripting(notification != nullptr ? notification->userInfo
                                                                     : PropertyListValue::Dictionary());
}

void LocalNotification_Set_UserInfo(MonoObject* self, MonoObject* userInfo)
{
    PlatformLocalNotification* notification = LocalOf(self);
    PropertyListValue::Dictionary converted;
    if (userInfo != nullptr && !ScriptingDictionaryToPropertyList(userInfo, converted))
    {
        RaiseZorvoException("Invalid key/value type.");
        return;
    }
    if (notification != nullptr)
        notification->userInfo = std::move(converted);
}

void RemoteNotification_Destroy(MonoObject* self)
{
    delete static_cast<RemoteNotification*>(NativeOf(self));
    NativeOf(self) = nullptr;
}

MonoString* RemoteNotification_Get_AlertBody(MonoObject* self)
{
    const RemoteNotification* record = RemoteOf(self);
    return StdStringToScripting(record != nullptr ? record->GetAlertBody().value_or(std::string()) : std::string());
}

MonoBoolean RemoteNotification_Get_HasAction(MonoObject* self)
{
    const RemoteNotification* record = RemoteOf(self);
    return record != nullptr && record->GetHasAction();
}

int RemoteNotification_Get_ApplicationIconBadgeNumber(MonoObject* self)
{
    const RemoteNotification* record = RemoteOf(self);
    return record != nullptr ? record->GetApplicationIconBadgeNumber() : 0;
}

MonoString* RemoteNotification_Get_SoundName(MonoObject* self)
{
    const RemoteNotification* record = RemoteOf(self);
    return record != nullptr ? OptionalToScripting(record->GetSoundName()) : nullptr;
}

MonoObject* RemoteNotification_Get_UserInfo(MonoObject* self)
{
    const RemoteNotification* record = RemoteOf(self);
    return PropertyListDictionaryToScripting(record != nullptr ? record->GetUserInfo()
                                                               : PropertyListValue::Dictionary());
}
