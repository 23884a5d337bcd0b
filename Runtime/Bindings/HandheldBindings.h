#pragma once

// Native bodies of the ZorvoEngine.Handheld, iPhone, iPhoneUtils and
// iPhoneSettings internal calls: vibration, full-screen movies, the display
// buffer's depth, the device's generation and names, and the backup
// attribute. iPhoneSettings' names and identifier are SystemInfo's.

#include <mono/metadata/object.h>

#include "Runtime/Bindings/SystemInfoBindings.h"
#include "Runtime/Math/Color.h"

MonoBoolean Handheld_INTERNAL_CALL_PlayFullScreenMovie(MonoString* path, const ColorRGBAf* background, int controlMode,
                                                       int scalingMode);
void Handheld_Vibrate();
MonoBoolean Handheld_Get_Use32BitDisplayBuffer();
void Handheld_Set_Use32BitDisplayBuffer(MonoBoolean use);
void iPhoneUtils_INTERNAL_CALL_PlayMovie(MonoString* path, const ColorRGBAf* background, int controlMode,
                                         int scalingMode);
int iPhone_Get_Generation();
void iPhone_SetNoBackupFlag(MonoString* path);
void iPhone_ResetNoBackupFlag(MonoString* path);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_HANDHELD_CALLS(X) \
    X("ZorvoEngine.Handheld::INTERNAL_CALL_PlayFullScreenMovie", Handheld_INTERNAL_CALL_PlayFullScreenMovie) \
    X("ZorvoEngine.Handheld::Vibrate", Handheld_Vibrate) \
    X("ZorvoEngine.Handheld::get_use32BitDisplayBuffer", Handheld_Get_Use32BitDisplayBuffer) \
    X("ZorvoEngine.Handheld::set_use32BitDisplayBuffer", Handheld_Set_Use32BitDisplayBuffer) \
    X("ZorvoEngine.iPhoneUtils::INTERNAL_CALL_PlayMovie", iPhoneUtils_INTERNAL_CALL_PlayMovie) \
    X("ZorvoEngine.iPhoneUtils::INTERNAL_CALL_PlayMovieURL", iPhoneUtils_INTERNAL_CALL_PlayMovie) \
    X("ZorvoEngine.iPhoneUtils::Vibrate", Handheld_Vibrate) \
    X("ZorvoEngine.iPhone::get_generation", iPhone_Get_Generation) \
    X("ZorvoEngine.iPhone::SetNoBackupFlag", iPhone_SetNoBackupFlag) \
    X("ZorvoEngine.iPhone::ResetNoBackupFlag", iPhone_ResetNoBackupFlag) \
    X("ZorvoEngine.iPhoneSettings::get_name", SystemInfo_Get_DeviceName) \
    X("ZorvoEngine.iPhoneSettings::get_model", SystemInfo_Get_DeviceModel) \
    X("ZorvoEngine.iPhoneSettings::get_uniqueIdentifier", SystemInfo_Get_DeviceUniqueIdentifier) \
    X("ZorvoEngine.iPhoneSettings::get_generation", iPhone_Get_Generation)
