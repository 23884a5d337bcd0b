#include "Classes/LaunchImage.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"
#include "Tests/Runtime/Settings/SettingsTestSupport.h"

namespace
{
const std::vector<std::string> kBoth = {"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft"};
const std::vector<std::string> kLandscapeOnly = {"UIInterfaceOrientationLandscapeLeft",
                                                 "UIInterfaceOrientationLandscapeRight"};
const std::vector<std::string> kUpsideDownOnly = {"UIInterfaceOrientationPortraitUpsideDown"};

struct LaunchImageCase
{
    UserInterfaceIdiom idiom;
    float scale;
    std::vector<std::string> supported;
    int orientation;
    const char* expected;
};

const LaunchImageCase kLaunchImageCases[] = {
    {UserInterfaceIdiom::Phone, 1.0f, kBoth, 1, "Default"},
    {UserInterfaceIdiom::Phone, 2.0f, kBoth, 1, "Default@2x"},
    {UserInterfaceIdiom::Phone, 2.0f, kBoth, 3, "Default@2x"},
    {UserInterfaceIdiom::Pad, 1.0f, kBoth, 1, "Default-Portrait"},
    {UserInterfaceIdiom::Pad, 2.0f, kBoth, 4, "Default-Landscape@2x"},
    {UserInterfaceIdiom::Pad, 1.0f, kLandscapeOnly, 1, "Default-Landscape"},
    {UserInterfaceIdiom::Pad, 1.0f, kLandscapeOnly, 2, "Default-Landscape"},
    {UserInterfaceIdiom::Pad, 1.0f, kUpsideDownOnly, 3, "Default-Portrait"},
    {UserInterfaceIdiom::Pad, 1.0f, {}, 1, "Default-Landscape"},
};
}

class LaunchImageTests : public SettingsFixture
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        m_PreviousBundle = GetMainBundlePath();
    }

    void TearDown() override
    {
        RemoveLaunchImage();
        SetMainBundlePath(m_PreviousBundle);
        Device::Current().ApplyProfile(DeviceProfile());
        SettingsFixture::TearDown();
    }

    // A fresh bundle folder (Info.plist holds the supported orientations) and a device.
    void UseDevice(UserInterfaceIdiom idiom, float scale, const std::vector<std::string>& supported)
    {
        m_Bundle = std::make_unique<TemporaryFolder>();
        PropertyListValue::Array orientations(supported.begin(), supported.end());
        m_Bundle->Write("Info.plist", FormatPropertyList(PropertyListValue(PropertyListValue::Dictionary{
                                          {"UISupportedInterfaceOrientations", PropertyListValue(orientations)}})));
        SetMainBundlePath(m_Bundle->Path());
        DeviceProfile profile;
        profile.idiom = idiom;
        profile.scale = scale;
        Device::Current().ApplyProfile(profile);
    }

    std::unique_ptr<TemporaryFolder> m_Bundle;
    std::string m_PreviousBundle;
};

TEST_F(LaunchImageTests, NameFollowsIdiomScaleAndSupportedOrientations)
{
    for (const LaunchImageCase& launchCase : kLaunchImageCases)
    {
        SCOPED_TRACE(launchCase.expected);
        UseDevice(launchCase.idiom, launchCase.scale, launchCase.supported);
        EXPECT_EQ(LaunchImageName(launchCase.orientation), launchCase.expected);
    }
}

TEST_F(LaunchImageTests, ImageViewShowsTheBundleFileAndStaysEmptyWithout)
{
    UseDevice(UserInterfaceIdiom::Phone, 2.0f, kBoth);
    View glView(Screen::Main().GetBounds());
    CreateLaunchImage(glView);
    ASSERT_NE(GetLaunchImageView(), nullptr);
    EXPECT_EQ(GetLaunchImageView()->GetImageName(), "Default@2x");
    EXPECT_FALSE(GetLaunchImageView()->HasImage());
    EXPECT_EQ(GetLaunchActivityIndicator(), nullptr);

    m_Bundle->Write("Default@2x.png", "not checked here");
    CreateLaunchImage(glView);
    EXPECT_EQ(GetLaunchImageView()->GetImagePath(), m_Bundle->File("Default@2x.png"));
    EXPECT_EQ(GetLaunchImageView()->GetSuperview(), &glView);
    RemoveLaunchImage();
    EXPECT_EQ(GetLaunchImageView(), nullptr);
    EXPECT_TRUE(glView.GetSubviews().empty());
}

TEST_F(LaunchImageTests, ActivityIndicatorFollowsThePlayerSetting)
{
    UseDevice(UserInterfaceIdiom::Pad, 1.0f, kBoth);
    PlayerSettings* settings = CreateManager<PlayerSettings>(ManagerContext::kPlayerSettings);
    settings->iosShowActivityIndicatorOnLoading = 2;
    View glView(Screen::Main().GetBounds());
    CreateLaunchImage(glView);
    ActivityIndicatorView* indicator = GetLaunchActivityIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetStyle(), 2);
    EXPECT_EQ(indicator->GetSuperview(), GetLaunchImageView());
    EXPECT_FALSE(indicator->IsAnimating());
    StartLaunchActivityIndicator();
    EXPECT_TRUE(indicator->IsAnimating());
    RemoveLaunchImage();
    EXPECT_EQ(GetLaunchActivityIndicator(), nullptr);
}
