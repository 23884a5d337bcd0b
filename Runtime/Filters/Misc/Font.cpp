#include "Runtime/Filters/Misc/Font.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Misc/PlayerFrameCounter.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(Font, "Runtime/Filters/Misc/Font.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Font)

namespace
{
constexpr int kFastTableSize = 256;

// Only the low byte of each character orders and matches kerning pairs, read as a signed byte.
int KerningKeyByte(uint16_t character)
{
    return static_cast<int8_t>(character & 0xFF);
}

bool KerningKeyLess(const std::pair<uint16_t, uint16_t>& a, const std::pair<uint16_t, uint16_t>& b)
{
    if (KerningKeyByte(a.first) != KerningKeyByte(b.first))
        return KerningKeyByte(a.first) < KerningKeyByte(b.first);
    return KerningKeyByte(a.second) < KerningKeyByte(b.second);
}

// The glyph cache order: index unsigned, then size signed, then style unsigned.
bool GlyphKeyLess(const CharacterInfo& a, uint32_t index, int size, int style)
{
    if (static_cast<uint32_t>(a.index) != index)
        return static_cast<uint32_t>(a.index) < index;
    if (a.size != size)
        return a.size < size;
    return static_cast<uint32_t>(a.style) < static_cast<uint32_t>(style);
}

bool GlyphKeyEqual(const CharacterInfo& a, uint32_t index, int size, int style)
{
    return static_cast<uint32_t>(a.index) == index && a.size == size && a.style == style;
}

Font::TextMeshRefresher gTextMeshRefresher = nullptr;

// A bitmap wider than tall is stored turned by 90 degrees, which packs better.
void TurnGlyph(DynamicGlyph& glyph)
{
    const int w = glyph.width;
    const int h = glyph.height;
    std::vector<uint8_t> turned(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            turned[static_cast<size_t>(h) * static_cast<size_t>(w - x) - 1 - static_cast<size_t>(y)] =
                glyph.coverage[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(glyph.pitch)];
    glyph.coverage.swap(turned);
    glyph.width = h;
    glyph.height = w;
    glyph.pitch = h;
}

void RepackGlyphRows(DynamicGlyph& glyph)
{
    if (glyph.pitch <= glyph.width)
        return;
    for (int y = 1; y < glyph.height; ++y)
        std::memmove(glyph.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(glyph.width),
                     glyph.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(glyph.pitch),
                     static_cast<size_t>(glyph.width));
    glyph.pitch = glyph.width;
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
}

const std::pair<int, float>* FindAdvance(const std::vector<std::pair<int, float>>& advances, int index)
{
    auto it = std::lower_bound(advances.begin(), advances.end(), index,
                               [](const std::pair<int, float>& entry, int key) { return entry.first < key; });
    return it != advances.end() && it->first == index ? &*it : nullptr;
}
} // namespace

Font::Font(MemoryLabel label) : NamedObject(label), m_FastTable(kFastTableSize)
{
    InitializeDynamicFont();
}

Font::~Font()
{
    ReleaseDynamicFont();
}

void Font::Reset()
{
    Super::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_FontCountX = 16;
    m_FontCountY = 16;
    m_ConvertCase = 0;
}

void Font::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    m_AdvanceByIndex.clear();
    for (const auto& [code, advance] : m_PerCharacterKerning)
    {
        const int index = code - m_AsciiStartOffset;
        auto it = std::lower_bound(m_AdvanceByIndex.begin(), m_AdvanceByIndex.end(), index,
                                   [](const std::pair<int, float>& entry, int key) { return entry.first < key; });
        if (it == m_AdvanceByIndex.end() || it->first != index)
            m_AdvanceByIndex.insert(it, {index, advance});
    }
    BuildCharacterTables();
    if (IsDynamicFont())
    {
        if (m_FontNames.empty())
        {
            ErrorStringObject("Font does not contain font names!", GetInstanceID());
            m_FontNames.push_back("Arial");
        }
        LoadDynamicFont();
        ResetCachedTexture();
    }
    if ((mode & Zorvo::kDidLoadFromDisk) == 0)
        RefreshAllTextMeshes();
}

void Font::SetTextMeshRefresher(TextMeshRefresher refresher)
{
    gTextMeshRefresher = refresher;
}

void Font::RefreshAllTextMeshes()
{
    if (gTextMeshRefresher != nullptr)
        gTextMeshRefresher();
}

