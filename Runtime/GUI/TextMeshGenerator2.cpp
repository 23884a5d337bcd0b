#include "Runtime/GUI/TextMeshGenerator2.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/Camera/DrawUtil.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr uint32_t kPositionAndUV0 = 9;
constexpr int kAnyAlignment = 9;
constexpr int kUnusedFramesBeforeDelete = 6;
constexpr int kMaxCharacters = 16382;
constexpr size_t kStackIndexBytes = 2000;

// Generators by a hash of their inputs; the first made of equal inputs is the
// one an any-alignment request finds, so each keeps its place in the making order.
struct CacheEntry
{
    uint64_t made;
    TextMeshGenerator2* generator;
};
using GeneratorCache = std::unordered_multimap<size_t, CacheEntry>;

GeneratorCache& GetCache()
{
    static GeneratorCache s_Cache;
    return s_Cache;
}

uint64_t s_GeneratorsMade = 0;

size_t HashOf(float value)
{
    // 0 and -0 compare equal, so they hash alike.
    return std::hash<float>()(value == 0.0f ? 0.0f : value);
}

size_t HashOfInputs(const UTF16String& text, int fontID, float wrapWidth, float tabSize, int fontSize, int fontStyle)
{
    size_t hash = std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(text.text), sizeof(uint16_t) * static_cast<size_t>(text.length)));
    for (size_t part : {std::hash<int>()(fontID), HashOf(wrapWidth), HashOf(tabSize), std::hash<int>()(fontSize),
                        std::hash<int>()(fontStyle)})
        hash ^= part + 0x9e3779b97f4a7c15u + (hash << 6) + (hash >> 2);
    return hash;
}

int CurrentFrame()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFrameCount() : 0;
}

float Round(float value) { return std::floor(value + 0.5f); }

enum HorizontalClass
{
    kAlignLeft,
    kAlignCenter,
    kAlignRight
};

HorizontalClass HorizontalClassOf(int alignment)
{
    switch (alignment)
    {
        case 1:
        case 4:
        case 7: return kAlignCenter;
        case 2:
        case 5:
        case 8: return kAlignRight;
        default: return kAlignLeft;
    }
}

// Moves the quads and cursor positions of characters first..last (inclusive).
void Shift(TextVertex* vertices, std::vector<Vector2f>& cursors, int first, int last, float dx, float dy)
{
    for (int i = first; i <= last; ++i)
    {
        for (int v = 0; v < 4; ++v)
        {
            vertices[4 * i + v].position.x += dx;
            vertices[4 * i + v].position.y += dy;
        }
        cursors[i].x += dx;
        cursors[i].y += dy;
    }
}

void AlignLine(HorizontalClass alignment, TextVertex* vertices, std::vector<Vector2f>& cursors, int first, int last,
               float width)
{
    if (alignment == kAlignCenter)
        Shift(vertices, cursors, first, last, Round(-width * 0.5f), 0.0f);
    else if (alignment == kAlignRight)
        Shift(vertices, cursors, first, last, -width, 0.0f);
}

void EmptyQuad(TextVertex* vertices, int index, float x, float y)
{
    for (int v = 0; v < 4; ++v)
        vertices[4 * index + v] = {Vector3f(x, y, 0.0f), Vector2f(0.0f, 0.0f)};
}

// Two triangles a drawn character; short texts keep their indices on the stack.
class QuadIndices
{
public:
    explicit QuadIndices(int characters)
    {
        const size_t capacity = 6 * static_cast<size_t>(characters);
        if (capacity * sizeof(uint16_t) >= kStackIndexBytes)
        {
            m_Heap.resize(capacity);
            m_Indices = m_Heap.data();
        }
    }
    QuadIndices(const QuadIndices&) = delete;
    QuadIndices& operator=(const QuadIndices&) = delete;

    void AppendQuad(int character)
    {
        const auto base = static_cast<uint16_t>(4 * character);
        const uint16_t triangles[6] = {static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2), base,
                                       static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3), base};
        std::copy(std::begin(triangles), std::end(triangles), m_Indices + m_Count);
        m_Count += 6;
    }
    const uint16_t* Data() const { return m_Indices; }
    int Count() const { return m_Count; }

