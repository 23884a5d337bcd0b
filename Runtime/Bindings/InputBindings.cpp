#include "Runtime/Bindings/InputBindings.h"

#include <string>
#include <vector>

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
constexpr int kLastKeyCode = kKeyCodeCount - 1;
constexpr const char* kIndexOutOfBounds = "Index out of bounds.";

using KeyQuery = bool (InputManager::*)(int) const;

// 0 is "no key" and reads as up; anything outside the key codes is a script error.
bool QueryKeyCode(int keyCode, KeyQuery query)
{
    if (keyCode == 0)
        return false;
    if (keyCode < 0 || keyCode > kLastKeyCode)
    {
        RaiseZorvoException("Invalid KeyCode enum.");
        return false;
    }
    return (GetInputManager().*query)(keyCode);
}

bool QueryKeyName(MonoString* name, KeyQuery query)
{
    const std::string converted = ScriptingStringToCppReturn(name);
    const int keyCode = KeyCodeFromName(converted);
    if (keyCode == 0)
    {
        RaiseZorvoException("Input Key named: %s is unknown", converted.c_str());
        return false;
    }
    return (GetInputManager().*query)(keyCode);
}

// Button numbers past the key codes read as up inside the input manager.
bool QueryMouseButton(int button, KeyQuery query)
{
    return (GetInputManager().*query)(kMouseButtonKeyCode + button);
}
} // namespace

MonoBoolean Input_GetKeyInt(int keyCode)
{
    return QueryKeyCode(keyCode, &InputManager::GetKey);
}

MonoBoolean Input_GetKeyDownInt(int keyCode)
{
    return QueryKeyCode(keyCode, &InputManager::GetKeyDown);
}

MonoBoolean Input_GetKeyUpInt(int keyCode)
{
    return QueryKeyCode(keyCode, &InputManager::GetKeyUp);
}

MonoBoolean Input_GetKeyString(MonoString* name)
{
    return QueryKeyName(name, &InputManager::GetKey);
}

MonoBoolean Input_GetKeyDownString(MonoString* name)
{
    return QueryKeyName(name, &InputManager::GetKeyDown);
}

MonoBoolean Input_GetKeyUpString(MonoString* name)
{
    return QueryKeyName(name, &InputManager::GetKeyUp);
}

MonoBoolean Input_GetMouseButton(int button)
{
    return QueryMouseButton(button, &InputManager::GetKey);
}

MonoBoolean Input_GetMouseButtonDown(int button)
{
    return QueryMouseButton(button, &InputManager::GetKeyDown);
}

MonoBoolean Input_GetMouseButtonUp(int button)
{
    return QueryMouseButton(button, &InputManager::GetKeyUp);
}

float Input_GetAxis(MonoString* axisName)
{
    return GetInputManager().GetAxis(ScriptingStringToCppReturn(axisName));
}

float Input_GetAxisRaw(MonoString* axisName)
{
    return GetInputManager().GetAxisRaw(ScriptingStringToCppReturn(axisName));
}

MonoBoolean Input_GetButton(MonoString* buttonName)
{
    return GetInputManager().GetButton(ScriptingStringToCppReturn(buttonName));
}

MonoBoolean Input_GetButtonDown(MonoString* buttonName)
{
    return GetInputManager().GetButtonDown(ScriptingStringToCppReturn(buttonName));
}

MonoBoolean Input_GetButtonUp(MonoString* buttonName)
{
    return GetInputManager().GetButtonUp(ScriptingStringToCppReturn(buttonName));
}

MonoBoolean Input_Get_AnyKey()
{
    return GetInputManager().GetAnyKey();
}

MonoBoolean Input_Get_AnyKeyDown()
{
    return GetInputManager().GetAnyKeyDown();
}

void Input_ResetInputAxes()
{
}

