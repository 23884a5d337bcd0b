#include "Runtime/Input/InputManager.h"

#include <cmath>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

namespace
{
struct DefaultAxis
{
    const char* name;
    int type;
    const char* positive;
    const char* negative;
    const char* altPositive;
    const char* altNegative;
    float gravity;
    float dead;
    float sensitivity;
    bool snap;
    bool invert;
    int axis;
};

// The axes of a new project, in this order; "" = no key.
const DefaultAxis kDefaultAxes[] = {
    {"Horizontal", kAxisKeyOrMouseButton, "right", "left", "d", "a", 3, 0.001f, 3, true, false, 0},
    {"Vertical", kAxisKeyOrMouseButton, "up", "down", "w", "s", 3, 0.001f, 3, true, false, 0},
    {"Fire1", kAxisKeyOrMouseButton, "left ctrl", "", "mouse 0", "", 1000, 0.001f, 1000, false, false, 0},
    {"Fire2", kAxisKeyOrMouseButton, "left alt", "", "mouse 1", "", 1000, 0.001f, 1000, false, false, 0},
    {"Fire3", kAxisKeyOrMouseButton, "left cmd", "", "mouse 2", "", 1000, 0.001f, 1000, false, false, 0},
    {"Jump", kAxisKeyOrMouseButton, "space", "", "", "", 1000, 0.001f, 1000, false, false, 0},
    {"Mouse X", kAxisMouseMovement, "", "", "", "", 0, 0, 0.1f, false, false, 0},
    {"Mouse Y", kAxisMouseMovement, "", "", "", "", 0, 0, 0.1f, false, false, 1},
    {"Mouse ScrollWheel", kAxisMouseMovement, "", "", "", "", 0, 0, 0.1f, false, false, 2},
    {"Window Shake X", kAxisWindowMovement, "", "", "", "", 0, 0, 0.1f, false, false, 0},
    {"Window Shake Y", kAxisWindowMovement, "", "", "", "", 0, 0, 0.1f, false, false, 1},
    {"Horizontal", kAxisJoystick, "", "", "", "", 0, 0.19f, 1, false, false, 0},
    {"Vertical", kAxisJoystick, "", "", "", "", 0, 0.19f, 1, false, true, 1},
    {"Fire1", kAxisKeyOrMouseButton, "joystick button 0", "", "", "", 1000, 0.001f, 1000, false, false, 0},
    {"Fire2", kAxisKeyOrMouseButton, "joystick button 1", "", "", "", 1000, 0.001f, 1000, false, false, 0},
    {"Fire3", kAxisKeyOrMouseButton, "joystick button 2", "", "", "", 1000, 0.001f, 1000, false, false, 0},
    {"Jump", kAxisKeyOrMouseButton, "joystick button 3", "", "", "", 1000, 0.001f, 1000, false, false, 0},
};

constexpr uint32_t kSettingMetaFlag = 0x800;

bool IsKeyCodeInRange(int keyCode)
{
    return keyCode >= 0 && keyCode < kKeyCodeCount;
}

bool IsJoystickCellInRange(int joystick, int axis)
{
    return joystick >= 0 && joystick < InputManager::kJoystickRows && axis >= 0 && axis < InputManager::kJoystickAxes;
}

// The value of largest magnitude, starting from 0; ties keep the earlier one.
template<class ValueOfAxis>
float LargestMagnitude(const std::vector<InputAxis>& axes, const std::string& name, ValueOfAxis valueOf)
{
    float result = 0.0f;
    for (const InputAxis& axis : axes)
    {
        if (axis.GetName() != name)
            continue;
        const float value = valueOf(axis);
        if (std::fabs(value) > std::fabs(result))
            result = value;
    }
    return result;
}
}

ZORVO_IMPLEMENT_OBJECT_CLASS(InputManager, "Runtime/Input/InputManager")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(InputManager)

InputManager::InputManager(MemoryLabel label) : GlobalGameManager(label)
{
    MakeDefaultAxes();
}

template<class TransferFunction>
void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Axes, "m_Axes", kSettingMetaFlag);
}

void InputManager::CheckConsistency()
{
    Super::CheckConsistency();
    ResetInputState();
}

void InputManager::Reset()
{
    Super::Reset();
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefaultAxes();
}

void InputManager::MakeDefaultAxes()
{
    for (const DefaultAxis& entry : kDefaultAxes)
    {
        InputAxis& axis = m_Axes.emplace_back(entry.name);
        axis.SetType(entry.type);
        axis.SetKeys(KeyCodeFromName(entry.positive), KeyCodeFromName(entry.negative),
                     KeyCodeFromName(entry.altPositive), KeyCodeFromName(entry.altNegative));
        axis.SetGravity(entry.gravity);
        axis.SetDeadZone(entry.dead);
        axis.SetSensitivity(entry.sensitivity);
        axis.SetSnap(entry.snap);
        axis.SetInvert(entry.invert);
        axis.SetAxis(entry.axis);
    }
}

