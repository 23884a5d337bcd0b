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

// The internal calls this file binds, X(managed name, native body), for the
// keyboard class and for its older twin iPhoneKeyboard, which shares every body.
#define ZORVO_KEYBOARD_CLASS_CALLS(X, CLASS) \
    X("ZorvoEngine." CLASS "::" CLASS "_InternalConstructorHelper", TouchScreenKeyboard_InternalConstructorHelper) \
    X("ZorvoEngine." CLASS "::Destroy", TouchScreenKeyboard_Destroy) \
    X("ZorvoEngine." CLASS "::get_text", TouchScreenKeyboard_Get_Text) \
    X("ZorvoEngine." CLASS "::set_text", TouchScreenKeyboard_Set_Text) \
    X("ZorvoEngine." CLASS "::get_active", TouchScreenKeyboard_Get_Active) \
    X("ZorvoEngine." CLASS "::set_active", TouchScreenKeyboard_Set_Active) \
    X("ZorvoEngine." CLASS "::get_done", TouchScreenKeyboard_Get_Done) \
    X("ZorvoEngine." CLASS "::get_visible", TouchScreenKeyboard_Get_Visible) \
    X("ZorvoEngine." CLASS "::get_area", TouchScreenKeyboard_Get_Area) \
    X("ZorvoEngine." CLASS "::get_hideInput", TouchScreenKeyboard_Get_HideInput) \
    X("ZorvoEngine." CLASS "::set_hideInput", TouchScreenKeyboard_Set_HideInput) \
    X("ZorvoEngine." CLASS "::get_autorotateToPortrait", TouchScreenKeyboard_Get_AutorotateToPortrait) \
    X("ZorvoEngine." CLASS "::set_autorotateToPortrait", TouchScreenKeyboard_Set_AutorotateToPortrait) \
    X("ZorvoEngine." CLASS "::get_autorotateToPortraitUpsideDown", TouchScreenKeyboard_Get_AutorotateToPortraitUpsideDown) \
    X("ZorvoEngine." CLASS "::set_autorotateToPortraitUpsideDown", TouchScreenKeyboard_Set_AutorotateToPortraitUpsideDown) \
    X("ZorvoEngine." CLASS "::get_autorotateToLandscapeLeft", TouchScreenKeyboard_Get_AutorotateToLandscapeLeft) \
    X("ZorvoEngine." CLASS "::set_autorotateToLandscapeLeft", TouchScreenKeyboard_Set_AutorotateToLandscapeLeft) \
    X("ZorvoEngine." CLASS "::get_autorotateToLandscapeRight", TouchScreenKeyboard_Get_AutorotateToLandscapeRight) \
    X("ZorvoEngine." CLASS "::set_autorotateToLandscapeRight", TouchScreenKeyboard_Set_AutorotateToLandscapeRight)
#define ZORVO_TOUCHSCREENKEYBOARD_CALLS(X) \
    ZORVO_KEYBOARD_CLASS_CALLS(X, "TouchScreenKeyboard") \
    ZORVO_KEYBOARD_CLASS_CALLS(X, "iPhoneKeyboard")
