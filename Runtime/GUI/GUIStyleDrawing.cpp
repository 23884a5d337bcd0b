#include "Runtime/GUI/GUIStyleDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/Graphics/Texture.h"

namespace
{
float Round(float value) { return std::floor(value + 0.5f); }

Vector2f AlignmentFactors(int alignment)
{
    if (alignment < 0 || alignment > 8)
        return Vector2f(0.0f, 0.0f);
    return Vector2f(0.5f * static_cast<float>(alignment % 3), 0.5f * static_cast<float>(alignment / 3));
}

Vector2f ScaleImage(Vector2f image, float scale) { return Vector2f(Round(scale * image.x), Round(scale * image.y)); }
} // namespace

Texture* GetBackground(const GUIStateLook& look)
{
    return look.background != 0 ? static_cast<Texture*>(PPtr<Texture>(look.background)) : nullptr;
}

const GUIStateLook& ChooseState(const GUIStyle& style, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    const int base = on ? kLookOnNormal : kLookNormal;
    const auto has = [&](int look) { return GetBackground(style.looks[look]) != nullptr; };
    const int hover = base + kLookHover, active = base + kLookActive, focused = base + kLookFocused;
    int candidate = -1;
    if (isHover && has(hover))
        candidate = hover;
    if (hasKeyboardFocus)
    {
        if (has(focused))
            candidate = focused;
        else if (has(hover))
            candidate = hover;
    }
    if (isActive && isHover && has(active))
        candidate = active;
    const bool enabled = GUI::GetEnabled();
    if (!enabled)
        candidate = base;
    if (!on)
        return candidate >= 0 && has(candidate) ? style.looks[candidate] : style.looks[kLookNormal];
    if (candidate >= 0 && has(candidate) && enabled)
        return style.looks[candidate];
    return has(kLookOnNormal) ? style.looks[kLookOnNormal] : style.looks[kLookNormal];
}

Rectf ApplyFixedSize(const GUIStyle& style, const Rectf& rect)
{
    Rectf sized = rect;
    if (style.fixedWidth != 0.0f)
        sized.width = style.fixedWidth;
    if (style.fixedHeight != 0.0f)
        sized.height = style.fixedHeight;
    return sized;
}

Rectf RoundEdges(const Rectf& rect)
{
    const float x = Round(rect.x), y = Round(rect.y);
    return Rectf(x, y, Round(rect.x + rect.width) - x, Round(rect.y + rect.height) - y);
}

Rectf RemovePadding(const GUIStyle& style, const Rectf& rect)
{
    const RectEdges& p = style.padding;
    return Rectf(rect.x + static_cast<float>(p.left), rect.y + static_cast<float>(p.top),
                 rect.width - p.Horizontal(), rect.height - p.Vertical());
}

ContentPlacement PlaceContent(const GUIStyle& style, const Rectf& rect, Vector2f textSize, Vector2f imageSize)
{
    ContentPlacement placement;
    const Rectf c = RemovePadding(style, rect);
    Vector2f t = textSize, m = imageSize, total(0.0f, 0.0f);
    switch (style.imagePlacement)
    {
        case kImageLeft:
            if (m.x > 0.0f)
                m = ScaleImage(m, std::clamp(std::min((c.width - t.x) / m.x, c.height / m.y), 0.0f, 1.0f));
            total = Vector2f(m.x + t.x, std::max(m.y, t.y));
            break;
        case kImageAbove:
            if (m.x > 0.0f)
                m = ScaleImage(m, std::clamp(std::min(c.width / m.x, (c.height - t.y) / m.y), 0.0f, 1.0f));
            total = Vector2f(std::max(m.x, t.x), m.y + t.y);
            break;
        case kImageOnly:
            if (m.x > 0.0f)
                m = ScaleImage(m, std::min(std::min(c.width / m.x, c.height / m.y), 1.0f));
            total = m;
            break;
        case kTextOnly: total = t; break;
        default: return placement;
    }
    const Vector2f factors = AlignmentFactors(style.alignment);
    const float x = Round((c.width - total.x) * factors.x + c.x + style.contentOffset.x);
    const float y = Round((c.height - total.y) * factors.y + c.y + style.contentOffset.y);
    switch (style.imagePlacement)
    {
        case kImageLeft:
            if (m.x > 0.0f)
                placement.image = Rectf(x, y + (total.y - m.y) * 0.5f, m.x, m.y);
            if (t.x > 0.0f)
                placement.text = Rectf(m.x > 0.0f ? x + m.x + 1.0f : x, y + (total.y - t.y) * 0.5f, t.x, t.y);
            break;
        case kImageAbove:
            placement.image = Rectf(Round(x + (total.x - m.x) * 0.5f), y, m.x, m.y);
            placement.text = Rectf(Round(x + (total.x - t.x) * 0.5f), y + m.y, t.x, t.y);
            break;
        case kImageOnly: placement.image = Rectf(Round(x + (total.x - m.x) * 0.5f), y, m.x, m.y); break;
        default: placement.text = Rectf(x, y, t.x, t.y); break;
    }
    placement.clips = style.textClipping == kTextClip && (total.x > c.width || total.y > c.height);
    placement.clip = Rectf(c.x + style.contentOffset.x + style.clipOffset.x,
                           c.y + style.contentOffset.y + style.clipOffset.y, c.width, c.height);
    return placement;
}

Rectf IntersectRects(const Rectf& a, const Rectf& b)
{
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return Rectf(left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f));
}

Matrix4x4f GUIClipTextureMatrix(const Rectf& rect)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const float sx = rect.width > 0.0f ? 0.875f / rect.width : infinity;
    const float sy = rect.height > 0.0f ? 0.875f / rect.height : infinity;
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.Get(0, 0) = sx;
    matrix.Get(1, 1) = sy;
    matrix.Get(2, 2) = 0.0f;
    matrix.Get(0, 3) = 0.0625f - rect.x * sx;
    matrix.Get(1, 3) = 0.0625f - rect.y * sy;
    matrix.Get(2, 3) = 1.0f;
    return matrix;
}
