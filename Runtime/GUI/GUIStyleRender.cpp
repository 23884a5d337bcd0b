#include "Runtime/GUI/GUIStyleRender.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/GUI/GUIDrawing.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/GUIStyleDrawing.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr float kTabSize = 16.0f;

PPtr<Font>& DefaultFont()
{
    static PPtr<Font> s_Font;
    return s_Font;
}

Font* StyleFont(const GUIStyle& style) { return style.font != 0 ? static_cast<Font*>(PPtr<Font>(style.font)) : nullptr; }

Vector2f ImageSize(const Texture* image)
{
    return image != nullptr ? Vector2f(static_cast<float>(image->GetImageWidth()), static_cast<float>(image->GetImageHeight()))
                            : Vector2f(0.0f, 0.0f);
}

// The GUI's disabled look halves every alpha.
ColorRGBAf Dimmed(ColorRGBAf color)
{
    if (!GUI::GetEnabled())
        color.a *= 0.5f;
    return color;
}
} // namespace

namespace GUIStyleRender
{
void SetDefaultFont(Font* font) { DefaultFont() = PPtr<Font>(font != nullptr ? font : GetBuiltinFont()); }

Font* GetCurrentFont(const GUIStyle& style)
{
    if (Font* font = StyleFont(style))
        return font;
    if (Font* font = DefaultFont())
        return font;
    if (Font* font = GetBuiltinFont())
        return font;
    ErrorString("Couldn't load default font or font material!");
    return nullptr;
}

TextMeshGenerator2* GetGenerator(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image)
{
    Font* font = GetCurrentFont(style);
    if (!style.wordWrap)
        return &TextMeshGenerator2::Get(text, font, style.alignment, 0.0f, kTabSize, style.fontSize, style.fontStyle);
    if (style.imagePlacement == kImageOnly)
        return nullptr;
    const Rectf content = RemovePadding(style, rect);
    float wrapWidth = content.width;
    const Vector2f imageSize = ImageSize(image);
    if (style.imagePlacement == kImageLeft && imageSize.x > 0.0f && imageSize.y > 0.0f)
    {
        const float scale =
            std::clamp(std::min(content.width / imageSize.x, content.height / imageSize.y), 0.0f, 1.0f);
        wrapWidth -= std::floor(scale * imageSize.x + 0.5f);
    }
    const bool ownFont = StyleFont(style) != nullptr;
    return &TextMeshGenerator2::Get(text, font, style.alignment, wrapWidth, kTabSize, ownFont ? style.fontSize : 0,
                                    ownFont ? style.fontStyle : 0);
}

void DrawBackground(const GUIStyle& style, const Rectf& rect, const GUIStateLook& look)
{
    Texture* background = GetBackground(look);
    if (background == nullptr)
        return;
    const ColorRGBAf color = Dimmed(GUI::GetColor1() * GUI::GetColor2());
    const RectEdges& overflow = style.overflow;
    const Rectf grown(rect.x - static_cast<float>(overflow.left), rect.y - static_cast<float>(overflow.top),
                      rect.width + overflow.Horizontal(), rect.height + overflow.Vertical());
    const RectEdges& border = style.border;
    GUI::DrawTextureWithBlendMaterial(grown, background, static_cast<float>(border.left),
                                      static_cast<float>(border.right), static_cast<float>(border.top),
                                      static_cast<float>(border.bottom), color);
}

void DrawContent(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image,
                 const GUIStateLook& look)
{
    TextMeshGenerator2* generator = nullptr;
    Vector2f textSize(0.0f, 0.0f);
    if (style.imagePlacement != kImageOnly && !text.IsEmpty())
    {
        generator = GetGenerator(style, rect, text, image);
        if (generator != nullptr)
            textSize = generator->GetSize();
    }
    const Vector2f imageSize = style.imagePlacement != kTextOnly ? ImageSize(image) : Vector2f(0.0f, 0.0f);
    const ContentPlacement placement = PlaceContent(style, rect, textSize, imageSize);
    const ColorRGBAf imageColor = Dimmed(GUI::GetColor1() * GUI::GetColor3());
    const ColorRGBAf textColor = Dimmed(look.textColor * GUI::GetColor1() * GUI::GetColor3());

    const Rectf previousClip = GUIClip::GetGUIClipRect();
    if (placement.clips)
        GUIClip::SetGUIClipRect(IntersectRects(placement.clip, previousClip));
    if (placement.text.width != 0.0f && generator != nullptr)
        DrawText(style, placement.text, *generator, textColor);
    if (placement.image.width != 0.0f)
        GUI::DrawTextureWithBlendMaterial(placement.image, image, 0.0f, 0.0f, 0.0f, 0.0f, imageColor);
    if (placement.clips)
        GUIClip::SetGUIClipRect(previousClip);
}

void DrawText(const GUIStyle& style, const Rectf& rect, TextMeshGenerator2& generator, const ColorRGBAf& color)
{
    Font* font = GetCurrentFont(style);
    Zorvo::Material* material = GUI::GetTextMaterial();
    if (font == nullptr || material == nullptr || !IsGfxDevice())
        return;
    static const FastPropertyName s_Color("_Color");
    static const FastPropertyName s_MainTex("_MainTex");
    material->SetColor(s_Color, color);
    Texture* texture = font->GetTexturePPtr();
    if (texture == nullptr)
        if (const Zorvo::Material* fontMaterial = font->GetMaterial())
            texture = static_cast<Texture*>(fontMaterial->GetTexture(s_MainTex));
    material->SetTexture(s_MainTex, texture);

    GfxDevice& device = GetGfxDevice();
    Matrix4x4f savedView, savedWorld;
    std::copy_n(device.GetViewMatrix(), 16, savedView.GetPtr());
    std::copy_n(device.GetWorldMatrix(), 16, savedWorld.GetPtr());
    const Vector2f offset = generator.GetRenderOffset(rect);
    const float texelScale = generator.GetFont() != nullptr ? generator.GetFont()->GetTexelScale() : 1.0f;
    Matrix4x4f view;
    view.SetTranslate(Vector3f(offset.x, offset.y, 0.0f));
    view.Scale(Vector3f(1.0f / texelScale, 1.0f / texelScale, 1.0f));
    device.SetViewMatrix(view.GetPtr());
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const VertexChannelBindings* channels = material->SetPass(pass))
            generator.RenderRaw(*channels);
    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
}

void Draw(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image, bool isHover,
          bool isActive, bool on, bool hasKeyboardFocus)
{
    const Rectf rounded = RoundEdges(ApplyFixedSize(style, rect));
    const GUIStateLook& look = ChooseState(style, isHover, isActive, on, hasKeyboardFocus);
    DrawBackground(style, rounded, look);
    DrawContent(style, rounded, text, image, look);
}
} // namespace GUIStyleRender