Vector3f Input_Get_MousePosition()
{
    const Vector2f& position = GetInputManager().GetMousePosition();
    return Vector3f(position.x, position.y, 0.0f);
}

MonoString* Input_Get_InputString()
{
    return StdStringToScripting(GetInputManager().GetInputString());
}

MonoString* Input_Get_CompositionString()
{
    return StdStringToScripting(GetInputManager().GetCompositionString());
}

void Input_INTERNAL_get_compositionCursorPos(Vector2f* value)
{
    *value = GetInputManager().GetCompositionCursorPos();
}

void Input_INTERNAL_set_compositionCursorPos(const Vector2f* value)
{
    GetInputManager().SetCompositionCursorPos(*value);
}

int Input_Get_ImeCompositionMode()
{
    return GetInputManager().GetIMECompositionMode();
}

void Input_Set_ImeCompositionMode(int mode)
{
    GetInputManager().SetIMECompositionMode(mode);
}

MonoBoolean Input_Get_ImeIsSelected()
{
    return GetInputManager().GetIMEIsSelected();
}

MonoBoolean Input_Get_EatKeyPressOnTextFieldFocus()
{
    return GetInputManager().GetEatKeyPressOnTextFieldFocus();
}

void Input_Set_EatKeyPressOnTextFieldFocus(MonoBoolean value)
{
    GetInputManager().SetEatKeyPressOnTextFieldFocus(value != 0);
}

int Input_Get_TouchCount()
{
    return GetTouchCount();
}

TouchRecord Input_GetTouch(int index)
{
    TouchRecord touch{};
    if (index < 0 || index >= GetTouchCount())
        RaiseZorvoException("%s", kIndexOutOfBounds);
    else if (!GetTouch(index, touch))
        RaiseZorvoException("Internal error.");
    return touch;
}

int Input_Get_AccelerationEventCount()
{
    return GetAccelerationEventCount();
}

AccelerationEventRecord Input_GetAccelerationEvent(int index)
{
    if (index < 0 || index >= GetAccelerationEventCount())
    {
        RaiseZorvoException("%s", kIndexOutOfBounds);
        return AccelerationEventRecord{};
    }
    return GetAccelerationEvent(index);
}

Vector3f Input_Get_Acceleration()
{
    return GetAcceleration();
}

int Input_Get_DeviceOrientation()
{
    return GetDeviceOrientation();
}

MonoBoolean Input_Get_MultiTouchEnabled()
{
    return IsMultiTouchEnabled();
}

void Input_Set_MultiTouchEnabled(MonoBoolean value)
{
    SetMultiTouchEnabled(value != 0);
}

MonoBoolean Input_Get_IsGyroAvailable()
{
    return IsGyroAvailable();
}

int Input_MainGyroIndex_Internal()
{
    return 0;
}

MonoArray* Input_GetJoystickNames()
{
    return StringVectorToScriptingArray(std::vector<std::string>());
}

MonoBoolean Gyroscope_GetEnabled_Internal(int)
{
    return IsGyroEnabled();
}

void Gyroscope_SetEnabled_Internal(int, MonoBoolean enabled)
{
    SetGyroEnabled(enabled != 0);
}

float Gyroscope_GetUpdateInterval_Internal(int)
{
    return GetGyroUpdateInterval();
}

void Gyroscope_SetUpdateInterval_Internal(int, float interval)
{
    SetGyroUpdateInterval(interval);
}

Quaternionf Gyroscope_Attitude_Internal(int)
{
    return GetAttitude();
}

Vector3f Gyroscope_RotationRate_Internal(int)
{
    return GetGyroRotationRate();
}

Vector3f Gyroscope_RotationRateUnbiased_Internal(int)
{
    return GetGyroRotationRateUnbiased();
}

Vector3f Gyroscope_Gravity_Internal(int)
{
    return GetGravity();
}

Vector3f Gyroscope_UserAcceleration_Internal(int)
{
    return GetUserAcceleration();
}
