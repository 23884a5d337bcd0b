#include "Platform/UI/Keyboard.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

Keyboard& Keyboard::Shared()
{
    static Keyboard keyboard;
    return keyboard;
}

Rect Keyboard::VisibleFrame() const
{
    const Size screen = Screen::Main().GetBounds().size;
    const bool landscape = IsLandscapeInterfaceOrientation(m_Orientation);
    const float width = landscape ? screen.height : screen.width;
    const float height = landscape ? screen.width : screen.height;
    const float keyboardHeight = landscape ? kLandscapeHeight : kPortraitHeight;
    return Rect{Point{0.0f, height - keyboardHeight}, Size{width, keyboardHeight}};
}

Rect Keyboard::OffScreenFrame() const
{
    Rect frame = VisibleFrame();
    frame.origin.y += frame.size.height;
    return frame;
}

Rect Keyboard::GetFrame() const
{
    return m_Input ? VisibleFrame() : Rect{};
}

void Keyboard::Show(TextInput& input)
{
    const bool wasVisible = m_Input != nullptr;
    m_Input = &input;
    if (wasVisible)
        return;
    const KeyboardFrameChange change{OffScreenFrame(), VisibleFrame()};
    NotificationCenter::Default().Post(kKeyboardDidChangeFrameNotification, &change);
    NotificationCenter::Default().Post(kKeyboardDidShowNotification, &change);
}

void Keyboard::Hide()
{
    if (!m_Input)
        return;
    const KeyboardFrameChange change{VisibleFrame(), OffScreenFrame()};
    NotificationCenter::Default().Post(kKeyboardWillHideNotification, &change);
    m_Input = nullptr;
    NotificationCenter::Default().Post(kKeyboardDidChangeFrameNotification, &change);
}

void Keyboard::SetInterfaceOrientation(int orientation)
{
    if (orientation == m_Orientation)
        return;
    const Rect before = VisibleFrame();
    m_Orientation = orientation;
    if (!m_Input)
        return;
    const KeyboardFrameChange change{before, VisibleFrame()};
    NotificationCenter::Default().Post(kKeyboardDidChangeFrameNotification, &change);
}

void Keyboard::TypeText(const std::string& text)
{
    if (m_Input)
        m_Input->textDidChange(text);
}

void Keyboard::PressReturn()
{
    if (m_Input)
        m_Input->textInputShouldReturn();
}