uint32_t Font::CharacterToIndex(int character) const
{
    int code = character;
    if (m_ConvertCase == 1 || m_ConvertCase == 2)
    {
        code = static_cast<int8_t>(character & 0xFF);
        if (m_ConvertCase == 1 && code >= 'a' && code <= 'z')
            code -= 'a' - 'A';
        else if (m_ConvertCase == 2 && code >= 'A' && code <= 'Z')
            code += 'a' - 'A';
    }
    return static_cast<uint32_t>(code - m_AsciiStartOffset);
}

void Font::ApplySizeAndStyleRule(int& size, int& style) const
{
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamicFont() && (size != 0 || style != 0))
    {
        ErrorStringObject("Font size and style overrides are only supported for dynamic fonts.", GetInstanceID());
        size = 0;
        style = 0;
    }
}

const CharacterInfo* Font::FindGlyph(uint32_t index, int size, int style) const
{
    if (index < kFastTableSize && size == 0 && style == 0)
        return &m_FastTable[index];
    auto it = std::lower_bound(m_GlyphCache.begin(), m_GlyphCache.end(), 0, [&](const CharacterInfo& entry, int) {
        return GlyphKeyLess(entry, index, size, style);
    });
    return it != m_GlyphCache.end() && GlyphKeyEqual(*it, index, size, style) ? &*it : nullptr;
}

int Font::GridColumns() const
{
    return std::max(m_FontCountX, 1);
}

int Font::GridRows() const
{
    return std::max(m_FontCountY, 1);
}

void Font::GetCharacterRenderInfo(int character, int size, int style, Rectf& vert, Rectf& uv, bool& flipped) const
{
    const uint32_t index = CharacterToIndex(character);
    flipped = false;
    if (m_GridFont)
    {
        const auto columns = static_cast<uint32_t>(GridColumns());
        const uint32_t column = index % columns;
        const uint32_t row = index / columns;
        const auto rows = static_cast<float>(GridRows());
        vert = Rectf(0.0f, 0.0f, 1.0f, -1.0f);
        uv = Rectf(static_cast<float>(column) / static_cast<float>(columns),
                   1.0f - static_cast<float>(row + 1) / rows, 1.0f / static_cast<float>(columns), 1.0f / rows);
        return;
    }
    ApplySizeAndStyleRule(size, style);
    if (const CharacterInfo* glyph = FindGlyph(index, size, style))
    {
        vert = glyph->vert;
        uv = glyph->uv;
        flipped = glyph->flipped;
        return;
    }
    vert.SetZero();
    uv.SetZero();
}

float Font::GetCharacterWidth(int character, int size, int style) const
{
    const uint32_t index = CharacterToIndex(character);
    if (m_GridFont)
    {
        const std::pair<int, float>* advance = FindAdvance(m_AdvanceByIndex, static_cast<int>(index));
        return advance != nullptr ? advance->second * m_Kerning : m_Kerning;
    }
    ApplySizeAndStyleRule(size, style);
    const CharacterInfo* glyph = FindGlyph(index, size, style);
    return glyph != nullptr ? glyph->width * m_Kerning : 0.0f;
}

float Font::GetTabWidth() const
{
    return GetCharacterWidth(m_GridFont ? '\t' : ' ', 0, 0);
}

float Font::GetLineSpacing(int size) const
{
    if (size == 0 || m_FontSize == 0)
        return m_LineSpacing;
    return static_cast<float>(size) * m_LineSpacing / static_cast<float>(m_FontSize);
}

float Font::GetTexelScale() const
{
    if (!m_GridFont)
        return 1.0f;
    Texture* texture = m_Texture;
    if (texture == nullptr)
    {
        if (Zorvo::Material* material = m_DefaultMaterial)
            texture = dynamic_cast<Texture*>(material->GetTexture(FastPropertyName("_MainTex")));
    }
    if (texture == nullptr)
    {
        ErrorStringObject("Unable to find texture for font", GetInstanceID());
        return 1.0f;
    }
    // A texture narrower than the grid has no whole cell.
    const int cellWidth = texture->GetImageWidth() / GridColumns();
    return cellWidth > 0 ? 1.0f / static_cast<float>(cellWidth) : 1.0f;
}