private:
    uint16_t m_Stack[kStackIndexBytes / sizeof(uint16_t)];
    std::vector<uint16_t> m_Heap;
    uint16_t* m_Indices = m_Stack;
    int m_Count = 0;
};

struct LayoutSettings
{
    Font* font;
    int fontSize;
    int fontStyle;
    float wrapWidth;
    float tabSize;
    HorizontalClass alignment;
    float lineHeight;
};

// The pen and the line being filled as the characters are placed one after
// another: a line breaks at its last space or tab once a character would pass
// the wrap width, or before that character when the line has none.
class TextLayout
{
public:
    TextLayout(const LayoutSettings& settings, TextVertex* vertices, std::vector<Vector2f>& cursors)
        : m_Settings(settings), m_Vertices(vertices), m_Cursors(cursors),
          m_Wrapping(settings.wrapWidth != 0.0f),
          m_Kerning(settings.font != nullptr && !settings.font->GetKerningValues().empty())
    {
    }

    void MarkCursor(int i) { m_Cursors[static_cast<size_t>(i)] = Vector2f(m_X, m_Y); }

    void EndLine(int i)
    {
        EmptyQuad(m_Vertices, i, m_X, m_Y);
        AlignLine(m_Settings.alignment, m_Vertices, m_Cursors, m_LineStart, i, m_LineWidth);
        m_MaxWidth = std::max(m_MaxWidth, m_LineWidth);
        m_Y += m_Settings.lineHeight;
        m_X = m_LineWidth = m_PendingSpace = 0.0f;
        m_BreakIndex = m_LineStart = i + 1;
    }

    void Space(int i)
    {
        EmptyQuad(m_Vertices, i, m_X, m_Y);
        const Font* font = m_Settings.font;
        const float advance = font != nullptr ? font->GetCharacterWidth(' ', m_Settings.fontSize, m_Settings.fontStyle)
                                              : 0.0f;
        if (m_PendingSpace == 0.0f)
            m_WordStartX = m_X;
        m_BreakIndex = i + 1;
        m_X += advance;
        m_PendingSpace += advance;
        m_BreakX = m_X;
        m_RunWidth = 0.0f;
    }

    void Tab(int i)
    {
        const float tabSize = m_Settings.tabSize;
        if (m_PendingSpace == 0.0f)
            m_WordStartX = m_X;
        const float stop = (std::floor(m_X / tabSize) + 1.0f) * tabSize;
        if (m_Wrapping && stop > m_Settings.wrapWidth)
        {
            AlignLine(m_Settings.alignment, m_Vertices, m_Cursors, m_LineStart, i - 1, m_LineWidth);
            m_MaxWidth = std::max(m_MaxWidth, m_LineWidth);
            m_Y += m_Settings.lineHeight;
            m_X = m_LineWidth = tabSize;
            m_LineStart = i + 1;
        }
        else
            m_X = m_LineWidth = stop;
        EmptyQuad(m_Vertices, i, m_X, m_Y);
        m_PendingSpace = m_RunWidth = 0.0f;
        m_BreakIndex = i + 1;
        m_BreakX = m_X;
    }

    // previous is the character before, -1 for the first.
    void Glyph(int i, int character, int previous, QuadIndices& indices)
    {
        Font* font = m_Settings.font;
        Rectf vert(0.0f, 0.0f, 0.0f, 0.0f), uv(0.0f, 0.0f, 0.0f, 0.0f);
        bool flipped = false;
        float advance = 0.0f;
        if (font != nullptr)
        {
            font->GetCharacterRenderInfo(character, m_Settings.fontSize, m_Settings.fontStyle, vert, uv, flipped);
            advance = Round(font->GetCharacterWidth(character, m_Settings.fontSize, m_Settings.fontStyle));
        }
        vert = Rectf(Round(vert.x), Round(vert.y), Round(vert.width), Round(vert.height));
        m_X += KerningAfter(previous, character);
        WriteQuad(i, vert, uv, flipped);
        indices.AppendQuad(i);

        if (m_Wrapping && m_X + advance > m_Settings.wrapWidth)
            WrapBefore(i);
        m_X += advance;
        m_RunWidth += advance;
        m_LineWidth += m_PendingSpace + advance;
        m_PendingSpace = 0.0f;
    }

