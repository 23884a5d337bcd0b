#pragma once

// TextMeshGenerator2: a GUI text laid out once into a mesh of one quad per
// character, with its extents and a table of cursor positions (y down, the
// first line's top at 0). Generators live in a process-wide cache keyed by all
// their inputs; one not used for 6 frames is deleted. Main thread only.

#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GUI/TextUtil.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

class Font;
class Mesh;
struct TextVertex;
struct VertexChannelBindings;

class TextMeshGenerator2
{
public:
    // Alignment 9 finds a generator of any alignment; a null font is the built-in one.
    static TextMeshGenerator2& Get(const UTF16String& text, Font* font, int alignment, float wrapWidth,
                                   float tabSize, int fontSize, int fontStyle);
    static void FreeUnusedGenerators();
    static void DeleteAllGenerators();
    static size_t GetGeneratorCount();

    TextMeshGenerator2(const TextMeshGenerator2&) = delete;
    TextMeshGenerator2& operator=(const TextMeshGenerator2&) = delete;
    ~TextMeshGenerator2();

    // The mesh's pixel origin inside rect.
    Vector2f GetRenderOffset(const Rectf& rect) const;
    // Indices outside the text are clamped into it.
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    int GetCursorIndexAtPosition(const Rectf& rect, const Vector2f& point) const;
    void RenderRaw(const VertexChannelBindings& channels);

    Font* GetFont() const;
    const Rectf& GetExtents() const { return m_Extents; }
    Vector2f GetSize() const { return Vector2f(m_Extents.width, m_Extents.height); }
    int GetAlignment() const { return m_Alignment; }
    Mesh& GetMesh() const { return *m_Mesh; }
    int GetLastUsedFrame() const { return m_LastUsedFrame; }

private:
    TextMeshGenerator2(const UTF16String& text, Font* font, int alignment, float wrapWidth, float tabSize,
                       int fontSize, int fontStyle);
    void BuildMesh();
    // The mesh made or emptied, with room for quads; their vertices.
    TextVertex* PrepareMesh(int quads);
    float RoundedLineHeight() const;

    float m_WrapWidth;
    int m_Alignment;
    float m_TabSize;
    PPtr<Font> m_Font;
    int m_FontSize;
    int m_FontStyle;
    Rectf m_Extents{0.0f, 0.0f, 0.0f, 0.0f};
    UTF16String m_Text;
    Mesh* m_Mesh = nullptr;
    std::vector<Vector2f> m_CursorPositions;
    int m_LastUsedFrame = 0;
};