bool Font::HasCharacterInTexture(int character, int size, int style)
{
    const uint32_t index = CharacterToIndex(character);
    if (m_GridFont)
        return index < static_cast<uint32_t>(GridColumns()) * static_cast<uint32_t>(GridRows());
    ApplySizeAndStyleRule(size, style);
    auto* glyph = const_cast<CharacterInfo*>(FindGlyph(index, size, style));
    const bool fast = index < kFastTableSize && size == 0 && style == 0;
    if (glyph == nullptr || (fast && glyph->width == 0.0f))
        return false;
    glyph->lastUsedFrame = GetPlayerFrameCounter();
    return true;
}

bool Font::HasCharacter(int character, int size, int style)
{
    if (IsDynamicFont())
        return HasDynamicCharacter(character);
    return HasCharacterInTexture(character, size, style);
}

bool Font::PrepareText(const uint16_t* characters, int count, int size, int style)
{
    if (!IsDynamicFont())
        return true;
    if (static_cast<Texture*>(m_Texture) == nullptr && !ResetCachedTexture())
        return false;
    const auto needsRoom = [&](int character, int glyphSize, int glyphStyle) {
        return HasDynamicCharacter(character) && !HasCharacterInTexture(character, glyphSize, glyphStyle) &&
               !AddCharacterToTexture(character, glyphSize, glyphStyle);
    };
    int first = 0;
    while (first < count && !needsRoom(characters[first], size, style))
        ++first;
    if (first == count)
        return true;
    // The atlas is full: it starts again with the text and every glyph this frame already drew,
    // growing until all of them fit.
    struct Request
    {
        int character, size, style;
    };
    std::vector<Request> work;
    for (int i = 0; i < count; ++i)
        work.push_back({characters[i], size, style});
    const int frame = GetPlayerFrameCounter();
    for (const CharacterInfo& info : m_CharacterRects)
        if (info.lastUsedFrame == frame)
            work.push_back({info.index + m_AsciiStartOffset, info.size, info.style});
    if (!ResetCachedTexture())
        return false;
    for (size_t next = 0; next < work.size();)
    {
        const Request request = work[next++];
        if (!needsRoom(request.character, request.size, request.style))
            continue;
        GrowCachedTexture();
        if (!ResetCachedTexture())
            return false;
        next = 0;
    }
    RefreshAllTextMeshes();
    return true;
}

void Font::GrowCachedTexture()
{
    if (m_TextureWidth < m_TextureHeight)
        m_TextureWidth *= 2;
    else
        m_TextureHeight *= 2;
}

bool Font::ResetCachedTexture()
{
    m_CharacterRects.clear();
    BuildCharacterTables();
    if (m_TextureWidth > kMaxDynamicTextureSide || m_TextureHeight > kMaxDynamicTextureSide)
    {
        ErrorStringObject("Failed to generate dynamic font texture, because all the needed characters do not fit "
                          "onto a single texture. Try using less text or a smaller font size.",
                          GetInstanceID());
        m_TextureWidth = kMaxDynamicTextureSide;
        m_TextureHeight = kMaxDynamicTextureSide;
        return false;
    }
    auto* texture = dynamic_cast<Texture2D*>(static_cast<Texture*>(m_Texture));
    if (texture == nullptr)
        return false;
    if (texture->GetImageWidth() != m_TextureWidth || texture->GetImageHeight() != m_TextureHeight ||
        texture->GetTextureFormat() != kTexFormatAlpha8 || texture->GetRawImageData() == nullptr)
    {
        if (!texture->CreateImageStorage(m_TextureWidth, m_TextureHeight, kTexFormatAlpha8, 0, 1))
            return false;
    }
    // The texture keeps the atlas on the CPU too, so a device reset uploads it whole again.
    std::memset(texture->GetRawImageData(), 0, static_cast<size_t>(m_TextureWidth) * static_cast<size_t>(m_TextureHeight));
    texture->RebuildMipMapsAndUpload();
    m_Atlas.Reset(m_TextureWidth, m_TextureHeight);
    return true;
}

