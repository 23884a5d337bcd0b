#include "PlatformDependent/iPhonePlayer/LocalNotificationCalendars.h"

#include <array>

#include "Platform/UI/Device.h"

namespace
{
// In the order of the scripting API's CalendarIdentifier.
constexpr std::array<const char*, 11> kIdentifiers = {
    "gregorian", "buddhist", "chinese", "hebrew", "islamic", "islamic-civil",
    "japanese",  "roc",      "persian", "indian", "iso8601"};
constexpr int kFirstNewerCalendar = 7;

int AvailableCalendarCount()
{
    return CompareSystemVersions(Device::Current().GetSystemVersion(), "4.0") >= 0 ? int(kIdentifiers.size())
                                                                                    : kFirstNewerCalendar;
}
} // namespace

const char* LocalNotificationCalendarIdentifier(int number)
{
    return number >= 0 && number < AvailableCalendarCount() ? kIdentifiers[size_t(number)] : nullptr;
}

int LocalNotificationCalendarNumber(const std::string& identifier)
{
    for (int number = 0; number < AvailableCalendarCount(); ++number)
        if (identifier == kIdentifiers[size_t(number)])
            return number;
    return 0;
}

const char* CurrentCalendarIdentifier()
{
    return kIdentifiers[0];
}
