#include "Tools/ContentBuilder/OverlayObjectBuilders.h"

#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
template<class Owner>
bool ApplyString(const nlohmann::json& description, const char* key, Owner& owner,
                 void (Owner::*setter)(const std::string&), std::string& error)
{
    std::string value;
    if (!description.contains(key))
        return true;
    if (!ReadOptionalString(description, key, value, error))
        return false;
    (owner.*setter)(value);
    return true;
}

bool BuildTextMesh(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                   std::string& error)
{
    TextMesh& text = static_cast<TextMesh&>(object);
    PPtr<Font> font;
    if (!ApplyFloat(description, "offsetZ", text, &TextMesh::SetOffsetZ, error) ||
        !ApplyFloat(description, "characterSize", text, &TextMesh::SetCharacterSize, error) ||
        !ApplyFloat(description, "lineSpacing", text, &TextMesh::SetLineSpacing, error) ||
        !ApplyFloat(description, "tabSize", text, &TextMesh::SetTabSize, error) ||
        !ApplyInt(description, "alignment", text, &TextMesh::SetAlignment, error) ||
        !ApplyInt(description, "anchor", text, &TextMesh::SetAnchor, error) ||
        !ApplyInt(description, "fontSize", text, &TextMesh::SetFontSize, error) ||
        !ApplyInt(description, "fontStyle", text, &TextMesh::SetFontStyle, error) ||
        !ReadReference(description, "font", context, font, error) ||
        !ApplyString(description, "text", text, &TextMesh::SetText, error))
        return false;
    text.SetFont(font);
    return true;
}

bool BuildGUIText(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                  std::string& error)
{
    GUIText& text = static_cast<GUIText&>(object);
    PPtr<Font> font;
    PPtr<Zorvo::Material> material;
    float offset[2] = {0.0f, 0.0f};
    bool pixelCorrect = text.GetPixelCorrect();
    if (!ApplyString(description, "text", text, &GUIText::SetText, error) ||
        !ApplyInt(description, "anchor", text, &GUIText::SetAnchor, error) ||
        !ApplyInt(description, "alignment", text, &GUIText::SetAlignment, error) ||
        !ApplyInt(description, "fontSize", text, &GUIText::SetFontSize, error) ||
        !ApplyInt(description, "fontStyle", text, &GUIText::SetFontStyle, error) ||
        !ApplyFloat(description, "lineSpacing", text, &GUIText::SetLineSpacing, error) ||
        !ApplyFloat(description, "tabSize", text, &GUIText::SetTabSize, error) ||
        !ReadOptionalFloats(description, "pixelOffset", offset, 2, error) ||
        !ReadOptionalBool(description, "pixelCorrect", pixelCorrect, error) ||
        !ReadReference(description, "font", context, font, error) ||
        !ReadReference(description, "material", context, material, error))
        return false;
    text.SetFont(font);
    text.SetMaterial(material);
    text.SetPixelOffset(Vector2f(offset[0], offset[1]));
    text.SetPixelCorrect(pixelCorrect);
    return true;
}

