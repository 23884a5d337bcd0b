#include "Runtime/Bindings/HandheldBindings.h"

#include "PlatformDependent/iPhonePlayer/DeviceInfo.h"
#include "PlatformDependent/iPhonePlayer/LocationService.h"
#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"
#include "PlatformDependent/iPhoneScreen/ScreenPlatform.h"
#include "Runtime/Bundles/CachingManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Settings/PlayerSettings.h"

namespace
{
// The shell's screen orientations besides portrait.
constexpr int kLandscapeLeftOrientation = 3;
} // namespace

MonoBoolean Handheld_INTERNAL_CALL_PlayFullScreenMovie(MonoString* path, const ColorRGBAf* background, int controlMode,
                                                       int scalingMode)
{
    // As with an empty path, nothing plays and the call answers true.
    if (path == nullptr)
        WarningString("Handheld.PlayFullScreenMovie was given no path; nothing is played.");
    return PlayFullScreenMovie(ScriptingStringToCpp(path), ColorRGBA32(*background), controlMode, scalingMode);
}

void Handheld_Vibrate()
{
    Vibrate();
}

MonoBoolean Handheld_Get_Use32BitDisplayBuffer()
{
    return GetPlayerSettings().use32BitDisplayBuffer;
}

void Handheld_Set_Use32BitDisplayBuffer(MonoBoolean use)
{
    GetPlayerSettings().use32BitDisplayBuffer = use != 0;
}

// A text holding "://" is played as a URL, so the path and URL forms share this body.
void iPhoneUtils_INTERNAL_CALL_PlayMovie(MonoString* path, const ColorRGBAf* background, int controlMode,
                                         int scalingMode)
{
    PlayFullScreenMovie(ScriptingStringToCpp(path), ColorRGBA32(*background), controlMode, scalingMode);
}

int iPhone_Get_Generation()
{
    return GetDeviceGeneration();
}

void iPhone_SetNoBackupFlag(MonoString* path)
{
    SetFileNoBackupFlag(ScriptingStringToCpp(path));
}

void iPhone_ResetNoBackupFlag(MonoString* path)
{
    ResetFileNoBackupFlag(ScriptingStringToCpp(path));
}

int iPhoneSettings_Get_ScreenOrientation()
{
    return GetScreenManager().GetScreenOrientation();
}

// Applied by the application shell on the next frame.
void iPhoneSettings_Set_ScreenOrientation(int orientation)
{
    GetScreenManager().SetRequestedOrientation(orientation);
}

MonoBoolean iPhoneSettings_Get_VerticalOrientation()
{
    return GetScreenManager().GetScreenOrientation() == kPortrait;
}

void iPhoneSettings_Set_VerticalOrientation(MonoBoolean vertical)
{
    GetScreenManager().SetScreenOrientation(vertical != 0 ? kPortrait : kLandscapeLeftOrientation);
}

MonoBoolean iPhoneSettings_Get_ScreenCanDarken()
{
    return GetScreenPlatform().GetScreenCanDarken();
}

void iPhoneSettings_Set_ScreenCanDarken(MonoBoolean canDarken)
{
    GetScreenPlatform().SetScreenCanDarken(canDarken != 0);
}

MonoString* iPhoneSettings_Get_SystemName()
{
    return StdStringToScripting(GetSystemName());
}

MonoString* iPhoneSettings_Get_SystemVersion()
{
    return StdStringToScripting(GetSystemVersion());
}

int iPhoneSettings_Get_LocationServiceStatus()
{
    return GetLocationServiceStatus();
}

MonoBoolean iPhoneSettings_Get_LocationServiceEnabledByUser()
{
    return IsLocationServiceEnabledByUser();
}

void iPhoneSettings_StartLocationServiceUpdates(float desiredAccuracyInMeters, float updateDistanceInMeters)
{
    LocationService_Start(nullptr, desiredAccuracyInMeters, updateDistanceInMeters);
}

void iPhoneSettings_StopLocationServiceUpdates()
{
    LocationService_Stop(nullptr);
}

LocationRecord iPhoneInput_Get_LastLocation()
{
    return LocationService_Get_LastData(nullptr);
}
