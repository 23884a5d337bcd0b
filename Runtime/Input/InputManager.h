#pragma once

// The input state scripts query by axis name or key code: the configurable
// axes, the key state as three bit sets, mouse position and delta, the
// joystick table, text-input and IME values and the quit request.

#include <bitset>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Input/InputAxis.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class InputManager : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(InputManager, GlobalGameManager, 13, false)
    ZORVO_DECLARE_SERIALIZE(InputManager)
public:
    // Row 0 combines all joysticks; rows 1..11 are one joystick each.
    static constexpr int kJoystickRows = 12;
    static constexpr int kJoystickAxes = 20;

    explicit InputManager(MemoryLabel label);

    void CheckConsistency() override;
    void Reset() override;

    // Held or pressed this frame; codes outside the key sets read as up.
    bool GetKey(int keyCode) const;
    bool GetKeyDown(int keyCode) const;
    bool GetKeyUp(int keyCode) const;
    // Codes outside the key sets are ignored.
    void SetKeyState(int keyCode, bool down);
    bool GetAnyKey() const { return m_HeldKeys.any() || m_PressedKeys.any(); }
    bool GetAnyKeyDown() const { return m_PressedKeys.any(); }

    // Once per frame while the world plays: joystick row 0, then every axis.
    void ProcessInput();
    // End of every frame: the per-frame sets and values.
    void EndFrame();
    void ResetInputState();
    void MakeDefaultAxes();

    // Every axis of the name takes part; unknown names give 0 or false.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;

    float GetJoystickValue(int joystick, int axis) const;
    void SetJoystickValue(int joystick, int axis, float value);

    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }
    std::vector<InputAxis>& GetAxes() { return m_Axes; }

    const Vector3f& GetMouseDelta() const { return m_MouseDelta; }
    void SetMouseDelta(const Vector3f& delta) { m_MouseDelta = delta; }
    const Vector2f& GetMousePosition() const { return m_MousePosition; }
    void SetMousePosition(const Vector2f& position) { m_MousePosition = position; }
    const Vector2f& GetWindowMovement() const { return m_WindowMovement; }
    void SetWindowMovement(const Vector2f& movement) { m_WindowMovement = movement; }

    const std::string& GetInputString() const { return m_InputString; }
    const std::string& GetCompositionString() const { return m_CompositionString; }
    const Vector2f& GetCompositionCursorPos() const { return m_CompositionCursorPos; }
    void SetCompositionCursorPos(const Vector2f& position) { m_CompositionCursorPos = position; }
    bool GetTextFieldInput() const { return m_TextFieldInput; }
    void SetTextFieldInput(bool input) { m_TextFieldInput = input; }
    bool GetEatKeyPressOnTextFieldFocus() const { return m_EatKeyPressOnTextFieldFocus; }
    void SetEatKeyPressOnTextFieldFocus(bool eat) { m_EatKeyPressOnTextFieldFocus = eat; }
    int GetIMECompositionMode() const { return m_IMECompositionMode; }
    void SetIMECompositionMode(int mode) { m_IMECompositionMode = mode; }
    bool GetIMEIsSelected() const { return m_IMEIsSelected; }
    bool GetShouldQuit() const { return m_QuitRequested; }
    void SetShouldQuit(bool quit) { m_QuitRequested = quit; }

private:
    using KeySet = std::bitset<kKeyCodeCount>;

    // Any of the axis's four keys in the set.
    static bool AnyKeyIn(const InputAxis& axis, const KeySet& keys);

    std::vector<InputAxis> m_Axes;
    KeySet m_HeldKeys;
    KeySet m_PressedKeys;
    KeySet m_ReleasedKeys;
    Vector3f m_MouseDelta{0.0f, 0.0f, 0.0f};
    Vector2f m_MousePosition{0.0f, 0.0f};
    Vector2f m_WindowMovement{0.0f, 0.0f};
    float m_Joysticks[kJoystickRows][kJoystickAxes] = {};
    std::string m_InputString;
    std::string m_CompositionString;
    Vector2f m_CompositionCursorPos{0.0f, 0.0f};
    bool m_TextFieldInput = false;
    bool m_EatKeyPressOnTextFieldFocus = true;
    int m_IMECompositionMode = 0;
    bool m_IMEIsSelected = false;
    bool m_QuitRequested = false;
};

// Manager-context slot 1.
InputManager& GetInputManager();
InputManager* GetInputManagerPtr();

ZORVO_DECLARE_CLASS_REGISTRATION(InputManager);
