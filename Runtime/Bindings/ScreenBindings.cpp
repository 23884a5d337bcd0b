#include "Runtime/Bindings/ScreenBindings.h"

#include "Runtime/Utilities/LogAssert.h"

#include <cstring>
#include <vector>

#include <mono/metadata/appdomain.h>

#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Mono/MonoManager.h"

namespace
{
ScriptingResolution ToScripting(const Resolution& resolution)
{
    return {resolution.width, resolution.height, resolution.refreshRate, 0};
}

MonoBoolean IsAutorotationAllowed(int bit)
{
    return (GetScreenManager().GetAllowedOrientations() & bit) != 0;
}
} // namespace

MonoArray* Screen_Get_Resolutions()
{
    std::vector<ScriptingResolution> resolutions;
    for (const Resolution& resolution : GetScreenManager().GetResolutions())
        resolutions.push_back(ToScripting(resolution));
    MonoClass* klass = GetMonoManager().GetCommonClasses().GetClass(kCommonResolution);
    MonoArray* array = mono_array_new(mono_domain_get(), klass, resolutions.size());
    if (!resolutions.empty())
        std::memcpy(mono_array_addr_with_size(array, sizeof(ScriptingResolution), 0), resolutions.data(),
                    resolutions.size() * sizeof(ScriptingResolution));
    return array;
}

ScriptingResolution Screen_Get_CurrentResolution()
{
    return ToScripting(GetScreenManager().GetCurrentResolution());
}

void Screen_SetResolution(int width, int height, MonoBoolean fullScreen, int preferredRefreshRate)
{
    // -1 would read as "no request" and anything below 1 as a screen of no pixels.
    if (width < 1 || height < 1)
    {
        ErrorStringMsg("Screen.SetResolution: %d x %d is no screen size; the request is ignored.", width, height);
        return;
    }
    // No display or render surface of the player is larger; a request past it would only fail to allocate.
    constexpr int kLargestSide = 16384;
    if (width > kLargestSide || height > kLargestSide)
    {
        ErrorStringMsg("Screen.SetResolution: %d x %d is larger than a screen of %d pixels a side; the request is "
                       "ignored.",
                       width, height, kLargestSide);
        return;
    }
    GetScreenManager().RequestResolution(width, height, fullScreen != 0, preferredRefreshRate);
}

MonoBoolean Screen_Get_FullScreen()
{
    return GetScreenManager().IsFullScreen();
}

void Screen_Set_FullScreen(MonoBoolean fullScreen)
{
    ScreenManager& screen = GetScreenManager();
    if (screen.IsFullScreen() != (fullScreen != 0))
        screen.RequestSetFullscreen(fullScreen != 0);
}

MonoBoolean Screen_Get_ShowCursor()
{
    return GetScreenManager().GetShowCursor();
}

void Screen_Set_ShowCursor(MonoBoolean show)
{
    GetScreenManager().SetShowCursor(show != 0);
}

MonoBoolean Screen_Get_LockCursor()
{
    return GetScreenManager().GetLockCursor();
}

void Screen_Set_LockCursor(MonoBoolean lock)
{
    GetScreenManager().SetLockCursor(lock != 0);
}

int Screen_Get_SleepTimeout()
{
    return GetScreenManager().GetSleepTimeout();
}

void Screen_Set_SleepTimeout(int timeout)
{
    GetScreenManager().SetSleepTimeout(timeout);
}

int Screen_Get_Width()
{
    return GetScreenManager().GetWidth();
}

int Screen_Get_Height()
{
    return GetScreenManager().GetHeight();
}

float Screen_Get_Dpi()
{
    return GetScreenManager().GetDPI();
}

int Screen_Get_Orientation()
{
    return GetScreenManager().GetScreenOrientation();
}

void Screen_Set_Orientation(int orientation)
{
    GetScreenManager().SetRequestedOrientation(orientation);
}

MonoBoolean Screen_Get_AutorotateToPortrait()
{
    return IsAutorotationAllowed(kAutorotateToPortrait);
}

void Screen_Set_AutorotateToPortrait(MonoBoolean allowed)
{
    GetScreenManager().SetAllowedOrientation(kAutorotateToPortrait, allowed != 0);
}

MonoBoolean Screen_Get_AutorotateToPortraitUpsideDown()
{
    return IsAutorotationAllowed(kAutorotateToPortraitUpsideDown);
}

void Screen_Set_AutorotateToPortraitUpsideDown(MonoBoolean allowed)
{
    GetScreenManager().SetAllowedOrientation(kAutorotateToPortraitUpsideDown, allowed != 0);
}

MonoBoolean Screen_Get_AutorotateToLandscapeLeft()
{
    return IsAutorotationAllowed(kAutorotateToLandscapeLeft);
}

void Screen_Set_AutorotateToLandscapeLeft(MonoBoolean allowed)
{
    GetScreenManager().SetAllowedOrientation(kAutorotateToLandscapeLeft, allowed != 0);
}

MonoBoolean Screen_Get_AutorotateToLandscapeRight()
{
    return IsAutorotationAllowed(kAutorotateToLandscapeRight);
}

void Screen_Set_AutorotateToLandscapeRight(MonoBoolean allowed)
{
    GetScreenManager().SetAllowedOrientation(kAutorotateToLandscapeRight, allowed != 0);
}