bool Font::AddCharacterToTexture(int character, int size, int style)
{
    DynamicGlyph glyph;
    if (!RenderDynamicGlyph(character, size, style | static_cast<int>(m_DefaultStyle), glyph))
        glyph = DynamicGlyph();
    bool flipped = false;
    if (glyph.width > glyph.height)
    {
        TurnGlyph(glyph);
        flipped = true;
    }
    else
        RepackGlyphRows(glyph);
    FontAtlasPacker::Rect rect{};
    if (!m_Atlas.Place(glyph.width + kGlyphPadding, glyph.height + kGlyphPadding, rect))
        return false;
    auto* texture = dynamic_cast<Texture2D*>(static_cast<Texture*>(m_Texture));
    if (texture != nullptr && texture->GetRawImageData() != nullptr && glyph.width > 0 && glyph.height > 0)
    {
        uint8_t* image = texture->GetRawImageData();
        for (int y = 0; y < glyph.height; ++y)
            std::memcpy(image + static_cast<size_t>(rect.y + y) * static_cast<size_t>(m_TextureWidth) +
                            static_cast<size_t>(rect.x),
                        glyph.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(glyph.width),
                        static_cast<size_t>(glyph.width));
        if (IsGfxDevice() && texture->IsUploaded())
            GetGfxDevice().UploadTextureSubData2D(texture->GetTextureID(), glyph.coverage.data(), 0, rect.x, rect.y,
                                                  glyph.width, glyph.height, kTexFormatAlpha8);
    }
    const auto width = static_cast<float>(m_TextureWidth);
    const auto height = static_cast<float>(m_TextureHeight);
    CharacterInfo info;
    info.index = character - m_AsciiStartOffset;
    info.uv = Rectf(static_cast<float>(rect.x) / width, static_cast<float>(rect.y + glyph.height) / height,
                    static_cast<float>(glyph.width) / width, -static_cast<float>(glyph.height) / height);
    info.vert = glyph.vert;
    info.width = glyph.advance;
    info.flipped = flipped;
    info.size = size == m_FontSize ? 0 : size;
    info.style = style;
    info.lastUsedFrame = GetPlayerFrameCounter();
    m_CharacterRects.push_back(info);
    AddToTables(info);
    return true;
}

void Font::SetFontNames(const std::vector<std::string>& names)
{
    if (!IsDynamicFont())
    {
        ErrorStringObject("Font.names can only be set for dynamic fonts.", GetInstanceID());
        return;
    }
    m_FontNames = names;
    ReleaseDynamicFont();
    LoadDynamicFont();
    // The emptied atlas holds none of the glyphs the text meshes point at.
    ResetCachedTexture();
    RefreshAllTextMeshes();
}

void Font::AddToTables(const CharacterInfo& info)
{
    const auto index = static_cast<uint32_t>(info.index);
    if (index < kFastTableSize && info.size == 0 && info.style == 0)
    {
        m_FastTable[index] = info;
        return;
    }
    auto it = std::lower_bound(m_GlyphCache.begin(), m_GlyphCache.end(), 0, [&](const CharacterInfo& entry, int) {
        return GlyphKeyLess(entry, index, info.size, info.style);
    });
    if (it == m_GlyphCache.end() || !GlyphKeyEqual(*it, index, info.size, info.style))
        m_GlyphCache.insert(it, info);
}

void Font::BuildCharacterTables()
{
    m_FastTable.assign(kFastTableSize, CharacterInfo());
    m_GlyphCache.clear();
    for (size_t i = 0; i < m_CharacterRects.size(); ++i)
    {
        CharacterInfo& info = m_CharacterRects[i];
        if (info.index == -1)
            info.index = static_cast<int>(i);
        AddToTables(info);
    }
}

void Font::SetKerningValues(const KerningValues& values)
{
    m_KerningValues.clear();
    for (const KerningPair& pair : values)
    {
        auto it = std::lower_bound(m_KerningValues.begin(), m_KerningValues.end(), pair.first,
                                   [](const KerningPair& entry, const std::pair<uint16_t, uint16_t>& key) {
                                       return KerningKeyLess(entry.first, key);
                                   });
        if (it == m_KerningValues.end() || KerningKeyLess(pair.first, it->first))
            m_KerningValues.insert(it, pair);
    }
}

bool Font::FindKerning(uint16_t previous, uint16_t current, float& value) const
{
    const std::pair<uint16_t, uint16_t> key(previous, current);
    auto it = std::lower_bound(m_KerningValues.begin(), m_KerningValues.end(), key,
                               [](const KerningPair& entry, const std::pair<uint16_t, uint16_t>& k) {
                                   return KerningKeyLess(entry.first, k);
                               });
    if (it == m_KerningValues.end() || KerningKeyLess(key, it->first))
        return false;
    value = it->second;
    return true;
}

Zorvo::Material* Font::GetMaterial() const
{
    return m_DefaultMaterial;
}

void Font::SetMaterial(Zorvo::Material* material)
{
    m_DefaultMaterial = material;
}
