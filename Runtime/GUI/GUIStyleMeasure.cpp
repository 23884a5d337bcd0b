#include "Runtime/GUI/GUIStyleMeasure.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIDrawing.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/GUIStyleDrawing.h"
#include "Runtime/GUI/GUIStyleRender.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
constexpr float kTabSize = 16.0f;
constexpr float kWrappedMinWidth = 32.0f;

Vector2f ImageSize(const Texture* image)
{
    return image != nullptr
               ? Vector2f(static_cast<float>(image->GetImageWidth()), static_cast<float>(image->GetImageHeight()))
               : Vector2f(0.0f, 0.0f);
}


void DrawBar(const Rectf& rect, const ColorRGBAf& color)
{
    if (Texture2D* white = GetBuiltin4x4Texture())
        GUI::DrawTextureWithBlendMaterial(rect, white, 0.0f, 0.0f, 0.0f, 0.0f, color);
}

// Sets the clip to the content rect moved by the style's offsets when the
// style clips, restoring the previous one when it goes out of scope.
class ContentClip
{
public:
    ContentClip(const GUIStyle& style, Rectf& content) : m_Active(style.textClipping == kTextClip)
    {
        if (!m_Active)
            return;
        m_Previous = GUIClip::GetGUIClipRect();
        content = IntersectRects(content, m_Previous);
        content.x += style.contentOffset.x + style.clipOffset.x;
        content.y += style.contentOffset.y + style.clipOffset.y;
        GUIClip::SetGUIClipRect(content);
    }
    ~ContentClip()
    {
        if (m_Active)
            GUIClip::SetGUIClipRect(m_Previous);
    }
    ContentClip(const ContentClip&) = delete;
    ContentClip& operator=(const ContentClip&) = delete;

private:
    bool m_Active;
    Rectf m_Previous{0.0f, 0.0f, 0.0f, 0.0f};
};
} // namespace

