#pragma once

// TextMeshGenerator: lays a string out in lines (anchor, alignment, tabs,
// kerning, optional rounding to whole units) and writes one quad per UTF-16
// unit. Positions are font units times the character size; x grows right,
// y up, and each new line lies one line height below the previous one.
// A short-lived record: fill it, then ask for the bounds or the quads.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class Font;

// The built-in "Arial.ttf", looked up on first need and kept; null when missing.
Font* GetBuiltinFont();

// Position then uv0 (channel mask 9), 20 bytes.
struct TextVertex
{
    Vector3f position;
    Vector2f uv;
};
static_assert(sizeof(TextVertex) == 20);

class TextMeshGenerator
{
public:
    enum Alignment : int16_t
    {
        kLeft = 0,
        kCenter = 1,
        kRight = 2
    };

    struct LineMeasure
    {
        float width;
        size_t next;
    };

    struct Output
    {
        int vertexCount;
        int indexCount;
        AABB bounds;
    };

    float offsetZ = 0.0f;
    int16_t alignment = kLeft;
    // 0 upper left ... 8 lower right, row by row.
    int16_t anchor = 0;
    float characterSize = 1.0f;
    float lineSpacing = 0.0f;
    float tabWidth = 0.0f;
    bool pixelCorrect = false;
    int fontSize = 0;
    int fontStyle = 0;

    // Null stores the built-in font.
    void SetFont(Font* font);
    // The stored font, else the built-in "Arial.ttf".
    Font* GetFont() const;
    // Text that is not valid UTF-8 gives an empty text.
    void SetText(const std::string& utf8);
    const std::vector<uint16_t>& GetText() const { return m_Text; }
    // Past this many UTF-16 units the quads' vertex indices would not fit 16 bits.
    static constexpr size_t kMaxTextUnits = 16383;
    // Cuts the text to kMaxTextUnits, reporting it once per process.
    void LimitLength();

    bool PrepareText();
    float GetLineHeight() const;
    float NextTabStop(float x) const;
    LineMeasure MeasureLine(size_t start) const;
    AABB GetBounds();
    // vertices needs room for 4 per UTF-16 unit and indices for 6; call PrepareText or GetBounds first.
    Output Generate(TextVertex* vertices, uint16_t* indices) const;

private:
    struct Block
    {
        float width;
        float xOffset;
        float yOffset;
        AABB bounds;
    };
    Block MeasureBlock() const;
    bool RoundsPositions() const;
    Vector3f MakeVertexPosition(float x, float y) const;

    std::vector<uint16_t> m_Text;
    Font* m_Font = nullptr;
};
