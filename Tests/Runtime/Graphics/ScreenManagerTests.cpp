#include "Runtime/Graphics/ScreenManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
// A platform screen that records what the base asks of it.
class RecordingScreen : public ScreenManager
{
public:
    bool SetResolution(int width, int height, bool fullScreen, int refreshRate) override
    {
        calls.push_back(std::to_string(width) + "x" + std::to_string(height) + (fullScreen ? " full " : " window ") +
                        std::to_string(refreshRate));
        SetWidthAndHeight(width, height);
        m_IsFullscreen = fullScreen;
        return true;
    }
    void SetShowCursor(bool show) override { calls.push_back(show ? "show cursor" : "hide cursor"); }
    void SetLockCursor(bool lock) override { calls.push_back(lock ? "lock cursor" : "unlock cursor"); }

    std::vector<std::string> calls;
};
}

TEST(ScreenManager, BaseDefaults)
{
    ScreenManager screen;
    EXPECT_FALSE(screen.SetResolution(320, 480, true, 60));
    EXPECT_TRUE(screen.GetResolutions().empty());
    EXPECT_TRUE(screen.GetShowCursor());
    EXPECT_FALSE(screen.GetLockCursor());
    EXPECT_EQ(-1, screen.GetSleepTimeout());
    EXPECT_EQ(0.0f, screen.GetDPI());
    EXPECT_EQ(kPortrait, screen.GetScreenOrientation());
    EXPECT_TRUE(screen.GetAllowCursorLock());
    EXPECT_FALSE(screen.GetAllowCursorHide());
    screen.SetWidthAndHeight(640, 960);
    const Resolution current = screen.GetCurrentResolution();
    EXPECT_EQ(640, current.width);
    EXPECT_EQ(960, current.height);
    EXPECT_EQ(0, current.refreshRate);
}

TEST(ScreenManager, ResolutionRequestsWaitForTheEndOfTheFrame)
{
    RecordingScreen screen;
    screen.RequestResolution(1024, 768, true, 60);
    EXPECT_TRUE(screen.calls.empty());
    screen.ApplyPendingRequests();
    EXPECT_EQ((std::vector<std::string>{"1024x768 full 60"}), screen.calls);
    screen.ApplyPendingRequests();
    EXPECT_EQ(1u, screen.calls.size());
}

TEST(ScreenManager, AResolutionWithOnlyAWidthStaysPending)
{
    RecordingScreen screen;
    screen.RequestResolution(800, -1, false, 0);
    screen.ApplyPendingRequests();
    EXPECT_TRUE(screen.calls.empty());
    screen.RequestResolution(800, 600, false, 0);
    screen.ApplyPendingRequests();
    EXPECT_EQ((std::vector<std::string>{"800x600 window 0"}), screen.calls);
}

TEST(ScreenManager, FullScreenChangesKeepTheSizeAndSkipTheCurrentState)
{
    RecordingScreen screen;
    screen.SetWidthAndHeight(320, 480);
    screen.RequestSetFullscreen(false);
    screen.ApplyPendingRequests();
    EXPECT_TRUE(screen.calls.empty());

    screen.RequestSetFullscreen(true);
    screen.ApplyPendingRequests();
    EXPECT_EQ((std::vector<std::string>{"320x480 full 0"}), screen.calls);
    screen.ApplyPendingRequests();
    EXPECT_EQ(1u, screen.calls.size());
}

TEST(ScreenManager, FullScreenRequestsAreIgnoredWhenTheCapsSaySo)
{
    gGraphicsCaps.deviceFlags[0] = true;
    RecordingScreen screen;
    screen.SetResolution(320, 480, true, 0);
    screen.calls.clear();
    screen.RequestSetFullscreen(true);
    screen.ApplyPendingRequests();
    // Forced to windowed, which differs from the current state.
    EXPECT_EQ((std::vector<std::string>{"320x480 window 0"}), screen.calls);
    gGraphicsCaps.deviceFlags[0] = false;
}

TEST(ScreenManager, CursorPolicy)
{
    RecordingScreen screen;
    screen.SetAllowCursorHide(true);
    EXPECT_TRUE(screen.GetAllowCursorHide());
    EXPECT_EQ((std::vector<std::string>{"show cursor"}), screen.calls);
    screen.SetAllowCursorLock(true);
    EXPECT_EQ(1u, screen.calls.size());
    screen.SetAllowCursorLock(false);
    EXPECT_FALSE(screen.GetAllowCursorLock());
    EXPECT_EQ("unlock cursor", screen.calls.back());
}

TEST(ScreenManager, AllowedOrientationsMarkTheShellSettings)
{
    ClearOrientationSettingsChanged();
    ScreenManager screen;
    screen.SetAllowedOrientation(kAutorotateToLandscapeLeft, true);
    screen.SetAllowedOrientation(kAutorotateToPortrait, true);
    EXPECT_TRUE(HaveOrientationSettingsChanged());
    EXPECT_EQ(kAutorotateToLandscapeLeft | kAutorotateToPortrait, screen.GetAllowedOrientations());
    screen.SetAllowedOrientation(kAutorotateToLandscapeLeft, false);
    EXPECT_EQ(kAutorotateToPortrait, screen.GetAllowedOrientations());
    ClearOrientationSettingsChanged();
}

TEST(ScreenManager, ProcessInstance)
{
    EXPECT_EQ(nullptr, GetScreenManagerPtr());
    ScreenManager* screen = new RecordingScreen();
    SetScreenManager(screen);
    EXPECT_EQ(screen, &GetScreenManager());
    ReleaseScreenManager();
    EXPECT_EQ(nullptr, GetScreenManagerPtr());
}
