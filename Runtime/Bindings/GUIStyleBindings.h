#pragma once

// Native bodies of the ZorvoEngine.GUIStyle and GUISettings internal calls:
// a style's native record, made, freed and filled from the managed style.

#include <mono/metadata/object.h>

struct ColorRGBAf;
struct Rectf;
struct Vector2f;
struct GUIStyle;

// The argument records the managed style passes by reference.
struct GUIStyleDrawArguments
{
    MonoObject* image;
    GUIStyle* target;
    float x, y, width, height;
};
struct GUIStyleDrawWithTextSelectionArguments
{
    GUIStyle* target;
    MonoObject* image;
    float x, y, width, height;
    int32_t first;
    int32_t last;
    float cursorColor[4];
    float selectionColor[4];
};

void GUIStyle_Init(MonoObject* self);
void GUIStyle_Cleanup(MonoObject* self);
// Copies the managed style's fields into its native record, found by name.
void GUIStyle_Internal_ApplyToCache(MonoObject* style);
float GUISettings_Internal_GetCursorFlashSpeed();
// Null selects the built-in font.
void GUIStyle_SetDefaultFont(MonoObject* font);
void GUIStyle_Internal_Draw(const GUIStyleDrawArguments* arguments, MonoString* text, MonoBoolean isHover,
                            MonoBoolean isActive, MonoBoolean on, MonoBoolean hasKeyboardFocus);
void GUIStyle_Internal_DrawWithTextSelection(const GUIStyleDrawWithTextSelectionArguments* arguments,
                                             MonoString* text, MonoBoolean isHover, MonoBoolean isActive,
                                             MonoBoolean on, MonoBoolean hasKeyboardFocus,
                                             MonoBoolean drawSelectionAsComposition);
void GUIStyle_INTERNAL_CALL_Internal_DrawCursor(GUIStyle* style, const Rectf* position, MonoString* text,
                                                MonoObject* image, int index, const ColorRGBAf* color);
void GUIStyle_Internal_CalcSize(GUIStyle* style, MonoString* text, MonoObject* image, Vector2f* size);
float GUIStyle_Internal_CalcHeight(GUIStyle* style, MonoString* text, MonoObject* image, float width);
void GUIStyle_Internal_CalcMinMaxWidth(GUIStyle* style, MonoString* text, MonoObject* image, float* minWidth,
                                       float* maxWidth);
void GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition(GUIStyle* style, const Rectf* position, MonoString* text,
                                                            MonoObject* image, int index, Vector2f* pixel);
int GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex(GUIStyle* style, const Rectf* position, MonoString* text,
                                                         MonoObject* image, const Vector2f* pixel);
float GUIStyle_Internal_GetLineHeight(GUIStyle* style);
float GUIStyle_Internal_GetCursorFlashOffset();
MonoBoolean GUIStyle_Internal_AnyTouchesOnScreen();

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_GUISTYLE_CALLS(X) \
    X("ZorvoEngine.GUIStyle::Init", GUIStyle_Init) \
    X("ZorvoEngine.GUIStyle::Cleanup", GUIStyle_Cleanup) \
    X("ZorvoEngine.GUIStyle::Internal_ApplyToCache", GUIStyle_Internal_ApplyToCache) \
    X("ZorvoEngine.GUISettings::Internal_GetCursorFlashSpeed", GUISettings_Internal_GetCursorFlashSpeed) \
    X("ZorvoEngine.GUIStyle::SetDefaultFont", GUIStyle_SetDefaultFont) \
    X("ZorvoEngine.GUIStyle::Internal_Draw", GUIStyle_Internal_Draw) \
    X("ZorvoEngine.GUIStyle::Internal_DrawWithTextSelection", GUIStyle_Internal_DrawWithTextSelection) \
    X("ZorvoEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor", GUIStyle_INTERNAL_CALL_Internal_DrawCursor) \
    X("ZorvoEngine.GUIStyle::Internal_CalcSize", GUIStyle_Internal_CalcSize) \
    X("ZorvoEngine.GUIStyle::Internal_CalcHeight", GUIStyle_Internal_CalcHeight) \
    X("ZorvoEngine.GUIStyle::Internal_CalcMinMaxWidth", GUIStyle_Internal_CalcMinMaxWidth) \
    X("ZorvoEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition", \
      GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition) \
    X("ZorvoEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex", \
      GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex) \
    X("ZorvoEngine.GUIStyle::Internal_GetLineHeight", GUIStyle_Internal_GetLineHeight) \
    X("ZorvoEngine.GUIStyle::Internal_GetCursorFlashOffset", GUIStyle_Internal_GetCursorFlashOffset) \
    X("ZorvoEngine.GUIStyle::Internal_AnyTouchesOnScreen", GUIStyle_Internal_AnyTouchesOnScreen)
