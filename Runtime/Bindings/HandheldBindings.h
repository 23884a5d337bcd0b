#pragma once

// Native bodies of the ZorvoEngine.Handheld, iPhone, iPhoneUtils,
// iPhoneSettings and iPhoneInput internal calls: vibration, full-screen
// movies, the display buffer's depth, the device's generation and names, the
// backup attribute, the screen's orientation and dimming, the location
// service, touches and the accelerometer. Where the older classes ask what
// SystemInfo, Application, Input or LocationService already answer, the
// same bodies serve both.

#include <mono/metadata/object.h>

#include "Runtime/Bindings/ApplicationBindings.h"
#include "Runtime/Bindings/InputBindings.h"
#include "Runtime/Bindings/LocationServiceBindings.h"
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
int iPhoneSettings_Get_ScreenOrientation();
void iPhoneSettings_Set_ScreenOrientation(int orientation);
MonoBoolean iPhoneSettings_Get_VerticalOrientation();
void iPhoneSettings_Set_VerticalOrientation(MonoBoolean vertical);
MonoBoolean iPhoneSettings_Get_ScreenCanDarken();
void iPhoneSettings_Set_ScreenCanDarken(MonoBoolean canDarken);
MonoString* iPhoneSettings_Get_SystemName();
MonoString* iPhoneSettings_Get_SystemVersion();
int iPhoneSettings_Get_LocationServiceStatus();
MonoBoolean iPhoneSettings_Get_LocationServiceEnabledByUser();
void iPhoneSettings_StartLocationServiceUpdates(float desiredAccuracyInMeters, float updateDistanceInMeters);
void iPhoneSettings_StopLocationServiceUpdates();
LocationRecord iPhoneInput_Get_LastLocation();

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
    X("ZorvoEngine.iPhoneSettings::get_generation", iPhone_Get_Generation) \
    X("ZorvoEngine.iPhoneSettings::get_systemName", iPhoneSettings_Get_SystemName) \
    X("ZorvoEngine.iPhoneSettings::get_systemVersion", iPhoneSettings_Get_SystemVersion) \
    X("ZorvoEngine.iPhoneSettings::get_internetReachability", Application_Get_InternetReachability) \
    X("ZorvoEngine.iPhoneSettings::get_screenOrientation", iPhoneSettings_Get_ScreenOrientation) \
    X("ZorvoEngine.iPhoneSettings::set_screenOrientation", iPhoneSettings_Set_ScreenOrientation) \
    X("ZorvoEngine.iPhoneSettings::get_verticalOrientation", iPhoneSettings_Get_VerticalOrientation) \
    X("ZorvoEngine.iPhoneSettings::set_verticalOrientation", iPhoneSettings_Set_VerticalOrientation) \
    X("ZorvoEngine.iPhoneSettings::get_screenCanDarken", iPhoneSettings_Get_ScreenCanDarken) \
    X("ZorvoEngine.iPhoneSettings::set_screenCanDarken", iPhoneSettings_Set_ScreenCanDarken) \
    X("ZorvoEngine.iPhoneSettings::get_locationServiceStatus", iPhoneSettings_Get_LocationServiceStatus) \
    X("ZorvoEngine.iPhoneSettings::get_locationServiceEnabledByUser", iPhoneSettings_Get_LocationServiceEnabledByUser) \
    X("ZorvoEngine.iPhoneSettings::StartLocationServiceUpdates", iPhoneSettings_StartLocationServiceUpdates) \
    X("ZorvoEngine.iPhoneSettings::StopLocationServiceUpdates", iPhoneSettings_StopLocationServiceUpdates) \
    X("ZorvoEngine.iPhoneInput::get_touchCount", Input_Get_TouchCount) \
    X("ZorvoEngine.iPhoneInput::GetTouch", Input_GetTouch) \
    X("ZorvoEngine.iPhoneInput::get_multiTouchEnabled", Input_Get_MultiTouchEnabled) \
    X("ZorvoEngine.iPhoneInput::set_multiTouchEnabled", Input_Set_MultiTouchEnabled) \
    X("ZorvoEngine.iPhoneInput::get_accelerationEventCount", Input_Get_AccelerationEventCount) \
    X("ZorvoEngine.iPhoneInput::GetAccelerationEvent", Input_GetAccelerationEvent) \
    X("ZorvoEngine.iPhoneInput::get_acceleration", Input_Get_Acceleration) \
    X("ZorvoEngine.iPhoneInput::get_orientation", Input_Get_DeviceOrientation) \
    X("ZorvoEngine.iPhoneInput::get_lastLocation", iPhoneInput_Get_LastLocation)