    // The text's extents once every character is placed.
    Rectf Extents() const
    {
        const float width = Round(m_MaxWidth);
        float left = 0.0f;
        if (m_Settings.alignment == kAlignCenter)
            left = -Round(m_MaxWidth * 0.5f);
        else if (m_Settings.alignment == kAlignRight)
            left = -width;
        return Rectf(left, 0.0f, width, m_Y);
    }

private:
    float KerningAfter(int previous, int character) const
    {
        const Font* font = m_Settings.font;
        float pairKerning = 0.0f;
        if (!m_Kerning || previous < 0 ||
            !font->FindKerning(static_cast<uint16_t>(previous), static_cast<uint16_t>(character), pairKerning))
            return 0.0f;
        if (m_Settings.fontSize != 0 && font->GetFontSize() != 0)
            pairKerning = Round(pairKerning * static_cast<float>(m_Settings.fontSize) /
                                static_cast<float>(font->GetFontSize()));
        return pairKerning;
    }

    void WriteQuad(int i, const Rectf& vert, const Rectf& uv, bool flipped)
    {
        TextVertex* quad = m_Vertices + 4 * i;
        const float left = m_X + vert.x, right = left + vert.width;
        const float top = m_Y - vert.y, bottom = top - vert.height;
        quad[0] = {Vector3f(left, top, 0.0f), Vector2f(uv.x, uv.y + uv.height)};
        quad[1] = {Vector3f(right, top, 0.0f), Vector2f(uv.x + uv.width, uv.y + uv.height)};
        quad[2] = {Vector3f(right, bottom, 0.0f), Vector2f(uv.x + uv.width, uv.y)};
        quad[3] = {Vector3f(left, bottom, 0.0f), Vector2f(uv.x, uv.y)};
        if (flipped)
            std::swap(quad[0].uv, quad[2].uv);
    }

    // Ends the line at its break and carries the word after it, character i
    // included, to the start of the next.
    void WrapBefore(int i)
    {
        // No space or tab on this line yet: the break falls before this character.
        if (m_BreakIndex == m_LineStart)
        {
            m_BreakIndex = i;
            m_RunWidth = 0.0f;
            m_WordStartX = m_BreakX = m_X;
        }
        AlignLine(m_Settings.alignment, m_Vertices, m_Cursors, m_LineStart, m_BreakIndex - 1, m_WordStartX);
        Shift(m_Vertices, m_Cursors, m_BreakIndex, i, -m_BreakX, m_Settings.lineHeight);
        m_MaxWidth = std::max(m_MaxWidth, m_LineWidth);
        m_X -= m_BreakX;
        m_Y += m_Settings.lineHeight;
        m_LineWidth = m_RunWidth;
        m_BreakX = m_PendingSpace = 0.0f;
        m_LineStart = m_BreakIndex;
    }

    const LayoutSettings m_Settings;
    TextVertex* m_Vertices;
    std::vector<Vector2f>& m_Cursors;
    const bool m_Wrapping;
    const bool m_Kerning;
    float m_X = 0.0f, m_Y = 0.0f;
    int m_LineStart = 0, m_BreakIndex = 0;
    float m_LineWidth = 0.0f, m_MaxWidth = 0.0f, m_PendingSpace = 0.0f, m_WordStartX = 0.0f, m_BreakX = 0.0f,
          m_RunWidth = 0.0f;
};
} // namespace

