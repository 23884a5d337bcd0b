#pragma once

// The on-screen keyboard: shown for a text input, it covers the bottom of the
// screen in the current interface orientation. Scripted input types text and
// presses return. Showing and hiding post "UIKeyboardDidShowNotification",
// "UIKeyboardWillHideNotification" and "UIKeyboardDidChangeFrameNotification"
// through the default notification centre, with a KeyboardFrameChange as object.

#include "Platform/UI/Geometry.h"

#include <string>

inline constexpr const char* kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";

// Frames in screen points; the end frame lies below the screen when the keyboard goes away.
struct KeyboardFrameChange
{
    Rect beginFrame;
    Rect endFrame;
};

// The text input that has the keyboard.
class TextInput
{
public:
    virtual ~TextInput() = default;
    virtual void textDidChange(const std::string& text) = 0;
    // Return (or Done) pressed.
    virtual void textInputShouldReturn() = 0;
};

class Keyboard
{
public:
    static constexpr float kPortraitHeight = 216.0f;
    static constexpr float kLandscapeHeight = 162.0f;

    static Keyboard& Shared();

    // Gives the keyboard to the input (it becomes first responder).
    void Show(TextInput& input);
    // The input resigns; nothing happens when none has the keyboard.
    void Hide();
    bool IsVisible() const { return m_Input != nullptr; }
    TextInput* GetInput() const { return m_Input; }

    // Where the keyboard is, zero while hidden.
    Rect GetFrame() const;
    // Lays the keyboard out again for a new interface orientation.
    void SetInterfaceOrientation(int orientation);

    // Scripted typing: the input's text becomes the given one.
    void TypeText(const std::string& text);
    void PressReturn();

private:
    Rect VisibleFrame() const;
    Rect OffScreenFrame() const;

    TextInput* m_Input = nullptr;
    int m_Orientation = 1;
};
