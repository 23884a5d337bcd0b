#include "PlatformDependent/iPhoneScreen/ScreenManagerIPhone.h"

#include <algorithm>

#include "PlatformDependent/iPhoneScreen/ScreenPlatform.h"
#include "Runtime/Settings/PlayerPrefs.h"

namespace
{
constexpr int kRefreshRate = 60;
constexpr int kDarkeningSleepTimeout = 15;
constexpr int kNeverSleep = -1;
constexpr int kAutorotation = 5;
}

bool ScreenManagerIPhone::SetResolution(int width, int height, bool, int)
{
    switch (m_ScreenOrientation)
    {
    case 1:
    case 2:
        m_Width = std::min(width, height);
        m_Height = std::max(width, height);
        break;
    case 3:
    case 4:
        m_Width = std::max(width, height);
        m_Height = std::min(width, height);
        break;
    default:
        // Unknown or automatic rotation: the size stays.
        break;
    }
    if (WindowRectFunction setWindowRect = GetWindowRectFunction())
        setWindowRect(Rectf(0.0f, 0.0f, static_cast<float>(m_Width), static_cast<float>(m_Height)));
    PlayerPrefs::SetInt(kWidthKey, m_Width);
    PlayerPrefs::SetInt(kHeightKey, m_Height);
    PlayerPrefs::SetInt(kFullscreenKey, IsFullScreen() ? 1 : 0);
    return true;
}

Resolution ScreenManagerIPhone::GetCurrentResolution() const
{
    Resolution resolution;
    resolution.width = GetWidth();
    resolution.height = GetHeight();
    resolution.refreshRate = kRefreshRate;
    return resolution;
}

int ScreenManagerIPhone::GetSleepTimeout() const
{
    return GetScreenPlatform().GetScreenCanDarken() ? kDarkeningSleepTimeout : kNeverSleep;
}

void ScreenManagerIPhone::SetSleepTimeout(int timeout)
{
    GetScreenPlatform().SetScreenCanDarken(timeout != kNeverSleep);
}

float ScreenManagerIPhone::GetDPI() const
{
    return GetScreenPlatform().GetScreenDPI();
}

void ScreenManagerIPhone::SetScreenOrientation(int orientation)
{
    if (orientation == m_ScreenOrientation || orientation > kAutorotation)
        return;
    m_ScreenOrientation = orientation;
    SetResolution(GetWidth(), GetHeight(), true, kRefreshRate);
}

void CreateScreenManager()
{
    SetScreenManager(new ScreenManagerIPhone());
}
