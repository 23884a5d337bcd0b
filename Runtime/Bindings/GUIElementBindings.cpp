#include "Runtime/Bindings/GUIElementBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"

namespace
{
Rectf CameraOrWindowRect(MonoObject* camera)
{
    return GetCameraOrWindowRect(ScriptingObjectToNative<Camera>(camera));
}
} // namespace

Rectf GUIElement_GetScreenRect(MonoObject* self, MonoObject* camera)
{
    GUIElement* element = ResolveSelf<GUIElement>(self);
    return element != nullptr ? element->GetScreenRect(CameraOrWindowRect(camera)) : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

MonoBoolean GUIElement_INTERNAL_CALL_HitTest(MonoObject* self, const Vector3f* screenPosition, MonoObject* camera)
{
    GUIElement* element = ResolveSelf<GUIElement>(self);
    return element != nullptr &&
           element->HitTest(Vector2f(screenPosition->x, screenPosition->y), CameraOrWindowRect(camera));
}

MonoObject* GUILayer_INTERNAL_CALL_HitTest(MonoObject* self, const Vector3f* screenPosition)
{
    GUILayer* layer = ResolveSelf<GUILayer>(self);
    return layer != nullptr ? ObjectToScriptingObject(layer->HitTest(Vector2f(screenPosition->x, screenPosition->y)))
                            : nullptr;
}

MonoString* GUIText_Get_Text(MonoObject* self)
{
    const GUIText* text = ResolveSelf<GUIText>(self);
    return text != nullptr ? StdStringToScripting(text->GetText()) : nullptr;
}

void GUIText_Set_Text(MonoObject* self, MonoString* text)
{
    const std::string converted = text != nullptr ? ScriptingStringToCpp(text) : std::string();
    if (GUIText* element = ResolveSelf<GUIText>(self))
        element->SetText(converted);
}

MonoObject* GUIText_Get_Font(MonoObject* self)
{
    const GUIText* text = ResolveSelf<GUIText>(self);
    return text != nullptr ? ObjectToScriptingObject(text->GetFont()) : nullptr;
}

void GUIText_Set_Font(MonoObject* self, MonoObject* font)
{
    const int instanceID = font != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(font)->instanceID : 0;
    CallOnSelf(self, &GUIText::SetFont, PPtr<Font>(instanceID));
}

MonoObject* GUIText_Get_Material(MonoObject* self)
{
    GUIText* text = ResolveSelf<GUIText>(self);
    return text != nullptr ? ObjectToScriptingObject(text->GetInstantiatedMaterial()) : nullptr;
}

void GUIText_Set_Material(MonoObject* self, MonoObject* material)
{
    CallOnSelf(self, &GUIText::SetMaterial, ScriptingObjectToNative<Zorvo::Material>(material));
}

int GUIText_Get_Anchor(MonoObject* self)
{
    return ReadSelf<GUIText>(self, [](const GUIText& t) { return t.GetAnchor(); });
}

void GUIText_Set_Anchor(MonoObject* self, int anchor)
{
    CallOnSelf(self, &GUIText::SetAnchor, anchor);
}

int GUIText_Get_Alignment(MonoObject* self)
{
    return ReadSelf<GUIText>(self, [](const GUIText& t) { return t.GetAlignment(); });
}

void GUIText_Set_Alignment(MonoObject* self, int alignment)
{
    CallOnSelf(self, &GUIText::SetAlignment, alignment);
}

void GUIText_Internal_GetPixelOffset(MonoObject* self, Vector2f* offset)
{
    if (const GUIText* text = ResolveSelf<GUIText>(self))
        *offset = text->GetPixelOffset();
}

void GUIText_INTERNAL_CALL_Internal_SetPixelOffset(MonoObject* self, const Vector2f* offset)
{
    if (GUIText* text = ResolveSelf<GUIText>(self))
        text->SetPixelOffset(*offset);
}

float GUIText_Get_LineSpacing(MonoObject* self)
{
    return ReadSelf<GUIText>(self, [](const GUIText& t) { return t.GetLineSpacing(); });
}

void GUIText_Set_LineSpacing(MonoObject* self, float spacing)
{
    CallOnSelf(self, &GUIText::SetLineSpacing, spacing);
}

float GUIText_Get_TabSize(MonoObject* self)
{
    return ReadSelf<GUIText>(self, [](const GUIText& t) { return t.GetTabSize(); });
}

void GUIText_Set_TabSize(MonoObject* self, float size)
{
    CallOnSelf(self, &GUIText::SetTabSize, size);
}

int GUIText_Get_FontSize(MonoObject* self)
{
    return ReadSelf<GUIText>(self, [](const GUIText& t) { return t.GetFontSize(); });
}

void GUIText_Set_FontSize(MonoObject* self, int size)
{
    CallOnSelf(self, &GUIText::SetFontSize, size);
}

int GUIText_Get_FontStyle(MonoObject* self)
{
    return ReadSelf<GUIText>(self, [](const GUIText& t) { return t.GetFontStyle(); });
}

void GUIText_Set_FontStyle(MonoObject* self, int style)
{
    CallOnSelf(self, &GUIText::SetFontStyle, style);
}

MonoObject* GUITexture_Get_Texture(MonoObject* self)
{
    const GUITexture* texture = ResolveSelf<GUITexture>(self);
    return texture != nullptr ? ObjectToScriptingObject(texture->GetTexture()) : nullptr;
}

void GUITexture_Set_Texture(MonoObject* self, MonoObject* texture)
{
    if (GUITexture* element = ResolveSelf<GUITexture>(self))
        element->SetTexture(ScriptingObjectToNative<Texture>(texture));
}

void GUITexture_INTERNAL_Get_Color(MonoObject* self, ColorRGBAf* color)
{
    if (const GUITexture* texture = ResolveSelf<GUITexture>(self))
        *color = texture->GetColor();
}

void GUITexture_INTERNAL_Set_Color(MonoObject* self, const ColorRGBAf* color)
{
    if (GUITexture* texture = ResolveSelf<GUITexture>(self))
        texture->SetColor(*color);
}

void GUITexture_INTERNAL_Get_PixelInset(MonoObject* self, Rectf* inset)
{
    if (const GUITexture* texture = ResolveSelf<GUITexture>(self))
        *inset = texture->GetPixelInset();
}

void GUITexture_INTERNAL_Set_PixelInset(MonoObject* self, const Rectf* inset)
{
    if (GUITexture* texture = ResolveSelf<GUITexture>(self))
        texture->SetPixelInset(*inset);
}
