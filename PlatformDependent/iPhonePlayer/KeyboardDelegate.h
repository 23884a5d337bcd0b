#pragma once

// The one text input behind every keyboard request: the host keyboard types
// into it, and it keeps the last text and the flags the requests read.

#include "Platform/UI/Keyboard.h"
#include "PlatformDependent/iPhonePlayer/TouchScreenKeyboard.h"

#include <string>

class KeyboardDelegate final : public TextInput
{
public:
    // Created on first use, and registered as the keyboard's delegate.
    static KeyboardDelegate& Shared();
    static void Destroy();

    KeyboardDelegate();
    ~KeyboardDelegate() override;

    // A request while another is active hides that one first.
    void Show();
    void Hide();

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }

    void textDidChange(const std::string& text) override;
    void textInputShouldReturn() override;

private:
    std::string m_Text;
    KeyboardDelegateFlags m_Flags;
};

// Hides the keyboard when its delegate exists (a movie starts, a level loads).
void HideKeyboard();
