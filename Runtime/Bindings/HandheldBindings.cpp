#include "Runtime/Bindings/HandheldBindings.h"

#include "PlatformDependent/iPhonePlayer/DeviceInfo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Settings/PlayerSettings.h"

MonoBoolean Handheld_INTERNAL_CALL_PlayFullScreenMovie(MonoString* path, const ColorRGBAf* background, int controlMode,
                                                       int scalingMode)
{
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
    SetNoBackupFlag(ScriptingStringToCpp(path));
}

void iPhone_ResetNoBackupFlag(MonoString* path)
{
    ResetNoBackupFlag(ScriptingStringToCpp(path));
}