TextMeshGenerator2& TextMeshGenerator2::Get(const UTF16String& text, Font* font, int alignment, float wrapWidth,
                                            float tabSize, int fontSize, int fontStyle)
{
    if (font == nullptr)
        font = GetBuiltinFont();
    bool overridesIgnored = false;
    if (font != nullptr && !font->IsDynamicFont())
    {
        overridesIgnored = fontSize != 0 || fontStyle != 0;
        fontSize = fontStyle = 0;
    }
    const int fontID = font != nullptr ? font->GetInstanceID() : 0;
    const int frame = CurrentFrame();
    const size_t hash = HashOfInputs(text, fontID, wrapWidth, tabSize, fontSize, fontStyle);
    const auto [first, last] = GetCache().equal_range(hash);
    const CacheEntry* found = nullptr;
    for (auto entry = first; entry != last; ++entry)
    {
        const TextMeshGenerator2* generator = entry->second.generator;
        if (generator->m_Font.GetInstanceID() == fontID &&
            (alignment == kAnyAlignment || generator->m_Alignment == alignment) &&
            generator->m_WrapWidth == wrapWidth && generator->m_TabSize == tabSize && generator->m_Text == text &&
            generator->m_FontSize == fontSize && generator->m_FontStyle == fontStyle &&
            (found == nullptr || entry->second.made < found->made))
            found = &entry->second;
    }
    if (found != nullptr)
    {
        found->generator->m_LastUsedFrame = frame;
        return *found->generator;
    }
    if (overridesIgnored)
        WarningString("Font size and style overrides are only supported for dynamic fonts.");
    auto* generator = new TextMeshGenerator2(text, font, alignment == kAnyAlignment ? 0 : alignment, wrapWidth,
                                             tabSize, fontSize, fontStyle);
    generator->m_LastUsedFrame = frame;
    generator->BuildMesh();
    GetCache().insert({hash, {s_GeneratorsMade++, generator}});
    return *generator;
}

void TextMeshGenerator2::FreeUnusedGenerators()
{
    const int frame = CurrentFrame();
    GeneratorCache& cache = GetCache();
    for (auto entry = cache.begin(); entry != cache.end();)
    {
        if (frame - entry->second.generator->m_LastUsedFrame < kUnusedFramesBeforeDelete)
        {
            ++entry;
            continue;
        }
        delete entry->second.generator;
        entry = cache.erase(entry);
    }
}

void TextMeshGenerator2::DeleteAllGenerators()
{
    GeneratorCache& cache = GetCache();
    for (auto& entry : cache)
        delete entry.second.generator;
    cache.clear();
}

size_t TextMeshGenerator2::GetGeneratorCount() { return GetCache().size(); }

TextMeshGenerator2::TextMeshGenerator2(const UTF16String& text, Font* font, int alignment, float wrapWidth,
                                       float tabSize, int fontSize, int fontStyle)
    : m_WrapWidth(wrapWidth), m_Alignment(alignment), m_TabSize(tabSize), m_Font(font), m_FontSize(fontSize),
      m_FontStyle(fontStyle), m_Text(text)
{
}

TextMeshGenerator2::~TextMeshGenerator2()
{
    if (m_Mesh != nullptr)
        DestroySingleObject(m_Mesh);
}

Font* TextMeshGenerator2::GetFont() const
{
    Font* font = m_Font;
    return font != nullptr ? font : GetBuiltinFont();
}

float TextMeshGenerator2::RoundedLineHeight() const
{
    const Font* font = GetFont();
    return font != nullptr ? Round(font->GetLineSpacing(m_FontSize)) : 0.0f;
}

void TextMeshGenerator2::BuildMesh()
{
    Font* font = GetFont();
    const int count = std::min(m_Text.length, kMaxCharacters);
    if (font != nullptr)
        font->PrepareText(m_Text.text, count, m_FontSize, m_FontStyle);
    // One quad more than characters: the end of the text has a cursor position too.
    TextVertex* vertices = PrepareMesh(count + 1);
    QuadIndices indices(count);

    const LayoutSettings settings{font,     m_FontSize, m_FontStyle, m_WrapWidth, m_TabSize,
                                  HorizontalClassOf(m_Alignment), RoundedLineHeight()};
    TextLayout layout(settings, vertices, m_CursorPositions);
    for (int i = 0; i <= count; ++i)
    {
        layout.MarkCursor(i);
        const int character = i < count ? m_Text.text[i] : '\n';
        if (character == '\n')
            layout.EndLine(i);
        else if (character == ' ')
            layout.Space(i);
        else if (character == '\t')
            layout.Tab(i);
        else
            layout.Glyph(i, character, i > 0 ? m_Text.text[i - 1] : -1, indices);
    }
    m_Extents = layout.Extents();

    m_Mesh->SetSubMeshCount(1);
    m_Mesh->SetTriangles(indices.Data(), indices.Count(), 0, kIndices16Bit);
    m_Mesh->RecalculateBounds();
    m_Mesh->SetChannelsDirty(m_Mesh->GetAvailableChannels(), true);
}