namespace GUIStyleMeasure
{
float GetLineHeight(const GUIStyle& style)
{
    const Font* font = GUIStyleRender::GetCurrentFont(style);
    return font != nullptr ? font->GetLineSpacing(style.fontSize) : 0.0f;
}

Vector2f CalcSize(const GUIStyle& style, const UTF16String& text, Texture* image)
{
    if (style.fixedWidth != 0.0f && style.fixedHeight != 0.0f)
        return Vector2f(style.fixedWidth, style.fixedHeight);
    Vector2f t(0.0f, 0.0f);
    if (!text.IsEmpty() && style.imagePlacement != kImageOnly)
        if (TextMeshGenerator2* generator =
                GUIStyleRender::GetGenerator(style, Rectf(0.0f, 0.0f, 0.0f, 0.0f), text, image))
            t = generator->GetSize();
    const Vector2f m = style.imagePlacement != kTextOnly ? ImageSize(image) : Vector2f(0.0f, 0.0f);
    Vector2f size(0.0f, 0.0f);
    switch (style.imagePlacement)
    {
        case kImageLeft: size = Vector2f(t.x + m.x, std::max(t.y, m.y)); break;
        case kImageAbove: size = Vector2f(std::max(t.x, m.x), t.y + m.y); break;
        case kImageOnly: size = m; break;
        case kTextOnly: size = t; break;
        default: break;
    }
    if (text.IsEmpty() && image == nullptr && style.imagePlacement != kImageOnly)
        size.y = GetLineHeight(style);
    size.x = style.fixedWidth != 0.0f ? style.fixedWidth : size.x + style.padding.Horizontal();
    size.y = style.fixedHeight != 0.0f ? style.fixedHeight : size.y + style.padding.Vertical();
    return size;
}

float CalcHeight(const GUIStyle& style, const UTF16String& text, Texture* image, float width)
{
    if (style.fixedHeight != 0.0f)
        return style.fixedHeight;
    const Vector2f m = ImageSize(image);
    float textHeight = 0.0f;
    if (TextMeshGenerator2* generator = GUIStyleRender::GetGenerator(style, Rectf(0.0f, 0.0f, width, 1000.0f), text, image))
        textHeight = generator->GetSize().y;
    float height = 0.0f;
    switch (style.imagePlacement)
    {
        case kImageLeft: height = std::max(textHeight, m.y); break;
        case kImageAbove: height = textHeight + m.y; break;
        case kImageOnly: height = m.y; break;
        case kTextOnly: height = textHeight; break;
        default: break;
    }
    return height + style.padding.Vertical();
}

void CalcMinMaxWidth(const GUIStyle& style, const UTF16String& text, Texture* image, float& minWidth, float& maxWidth)
{
    if (style.fixedWidth != 0.0f)
    {
        minWidth = maxWidth = style.fixedWidth;
        return;
    }
    const bool ownFont = style.font != 0 && static_cast<Font*>(PPtr<Font>(style.font)) != nullptr;
    const float width = TextMeshGenerator2::Get(text, GUIStyleRender::GetCurrentFont(style), style.alignment, 0.0f,
                                                kTabSize, ownFont ? style.fontSize : 0, ownFont ? style.fontStyle : 0)
                            .GetSize()
                            .x;
    maxWidth = width;
    minWidth = style.wordWrap ? std::min(width, kWrappedMinWidth) : width;
    if (image != nullptr)
    {
        const auto imageWidth = static_cast<float>(image->GetImageWidth());
        switch (style.imagePlacement)
        {
            case kImageAbove:
                minWidth = std::max(minWidth, imageWidth);
                maxWidth = std::max(maxWidth, imageWidth);
                break;
            case kImageOnly: minWidth = maxWidth = imageWidth; break;
            case kImageLeft:
                minWidth += imageWidth;
                maxWidth += imageWidth;
                break;
            default: break;
        }
    }
    minWidth += style.padding.Horizontal();
    maxWidth += style.padding.Horizontal();
}

Vector2f GetCursorPixelPosition(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image,
                                int index)
{
    TextMeshGenerator2* generator = GUIStyleRender::GetGenerator(style, rect, text, image);
    if (generator == nullptr)
        return Vector2f(0.0f, 0.0f);
    const Vector2f p = generator->GetCursorPosition(RemovePadding(style, rect), index);
    return p + style.contentOffset + style.clipOffset;
}

int GetCursorStringIndex(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image,
                         const Vector2f& point)
{
    TextMeshGenerator2* generator = GUIStyleRender::GetGenerator(style, rect, text, image);
    if (generator == nullptr)
        return 0;
    return generator->GetCursorIndexAtPosition(RemovePadding(style, rect),
                                               point - style.contentOffset - style.clipOffset);
}

void DrawCursor(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image, int index,
                const ColorRGBAf& cursorColor)
{
    if (!GUI::GetEnabled())
        return;
    const Vector2f p = GetCursorPixelPosition(style, rect, text, image, index);
    DrawBar(Rectf(p.x - style.clipOffset.x, p.y - style.clipOffset.y, 1.0f, GetLineHeight(style)),
            GUI::GetColor1() * cursorColor);
}

void DrawTextSelection(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image, int first,
                       int last, const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor)
{
    if (!GUI::GetEnabled())
        return;
    const float h = GetLineHeight(style);
    Rectf c = RemovePadding(style, rect);
    const ContentClip clip(style, c);
    const auto position = [&](int index) {
        return GetCursorPixelPosition(style, rect, text, image, index) - style.clipOffset;
    };
    if (first == last)
    {
        Vector2f p = position(first);
        if (first == text.length && p.x >= rect.x + rect.width)
            p.x -= 1.0f;
        DrawBar(Rectf(p.x, p.y, 1.0f, h), GUI::GetColor1() * cursorColor);
        return;
    }
    const ColorRGBAf color = GUI::GetColor1() * selectionColor;
    const Vector2f a = position(std::min(first, last));
    const Vector2f b = position(std::max(first, last));
    if (a.y == b.y)
    {
        DrawBar(Rectf(a.x, a.y, b.x - a.x + 1.0f, h), color);
        return;
    }
    DrawBar(Rectf(a.x, a.y, c.x + c.width - a.x, h), color);
    DrawBar(Rectf(c.x, a.y + h, c.width, b.y - a.y - h), color);
    if (b.x != c.x)
        DrawBar(Rectf(c.x, b.y, b.x - c.x + 1.0f, h), color);
}

void DrawTextComposition(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image,
                         int first, int last, const GUIStateLook& look)
{
    if (!GUI::GetEnabled())
        return;
    const float h = GetLineHeight(style);
    Rectf c = RemovePadding(style, rect);
    const ContentClip clip(style, c);
    const ColorRGBAf color = look.textColor * GUI::GetColor1() * GUI::GetColor3();
    const Vector2f a = GetCursorPixelPosition(style, rect, text, image, std::min(first, last));
    const Vector2f b = GetCursorPixelPosition(style, rect, text, image, std::max(first, last));
    const float thickness = std::max(0.03f * h, 1.0f);
    float x0 = a.x - style.clipOffset.x;
    float y = a.y - style.clipOffset.y;
    const double lastLine = static_cast<double>(b.y - style.clipOffset.y) - 0.01;
    while (static_cast<double>(y) < lastLine)
    {
        DrawBar(Rectf(x0, y + 0.95f * h - thickness, c.x + c.width - x0 + 1.0f, thickness), color);
        y += std::ceil(h);
        x0 = c.x;
    }
    DrawBar(Rectf(x0, y + 0.95f * h - thickness, (b.x - style.clipOffset.x) - x0 + 1.0f, thickness), color);
}

void DrawWithTextSelection(const GUIStyle& style, const Rectf& rect, const UTF16String& text, Texture* image,
                           bool isHover, bool isActive, bool on, bool hasKeyboardFocus,
                           bool drawSelectionAsComposition, int first, int last, const ColorRGBAf& cursorColor,
                           const ColorRGBAf& selectionColor)
{
    Rectf sized = ApplyFixedSize(style, rect);
    sized = Rectf(std::floor(sized.x + 0.5f), std::floor(sized.y + 0.5f), std::floor(sized.width + 0.5f),
                  std::floor(sized.height + 0.5f));
    const GUIStateLook& look = ChooseState(style, isHover, isActive, on, hasKeyboardFocus);
    GUIStyleRender::DrawBackground(style, sized, look);
    if (hasKeyboardFocus)
    {
        if (drawSelectionAsComposition)
        {
            DrawTextComposition(style, sized, text, image, first, last, look);
            DrawTextSelection(style, sized, text, image, last, last, cursorColor, selectionColor);
        }
        else
            DrawTextSelection(style, sized, text, image, first, last, cursorColor, selectionColor);
    }
    GUIStyleRender::DrawContent(style, sized, text, image, look);
}
} // namespace GUIStyleMeasure
