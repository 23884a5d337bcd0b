#include "Runtime/Bindings/GUIStyleBindings.h"

#include <mono/metadata/class.h>

#include "Runtime/GUI/GUIStyle.h"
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
