#pragma once

// Native bodies of the ZorvoEngine.TouchScreenKeyboard internal calls. The
// managed object holds its keyboard record in its first field; the flags and
// the area are the one keyboard delegate's.

#include <cstdint>

#include <mono/metadata/object.h>

#include "Runtime/Math/Rect.h"

// The managed constructor's argument record, field for field.
struct TouchScreenKeyboardConstructorArguments
{
    MonoString* text;
    MonoString* placeholder;
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

void TouchScreenKeyboard_InternalConstructorHelper(MonoObject* self, const TouchScreenKeyboardConstructorArguments* arguments);
void TouchScreenKeyboard_Destroy(MonoObject* self);
MonoString* TouchScreenKeyboard_Get_Text(MonoObject* self);
void TouchScreenKeyboard_Set_Text(MonoObject* self, MonoString* text);
MonoBoolean TouchScreenKeyboard_Get_Active(MonoObject* self);
void TouchScreenKeyboard_Set_Active(MonoObject* self, MonoBoolean active);
MonoBoolean TouchScreenKeyboard_Get_Done(MonoObject* self);
MonoBoolean TouchScreenKeyboard_Get_Visible();
Rectf TouchScreenKeyboard_Get_Area();
MonoBoolean TouchScreenKeyboard_Get_HideInput();
void TouchScreenKeyboard_Set_HideInput(MonoBoolean hide);
MonoBoolean TouchScreenKeyboard_Get_AutorotateToPortrait();
void TouchScreenKeyboard_Set_AutorotateToPortrait(MonoBoolean autorotate);
MonoBoolean TouchScreenKeyboard_Get_AutorotateToPortraitUpsideDown();
void TouchScreenKeyboard_Set_AutorotateToPortraitUpsideDown(MonoBoolean autorotate);
MonoBoolean TouchScreenKeyboard_Get_AutorotateToLandscapeLeft();
void TouchScreenKeyboard_Set_AutorotateToLandscapeLeft(MonoBoolean autorotate);
MonoBoolean TouchScreenKeyboard_Get_AutorotateToLandscapeRight();
void TouchScreenKeyboard_Set_AutorotateToLandscapeRight(MonoBoolean autorotate);

// The internal calls this file binds, X(managed name, native body).
#define ZORVO_TOUCHSCREENKEYBOARD_CALLS(X) \
    X("ZorvoEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper", TouchScreenKeyboard_InternalConstructorHelper) \
    X("ZorvoEngine.TouchScreenKeyboard::Destroy", TouchScreenKeyboard_Destroy) \
    X("ZorvoEngine.TouchScreenKeyboard::get_text", TouchScreenKeyboard_Get_Text) \
    X("ZorvoEngine.TouchScreenKeyboard::set_text", TouchScreenKeyboard_Set_Text) \
    X("ZorvoEngine.TouchScreenKeyboard::get_active", TouchScreenKeyboard_Get_Active) \
    X("ZorvoEngine.TouchScreenKeyboard::set_active", TouchScreenKeyboard_Set_Active) \
    X("ZorvoEngine.TouchScreenKeyboard::get_done", TouchScreenKeyboard_Get_Done) \
    X("ZorvoEngine.TouchScreenKeyboard::get_visible", TouchScreenKeyboard_Get_Visible) \
    X("ZorvoEngine.TouchScreenKeyboard::get_area", TouchScreenKeyboard_Get_Area) \
    X("ZorvoEngine.TouchScreenKeyboard::get_hideInput", TouchScreenKeyboard_Get_HideInput) \
    X("ZorvoEngine.TouchScreenKeyboard::set_hideInput", TouchScreenKeyboard_Set_HideInput) \
    X("ZorvoEngine.TouchScreenKeyboard::get_autorotateToPortrait", TouchScreenKeyboard_Get_AutorotateToPortrait) \
    X("ZorvoEngine.TouchScreenKeyboard::set_autorotateToPortrait", TouchScreenKeyboard_Set_AutorotateToPortrait) \
    X("ZorvoEngine.TouchScreenKeyboard::get_autorotateToPortraitUpsideDown", TouchScreenKeyboard_Get_AutorotateToPortraitUpsideDown) \
    X("ZorvoEngine.TouchScreenKeyboard::set_autorotateToPortraitUpsideDown", TouchScreenKeyboard_Set_AutorotateToPortraitUpsideDown) \
    X("ZorvoEngine.TouchScreenKeyboard::get_autorotateToLandscapeLeft", TouchScreenKeyboard_Get_AutorotateToLandscapeLeft) \
    X("ZorvoEngine.TouchScreenKeyboard::set_autorotateToLandscapeLeft", TouchScreenKeyboard_Set_AutorotateToLandscapeLeft) \
    X("ZorvoEngine.TouchScreenKeyboard::get_autorotateToLandscapeRight", TouchScreenKeyboard_Get_AutorotateToLandscapeRight) \
    X("ZorvoEngine.TouchScreenKeyboard::set_autorotateToLandscapeRight", TouchScreenKeyboard_Set_AutorotateToLandscapeRight)
