#pragma once

// The on-screen keyboard state that scripts read: the keyboard support's
// delegate flags and area, per-orientation autorotation flags (index 1
// portrait, 2 portrait upside down, 3 landscape left, 4 landscape right) and
// the hide-input flag. Main thread only.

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

namespace TouchScreenKeyboard
{
// The keyboard support's delegate, or null before it starts; not owned.
void SetDelegate(const KeyboardDelegateFlags* delegate);
void SetArea(const KeyboardArea& area);

// Indexes outside 1..4 read false and are not stored.
bool GetAutorotateTo(int index);
void SetAutorotateTo(int index, bool autorotate);
KeyboardArea GetArea();
// False without a delegate.
bool IsVisible();
bool IsActive();
bool IsDone();
bool GetHideInput();
void SetHideInput(bool hide);

// Back to the initial state; for tests.
void Reset();
}
