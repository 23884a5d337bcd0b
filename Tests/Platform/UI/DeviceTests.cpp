#include "Platform/UI/Device.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Screen.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
class DeviceProfileTest : public testing::Test
{
protected:
    ~DeviceProfileTest() override { Device::Current().ApplyProfile(DeviceProfile()); }

    std::string WriteProfile(const std::string& entries) const
    {
        m_Folder.Write("device.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>");
        return m_Folder.File("device.plist");
    }

    TemporaryFolder m_Folder;
};
} // namespace

TEST_F(DeviceProfileTest, ProfileSetsTheDeviceAndTheMainScreen)
{
    DeviceProfile profile;
    ASSERT_TRUE(LoadDeviceProfile(WriteProfile("<key>systemVersion</key><string>4.3.2</string>"
                                               "<key>model</key><string>iPad</string>"
                                               "<key>userInterfaceIdiom</key><string>pad</string>"
                                               "<key>screenWidth</key><integer>768</integer>"
                                               "<key>screenHeight</key><integer>1024</integer>"
                                               "<key>scale</key><real>1</real>"),
                                  profile));
    Device::Current().ApplyProfile(profile);
    EXPECT_EQ(Device::Current().GetSystemVersion(), "4.3.2");
    EXPECT_EQ(Device::Current().GetModel(), "iPad");
    EXPECT_EQ(Device::Current().GetUserInterfaceIdiom(), UserInterfaceIdiom::Pad);
    EXPECT_EQ(Screen::Main().GetBounds(), (Rect{Point{}, Size{768.0f, 1024.0f}}));
    EXPECT_EQ(Screen::Main().GetScale(), 1.0f);
}

TEST_F(DeviceProfileTest, MissingKeysKeepThePhoneDefaults)
{
    DeviceProfile profile;
    ASSERT_TRUE(LoadDeviceProfile(WriteProfile("<key>model</key><string>iPod touch</string>"), profile));
    EXPECT_EQ(profile.model, "iPod touch");
    EXPECT_EQ(profile.idiom, UserInterfaceIdiom::Phone);
    EXPECT_EQ(profile.screenSize, (Size{320.0f, 480.0f}));
    EXPECT_EQ(profile.scale, 2.0f);
}

TEST_F(DeviceProfileTest, BadValuesAreRefusedAndLeaveTheProfile)
{
    for (const char* entries : {"<key>scale</key><real>0</real>", "<key>screenWidth</key><string>wide</string>",
                                "<key>screenHeight</key><integer>-5</integer>",
                                "<key>userInterfaceIdiom</key><string>watch</string>"})
    {
        DeviceProfile profile;
        profile.model = "unchanged";
        EXPECT_FALSE(LoadDeviceProfile(WriteProfile(std::string("<key>model</key><string>x</string>") + entries), profile)) << entries;
        EXPECT_EQ(profile.model, "unchanged") << entries;
    }
}

TEST(DeviceOrientation, ChangesPostTheNotificationOnlyWhileGenerated)
{
    Device& device = Device::Current();
    int posted = 0;
    const auto observer = NotificationCenter::Default().AddObserver(
        kDeviceOrientationDidChangeNotification, [&](const std::string&, const void* object) {
            EXPECT_EQ(object, &device);
            ++posted;
        });
    device.SetOrientation(3);
    EXPECT_EQ(posted, 0);
    device.BeginGeneratingDeviceOrientationNotifications();
    device.SetOrientation(4);
    device.SetOrientation(4);
    device.SetOrientation(9);
    device.EndGeneratingDeviceOrientationNotifications();
    device.SetOrientation(1);
    NotificationCenter::Default().RemoveObserver(observer);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(device.GetOrientation(), 1);
}

TEST(SystemVersion, ComparesNumberByNumber)
{
    struct Case
    {
        const char* left;
        const char* right;
        int expected;
    };
    for (const Case& test : {Case{"4.3", "4.10", -1}, Case{"5.0", "5", 0}, Case{"5.1.1", "5.1", 1},
                             Case{"3.1", "3.0", 1}, Case{"10.0", "9.3", 1}, Case{"", "0", 0}})
        EXPECT_EQ(CompareSystemVersions(test.left, test.right), test.expected) << test.left << " vs " << test.right;
}