TextVertex* TextMeshGenerator2::PrepareMesh(int quads)
{
    if (m_Mesh == nullptr)
    {
        m_Mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Mesh->Reset();
        m_Mesh->AfterLoad(4);
        m_Mesh->SetHideFlags(HideAndDontSave);
    }
    else
        m_Mesh->Clear(true);
    m_Mesh->ResizeVertices(static_cast<uint32_t>(4 * quads), kPositionAndUV0, nullptr);
    m_CursorPositions.assign(static_cast<size_t>(quads), Vector2f(0.0f, 0.0f));
    return static_cast<TextVertex*>(m_Mesh->GetVertexData().GetChannelPointer(kShaderChannelVertex));
}

Vector2f TextMeshGenerator2::GetRenderOffset(const Rectf& rect) const
{
    const float height = m_Extents.height;
    float x = 0.0f, y = 0.0f;
    switch (m_Alignment)
    {
        case 0:
        case 3:
        case 6: x = Round(rect.x); break;
        case 1:
        case 4: x = Round(rect.x + rect.width * 0.5f); break;
        case 7: x = Round((rect.x + (rect.x + rect.width)) * 0.5f); break;
        case 2:
        case 5:
        case 8: x = Round(rect.x + rect.width); break;
        default: return Vector2f(0.0f, 0.0f);
    }
    if (m_Alignment <= 2)
        y = Round(rect.y);
    else if (m_Alignment <= 5)
        y = Round((rect.y + (rect.y + rect.height) - height) * 0.5f);
    else
        y = Round(rect.y + rect.height - height);
    return Vector2f(x, y);
}

Vector2f TextMeshGenerator2::GetCursorPosition(const Rectf& rect, int index) const
{
    const int last = static_cast<int>(m_CursorPositions.size()) - 1;
    index = std::clamp(index, 0, std::max(last, 0));
    return GetRenderOffset(rect) + m_CursorPositions[static_cast<size_t>(index)];
}

int TextMeshGenerator2::GetCursorIndexAtPosition(const Rectf& rect, const Vector2f& point) const
{
    const Vector2f q = point - GetRenderOffset(rect);
    const float lineHeight = RoundedLineHeight();
    const std::vector<Vector2f>& positions = m_CursorPositions;
    const int last = static_cast<int>(positions.size()) - 1;
    int low = 0, high = last;
    while (low <= high)
    {
        const int mid = (low + high) >> 1;
        const Vector2f& at = positions[static_cast<size_t>(mid)];
        if (q.y - lineHeight >= at.y)
        {
            low = mid + 1;
            continue;
        }
        if (q.y < at.y)
        {
            high = mid - 1;
            continue;
        }
        const float nextX = mid < last && positions[static_cast<size_t>(mid + 1)].y == at.y
                                ? positions[static_cast<size_t>(mid + 1)].x
                                : 10000.0f;
        if ((at.x + nextX) * 0.5f < q.x)
        {
            low = mid + 1;
            continue;
        }
        const float previousX =
            mid > 0 && positions[static_cast<size_t>(mid - 1)].y == at.y ? positions[static_cast<size_t>(mid - 1)].x
                                                                         : -10000.0f;
        if (q.x < (at.x + previousX) * 0.5f)
        {
            high = mid - 1;
            continue;
        }
        return mid;
    }
    return std::max(high, 0);
}

void TextMeshGenerator2::RenderRaw(const VertexChannelBindings& channels)
{
    DrawMeshRaw(channels, *m_Mesh, 0);
    m_LastUsedFrame = CurrentFrame();
}
