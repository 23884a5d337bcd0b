#include "Runtime/Filters/Misc/TextMeshGenerator.h"

#include <cmath>

#include "PlatformDependent/CommonWebPlugin/UTF8.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr uint16_t kSpace = 32;
constexpr uint16_t kTab = 9;
constexpr uint16_t kNewline = 10;

// Looked up once, kept for the life of the process.
Font* s_BuiltinFont = nullptr;
} // namespace

Font* GetBuiltinFont()
{
    if (s_BuiltinFont == nullptr)
        s_BuiltinFont = GetBuiltinResource<Font>("Arial.ttf");
    return s_BuiltinFont;
}

void TextMeshGenerator::SetFont(Font* font)
{
    m_Font = font != nullptr ? font : GetBuiltinFont();
}

Font* TextMeshGenerator::GetFont() const
{
    return m_Font != nullptr ? m_Font : GetBuiltinFont();
}

void TextMeshGenerator::SetText(const std::string& utf8)
{
    if (!UTF8ToUTF16Vector(utf8, m_Text))
        m_Text.clear();
}

void TextMeshGenerator::LimitLength()
{
    if (m_Text.size() <= kMaxTextUnits)
        return;
    static bool reported = false;
    if (!reported)
        WarningString("Text is too long for one mesh; only its first 16383 characters are shown.");
    reported = true;
    m_Text.resize(kMaxTextUnits);
}

bool TextMeshGenerator::PrepareText()
{
    Font* font = GetFont();
    return font == nullptr ||
           font->PrepareText(m_Text.data(), static_cast<int>(m_Text.size()), fontSize, fontStyle);
}

float TextMeshGenerator::GetLineHeight() const
{
    const Font* font = GetFont();
    return (font != nullptr ? font->GetLineSpacing(fontSize) : 0.0f) * lineSpacing * characterSize;
}

float TextMeshGenerator::NextTabStop(float x) const
{
    // Without a tab width (a font that measures 0, a tab size of 0) a tab does not move the pen.
    if (!(tabWidth > 0.0f))
        return x;
    float q = x / tabWidth;
    if (q < 0.0f)
        q -= 0.99999994f;
    const float n = std::trunc(q) + 1.0f;
    return n * tabWidth;
}

TextMeshGenerator::LineMeasure TextMeshGenerator::MeasureLine(size_t start) const
{
    const Font* font = GetFont();
    float pen = 0.0f;
    float width = 0.0f;
    size_t i = start;
    for (; i < m_Text.size() && m_Text[i] != kNewline; ++i)
    {
        const uint16_t c = m_Text[i];
        if (c == kTab)
        {
            pen = NextTabStop(pen);
            continue;
        }
        pen += (font != nullptr ? font->GetCharacterWidth(c, fontSize, fontStyle) : 0.0f) * characterSize;
        if (c != kSpace)
            width = pen;
    }
    return {width, i + 1};
}

TextMeshGenerator::Block TextMeshGenerator::MeasureBlock() const
{
    float width = 0.0f;
    int lines = 0;
    for (size_t start = 0; start < m_Text.size(); ++lines)
    {
        const LineMeasure line = MeasureLine(start);
        width = std::max(width, line.width);
        start = line.next;
    }
    const float height = GetLineHeight() * static_cast<float>(lines);
    // Anchors outside 0..8 have no place of their own; they lie as the upper left one.
    const int anchorValue = anchor >= 0 && anchor <= 8 ? anchor : 0;
    const float columnShare[] = {0.0f, 0.5f, 1.0f};
    const float xOffset = -width * columnShare[anchorValue % 3];
    const float yOffset = height * columnShare[anchorValue / 3];
    const AABB bounds(Vector3f(xOffset + width * 0.5f, yOffset - height * 0.5f, offsetZ),
                      Vector3f(width * 0.5f, height * 0.5f, 0.0f));
    return {width, xOffset, yOffset, bounds};
}

AABB TextMeshGenerator::GetBounds()
{
    PrepareText();
    return MeasureBlock().bounds;
}

bool TextMeshGenerator::RoundsPositions() const
{
    const Font* font = GetFont();
    return pixelCorrect && font != nullptr && !font->IsGridFont();
}

