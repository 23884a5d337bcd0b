#pragma once

// The one text input behind every keyboard request. It owns the widgets the
// keyboard edits: a one-line text field shown in a toolbar just above the
// keyboard with a Done button, or a multi-line text view above a toolbar
// with a Done button. The host keyboard types into whichever is in use; the
// delegate keeps the last text and the flags every request reads, and lays
// the widgets out from the keyboard's notifications.

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Keyboard.h"
#include "PlatformDependent/iPhonePlayer/TouchScreenKeyboard.h"

#include <string>
#include <vector>

// A text field or text view as the keyboard edits it, with the platform's values of its settings.
struct KeyboardTextWidget
{
    Rect frame;
    bool hidden = false;
    bool inSuperview = false;
    bool firstResponder = false;
    float fontSize = 0.0f;
    std::string text;
    std::string placeholder;
    int keyboardType = 0;
    // 0 default, 1 no.
    int autocorrectionType = 0;
    bool secure = false;
    // 0 default, 1 alert.
    int keyboardAppearance = 0;
    // 0 default, 9 done.
    int returnKeyType = 0;
};

struct KeyboardToolbar
{
    Rect frame;
    bool hidden = true;
    bool inSuperview = false;
};

class KeyboardDelegate final : public TextInput
{
public:
    // Created on first use, and registered as the keyboard's delegate.
    static KeyboardDelegate& Shared();
    static bool Exists();
    static void Destroy();

    KeyboardDelegate();
    ~KeyboardDelegate() override;

    // A request while another is active hides that one first.
    void Show(const KeyboardSettings& settings);
    void Hide();
    // Around a change of interface orientation: the visible keyboard's text
    // view (multi-line) and toolbar are hidden, then shown again with the
    // input widget made first responder anew.
    void HideViews();
    void ShowViews();

    // The widget's text when it has one, else the last text.
    std::string GetText();
    void SetText(const std::string& text);

    const KeyboardTextWidget& GetTextField() const { return m_TextField; }
    const KeyboardTextWidget& GetTextView() const { return m_TextView; }
    const KeyboardToolbar& GetToolbar() const { return *m_Toolbar; }
    bool IsToolbarHiddenByRequest() const { return m_ToolbarHidden; }
    bool IsMultiline() const { return m_Multiline; }

    void textDidChange(const std::string& text) override;
    void textInputShouldReturn() override;

private:
    KeyboardTextWidget& InputWidget() { return m_Multiline ? m_TextView : m_TextField; }
    void KeyboardDidShow(const KeyboardFrameChange& change);
    void KeyboardDidChangeFrame(const KeyboardFrameChange& change);
    void KeyboardWillHide();
    void LayOut(float x, float y, float width, float height);
    void SetFlags(bool active, bool visible);

    std::string m_Text;
    KeyboardTextWidget m_TextView;
    KeyboardTextWidget m_TextField;
    KeyboardToolbar m_ViewToolbar;
    KeyboardToolbar m_FieldToolbar;
    KeyboardToolbar* m_Toolbar = &m_FieldToolbar;
    bool m_Multiline = false;
    bool m_ToolbarHidden = false;
    KeyboardDelegateFlags m_Flags;
    std::vector<NotificationCenter::ObserverId> m_Observers;
};

// Hides the keyboard when its delegate exists (a movie starts, a level loads).
void HideKeyboard();
// Around an orientation change, when the delegate exists.
void HideKeyboardViews();
void ShowKeyboardViews();
// Creates the delegate if it does not exist (the shell prepares its run loop).
void InitKeyboardDelegate();

// The toolbar stays hidden for a one-line request of this keyboard type
// while the scripts hide the input: all but the number, phone and name-phone pads.
bool KeyboardTypeHidesToolbar(int keyboardType);
