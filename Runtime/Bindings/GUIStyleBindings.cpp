#include "Runtime/Bindings/GUIStyleBindings.h"

#include <mono/metadata/class.h>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/GUIStyleMeasure.h"
#include "Runtime/GUI/GUIStyleRender.h"
#include "Runtime/GUI/TextUtil.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
constexpr float kCursorFlashSeconds = 2.0f;

constexpr const char* kLookFields[kLookCount] = {"m_Normal",   "m_Hover",   "m_Active",   "m_Focused",
                                                 "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};

// Field values read by name: the runtime decides where each field lies.
template <class T>
T Field(MonoObject* object, const char* name)
{
    T value{};
    if (object == nullptr)
        return value;
    if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name))
        mono_field_get_value(object, field, &value);
    return value;
}

MonoClassField* PointerField(MonoObject* style)
{
    return mono_class_get_field_from_name(mono_object_get_class(style), "m_Ptr");
}

GUIStyle* NativeStyle(MonoObject* style)
{
    return static_cast<GUIStyle*>(Field<void*>(style, "m_Ptr"));
}

int32_t InstanceIDOf(MonoObject* object)
{
    return object != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(object)->instanceID : 0;
}

// Valid while the managed string lives.
UTF16String TextOf(MonoString* text)
{
    if (text == nullptr)
        return UTF16String();
    return UTF16String(reinterpret_cast<const uint16_t*>(mono_string_chars(text)), mono_string_length(text));
}

Texture* TextureOf(MonoObject* image) { return ScriptingObjectToNative<Texture>(image); }

RectEdges Edges(MonoObject* style, const char* name)
{
    MonoObject* edges = Field<MonoObject*>(style, name);
    return {Field<int32_t>(edges, "m_Left"), Field<int32_t>(edges, "m_Right"), Field<int32_t>(edges, "m_Top"),
            Field<int32_t>(edges, "m_Bottom")};
}
}

void GUIStyle_Init(MonoObject* self)
{
    if (NativeStyle(self) != nullptr)
        return;
    void* record = new GUIStyle();
    mono_field_set_value(self, PointerField(self), &record);
}

void GUIStyle_Cleanup(MonoObject* self)
{
    delete NativeStyle(self);
    void* none = nullptr;
    mono_field_set_value(self, PointerField(self), &none);
}

void GUIStyle_Internal_ApplyToCache(MonoObject* style)
{
    GUIStyle* record = NativeStyle(style);
    if (record == nullptr)
    {
        RaiseNullException();
        return;
    }
    for (int look = 0; look < kLookCount; ++look)
    {
        MonoObject* managed = Field<MonoObject*>(style, kLookFields[look]);
        record->looks[look].background = InstanceIDOf(Field<MonoObject*>(managed, "m_Background"));
        record->looks[look].textColor = Field<ColorRGBAf>(managed, "m_TextColor");
    }
    record->border = Edges(style, "m_Border");
    record->margin = Edges(style, "m_Margin");
    record->padding = Edges(style, "m_Padding");
    record->overflow = Edges(style, "m_Overflow");
    record->font = InstanceIDOf(Field<MonoObject*>(style, "m_Font"));
    record->alignment = Field<int32_t>(style, "m_Alignment");
    record->wordWrap = Field<MonoBoolean>(style, "m_WordWrap") != 0;
    record->textClipping = Field<int32_t>(style, "m_TextClipping");
    record->imagePlacement = Field<int32_t>(style, "m_ImagePlacement");
    record->contentOffset = Field<Vector2f>(style, "m_ContentOffset");
    record->clipOffset = Field<Vector2f>(style, "m_ClipOffset");
    record->fixedWidth = Field<float>(style, "m_FixedWidth");
    record->fixedHeight = Field<float>(style, "m_FixedHeight");
    record->fontSize = Field<int32_t>(style, "m_FontSize");
    record->fontStyle = Field<int32_t>(style, "m_FontStyle");
}

float GUISettings_Internal_GetCursorFlashSpeed()
{
    return kCursorFlashSeconds;
}

void GUIStyle_SetDefaultFont(MonoObject* font)
{
    GUIStyleRender::SetDefaultFont(ScriptingObjectToNative<Font>(font));
}

