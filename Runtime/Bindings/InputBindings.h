#pragma once

// Native bodies of the ZorvoEngine.Input and ZorvoEngine.Gyroscope internal
// calls: keys, buttons and axes of the input manager, the touch,
// accelerometer and motion records of the device input layer. Both classes
// are static on the native side: no body resolves a handle.

#include <mono/metadata/object.h>

#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

MonoBoolean Input_GetKeyInt(int keyCode);
MonoBoolean Input_GetKeyDownInt(int keyCode);
MonoBoolean Input_GetKeyUpInt(int keyCode);
MonoBoolean Input_GetKeyString(MonoString* name);
MonoBoolean Input_GetKeyDownString(MonoString* name);
MonoBoolean Input_GetKeyUpString(MonoString* name);
MonoBoolean Input_GetMouseButton(int button);
MonoBoolean Input_GetMouseButtonDown(int button);
MonoBoolean Input_GetMouseButtonUp(int button);
float Input_GetAxis(MonoString* axisName);
float Input_GetAxisRaw(MonoString* axisName);
MonoBoolean Input_GetButton(MonoString* buttonName);
MonoBoolean Input_GetButtonDown(MonoString* buttonName);
MonoBoolean Input_GetButtonUp(MonoString* buttonName);
MonoBoolean Input_Get_AnyKey();
MonoBoolean Input_Get_AnyKeyDown();
void Input_ResetInputAxes();
Vector3f Input_Get_MousePosition();
MonoString* Input_Get_InputString();
MonoString* Input_Get_CompositionString();
void Input_INTERNAL_get_compositionCursorPos(Vector2f* value);
void Input_INTERNAL_set_compositionCursorPos(const Vector2f* value);
int Input_Get_ImeCompositionMode();
void Input_Set_ImeCompositionMode(int mode);
MonoBoolean Input_Get_ImeIsSelected();
MonoBoolean Input_Get_EatKeyPressOnTextFieldFocus();
void Input_Set_EatKeyPressOnTextFieldFocus(MonoBoolean value);
int Input_Get_TouchCount();
TouchRecord Input_GetTouch(int index);
int Input_Get_AccelerationEventCount();
AccelerationEventRecord Input_GetAccelerationEvent(int index);
Vector3f Input_Get_Acceleration();
int Input_Get_DeviceOrientation();
MonoBoolean Input_Get_MultiTouchEnabled();
void Input_Set_MultiTouchEnabled(MonoBoolean value);
MonoBoolean Input_Get_IsGyroAvailable();
int Input_MainGyroIndex_Internal();
MonoArray* Input_GetJoystickNames();

