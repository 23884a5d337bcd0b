#include "PlatformDependent/iPhoneScreen/ScreenManagerIPhone.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "PlatformDependent/iPhoneScreen/ScreenPlatform.h"
#include "Tests/Runtime/Settings/MemoryPlayerPrefs.h"

namespace
{
using Writes = std::vector<std::pair<std::string, int>>;

std::vector<Rectf> s_WindowRects;

// A tablet of screen scale 2 whose idle timer the test reads.
class TabletScreenPlatform : public ScreenPlatform
{
public:
    bool GetScreenCanDarken() const override { return canDarken; }
    void SetScreenCanDarken(bool value) override { canDarken = value; }
    float GetScreenDPI() const override { return 260.0f; }
    bool canDarken = true;
};

class ScreenManagerIPhoneTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_WindowRects.clear();
        SetWindowRectFunction([](const Rectf& rectangle) { s_WindowRects.push_back(rectangle); });
        SetScreenPlatform(&m_Platform);
        m_Screen.SetWidthAndHeight(768, 1024);
    }

    void TearDown() override
    {
        SetWindowRectFunction(nullptr);
        SetScreenPlatform(nullptr);
    }

    static Writes ResolutionWrites(int width, int height)
    {
        return {{"Screenmanager Resolution Width", width},
                {"Screenmanager Resolution Height", height},
                {"Screenmanager Is Fullscreen mode", 0}};
    }

    MemoryPlayerPrefs m_Prefs;
    TabletScreenPlatform m_Platform;
    ScreenManagerIPhone m_Screen;
};

TEST_F(ScreenManagerIPhoneTests, TurningToLandscapeSwapsTheSizeAndRecordsIt)
{
    ASSERT_EQ(m_Screen.GetScreenOrientation(), 1);
    m_Screen.SetScreenOrientation(3);
    EXPECT_EQ(m_Screen.GetScreenOrientation(), 3);
    EXPECT_EQ(m_Screen.GetWidth(), 1024);
    EXPECT_EQ(m_Screen.GetHeight(), 768);
    EXPECT_EQ(m_Prefs.Writes(), ResolutionWrites(1024, 768));
    ASSERT_EQ(s_WindowRects.size(), 1u);
    EXPECT_EQ(s_WindowRects[0].width, 1024.0f);
    EXPECT_EQ(s_WindowRects[0].height, 768.0f);
}

TEST_F(ScreenManagerIPhoneTests, ResolutionFollowsTheOrientation)
{
    const struct
    {
        int orientation, width, height;
    } cases[] = {{1, 640, 960}, {2, 640, 960}, {3, 960, 640}, {4, 960, 640}, {5, 768, 1024}, {0, 768, 1024}};
    for (const auto& c : cases)
    {
        ScreenManagerIPhone screen;
        screen.SetWidthAndHeight(768, 1024);
        screen.SetScreenOrientation(c.orientation);
        screen.SetWidthAndHeight(768, 1024);
        EXPECT_TRUE(screen.SetResolution(960, 640, true, 30));
        EXPECT_EQ(screen.GetWidth(), c.width) << c.orientation;
        EXPECT_EQ(screen.GetHeight(), c.height) << c.orientation;
        EXPECT_EQ(Writes(m_Prefs.Writes().end() - 3, m_Prefs.Writes().end()), ResolutionWrites(c.width, c.height));
    }
}

TEST_F(ScreenManagerIPhoneTests, UnchangedOrOutOfRangeOrientationIsIgnored)
{
    m_Screen.SetScreenOrientation(1);
    m_Screen.SetScreenOrientation(6);
    EXPECT_EQ(m_Screen.GetScreenOrientation(), 1);
    EXPECT_TRUE(m_Prefs.Writes().empty());
    EXPECT_TRUE(s_WindowRects.empty());
}

TEST_F(ScreenManagerIPhoneTests, AutomaticRotationKeepsTheSizeButStillRefreshes)
{
    m_Screen.SetScreenOrientation(5);
    EXPECT_TRUE(m_Screen.SetResolution(640, 960, false, 60));
    EXPECT_EQ(m_Screen.GetWidth(), 768);
    EXPECT_EQ(m_Screen.GetHeight(), 1024);
    EXPECT_EQ(s_WindowRects.size(), 2u);
    EXPECT_EQ(Writes(m_Prefs.Writes().end() - 3, m_Prefs.Writes().end()), ResolutionWrites(768, 1024));
}

TEST_F(ScreenManagerIPhoneTests, RequestedResolutionAppliesAtTheEndOfTheFrame)
{
    m_Screen.RequestResolution(1024, 768, false, 60);
    EXPECT_EQ(m_Screen.GetWidth(), 768);
    m_Screen.ApplyPendingRequests();
    // Portrait keeps the narrow side as the width.
    EXPECT_EQ(m_Screen.GetWidth(), 768);
    EXPECT_EQ(m_Screen.GetHeight(), 1024);
    EXPECT_EQ(m_Prefs.Writes(), ResolutionWrites(768, 1024));
}

TEST_F(ScreenManagerIPhoneTests, SleepTimeoutDrivesTheIdleTimer)
{
    m_Screen.SetSleepTimeout(-1);
    EXPECT_FALSE(m_Platform.canDarken);
    EXPECT_EQ(m_Screen.GetSleepTimeout(), -1);
    m_Screen.SetSleepTimeout(0);
    EXPECT_TRUE(m_Platform.canDarken);
    EXPECT_EQ(m_Screen.GetSleepTimeout(), 15);
}

TEST_F(ScreenManagerIPhoneTests, TouchDeviceAnswers)
{
    EXPECT_EQ(m_Screen.GetCurrentResolution().width, 768);
    EXPECT_EQ(m_Screen.GetCurrentResolution().height, 1024);
    EXPECT_EQ(m_Screen.GetCurrentResolution().refreshRate, 60);
    EXPECT_TRUE(m_Screen.GetResolutions().empty());
    EXPECT_TRUE(m_Screen.GetShowCursor());
    EXPECT_FALSE(m_Screen.GetLockCursor());
    EXPECT_FALSE(m_Screen.IsFullScreen());
    EXPECT_EQ(m_Screen.GetDPI(), 260.0f);
}

TEST_F(ScreenManagerIPhoneTests, BuiltInDeviceIsAPhoneWithAnIdleTimer)
{
    SetScreenPlatform(nullptr);
    EXPECT_EQ(m_Screen.GetDPI(), 160.0f);
    EXPECT_EQ(m_Screen.GetSleepTimeout(), 15);
}

TEST_F(ScreenManagerIPhoneTests, CreateAndReleaseTheProcessScreenManager)
{
    CreateScreenManager();
    EXPECT_NE(dynamic_cast<ScreenManagerIPhone*>(GetScreenManagerPtr()), nullptr);
    ReleaseScreenManager();
    EXPECT_EQ(GetScreenManagerPtr(), nullptr);
}
}
