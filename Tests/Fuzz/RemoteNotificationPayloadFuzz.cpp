// libFuzzer target: a push payload of arbitrary property-list text made into
// the record scripts read. Whatever the payload holds, the record takes only
// well-typed "aps" entries and keeps every other entry as user info.

#include "Platform/Foundation/PropertyList.h"
#include "PlatformDependent/iPhonePlayer/ReceivedNotifications.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PropertyListValue payload;
    if (!ParsePropertyList(std::string(reinterpret_cast<const char*>(data), size), payload) || !payload.IsDictionary())
        return 0;
    const RemoteNotification record(payload.AsDictionary());
    const PropertyListValue::Dictionary& entries = payload.AsDictionary();
    if (record.GetUserInfo().count("aps") != 0 || record.GetUserInfo().size() + entries.count("aps") != entries.size())
        std::abort();
    const PropertyListValue* aps = payload.Find("aps");
    const PropertyListValue* alert = aps != nullptr ? aps->Find("alert") : nullptr;
    if (record.GetAlertBody().has_value() && alert == nullptr)
        std::abort();
    return 0;
}
