#pragma once

// Native bodies of the ZorvoEngine.GUIElement, GUILayer, GUIText and
// GUITexture internal calls. The plain field setters store without
// validation; the next GUI layer render uses the new values.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

// A null or destroyed camera stands for the render manager's window.
Rectf GUIElement_GetScreenRect(MonoObject* self, MonoObject* camera);
MonoBoolean GUIElement_INTERNAL_CALL_HitTest(MonoObject* self, const Vector3f* screenPosition, MonoObject* camera);
MonoObject* GUILayer_INTERNAL_CALL_HitTest(MonoObject* self, const Vector3f* screenPosition);

MonoString* GUIText_Get_Text(MonoObject* self);
void GUIText_Set_Text(MonoObject* self, MonoString* text);
MonoObject* GUIText_Get_Font(MonoObject* self);
// Stores the instance ID the argument holds (0 for null) without resolving it.
void GUIText_Set_Font(MonoObject* self, MonoObject* font);
// The text's own copy of the material it draws with, made on first read.
MonoObject* GUIText_Get_Material(MonoObject* self);
void GUIText_Set_Material(MonoObject* self, MonoObject* material);
int GUIText_Get_Anchor(MonoObject* self);
void GUIText_Set_Anchor(MonoObject* self, int anchor);
int GUIText_Get_Alignment(MonoObject* self);
void GUIText_Set_Alignment(MonoObject* self, int alignment);
void GUIText_Internal_GetPixelOffset(MonoObject* self, Vector2f* offset);
void GUIText_INTERNAL_CALL_Internal_SetPixelOffset(MonoObject* self, const Vector2f* offset);
float GUIText_Get_LineSpacing(MonoObject* self);
void GUIText_Set_LineSpacing(MonoObject* self, float spacing);
float GUIText_Get_TabSize(MonoObject* self);
void GUIText_Set_TabSize(MonoObject* self, float size);
int GUIText_Get_FontSize(MonoObject* self);
void GUIText_Set_FontSize(MonoObject* self, int size);
int GUIText_Get_FontStyle(MonoObject* self);
void GUIText_Set_FontStyle(MonoObject* self, int style);

MonoObject* GUITexture_Get_Texture(MonoObject* self);
void GUITexture_Set_Texture(MonoObject* self, MonoObject* texture);
void GUITexture_INTERNAL_Get_Color(MonoObject* self, ColorRGBAf* color);
void GUITexture_INTERNAL_Set_Color(MonoObject* self, const ColorRGBAf* color);
void GUITexture_INTERNAL_Get_PixelInset(MonoObject* self, Rectf* inset);
void GUITexture_INTERNAL_Set_PixelInset(MonoObject* self, const Rectf* inset);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_GUIELEMENT_CALLS(X) \
    X("ZorvoEngine.GUIElement::GetScreenRect", GUIElement_GetScreenRect) \
    X("ZorvoEngine.GUIElement::INTERNAL_CALL_HitTest", GUIElement_INTERNAL_CALL_HitTest) \
    X("ZorvoEngine.GUILayer::INTERNAL_CALL_HitTest", GUILayer_INTERNAL_CALL_HitTest) \
    X("ZorvoEngine.GUIText::get_text", GUIText_Get_Text) \
    X("ZorvoEngine.GUIText::set_text", GUIText_Set_Text) \
    X("ZorvoEngine.GUIText::get_font", GUIText_Get_Font) \
    X("ZorvoEngine.GUIText::set_font", GUIText_Set_Font) \
    X("ZorvoEngine.GUIText::get_material", GUIText_Get_Material) \
    X("ZorvoEngine.GUIText::set_material", GUIText_Set_Material) \
    X("ZorvoEngine.GUIText::get_anchor", GUIText_Get_Anchor) \
    X("ZorvoEngine.GUIText::set_anchor", GUIText_Set_Anchor) \
    X("ZorvoEngine.GUIText::get_alignment", GUIText_Get_Alignment) \
    X("ZorvoEngine.GUIText::set_alignment", GUIText_Set_Alignment) \
    X("ZorvoEngine.GUIText::Internal_GetPixelOffset", GUIText_Internal_GetPixelOffset) \
    X("ZorvoEngine.GUIText::INTERNAL_CALL_Internal_SetPixelOffset", GUIText_INTERNAL_CALL_Internal_SetPixelOffset) \
    X("ZorvoEngine.GUIText::get_lineSpacing", GUIText_Get_LineSpacing) \
    X("ZorvoEngine.GUIText::set_lineSpacing", GUIText_Set_LineSpacing) \
    X("ZorvoEngine.GUIText::get_tabSize", GUIText_Get_TabSize) \
    X("ZorvoEngine.GUIText::set_tabSize", GUIText_Set_TabSize) \
    X("ZorvoEngine.GUIText::get_fontSize", GUIText_Get_FontSize) \
    X("ZorvoEngine.GUIText::set_fontSize", GUIText_Set_FontSize) \
    X("ZorvoEngine.GUIText::get_fontStyle", GUIText_Get_FontStyle) \
    X("ZorvoEngine.GUIText::set_fontStyle", GUIText_Set_FontStyle) \
    X("ZorvoEngine.GUITexture::get_texture", GUITexture_Get_Texture) \
    X("ZorvoEngine.GUITexture::set_texture", GUITexture_Set_Texture) \
    X("ZorvoEngine.GUITexture::INTERNAL_get_color", GUITexture_INTERNAL_Get_Color) \
    X("ZorvoEngine.GUITexture::INTERNAL_set_color", GUITexture_INTERNAL_Set_Color) \
    X("ZorvoEngine.GUITexture::INTERNAL_get_pixelInset", GUITexture_INTERNAL_Get_PixelInset) \
    X("ZorvoEngine.GUITexture::INTERNAL_set_pixelInset", GUITexture_INTERNAL_Set_PixelInset)
