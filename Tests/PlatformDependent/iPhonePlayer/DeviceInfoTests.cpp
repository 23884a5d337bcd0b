#include "PlatformDependent/iPhonePlayer/DeviceInfo.h"

#include <gtest/gtest.h>

namespace
{
TEST(DeviceGeneration, MachineIdentifiersMapExactlyButForTheTwoTabletPrefixes)
{
    const std::pair<const char*, int> cases[] = {
        {"iPhone1,1", 1}, {"iPhone1,2", 2}, {"iPhone2,1", 3}, {"iPod1,1", 4},   {"iPod2,1", 5},
        {"iPod3,1", 6},   {"iPad1,1", 7},   {"iPhone3,1", 8}, {"iPhone3,2", 8}, {"iPod4,1", 9},
        {"iPad2,1", 10},  {"iPad2,5", 10},  {"iPhone4,1", 11}, {"iPad3,1", 12}, {"iPad3,6", 12},
        // Not recognised: other models, near misses and this host's kind of machine.
        {"iPhone5,1", 0}, {"iPhone4,1x", 0}, {"iPad2", 0},     {"iphone1,1", 0}, {"x86_64", 0}, {"", 0},
    };
    for (const auto& [machine, generation] : cases)
        EXPECT_EQ(DeviceGenerationForMachine(machine), generation) << machine;
}

TEST(DeviceGeneration, ThisDesktopMachineIsNotRecognised)
{
    EXPECT_EQ(GetDeviceGeneration(), 0);
}
} // namespace
