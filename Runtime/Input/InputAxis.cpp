#include "Runtime/Input/InputAxis.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Input/InputManager.h"

void InputAxis::SetKeys(int positive, int negative, int altPositive, int altNegative)
{
    m_PositiveKey = positive;
    m_NegativeKey = negative;
    m_AltPositiveKey = altPositive;
    m_AltNegativeKey = altNegative;
}

void InputAxis::UpdateKeys(const InputManager& input, float deltaTime)
{
    const bool positive = input.GetKey(m_PositiveKey) || input.GetKey(m_AltPositiveKey);
    const bool negative = input.GetKey(m_NegativeKey) || input.GetKey(m_AltNegativeKey);
    m_RawValue = 0.0f;
    if (positive && !negative)
    {
        m_RawValue = 1.0f;
        if (m_Snap && m_Value < 0.0f)
            m_Value = 0.0f;
        else
        {
            m_Value += deltaTime * m_Sensitivity;
            // Gravity helps the turn from a negative value.
            if (m_Value < 0.0f)
                m_Value += deltaTime * m_Gravity;
            m_Value = std::min(m_Value, 1.0f);
        }
    }
    else if (negative && !positive)
    {
        m_RawValue = -1.0f;
        if (m_Snap && m_Value > 0.0f)
            m_Value = 0.0f;
        else
        {
            m_Value -= deltaTime * m_Sensitivity;
            if (m_Value > 0.0f)
                m_Value -= deltaTime * m_Gravity;
            m_Value = std::max(m_Value, -1.0f);
        }
    }
    else if (!positive && m_Gravity != 0.0f)
    {
        if (m_Value > 0.0f)
            m_Value = std::max(m_Value - m_Gravity * deltaTime, 0.0f);
        else if (m_Value < 0.0f)
            m_Value = std::min(m_Value + m_Gravity * deltaTime, 0.0f);
    }
}

void InputAxis::Update(const InputManager& input, float deltaTime)
{
    // The previous update stored the inverted value.
    if (m_Invert)
        m_Value = -m_Value;
    switch (m_Type)
    {
    case kAxisKeyOrMouseButton:
        UpdateKeys(input, deltaTime);
        break;
    case kAxisMouseMovement:
    {
        const Vector3f& delta = input.GetMouseDelta();
        m_RawValue = m_Axis == 0 ? delta.x : m_Axis == 1 ? delta.y : delta.z;
        m_Value = m_RawValue * m_Sensitivity;
        break;
    }
    case kAxisJoystick:
    {
        m_RawValue = input.GetJoystickValue(m_JoystickNumber, m_Axis);
        const float scaled = m_RawValue * m_Sensitivity;
        if (scaled > 1.0f)
            m_Value = 1.0f;
        else if (scaled < -1.0f)
            m_Value = -1.0f;
        else if (std::fabs(scaled) < m_Dead)
            m_Value = 0.0f;
        else
            m_Value = std::copysign((std::fabs(scaled) - m_Dead) / (1.0f - m_Dead), scaled);
        break;
    }
    case kAxisWindowMovement:
    {
        const Vector2f& movement = input.GetWindowMovement();
        m_RawValue = m_Axis == 0 ? movement.x : movement.y;
        m_Value = m_RawValue * m_Sensitivity;
        break;
    }
    default:
        break;
    }
    if (m_Invert)
    {
        m_Value = -m_Value;
        m_RawValue = -m_RawValue;
    }
}
