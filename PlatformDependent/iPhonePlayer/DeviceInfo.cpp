#include "PlatformDependent/iPhonePlayer/DeviceInfo.h"

#include <sys/utsname.h>

#include <string_view>

#include "Platform/UI/Device.h"

namespace
{
struct MachineGeneration
{
    const char* machine;
    int generation;
    bool prefix;
};

constexpr MachineGeneration kGenerations[] = {
    {"iPhone1,1", 1, false}, {"iPhone1,2", 2, false}, {"iPhone2,1", 3, false}, {"iPod1,1", 4, false},
    {"iPod2,1", 5, false},   {"iPod3,1", 6, false},   {"iPad1,1", 7, false},   {"iPhone3,1", 8, false},
    {"iPhone3,2", 8, false}, {"iPod4,1", 9, false},   {"iPad2,", 10, true},    {"iPhone4,1", 11, false},
    {"iPad3,", 12, true},
};
} // namespace

int DeviceGenerationForMachine(const std::string& machine)
{
    for (const MachineGeneration& entry : kGenerations)
    {
        if (entry.prefix ? std::string_view(machine).starts_with(entry.machine) : machine == entry.machine)
            return entry.generation;
    }
    return 0;
}

int GetDeviceGeneration()
{
    static const int generation = [] {
        utsname names{};
        return uname(&names) == 0 ? DeviceGenerationForMachine(names.machine) : 0;
    }();
    return generation;
}

const std::string& GetSystemName()
{
    static const std::string name = [] {
        utsname names{};
        return uname(&names) == 0 ? std::string(names.sysname) : std::string();
    }();
    return name;
}

const std::string& GetSystemVersion()
{
    return Device::Current().GetSystemVersion();
}
