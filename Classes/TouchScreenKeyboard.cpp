#include "Classes/TouchScreenKeyboard.h"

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
}

namespace TouchScreenKeyboard
{
void SetDelegate(const KeyboardDelegateFlags* delegate)
{
    s_Delegate = delegate;
}

void SetArea(const KeyboardArea& area)
{
    s_Area = area;
}

bool GetAutorotateTo(int index)
{
    return IsOrientationIndex(index) && s_Autorotate[index];
}

void SetAutorotateTo(int index, bool autorotate)
{
    if (IsOrientationIndex(index))
        s_Autorotate[index] = autorotate;
}

KeyboardArea GetArea()
{
    return s_Area;
}

bool IsVisible()
{
    return s_Delegate != nullptr && s_Delegate->visible;
}

bool IsActive()
{
    return s_Delegate != nullptr && s_Delegate->active;
}

bool IsDone()
{
    return s_Delegate != nullptr && s_Delegate->done;
}

bool GetHideInput()
{
    return s_HideInput;
}

void SetHideInput(bool hide)
{
    s_HideInput = hide;
}

void Reset()
{
    s_Delegate = nullptr;
    s_Area = KeyboardArea();
    for (bool& autorotate : s_Autorotate)
        autorotate = false;
    s_HideInput = false;
}
}