bool InputManager::GetKey(int keyCode) const
{
    return IsKeyCodeInRange(keyCode) && (m_HeldKeys.test(keyCode) || m_PressedKeys.test(keyCode));
}

bool InputManager::GetKeyDown(int keyCode) const
{
    return IsKeyCodeInRange(keyCode) && m_PressedKeys.test(keyCode);
}

bool InputManager::GetKeyUp(int keyCode) const
{
    return IsKeyCodeInRange(keyCode) && m_ReleasedKeys.test(keyCode);
}

void InputManager::SetKeyState(int keyCode, bool down)
{
    if (!IsKeyCodeInRange(keyCode))
        return;
    const bool held = m_HeldKeys.test(keyCode);
    if (down && !held)
        m_PressedKeys.set(keyCode);
    else if (!down && held)
        m_ReleasedKeys.set(keyCode);
    m_HeldKeys.set(keyCode, down);
}

void InputManager::ProcessInput()
{
    float* combined = m_Joysticks[0];
    for (int column = 0; column < kJoystickAxes; ++column)
        combined[column] = 0.0f;
    for (int row = 1; row < kJoystickRows; ++row)
    {
        for (int column = 0; column < kJoystickAxes; ++column)
        {
            if (std::fabs(m_Joysticks[row][column]) > std::fabs(combined[column]))
                combined[column] = m_Joysticks[row][column];
        }
    }
    const TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

void InputManager::EndFrame()
{
    m_PressedKeys.reset();
    m_ReleasedKeys.reset();
    m_MouseDelta = Vector3f(0.0f, 0.0f, 0.0f);
    m_WindowMovement = Vector2f(0.0f, 0.0f);
    m_InputString.clear();
}

void InputManager::ResetInputState()
{
    for (InputAxis& axis : m_Axes)
        axis.ResetValue();
    m_HeldKeys.reset();
    m_PressedKeys.reset();
    m_ReleasedKeys.reset();
    for (auto& row : m_Joysticks)
    {
        for (float& value : row)
            value = 0.0f;
    }
    m_MouseDelta = Vector3f(0.0f, 0.0f, 0.0f);
    m_WindowMovement = Vector2f(0.0f, 0.0f);
}

float InputManager::GetAxis(const std::string& name) const
{
    return LargestMagnitude(m_Axes, name, [](const InputAxis& axis) { return axis.GetValue(); });
}

float InputManager::GetAxisRaw(const std::string& name) const
{
    return LargestMagnitude(m_Axes, name, [](const InputAxis& axis) {
        return axis.GetType() == kAxisKeyOrMouseButton ? axis.GetValueRaw() : axis.GetValue();
    });
}

bool InputManager::AnyKeyIn(const InputAxis& axis, const KeySet& keys)
{
    for (int key : {axis.GetPositiveKey(), axis.GetNegativeKey(), axis.GetAltPositiveKey(), axis.GetAltNegativeKey()})
    {
        if (IsKeyCodeInRange(key) && keys.test(key))
            return true;
    }
    return false;
}

bool InputManager::GetButton(const std::string& name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.GetName() == name && (AnyKeyIn(axis, m_HeldKeys) || AnyKeyIn(axis, m_PressedKeys)))
            return true;
    }
    return false;
}

bool InputManager::GetButtonDown(const std::string& name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.GetName() == name && axis.GetType() == kAxisKeyOrMouseButton && AnyKeyIn(axis, m_PressedKeys))
            return true;
    }
    return false;
}

bool InputManager::GetButtonUp(const std::string& name) const
{
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.GetName() == name && axis.GetType() == kAxisKeyOrMouseButton && AnyKeyIn(axis, m_ReleasedKeys))
            return true;
    }
    return false;
}

float InputManager::GetJoystickValue(int joystick, int axis) const
{
    if (!IsJoystickCellInRange(joystick, axis))
        return 0.0f;
    return m_Joysticks[joystick][axis];
}

void InputManager::SetJoystickValue(int joystick, int axis, float value)
{
    if (!IsJoystickCellInRange(joystick, axis))
        return;
    m_Joysticks[joystick][axis] = value;
}

InputManager* GetInputManagerPtr()
{
    return static_cast<InputManager*>(GetManagerFromContext(ManagerContext::kInputManager));
}

InputManager& GetInputManager()
{
    return *GetInputManagerPtr();
}
