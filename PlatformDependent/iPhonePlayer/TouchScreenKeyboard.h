#pragma once

// The on-screen keyboard that scripts open. One delegate serves every request:
// it is the text input the host keyboard types into, and it holds the last text
// and the visible, active and done flags that every request reads. A request
// is a small record of its settings. The process-wide state besides: the
// keyboard area, per-orientation autorotation flags (index 1 portrait, 2
// portrait upside down, 3 landscape left, 4 landscape right) and the
// hide-input flag. Main thread only, except that a record may be freed on any
// thread (it holds nothing of the delegate).

#include <string>

struct KeyboardDelegateFlags
{
    bool visible = false;
    bool active = false;
    bool done = false;
};

struct KeyboardArea
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool operator==(const KeyboardArea&) const = default;
};

struct KeyboardSettings
{
    int type = 0;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
    std::string placeholder;
};

class TouchScreenKeyboard
{
public:
    // Keeps the settings, gives the text to the delegate and shows the keyboard.
    TouchScreenKeyboard(const std::string& text, const KeyboardSettings& settings);

    // Shows the keyboard again with these settings and the delegate's last text, or hides it.
    void SetActive(bool active);
    std::string GetText() const;
    void SetText(const std::string& text);
    const KeyboardSettings& GetSettings() const { return m_Settings; }

    // The delegate the keyboard support uses, or null before it starts; not owned.
    static void SetDelegate(const KeyboardDelegateFlags* delegate);
    static void SetArea(const KeyboardArea& area);

    // Indexes outside 1..4 read false and are not stored.
    static bool GetAutorotateTo(int index);
    static void SetAutorotateTo(int index, bool autorotate);
    static KeyboardArea GetArea();
    // False without a delegate.
    static bool IsVisible();
    static bool IsActive();
    static bool IsDone();
    static bool GetHideInput();
    static void SetHideInput(bool hide);

    // Back to the initial state, the delegate gone; for tests.
    static void Reset();

private:
    KeyboardSettings m_Settings;
};