// The gyroscope index every member takes is ignored: the device has one.
MonoBoolean Gyroscope_GetEnabled_Internal(int index);
void Gyroscope_SetEnabled_Internal(int index, MonoBoolean enabled);
float Gyroscope_GetUpdateInterval_Internal(int index);
void Gyroscope_SetUpdateInterval_Internal(int index, float interval);
Quaternionf Gyroscope_Attitude_Internal(int index);
Vector3f Gyroscope_RotationRate_Internal(int index);
Vector3f Gyroscope_RotationRateUnbiased_Internal(int index);
Vector3f Gyroscope_Gravity_Internal(int index);
Vector3f Gyroscope_UserAcceleration_Internal(int index);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_INPUT_CALLS(X) \
    X("ZorvoEngine.Input::GetKeyInt", Input_GetKeyInt) \
    X("ZorvoEngine.Input::GetKeyDownInt", Input_GetKeyDownInt) \
    X("ZorvoEngine.Input::GetKeyUpInt", Input_GetKeyUpInt) \
    X("ZorvoEngine.Input::GetKeyString", Input_GetKeyString) \
    X("ZorvoEngine.Input::GetKeyDownString", Input_GetKeyDownString) \
    X("ZorvoEngine.Input::GetKeyUpString", Input_GetKeyUpString) \
    X("ZorvoEngine.Input::GetMouseButton", Input_GetMouseButton) \
    X("ZorvoEngine.Input::GetMouseButtonDown", Input_GetMouseButtonDown) \
    X("ZorvoEngine.Input::GetMouseButtonUp", Input_GetMouseButtonUp) \
    X("ZorvoEngine.Input::GetAxis", Input_GetAxis) \
    X("ZorvoEngine.Input::GetAxisRaw", Input_GetAxisRaw) \
    X("ZorvoEngine.Input::GetButton", Input_GetButton) \
    X("ZorvoEngine.Input::GetButtonDown", Input_GetButtonDown) \
    X("ZorvoEngine.Input::GetButtonUp", Input_GetButtonUp) \
    X("ZorvoEngine.Input::get_anyKey", Input_Get_AnyKey) \
    X("ZorvoEngine.Input::get_anyKeyDown", Input_Get_AnyKeyDown) \
    X("ZorvoEngine.Input::ResetInputAxes", Input_ResetInputAxes) \
    X("ZorvoEngine.Input::get_mousePosition", Input_Get_MousePosition) \
    X("ZorvoEngine.Input::get_inputString", Input_Get_InputString) \
    X("ZorvoEngine.Input::get_compositionString", Input_Get_CompositionString) \
    X("ZorvoEngine.Input::INTERNAL_get_compositionCursorPos", Input_INTERNAL_get_compositionCursorPos) \
    X("ZorvoEngine.Input::INTERNAL_set_compositionCursorPos", Input_INTERNAL_set_compositionCursorPos) \
    X("ZorvoEngine.Input::get_imeCompositionMode", Input_Get_ImeCompositionMode) \
    X("ZorvoEngine.Input::set_imeCompositionMode", Input_Set_ImeCompositionMode) \
    X("ZorvoEngine.Input::get_imeIsSelected", Input_Get_ImeIsSelected) \
    X("ZorvoEngine.Input::get_eatKeyPressOnTextFieldFocus", Input_Get_EatKeyPressOnTextFieldFocus) \
    X("ZorvoEngine.Input::set_eatKeyPressOnTextFieldFocus", Input_Set_EatKeyPressOnTextFieldFocus) \
    X("ZorvoEngine.Input::get_touchCount", Input_Get_TouchCount) \
    X("ZorvoEngine.Input::GetTouch", Input_GetTouch) \
    X("ZorvoEngine.Input::get_accelerationEventCount", Input_Get_AccelerationEventCount) \
    X("ZorvoEngine.Input::GetAccelerationEvent", Input_GetAccelerationEvent) \
    X("ZorvoEngine.Input::get_acceleration", Input_Get_Acceleration) \
    X("ZorvoEngine.Input::get_deviceOrientation", Input_Get_DeviceOrientation) \
    X("ZorvoEngine.Input::get_multiTouchEnabled", Input_Get_MultiTouchEnabled) \
    X("ZorvoEngine.Input::set_multiTouchEnabled", Input_Set_MultiTouchEnabled) \
    X("ZorvoEngine.Input::get_isGyroAvailable", Input_Get_IsGyroAvailable) \
    X("ZorvoEngine.Input::mainGyroIndex_Internal", Input_MainGyroIndex_Internal) \
    X("ZorvoEngine.Input::GetJoystickNames", Input_GetJoystickNames) \
    X("ZorvoEngine.Gyroscope::getEnabled_Internal", Gyroscope_GetEnabled_Internal) \
    X("ZorvoEngine.Gyroscope::setEnabled_Internal", Gyroscope_SetEnabled_Internal) \
    X("ZorvoEngine.Gyroscope::getUpdateInterval_Internal", Gyroscope_GetUpdateInterval_Internal) \
    X("ZorvoEngine.Gyroscope::setUpdateInterval_Internal", Gyroscope_SetUpdateInterval_Internal) \
    X("ZorvoEngine.Gyroscope::attitude_Internal", Gyroscope_Attitude_Internal) \
    X("ZorvoEngine.Gyroscope::rotationRate_Internal", Gyroscope_RotationRate_Internal) \
    X("ZorvoEngine.Gyroscope::rotationRateUnbiased_Internal", Gyroscope_RotationRateUnbiased_Internal) \
    X("ZorvoEngine.Gyroscope::gravity_Internal", Gyroscope_Gravity_Internal) \
    X("ZorvoEngine.Gyroscope::userAcceleration_Internal", Gyroscope_UserAcceleration_Internal)
