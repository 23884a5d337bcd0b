// Layer: the graphics device's, below the rest of Runtime/Graphics (Tests/Layers/LayerOrder.cmake).

#include "Runtime/Graphics/ScreenManager.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
ScreenManager* gScreenManager = nullptr;
bool gOrientationSettingsChanged = false;
}

void ScreenManager::ApplyPendingRequests()
{
    if (m_ResolutionWidthRequest != -1 && m_ResolutionHeightRequest != -1)
    {
        SetResolution(m_ResolutionWidthRequest, m_ResolutionHeightRequest, m_ResolutionFullscreenRequest,
                      m_RefreshRateRequest);
        m_ResolutionWidthRequest = -1;
        m_ResolutionHeightRequest = -1;
    }
    if (m_FullscreenRequest != -1)
    {
        const bool wanted = m_FullscreenRequest != 0 && !gGraphicsCaps.deviceFlags[0];
        m_FullscreenRequest = -1;
        if (wanted != IsFullScreen())
            SetResolution(GetWidth(), GetHeight(), wanted, 0);
    }
}

bool ScreenManager::SetResolution(int, int, bool, int)
{
    return false;
}

Resolution ScreenManager::GetCurrentResolution() const
{
    Resolution resolution;
    resolution.width = GetWidth();
    resolution.height = GetHeight();
    resolution.refreshRate = 0;
    return resolution;
}

void ScreenManager::SetAllowCursorHide(bool allow)
{
    m_AllowCursorHide = allow;
    SetShowCursor(GetShowCursor());
}

void ScreenManager::SetWidthAndHeight(int width, int height)
{
    m_Width = width;
    m_Height = height;
}

void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    m_ResolutionWidthRequest = width;
    m_ResolutionHeightRequest = height;
    m_ResolutionFullscreenRequest = fullScreen;
    m_RefreshRateRequest = refreshRate;
}

void ScreenManager::RequestSetFullscreen(bool fullScreen)
{
    m_FullscreenRequest = fullScreen ? 1 : 0;
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    if (!allow)
        SetLockCursor(false);
}

void ScreenManager::SetAllowedOrientation(int orientationBit, bool allowed)
{
    gOrientationSettingsChanged = true;
    if (allowed)
        m_AllowedOrientations |= orientationBit;
    else
        m_AllowedOrientations &= ~orientationBit;
}

ScreenManager* GetScreenManagerPtr()
{
    return gScreenManager;
}

ScreenManager& GetScreenManager()
{
    Assert(gScreenManager != nullptr);
    return *gScreenManager;
}

void SetScreenManager(ScreenManager* manager)
{
    gScreenManager = manager;
}

void ReleaseScreenManager()
{
    delete gScreenManager;
    gScreenManager = nullptr;
}

bool HaveOrientationSettingsChanged()
{
    return gOrientationSettingsChanged;
}

void ClearOrientationSettingsChanged()
{
    gOrientationSettingsChanged = false;
}
