#pragma once

// One configurable input axis: keys, mouse movement, a joystick axis or
// window movement turned into a smoothed value once per frame.

#include <cstdint>
#include <string>

#include "Runtime/Input/KeyNames.h"

class InputManager;

enum InputAxisType
{
    kAxisKeyOrMouseButton = 0,
    kAxisMouseMovement = 1,
    kAxisJoystick = 2,
    kAxisWindowMovement = 3
};

class InputAxis
{
public:
    InputAxis() = default;
    explicit InputAxis(const std::string& name) : m_Name(name) {}
    virtual ~InputAxis() = default;
    InputAxis(const InputAxis&) = default;
    InputAxis& operator=(const InputAxis&) = default;

    // deltaTime: the time manager's active delta.
    virtual void Update(const InputManager& input, float deltaTime);

    static const char* GetTypeString() { return "InputAxis"; }
    // Key names in files, key codes in memory.
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);

    const std::string& GetName() const { return m_Name; }
    float GetValue() const { return m_Value; }
    float GetValueRaw() const { return m_RawValue; }
    int GetType() const { return m_Type; }
    // The four bound keys, 0 where none.
    int GetPositiveKey() const { return m_PositiveKey; }
    int GetNegativeKey() const { return m_NegativeKey; }
    int GetAltPositiveKey() const { return m_AltPositiveKey; }
    int GetAltNegativeKey() const { return m_AltNegativeKey; }

    void SetDescriptiveName(const std::string& name) { m_DescriptiveName = name; }
    void SetDescriptiveNegativeName(const std::string& name) { m_DescriptiveNegativeName = name; }
    void SetKeys(int positive, int negative, int altPositive, int altNegative);
    void SetJoystickNumber(int joystick) { m_JoystickNumber = joystick; }
    void SetType(int type) { m_Type = type; }
    void SetAxis(int axis) { m_Axis = axis; }
    void SetGravity(float gravity) { m_Gravity = gravity; }
    void SetDeadZone(float dead) { m_Dead = dead; }
    void SetSensitivity(float sensitivity) { m_Sensitivity = sensitivity; }
    void SetSnap(bool snap) { m_Snap = snap; }
    void SetInvert(bool invert) { m_Invert = invert; }
    void ResetValue() { m_Value = m_RawValue = 0.0f; }

private:
    void UpdateKeys(const InputManager& input, float deltaTime);

    std::string m_Name;
    std::string m_DescriptiveName;
    std::string m_DescriptiveNegativeName;
    int m_PositiveKey = 0;
    int m_NegativeKey = 0;
    int m_AltPositiveKey = 0;
    int m_AltNegativeKey = 0;
    int m_JoystickNumber = 0;
    int m_Type = kAxisKeyOrMouseButton;
    float m_Value = 0.0f;
    float m_RawValue = 0.0f;
    int m_Axis = 0;
    float m_Gravity = 0.0f;
    float m_Dead = 0.001f;
    float m_Sensitivity = 0.1f;
    bool m_Snap = false;
    bool m_Invert = false;
};

template<class TransferFunction>
void InputAxis::Transfer(TransferFunction& transfer)
{
    constexpr uint32_t kSettingMetaFlag = 0x800;
    transfer.SetVersion(3);
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(m_DescriptiveName, "descriptiveName");
    transfer.Transfer(m_DescriptiveNegativeName, "descriptiveNegativeName");
    std::string negative = KeyCodeToName(m_NegativeKey);
    std::string positive = KeyCodeToName(m_PositiveKey);
    std::string altNegative = KeyCodeToName(m_AltNegativeKey);
    std::string altPositive = KeyCodeToName(m_AltPositiveKey);
    transfer.Transfer(negative, "negativeButton", kSettingMetaFlag);
    transfer.Transfer(positive, "positiveButton", kSettingMetaFlag);
    transfer.Transfer(altNegative, "altNegativeButton");
    transfer.Transfer(altPositive, "altPositiveButton");
    if constexpr (TransferFunction::IsReading())
        SetKeys(KeyCodeFromName(positive), KeyCodeFromName(negative), KeyCodeFromName(altPositive),
                KeyCodeFromName(altNegative));
    transfer.Transfer(m_Gravity, "gravity");
    transfer.Transfer(m_Dead, "dead");
    transfer.Transfer(m_Sensitivity, "sensitivity", kSettingMetaFlag);
    transfer.Transfer(m_Snap, "snap");
    transfer.Transfer(m_Invert, "invert");
    transfer.Align();
    transfer.Transfer(m_Type, "type", kSettingMetaFlag);
    transfer.Transfer(m_Axis, "axis");
    transfer.Transfer(m_JoystickNumber, "joyNum");
}
