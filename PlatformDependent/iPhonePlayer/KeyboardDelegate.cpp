#include "PlatformDependent/iPhonePlayer/KeyboardDelegate.h"

#include <memory>

namespace
{
std::unique_ptr<KeyboardDelegate>& Instance()
{
    static std::unique_ptr<KeyboardDelegate> s_Delegate;
    return s_Delegate;
}

KeyboardArea AreaOf(const Rect& frame)
{
    return KeyboardArea{frame.origin.x, frame.origin.y, frame.size.width, frame.size.height};
}
} // namespace

KeyboardDelegate& KeyboardDelegate::Shared()
{
    if (!Instance())
        Instance() = std::make_unique<KeyboardDelegate>();
    return *Instance();
}

void KeyboardDelegate::Destroy()
{
    Instance().reset();
}

KeyboardDelegate::KeyboardDelegate()
{
    TouchScreenKeyboard::SetDelegate(&m_Flags);
}

KeyboardDelegate::~KeyboardDelegate()
{
    if (Keyboard::Shared().GetInput() == this)
        Keyboard::Shared().Hide();
    TouchScreenKeyboard::SetDelegate(nullptr);
}

void KeyboardDelegate::Show()
{
    if (m_Flags.active)
        Hide();
    Keyboard& keyboard = Keyboard::Shared();
    keyboard.Show(*this);
    TouchScreenKeyboard::SetArea(AreaOf(keyboard.GetFrame()));
    m_Flags.done = false;
    m_Flags.active = true;
    m_Flags.visible = true;
}

void KeyboardDelegate::Hide()
{
    TouchScreenKeyboard::SetArea(KeyboardArea());
    m_Flags.active = false;
    m_Flags.visible = false;
    if (Keyboard::Shared().GetInput() == this)
        Keyboard::Shared().Hide();
    m_Flags.done = true;
}

void KeyboardDelegate::textDidChange(const std::string& text)
{
    m_Text = text;
}

void KeyboardDelegate::textInputShouldReturn()
{
    Hide();
}

void HideKeyboard()
{
    if (Instance())
        Instance()->Hide();
}
