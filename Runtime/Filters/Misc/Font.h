#pragma once

// Font: the asset that maps characters to glyphs of a texture. Three kinds:
// a grid font cuts its texture into equal cells; a rectangle font lists one
// glyph per character; a dynamic font renders its glyphs at run time from the
// font data it carries and packs them into its own texture, which grows from
// 256 x 256 as texts need more room.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Filters/Misc/FontAtlasPacker.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Shaders/Material.h"

struct CharacterInfo
{
    // Character code minus the font's start offset; -1 in m_CharacterRects stands for the entry's position.
    int index = -1;
    Rectf uv{0.0f, 0.0f, 0.0f, 0.0f};
    Rectf vert{0.0f, 0.0f, 0.0f, 0.0f};
    // Pen advance in font units, before the font's kerning multiplier.
    float width = 0.0f;
    // Size and style the glyph was made for (dynamic fonts); 0 is the font's own.
    int size = 0;
    int style = 0;
    int lastUsedFrame = 0;
    // Stored turned by 90 degrees in the texture.
    bool flipped = false;

    static const char* GetTypeString() { return "CharacterInfo"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// One glyph as the dynamic-font back end renders it: 8-bit coverage rows of
// pitch bytes, the quad relative to the pen and the pen's advance.
struct DynamicGlyph
{
    std::vector<uint8_t> coverage;
    int width = 0;
    int height = 0;
    int pitch = 0;
    Rectf vert{0.0f, 0.0f, 0.0f, 0.0f};
    float advance = 0.0f;
};

struct DynamicFontFace;

class Font : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(Font, NamedObject, 128, false)
    ZORVO_DECLARE_SERIALIZE(Font)
public:
    // (previous, current) character pair to extra advance in font units.
    using KerningPair = std::pair<std::pair<uint16_t, uint16_t>, float>;
    using KerningValues = std::vector<KerningPair>;
    static constexpr int kDynamicFont = -2;
    static constexpr int kMaxDynamicTextureSide = 4096;
    // Rebuilds every live text mesh; set by the text mesh's class, which sits above fonts.
    using TextMeshRefresher = void (*)();
    static void SetTextMeshRefresher(TextMeshRefresher refresher);
    static void RefreshAllTextMeshes();

    explicit Font(MemoryLabel label);
    ~Font() override;

    void AfterLoad(int mode) override;
    void Reset() override;

    // Case conversion, minus the start offset; codes below it become huge indices no table holds.
    uint32_t CharacterToIndex(int character) const;
    void GetCharacterRenderInfo(int character, int size, int style, Rectf& vert, Rectf& uv, bool& flipped) const;
    float GetCharacterWidth(int character, int size = 0, int style = 0) const;
    float GetTabWidth() const;
    float GetLineSpacing(int size = 0) const;
    float GetTexelScale() const;
    bool HasCharacterInTexture(int character, int size, int style);
    bool HasCharacter(int character, int size = 0, int style = 0);
    // Makes sure a dynamic font holds every glyph of a text; at once true for the other kinds.
    bool PrepareText(const uint16_t* characters, int count, int size, int style);
    void SetFontNames(const std::vector<std::string>& names);
    // Dynamic fonts: an empty Alpha8 atlas of the current size in the font's Texture2D; false when
    // the size passed the limit (then clamped to it) or the texture is missing.
    bool ResetCachedTexture();
    // Renders one glyph and packs it into the atlas; false when it does not fit.
    bool AddCharacterToTexture(int character, int size, int style);
    int GetTextureWidth() const { return m_TextureWidth; }
    int GetTextureHeight() const { return m_TextureHeight; }
    void SetTextureSize(int width, int height)
    {
        m_TextureWidth = width;
        m_TextureHeight = height;
    }
    const FontAtlasPacker& GetAtlas() const { return m_Atlas; }
    std::vector<char>& GetFontData() { return m_FontData; }
    void BuildCharacterTables();

    // False when the pair has no kerning value.
    bool FindKerning(uint16_t previous, uint16_t current, float& value) const;
    const KerningValues& GetKerningValues() const { return m_KerningValues; }
    // Sorts the pairs into lookup order; of pairs that are one key the first stays.
    void SetKerningValues(const KerningValues& values);

    bool IsGridFont() const { return m_GridFont; }
    bool IsDynamicFont() const { return !m_GridFont && m_ConvertCase == kDynamicFont; }
    void SetGridFont(bool grid) { m_GridFont = grid; }
    void SetConvertCase(int convertCase) { m_ConvertCase = convertCase; }
    int GetConvertCase() const { return m_ConvertCase; }
    void SetAsciiStartOffset(int offset) { m_AsciiStartOffset = offset; }
    int GetAsciiStartOffset() const { return m_AsciiStartOffset; }
    void SetGridCounts(int columns, int rows)
    {
        m_FontCountX = columns;
        m_FontCountY = rows;
    }
    void SetKerning(float kerning) { m_Kerning = kerning; }
    float GetKerning() const { return m_Kerning; }
    void SetLineSpacingValue(float spacing) { m_LineSpacing = spacing; }
    void SetFontSize(int size) { m_FontSize = size; }
    int GetFontSize() const { return m_FontSize; }
    void SetAscent(float ascent) { m_Ascent = ascent; }
    float GetAscent() const { return m_Ascent; }
    std::vector<std::pair<int, float>>& GetPerCharacterKerning() { return m_PerCharacterKerning; }
    std::vector<CharacterInfo>& GetCharacterRects() { return m_CharacterRects; }
    const std::vector<std::string>& GetFontNames() const { return m_FontNames; }
    std::vector<std::string>& GetFontNames() { return m_FontNames; }

    Zorvo::Material* GetMaterial() const;
    void SetMaterial(Zorvo::Material* material);
    PPtr<Zorvo::Material> GetMaterialPPtr() const { return m_DefaultMaterial; }
    void SetMaterialPPtr(PPtr<Zorvo::Material> material) { m_DefaultMaterial = material; }
    PPtr<Texture> GetTexturePPtr() const { return m_Texture; }
    void SetTexturePPtr(PPtr<Texture> texture) { m_Texture = texture; }

private:
    // The dynamic-font back end; one implementation is linked in.
    void InitializeDynamicFont();
    void ReleaseDynamicFont();
    void LoadDynamicFont();
    bool HasDynamicCharacter(int character);
    // False when the face has no glyph for the character.
    bool RenderDynamicGlyph(int character, int size, int style, DynamicGlyph& glyph);
    // Doubles the smaller side of the atlas (the height when they are equal).
    void GrowCachedTexture();

    // Size equal to the font's own is 0; a font that is not dynamic refuses overrides.
    void ApplySizeAndStyleRule(int& size, int& style) const;
    const CharacterInfo* FindGlyph(uint32_t index, int size, int style) const;
    void AddToTables(const CharacterInfo& info);
    // Grid counts below 1 come only from broken data; they count as 1.
    int GridColumns() const;
    int GridRows() const;

    KerningValues m_KerningValues;
    std::vector<std::pair<int, float>> m_PerCharacterKerning;
    std::vector<std::pair<int, float>> m_AdvanceByIndex;
    float m_Kerning = 1.0f;
    float m_LineSpacing = 0.1f;
    int m_AsciiStartOffset = 0;
    int m_FontCountX = 16;
    int m_FontCountY = 16;
    int m_FontSize = 0;
    int m_ConvertCase = 0;
    PPtr<Zorvo::Material> m_DefaultMaterial;
    PPtr<Texture> m_Texture;
    bool m_GridFont = true;
    std::vector<CharacterInfo> m_CharacterRects;
    std::vector<CharacterInfo> m_GlyphCache;
    std::vector<CharacterInfo> m_FastTable;
    std::vector<char> m_FontData;
    std::vector<std::string> m_FontNames;
    unsigned m_DefaultStyle = 0;
    float m_Ascent = 0.0f;
    FontAtlasPacker m_Atlas;
    int m_TextureWidth = 256;
    int m_TextureHeight = 256;
    static constexpr int kGlyphPadding = 1;
    DynamicFontFace* m_DynamicFace = nullptr;
};

template<class TransferFunction>
void CharacterInfo::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    auto storedIndex = static_cast<uint32_t>(index);
    transfer.TransferWithTypeString(storedIndex, "index", "unsigned int");
    index = static_cast<int>(storedIndex);
    transfer.Transfer(uv, "uv");
    transfer.Transfer(vert, "vert");
    transfer.Transfer(width, "width");
}

