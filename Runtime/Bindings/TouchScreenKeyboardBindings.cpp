#include "Runtime/Bindings/TouchScreenKeyboardBindings.h"

#include "PlatformDependent/iPhonePlayer/TouchScreenKeyboard.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
constexpr int kPortrait = 1;
constexpr int kPortraitUpsideDown = 2;
constexpr int kLandscapeLeft = 3;
constexpr int kLandscapeRight = 4;

ScriptingNativeRecordHolder* HolderOf(MonoObject* self)
{
    return reinterpret_cast<ScriptingNativeRecordHolder*>(self);
}

TouchScreenKeyboard* RecordOf(MonoObject* self)
{
    return self != nullptr ? static_cast<TouchScreenKeyboard*>(HolderOf(self)->nativePointer) : nullptr;
}
} // namespace

void TouchScreenKeyboard_InternalConstructorHelper(MonoObject* self, const TouchScreenKeyboardConstructorArguments* arguments)
{
    KeyboardSettings settings;
    settings.type = static_cast<int>(arguments->keyboardType);
    settings.autocorrection = arguments->autocorrection != 0;
    settings.multiline = arguments->multiline != 0;
    settings.secure = arguments->secure != 0;
    settings.alert = arguments->alert != 0;
    settings.placeholder = ScriptingStringToCpp(arguments->placeholder);
    HolderOf(self)->nativePointer = new TouchScreenKeyboard(ScriptingStringToCpp(arguments->text), settings);
}

void TouchScreenKeyboard_Destroy(MonoObject* self)
{
    if (TouchScreenKeyboard* record = RecordOf(self))
    {
        delete record;
        HolderOf(self)->nativePointer = nullptr;
    }
}

MonoString* TouchScreenKeyboard_Get_Text(MonoObject* self)
{
    const TouchScreenKeyboard* record = RecordOf(self);
    return CppStringToScripting(record != nullptr ? record->GetText().c_str() : "");
}

void TouchScreenKeyboard_Set_Text(MonoObject* self, MonoString* text)
{
    if (TouchScreenKeyboard* record = RecordOf(self))
        record->SetText(ScriptingStringToCpp(text));
}

MonoBoolean TouchScreenKeyboard_Get_Active(MonoObject* self)
{
    return RecordOf(self) != nullptr && TouchScreenKeyboard::IsActive();
}

void TouchScreenKeyboard_Set_Active(MonoObject* self, MonoBoolean active)
{
    if (TouchScreenKeyboard* record = RecordOf(self))
        record->SetActive(active != 0);
}

MonoBoolean TouchScreenKeyboard_Get_Done(MonoObject* self)
{
    return RecordOf(self) != nullptr && TouchScreenKeyboard::IsDone();
}

MonoBoolean TouchScreenKeyboard_Get_Visible()
{
    return TouchScreenKeyboard::IsVisible();
}

Rectf TouchScreenKeyboard_Get_Area()
{
    const KeyboardArea area = TouchScreenKeyboard::GetArea();
    return Rectf(area.x, area.y, area.width, area.height);
}

MonoBoolean TouchScreenKeyboard_Get_HideInput()
{
    return TouchScreenKeyboard::GetHideInput();
}

void TouchScreenKeyboard_Set_HideInput(MonoBoolean hide)
{
    TouchScreenKeyboard::SetHideInput(hide != 0);
}

MonoBoolean TouchScreenKeyboard_Get_AutorotateToPortrait()
{
    return TouchScreenKeyboard::GetAutorotateTo(kPortrait);
}

void TouchScreenKeyboard_Set_AutorotateToPortrait(MonoBoolean autorotate)
{
    TouchScreenKeyboard::SetAutorotateTo(kPortrait, autorotate != 0);
}

MonoBoolean TouchScreenKeyboard_Get_AutorotateToPortraitUpsideDown()
{
    return TouchScreenKeyboard::GetAutorotateTo(kPortraitUpsideDown);
}

void TouchScreenKeyboard_Set_AutorotateToPortraitUpsideDown(MonoBoolean autorotate)
{
    TouchScreenKeyboard::SetAutorotateTo(kPortraitUpsideDown, autorotate != 0);
}

MonoBoolean TouchScreenKeyboard_Get_AutorotateToLandscapeLeft()
{
    return TouchScreenKeyboard::GetAutorotateTo(kLandscapeLeft);
}

void TouchScreenKeyboard_Set_AutorotateToLandscapeLeft(MonoBoolean autorotate)
{
    TouchScreenKeyboard::SetAutorotateTo(kLandscapeLeft, autorotate != 0);
}

MonoBoolean TouchScreenKeyboard_Get_AutorotateToLandscapeRight()
{
    return TouchScreenKeyboard::GetAutorotateTo(kLandscapeRight);
}

void TouchScreenKeyboard_Set_AutorotateToLandscapeRight(MonoBoolean autorotate)
{
    TouchScreenKeyboard::SetAutorotateTo(kLandscapeRight, autorotate != 0);
}
