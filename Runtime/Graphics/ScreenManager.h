#pragma once

// Layer: the graphics device's, below the rest of Runtime/Graphics (Tests/Layers/LayerOrder.cmake).
// The screen's size, orientation, cursor policy and pending resolution
// requests behind the scripting API's Screen class. The platform subclass
// replaces the operations that talk to the display.

#include <vector>

struct Resolution
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

enum ScreenOrientationBits
{
    kAutorotateToPortrait = 1,
    kAutorotateToPortraitUpsideDown = 2,
    kAutorotateToLandscapeLeft = 4,
    kAutorotateToLandscapeRight = 8
};

enum ScreenOrientation
{
    kScreenOrientationUnknown = 0,
    kPortrait = 1
};

class ScreenManager
{
public:
    ScreenManager() = default;
    virtual ~ScreenManager() = default;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // End of every frame: a pending resolution (width and height both set)
    // and a pending full-screen change take effect.
    virtual void ApplyPendingRequests();
    virtual bool SetResolution(int width, int height, bool fullScreen, int refreshRate);
    virtual std::vector<Resolution> GetResolutions() const { return {}; }
    virtual Resolution GetCurrentResolution() const;
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool) {}
    virtual bool GetSpareFlagA() const { return true; }
    virtual void SetSpareFlagA(bool) {}
    virtual int GetSleepTimeout() const { return -1; }
    virtual void SetSleepTimeout(int) {}
    virtual bool GetSpareFlagB() const { return true; }
    virtual void SetSpareFlagB(bool) {}
    virtual bool GetAllowCursorHide() const { return m_AllowCursorHide; }
    // Stores the flag and applies the cursor policy again.
    virtual void SetAllowCursorHide(bool allow);
    virtual int GetWidth() const { return m_Width; }
    virtual int GetHeight() const { return m_Height; }
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullScreen() const { return m_IsFullscreen; }
    virtual int GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int orientation) { m_ScreenOrientation = orientation; }
    virtual void SetWidthAndHeight(int width, int height);
    // What scripts ask for: 1..4, 5 automatic rotation, 0 none. The shell
    // lays the view out for it once per frame.
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    void SetRequestedOrientation(int orientation) { m_RequestedOrientation = orientation; }

    // Kept until the end of the frame.
    void RequestResolution(int width, int height, bool fullScreen, int refreshRate);
    void RequestSetFullscreen(bool fullScreen);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }
    // Disallowing also unlocks the cursor.
    void SetAllowCursorLock(bool allow);
    // Marks the shell's orientation settings as changed, then sets or clears
    // the bit of the allowed-autorotation mask.
    void SetAllowedOrientation(int orientationBit, bool allowed);
    int GetAllowedOrientations() const { return m_AllowedOrientations; }

protected:
    int m_ResolutionWidthRequest = -1;
    int m_ResolutionHeightRequest = -1;
    int m_FullscreenRequest = -1;
    int m_RefreshRateRequest = -1;
    bool m_ResolutionFullscreenRequest = false;
    bool m_AllowCursorLock = true;
    bool m_AllowCursorHide = false;
    bool m_IsFullscreen = false;
    int m_Width = 0;
    int m_Height = 0;
    int m_AllowedOrientations = 0;
    int m_ScreenOrientation = kPortrait;
    int m_RequestedOrientation = 0;
};

ScreenManager* GetScreenManagerPtr();
ScreenManager& GetScreenManager();
// The platform shell defines CreateScreenManager: it makes its subclass and
// hands it to SetScreenManager.
void CreateScreenManager();
void SetScreenManager(ScreenManager* manager);
// Deletes the instance and clears the pointer.
void ReleaseScreenManager();

// The shell's flag that makes it read the allowed orientations again.
bool HaveOrientationSettingsChanged();
void ClearOrientationSettingsChanged();