void GUIStyle_Internal_Draw(const GUIStyleDrawArguments* arguments, MonoString* text, MonoBoolean isHover,
                            MonoBoolean isActive, MonoBoolean on, MonoBoolean hasKeyboardFocus)
{
    if (arguments->target == nullptr)
    {
        RaiseNullException();
        return;
    }
    GUIStyleRender::Draw(*arguments->target, Rectf(arguments->x, arguments->y, arguments->width, arguments->height),
                         TextOf(text), TextureOf(arguments->image), isHover != 0, isActive != 0, on != 0,
                         hasKeyboardFocus != 0);
}

void GUIStyle_Internal_DrawWithTextSelection(const GUIStyleDrawWithTextSelectionArguments* arguments,
                                             MonoString* text, MonoBoolean isHover, MonoBoolean isActive,
                                             MonoBoolean on, MonoBoolean hasKeyboardFocus,
                                             MonoBoolean drawSelectionAsComposition)
{
    if (arguments->target == nullptr)
    {
        RaiseNullException();
        return;
    }
    const float* cursor = arguments->cursorColor;
    const float* selection = arguments->selectionColor;
    GUIStyleMeasure::DrawWithTextSelection(
        *arguments->target, Rectf(arguments->x, arguments->y, arguments->width, arguments->height), TextOf(text),
        TextureOf(arguments->image), isHover != 0, isActive != 0, on != 0, hasKeyboardFocus != 0,
        drawSelectionAsComposition != 0, arguments->first, arguments->last,
        ColorRGBAf(cursor[0], cursor[1], cursor[2], cursor[3]),
        ColorRGBAf(selection[0], selection[1], selection[2], selection[3]));
}

void GUIStyle_INTERNAL_CALL_Internal_DrawCursor(GUIStyle* style, const Rectf* position, MonoString* text,
                                                MonoObject* image, int index, const ColorRGBAf* color)
{
    if (style == nullptr)
    {
        RaiseNullException();
        return;
    }
    GUIStyleMeasure::DrawCursor(*style, *position, TextOf(text), TextureOf(image), index, *color);
}

void GUIStyle_Internal_CalcSize(GUIStyle* style, MonoString* text, MonoObject* image, Vector2f* size)
{
    if (style == nullptr)
    {
        RaiseNullException();
        return;
    }
    *size = GUIStyleMeasure::CalcSize(*style, TextOf(text), TextureOf(image));
}

float GUIStyle_Internal_CalcHeight(GUIStyle* style, MonoString* text, MonoObject* image, float width)
{
    if (style == nullptr)
    {
        RaiseNullException();
        return 0.0f;
    }
    return GUIStyleMeasure::CalcHeight(*style, TextOf(text), TextureOf(image), width);
}

void GUIStyle_Internal_CalcMinMaxWidth(GUIStyle* style, MonoString* text, MonoObject* image, float* minWidth,
                                       float* maxWidth)
{
    if (style == nullptr)
    {
        RaiseNullException();
        return;
    }
    GUIStyleMeasure::CalcMinMaxWidth(*style, TextOf(text), TextureOf(image), *minWidth, *maxWidth);
}

void GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition(GUIStyle* style, const Rectf* position, MonoString* text,
                                                            MonoObject* image, int index, Vector2f* pixel)
{
    if (style == nullptr)
    {
        RaiseNullException();
        return;
    }
    *pixel = GUIStyleMeasure::GetCursorPixelPosition(*style, *position, TextOf(text), TextureOf(image), index);
}

int GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex(GUIStyle* style, const Rectf* position, MonoString* text,
                                                         MonoObject* image, const Vector2f* pixel)
{
    if (style == nullptr)
    {
        RaiseNullException();
        return 0;
    }
    return GUIStyleMeasure::GetCursorStringIndex(*style, *position, TextOf(text), TextureOf(image), *pixel);
}

float GUIStyle_Internal_GetLineHeight(GUIStyle* style)
{
    if (style == nullptr)
    {
        RaiseNullException();
        return 0.0f;
    }
    return GUIStyleMeasure::GetLineHeight(*style);
}

float GUIStyle_Internal_GetCursorFlashOffset()
{
    const GUIEventManager* manager = GetGUIEventManagerPtr();
    return manager != nullptr ? manager->GetCursorFlashOffset() : 0.0f;
}

MonoBoolean GUIStyle_Internal_AnyTouchesOnScreen()
{
    const GUIEventManager* manager = GetGUIEventManagerPtr();
    return manager != nullptr && manager->AnyTouchesOnScreen();
}
