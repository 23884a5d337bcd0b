#include "Platform/UI/Device.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/UI/Screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
std::vector<long> VersionNumbers(const std::string& version)
{
    std::vector<long> numbers;
    const char* cursor = version.c_str();
    for (;;)
    {
        char* end = nullptr;
        const long number = std::strtol(cursor, &end, 10);
        if (end == cursor)
            break;
        numbers.push_back(number);
        if (*end != '.')
            break;
        cursor = end + 1;
    }
    return numbers;
}

bool ReadPositive(const PropertyListValue& info, const char* key, float& value)
{
    const PropertyListValue* entry = info.Find(key);
    if (!entry)
        return true;
    const double number = entry->AsReal(-1.0);
    if (!(number > 0.0))
    {
        std::fprintf(stderr, "Device profile: \"%s\" must be a number above 0\n", key);
        return false;
    }
    value = static_cast<float>(number);
    return true;
}
} // namespace

int CompareSystemVersions(const std::string& left, const std::string& right)
{
    const std::vector<long> a = VersionNumbers(left);
    const std::vector<long> b = VersionNumbers(right);
    for (size_t index = 0; index < std::max(a.size(), b.size()); ++index)
    {
        const long x = index < a.size() ? a[index] : 0;
        const long y = index < b.size() ? b[index] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool LoadDeviceProfile(const std::string& path, DeviceProfile& profile)
{
    PropertyListValue info;
    if (!ReadPropertyListFile(path, info) || !info.IsDictionary())
    {
        std::fprintf(stderr, "Device profile: %s is not a property-list dict\n", path.c_str());
        return false;
    }
    DeviceProfile loaded = profile;
    if (const PropertyListValue* version = info.Find("systemVersion"))
        loaded.systemVersion = version->AsString(loaded.systemVersion);
    if (const PropertyListValue* model = info.Find("model"))
        loaded.model = model->AsString(loaded.model);
    if (const PropertyListValue* idiom = info.Find("userInterfaceIdiom"))
    {
        if (idiom->AsString() == "phone")
            loaded.idiom = UserInterfaceIdiom::Phone;
        else if (idiom->AsString() == "pad")
            loaded.idiom = UserInterfaceIdiom::Pad;
        else
        {
            std::fprintf(stderr, "Device profile: \"userInterfaceIdiom\" must be \"phone\" or \"pad\"\n");
            return false;
        }
    }
    if (!ReadPositive(info, "screenWidth", loaded.screenSize.width) ||
        !ReadPositive(info, "screenHeight", loaded.screenSize.height) || !ReadPositive(info, "scale", loaded.scale))
        return false;
    profile = loaded;
    return true;
}

Device& Device::Current()
{
    static Device device;
    return device;
}

void Device::ApplyProfile(const DeviceProfile& profile)
{
    m_Profile = profile;
    Screen::Main().SetSizeAndScale(profile.screenSize, profile.scale);
}

void Device::SetOrientation(int orientation)
{
    if (orientation < 0 || orientation >= kDeviceOrientationCount || orientation == m_Orientation)
        return;
    m_Orientation = orientation;
    if (m_GeneratesOrientationNotifications)
        NotificationCenter::Default().Post(kDeviceOrientationDidChangeNotification, this);
}
