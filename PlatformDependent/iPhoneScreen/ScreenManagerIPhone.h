#pragma once

// The device's screen manager: the screen size in pixels for the current
// orientation (width and height swap between portrait and landscape), the
// resolution recorded in the preferences, the sleep timeout on the idle
// timer, and the cursor and full-screen answers of a touch device.
// Main thread only.

#include "Runtime/Graphics/ScreenManager.h"

class ScreenManagerIPhone : public ScreenManager
{
public:
    ScreenManagerIPhone() = default;

    // Fits the size to the orientation, refreshes the cameras and records it.
    bool SetResolution(int width, int height, bool fullScreen, int refreshRate) override;
    Resolution GetCurrentResolution() const override;
    // 15 while the screen may darken, else -1.
    int GetSleepTimeout() const override;
    // -1 keeps the screen lit; any other value lets it darken.
    void SetSleepTimeout(int timeout) override;
    float GetDPI() const override;
    // Above 5 or unchanged: ignored. Else the size is fitted to the new orientation.
    void SetScreenOrientation(int orientation) override;

    static constexpr const char* kWidthKey = "Screenmanager Resolution Width";
    static constexpr const char* kHeightKey = "Screenmanager Resolution Height";
    static constexpr const char* kFullscreenKey = "Screenmanager Is Fullscreen mode";
};
