#include "PlatformDependent/iPhonePlayer/DeviceInfo.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstdint>

#include <gtest/gtest.h>

#include "Tests/Platform/Foundation/TemporaryFolder.h"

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

TEST(NoBackupFlag, SetsTheOneByteAttributeAndRemovesIt)
{
    TemporaryFolder folder;
    const std::string path = folder.File("cached.bin");
    folder.Write("cached.bin", "data");
    SetNoBackupFlag(path);
    uint8_t value = 0;
    const ssize_t size = getxattr(path.c_str(), kNoBackupAttribute, &value, sizeof(value));
    if (size < 0 && errno == ENOTSUP)
        GTEST_SKIP() << "the temporary folder's file system keeps no extended attributes";
    ASSERT_EQ(size, 1);
    EXPECT_EQ(value, 1);

    ResetNoBackupFlag(path);
    EXPECT_EQ(getxattr(path.c_str(), kNoBackupAttribute, &value, sizeof(value)), -1);
    EXPECT_EQ(errno, ENODATA);
    // Removing it again, or from a missing file, leaves things as they are.
    ResetNoBackupFlag(path);
    SetNoBackupFlag(folder.File("missing.bin"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing.bin")));
}
} // namespace