Vector3f TextMeshGenerator::MakeVertexPosition(float x, float y) const
{
    if (RoundsPositions())
        return Vector3f(std::floor(x + 0.5f), std::floor(y + 0.5f), offsetZ);
    return Vector3f(x, y, offsetZ);
}

TextMeshGenerator::Output TextMeshGenerator::Generate(TextVertex* vertices, uint16_t* indices) const
{
    const Block block = MeasureBlock();
    Output output{0, 0, block.bounds};
    Font* font = GetFont();
    if (font == nullptr)
        return output;
    const bool rounds = RoundsPositions();
    const bool kerns = !font->GetKerningValues().empty();
    float x = block.xOffset;
    float y = block.yOffset;
    bool lineStart = true;
    for (size_t i = 0; i < m_Text.size(); ++i)
    {
        const uint16_t c = m_Text[i];
        TextVertex* quad = vertices + output.vertexCount;
        if (lineStart)
        {
            const float lineWidth = MeasureLine(i).width;
            if (alignment == kCenter)
                x += (block.width - lineWidth) * 0.5f;
            else if (alignment == kRight)
                x += block.width - lineWidth;
        }
        if (c == kSpace || c == kTab || c == kNewline)
        {
            // Positions only: these quads carry no glyph and get no indices.
            if (c == kSpace)
            {
                for (int k = 0; k < 4; ++k)
                    quad[k].position = MakeVertexPosition(x, y);
                x += font->GetCharacterWidth(kSpace, fontSize, fontStyle) * characterSize;
            }
            else if (c == kTab)
            {
                x = block.xOffset + NextTabStop(x - block.xOffset);
                for (int k = 0; k < 4; ++k)
                    quad[k].position = MakeVertexPosition(x, y);
            }
            else
            {
                y -= GetLineHeight();
                x = block.xOffset;
                for (int k = 0; k < 4; ++k)
                    quad[k].position = MakeVertexPosition(x, y);
            }
            lineStart = c == kNewline;
            output.vertexCount += 4;
            continue;
        }
        Rectf vert;
        Rectf uv;
        bool flipped = false;
        font->GetCharacterRenderInfo(c, fontSize, fontStyle, vert, uv, flipped);
        vert = Rectf(vert.x * characterSize, vert.y * characterSize, vert.width * characterSize,
                     vert.height * characterSize);
        float kerning = 0.0f;
        if (kerns && i > 0 && font->FindKerning(m_Text[i - 1], c, kerning))
            x += characterSize * kerning;
        const float left = x + vert.x;
        const float right = left + vert.width;
        const float bottom = y + vert.y;
        const float top = bottom + vert.height;
        quad[0].position = MakeVertexPosition(left, bottom);
        quad[1].position = MakeVertexPosition(right, bottom);
        quad[2].position = MakeVertexPosition(right, top);
        quad[3].position = MakeVertexPosition(left, top);
        if (flipped)
        {
            quad[0].uv = Vector2f(uv.x + uv.width, uv.y);
            quad[1].uv = Vector2f(uv.x + uv.width, uv.y + uv.height);
            quad[2].uv = Vector2f(uv.x, uv.y + uv.height);
        }
        else
        {
            quad[0].uv = Vector2f(uv.x, uv.y + uv.height);
            quad[1].uv = Vector2f(uv.x + uv.width, uv.y + uv.height);
            quad[2].uv = Vector2f(uv.x + uv.width, uv.y);
        }
        quad[3].uv = Vector2f(uv.x, uv.y);
        const auto k = static_cast<uint16_t>(output.vertexCount);
        const uint16_t quadIndices[] = {static_cast<uint16_t>(k + 1), static_cast<uint16_t>(k + 2), k,
                                        static_cast<uint16_t>(k + 2), static_cast<uint16_t>(k + 3), k};
        for (uint16_t index : quadIndices)
            indices[output.indexCount++] = index;
        x += font->GetCharacterWidth(c, fontSize, fontStyle) * characterSize;
        if (rounds)
            x = std::floor(x + 0.5f);
        lineStart = false;
        output.vertexCount += 4;
    }
    return output;
}