template<class TransferFunction>
void Font::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
    transfer.Transfer(m_FontCountX, "m_FontCountX");
    transfer.Transfer(m_FontCountY, "m_FontCountY");
    transfer.Transfer(m_Kerning, "m_Kerning");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_PerCharacterKerning, "m_PerCharacterKerning", 0x40000);
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    // A dynamic font's glyphs are a run-time cache: none is stored, none read.
    if (m_ConvertCase == kDynamicFont && !TransferFunction::IsRemapPPtrTransfer())
    {
        std::vector<CharacterInfo> none;
        transfer.Transfer(none, "m_CharacterRects", kTransferPPtrSubfield);
    }
    else
        transfer.Transfer(m_CharacterRects, "m_CharacterRects", kTransferPPtrSubfield);
    transfer.Transfer(m_Texture, "m_Texture", kTransferPPtrSubfield);
    transfer.TransferWithTypeString(m_KerningValues, "m_KerningValues", "map", kTransferPPtrSubfield);
    if constexpr (TransferFunction::IsReading())
        SetKerningValues(KerningValues(m_KerningValues));
    transfer.Transfer(m_GridFont, "m_GridFont", kTransferPPtrSubfield);
    transfer.Align();
    transfer.Transfer(m_FontData, "m_FontData", kTransferPPtrSubfield);
    transfer.Align();
    // Held as an integer, stored as a float; reading truncates toward zero,
    // and a size no int holds (or NaN) reads as 0.
    auto storedSize = static_cast<float>(m_FontSize);
    transfer.Transfer(storedSize, "m_FontSize", kTransferPPtrSubfield);
    if constexpr (TransferFunction::IsReading())
        m_FontSize = std::fabs(storedSize) < 2147483648.0f ? static_cast<int>(storedSize) : 0;
    transfer.Transfer(m_Ascent, "m_Ascent", kTransferPPtrSubfield);
    transfer.TransferWithTypeString(m_DefaultStyle, "m_DefaultStyle", "unsigned int", kTransferPPtrSubfield);
    transfer.Transfer(m_FontNames, "m_FontNames", kTransferPPtrSubfield);
}

ZORVO_DECLARE_CLASS_REGISTRATION(Font);