bool BuildGUITexture(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                     std::string& error)
{
    GUITexture& texture = static_cast<GUITexture&>(object);
    PPtr<Texture> shown;
    float inset[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float borders[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (!ApplyColor(description, "color", texture, &GUITexture::SetColor, error) ||
        !ReadOptionalFloats(description, "pixelInset", inset, 4, error) ||
        !ReadOptionalFloats(description, "borders", borders, 4, error) ||
        !ReadReference(description, "texture", context, shown, error))
        return false;
    texture.SetPixelInset(Rectf(inset[0], inset[1], inset[2], inset[3]));
    texture.SetBorders(static_cast<int>(borders[0]), static_cast<int>(borders[1]), static_cast<int>(borders[2]),
                       static_cast<int>(borders[3]));
    texture.SetTexture(shown);
    return true;
}

bool BuildFlareElement(const nlohmann::json& description, FlareElement& element, std::string& error)
{
    int64_t imageIndex = element.m_ImageIndex;
    float color[4] = {element.m_Color.r, element.m_Color.g, element.m_Color.b, element.m_Color.a};
    if (!ReadOptionalInt(description, "imageIndex", imageIndex, error) ||
        !ReadOptionalFloat(description, "position", element.m_Position, error) ||
        !ReadOptionalFloat(description, "size", element.m_Size, error) ||
        !ReadOptionalFloats(description, "color", color, 4, error) ||
        !ReadOptionalBool(description, "useLightColor", element.m_UseLightColor, error) ||
        !ReadOptionalBool(description, "rotate", element.m_Rotate, error) ||
        !ReadOptionalBool(description, "zoom", element.m_Zoom, error) ||
        !ReadOptionalBool(description, "fade", element.m_Fade, error))
        return false;
    if (imageIndex < 0)
    {
        error = "\"imageIndex\" must not be negative";
        return false;
    }
    element.m_ImageIndex = static_cast<uint32_t>(imageIndex);
    element.m_Color = ColorRGBAf(color[0], color[1], color[2], color[3]);
    return true;
}

bool BuildFlare(const nlohmann::json& description, Object& object, ContentBuildContext& context, std::string& error)
{
    Flare& flare = static_cast<Flare&>(object);
    PPtr<Texture> texture;
    int64_t layout = flare.GetTextureLayout();
    bool useFog = flare.GetUseFog();
    if (!ReadReference(description, "texture", context, texture, error) ||
        !ReadOptionalInt(description, "textureLayout", layout, error) ||
        !ReadOptionalBool(description, "useFog", useFog, error))
        return false;
    flare.SetTexture(texture);
    flare.SetTextureLayout(static_cast<int>(layout));
    flare.SetUseFog(useFog);
    if (!description.contains("elements"))
        return true;
    if (!description["elements"].is_array())
    {
        error = "\"elements\" must be an array of objects";
        return false;
    }
    std::vector<FlareElement>& elements = flare.GetElements();
    elements.clear();
    for (const nlohmann::json& element : description["elements"])
    {
        if (!element.is_object())
        {
            error = "\"elements\" must be an array of objects";
            return false;
        }
        elements.emplace_back();
        if (!BuildFlareElement(element, elements.back(), error))
            return false;
    }
    return true;
}

bool BuildLensFlare(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                    std::string& error)
{
    LensFlare& lensFlare = static_cast<LensFlare&>(object);
    PPtr<Flare> flare;
    bool directional = false;
    if (!ApplyColor(description, "color", lensFlare, &LensFlare::SetColor, error) ||
        !ApplyFloat(description, "brightness", lensFlare, &LensFlare::SetBrightness, error) ||
        !ApplyInt(description, "ignoreLayers", lensFlare, &LensFlare::SetIgnoreLayers, error) ||
        !ReadOptionalBool(description, "directional", directional, error) ||
        !ReadReference(description, "flare", context, flare, error))
        return false;
    lensFlare.SetDirectional(directional);
    lensFlare.SetFlare(flare);
    return true;
}

bool BuildHalo(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    Halo& halo = static_cast<Halo&>(object);
    const ColorRGBA32 current = halo.GetColor();
    float color[4] = {current.r / 255.0f, current.g / 255.0f, current.b / 255.0f, current.a / 255.0f};
    float size = halo.GetSize();
    if (!ReadOptionalFloats(description, "color", color, 4, error) ||
        !ReadOptionalFloat(description, "size", size, error))
        return false;
    halo.SetColor(ColorRGBA32(ColorRGBAf(color[0], color[1], color[2], color[3])));
    halo.SetSize(size);
    return true;
}
} // namespace

void RegisterOverlayObjectBuilders()
{
    RegisterObjectBuilder(TextMesh::kClassID, &BuildTextMesh);
    RegisterObjectBuilder(GUIText::kClassID, &BuildGUIText);
    RegisterObjectBuilder(GUITexture::kClassID, &BuildGUITexture);
    RegisterObjectBuilder(Flare::kClassID, &BuildFlare);
    RegisterObjectBuilder(LensFlare::kClassID, &BuildLensFlare);
    RegisterObjectBuilder(Halo::kClassID, &BuildHalo);
}
