#include "Classes/PlayerSeams.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Bundle.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "PlatformDependent/iPhoneScreen/ScreenPlatform.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"
#include "ZEDI/Platform/KitFile.h"
#include "ZEDI/ConfigService/ServiceSettings.h"

namespace
{
// What the player's start-up installs, seen through the layers that use it.
class PlayerSeamsTests : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallPlayerSeams();
        CreateScreenManager();
    }

    void TearDown() override
    {
        ReleaseScreenManager();
        Device::Current().SetOrientation(1);
        Device::Current().EndGeneratingDeviceOrientationNotifications();
        ResetPlatformInputForTests();
        SetScreenPlatform(nullptr);
        Application::Shared().SetIdleTimerDisabled(false);
        Device::Current().ApplyProfile(DeviceProfile());
    }
};
}

TEST_F(PlayerSeamsTests, TouchesAreFlippedWithTheScreenManagersHeight)
{
    GetScreenManager().SetWidthAndHeight(640, 960);
    InitPlatformInput();
    PlatformTouch touch;
    touch.location = touch.previousLocation = Vector2f(100.0f, 50.0f);
    ProcessTouches({&touch}, {&touch});
    UpdateTouchesPerFrame();

    TouchRecord record{};
    ASSERT_TRUE(GetTouch(0, record));
    EXPECT_EQ(record.position.x, 100.0f) << "no surface yet: content scale 1";
    EXPECT_EQ(record.position.y, 910.0f);
}

TEST_F(PlayerSeamsTests, TheDeviceOrientationFollowsTheDevice)
{
    Device::Current().BeginGeneratingDeviceOrientationNotifications();
    Device::Current().SetOrientation(3);
    EXPECT_EQ(GetDeviceOrientation(), 3);
    Device::Current().SetOrientation(6);
    EXPECT_EQ(GetDeviceOrientation(), 6);
}

TEST_F(PlayerSeamsTests, SleepTimeoutDrivesTheApplicationsIdleTimer)
{
    GetScreenManager().SetSleepTimeout(-1);
    EXPECT_TRUE(Application::Shared().IsIdleTimerDisabled());
    EXPECT_EQ(GetScreenManager().GetSleepTimeout(), -1);
    GetScreenManager().SetSleepTimeout(0);
    EXPECT_FALSE(Application::Shared().IsIdleTimerDisabled());
    EXPECT_EQ(GetScreenManager().GetSleepTimeout(), 15);
}

TEST_F(PlayerSeamsTests, DotsPerInchComeFromTheDeviceProfile)
{
    struct DensityCase
    {
        const char* model;
        UserInterfaceIdiom idiom;
        float scale;
        float dpi;
    };
    const DensityCase cases[] = {
        {"iPhone", UserInterfaceIdiom::Phone, 2.0f, 320.0f},
        {"iPhone", UserInterfaceIdiom::Phone, 1.0f, 160.0f},
        {"iPad", UserInterfaceIdiom::Pad, 1.0f, 130.0f},
        {"iPad", UserInterfaceIdiom::Pad, 2.0f, 260.0f},
    };
    for (const DensityCase& density : cases)
    {
        SCOPED_TRACE(density.model);
        DeviceProfile profile;
        profile.model = density.model;
        profile.idiom = density.idiom;
        profile.scale = density.scale;
        Device::Current().ApplyProfile(profile);
        EXPECT_EQ(GetScreenManager().GetDPI(), density.dpi);
    }
}

// Data sets of storage type 1 and the services' settings come from the bundle.
TEST_F(PlayerSeamsTests, TheARLibrarysBundleResourcesAreTheApplicationBundle)
{
    TemporaryFolder bundle;
    bundle.Write("Info.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                               "<key>ZEDIConfigServiceHost</key><string>config.example</string></dict></plist>");
    const std::string previousBundle = GetMainBundlePath();
    SetMainBundlePath(bundle.Path());
    InstallPlayerSeams();
    char path[kKitMaxPathSize];
    ASSERT_EQ(KitResolvePath(kKitLocationKindBundle, "Data/DataSets/stones.xml", path, sizeof path, nullptr), 1);
    EXPECT_EQ(std::string(path), bundle.File("Data/DataSets/stones.xml"));
    EXPECT_EQ(ZEDI::Kit::ConfigServiceUrl(), "https://config.example/arws/config/");
    ZEDI::Kit::SetConfigServiceHost(nullptr);
    SetMainBundlePath(previousBundle);
    KitSetBundleResourcePath(nullptr);
}

struct UploadConsentCase
{
    const char* label;
    const char* consentEntry;
    bool uploads;
};

// Diagnostics are uploaded only when the bundle's Info.plist says that the
// user agreed; anything but a true flag keeps them on the device.
TEST_F(PlayerSeamsTests, AnalyticsUploadsFollowTheBundlesConsentFlag)
{
    const UploadConsentCase cases[] = {
        {"no flag", "", false},
        {"flag false", "<key>ZEDIAnalyticsUploadConsent</key><false/>", false},
        {"flag as text", "<key>ZEDIAnalyticsUploadConsent</key><string>YES</string>", false},
        {"flag true", "<key>ZEDIAnalyticsUploadConsent</key><true/>", true},
    };
    const std::string previousBundle = GetMainBundlePath();
    for (const UploadConsentCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        TemporaryFolder bundle;
        bundle.Write("Info.plist", std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                               "<key>ZEDIAnalyticsServiceHost</key><string>stats.example</string>") +
                                       c.consentEntry + "</dict></plist>");
        SetMainBundlePath(bundle.Path());
        InstallPlayerSeams();
        EXPECT_EQ(ZEDI::Kit::AnalyticsUploadUrl(), c.uploads ? "https://stats.example/alu/" : "");
    }
    ZEDI::Kit::SetAnalyticsUploadConsent(false);
    ZEDI::Kit::SetAnalyticsServiceHost(nullptr);
    SetMainBundlePath(previousBundle);
    KitSetBundleResourcePath(nullptr);
}
