#include "PlatformDependent/iPhonePlayer/TouchScreenKeyboard.h"

#include "PlatformDependent/iPhonePlayer/KeyboardDelegate.h"

namespace
{
constexpr int kOrientationCount = 4;

const KeyboardDelegateFlags* s_Delegate = nullptr;
KeyboardArea s_Area;
bool s_Autorotate[kOrientationCount + 1] = {};
bool s_HideInput = false;

bool IsOrientationIndex(int index)
{
    return index >= 1 && index <= kOrientationCount;
}
} // namespace

TouchScreenKeyboard::TouchScreenKeyboard(const std::string& text, const KeyboardSettings& settings)
    : m_Settings(settings)
{
    KeyboardDelegate& delegate = KeyboardDelegate::Shared();
    delegate.SetText(text);
    delegate.Show(m_Settings);
}

void TouchScreenKeyboard::SetActive(bool active)
{
    KeyboardDelegate& delegate = KeyboardDelegate::Shared();
    if (active)
        delegate.Show(m_Settings);
    else
        delegate.Hide();
}

std::string TouchScreenKeyboard::GetText() const
{
    return KeyboardDelegate::Shared().GetText();
}

void TouchScreenKeyboard::SetText(const std::string& text)
{
    KeyboardDelegate::Shared().SetText(text);
}

void TouchScreenKeyboard::SetDelegate(const KeyboardDelegateFlags* delegate)
{
    s_Delegate = delegate;
}

void TouchScreenKeyboard::SetArea(const KeyboardArea& area)
{
    s_Area = area;
}

bool TouchScreenKeyboard::GetAutorotateTo(int index)
{
    return IsOrientationIndex(index) && s_Autorotate[index];
}

void TouchScreenKeyboard::SetAutorotateTo(int index, bool autorotate)
{
    if (IsOrientationIndex(index))
        s_Autorotate[index] = autorotate;
}

KeyboardArea TouchScreenKeyboard::GetArea()
{
    return s_Area;
}

bool TouchScreenKeyboard::IsVisible()
{
    return s_Delegate != nullptr && s_Delegate->visible;
}

bool TouchScreenKeyboard::IsActive()
{
    return s_Delegate != nullptr && s_Delegate->active;
}

bool TouchScreenKeyboard::IsDone()
{
    return s_Delegate != nullptr && s_Delegate->done;
}

bool TouchScreenKeyboard::GetHideInput()
{
    return s_HideInput;
}

void TouchScreenKeyboard::SetHideInput(bool hide)
{
    s_HideInput = hide;
}

void TouchScreenKeyboard::Reset()
{
    KeyboardDelegate::Destroy();
    s_Delegate = nullptr;
    s_Area = KeyboardArea();
    for (bool& autorotate : s_Autorotate)
        autorotate = false;
    s_HideInput = false;
}
