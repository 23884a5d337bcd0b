#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Filters/Misc/FontTestFixture.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"

namespace
{
uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The stored form of a small font, field by field; each case changes what it tests.
struct StoredFont
{
    int32_t convertCase = 0;
    float fontSize = 12.0f;
    bool withGlyph = true;
    std::vector<uint8_t> fontData{7, 9};
    bool withName = true;

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> b;
        auto word = [&](uint32_t v) { b.insert(b.end(), {LE32(v)}); };
        auto number = [&](float v) { word(Bits(v)); };
        word(1);                                      // m_Name "f"
        b.insert(b.end(), {'f', 0, 0, 0});
        word(32);                                     // m_AsciiStartOffset
        word(16);                                     // m_FontCountX
        word(8);                                      // m_FontCountY
        number(1.5f);                                 // m_Kerning
        number(0.5f);                                 // m_LineSpacing
        word(1);                                      // m_PerCharacterKerning: one pair
        word('A');
        number(0.25f);
        word(static_cast<uint32_t>(convertCase));     // m_ConvertCase
        word(0);                                      // m_DefaultMaterial: null
        word(0);
        word(withGlyph ? 1 : 0);                      // m_CharacterRects
        if (withGlyph)
        {
            word(33);                                 // index
            for (float v : {0.5f, 0.25f, 0.125f, 0.0625f, 0.0f, -1.0f, 2.0f, 1.0f, 3.0f}) // uv, vert, width
                number(v);
        }
        word(0);                                      // m_Texture: null
        word(0);
        word(1);                                      // m_KerningValues: one pair
        b.insert(b.end(), {'V', 0, 'A', 0});
        number(-0.5f);
        b.insert(b.end(), {0, 0, 0, 0});              // m_GridFont false, aligned
        word(static_cast<uint32_t>(fontData.size())); // m_FontData, aligned
        b.insert(b.end(), fontData.begin(), fontData.end());
        while (b.size() % 4 != 0)
            b.push_back(0);
        number(fontSize);                             // m_FontSize
        number(0.75f);                                // m_Ascent
        word(0);                                      // m_DefaultStyle
        word(withName ? 1 : 0);                       // m_FontNames: "N"
        if (withName)
        {
            word(1);
            b.insert(b.end(), {'N', 0, 0, 0});
        }
        return b;
    }
};

class FontTransferTest : public FontTest
{
protected:
    Font& MakeStoredFont()
    {
        Font& font = MakeFont();
        font.SetName("f");
        font.SetGridFont(false);
        font.SetAsciiStartOffset(32);
        font.SetGridCounts(16, 8);
        font.SetKerning(1.5f);
        font.SetLineSpacingValue(0.5f);
        font.GetPerCharacterKerning() = {{'A', 0.25f}};
        font.GetCharacterRects() = {Glyph(33, 3.0f, {0.0f, -1.0f, 2.0f, 1.0f}, {0.5f, 0.25f, 0.125f, 0.0625f})};
        font.SetKerningValues({{{'V', 'A'}, -0.5f}});
        font.SetFontSize(12);
        font.SetAscent(0.75f);
        return font;
    }
};

TEST_F(FontTransferTest, WritesEachFieldInItsStoredForm)
{
    // Font data and names are only ever read; the round trip below covers them.
    StoredFont stored;
    stored.fontData.clear();
    stored.withName = false;
    EXPECT_EQ(WriteToBytes(MakeStoredFont()), stored.Bytes());
}

TEST_F(FontTransferTest, ReadsBackEveryFieldAndRebuildsTheLookups)
{
    Font& font = MakeFont();
    const std::vector<uint8_t> bytes = StoredFont().Bytes();
    EXPECT_EQ(ReadFromBytes(font, bytes), bytes.size());
    font.AfterLoad(1);
    EXPECT_EQ(font.GetName(), "f");
    EXPECT_FALSE(font.IsGridFont());
    EXPECT_EQ(font.GetAsciiStartOffset(), 32);
    EXPECT_EQ(font.GetFontSize(), 12);
    EXPECT_FLOAT_EQ(font.GetAscent(), 0.75f);
    EXPECT_FLOAT_EQ(font.GetCharacterWidth(65), 4.5f) << "glyph 33 at offset 32, times the kerning multiplier";
    Rectf vert, uv;
    bool flipped = true;
    font.GetCharacterRenderInfo(65, 0, 0, vert, uv, flipped);
    EXPECT_EQ(uv, Rectf(0.5f, 0.25f, 0.125f, 0.0625f));
    EXPECT_EQ(vert, Rectf(0.0f, -1.0f, 2.0f, 1.0f));
    EXPECT_FALSE(flipped) << "only index, rectangles and advance are stored";
    float kerning = 0.0f;
    EXPECT_TRUE(font.FindKerning('V', 'A', kerning));
    EXPECT_FLOAT_EQ(kerning, -0.5f);
    EXPECT_EQ(font.GetFontNames(), std::vector<std::string>{"N"});
    EXPECT_EQ(WriteToBytes(font), bytes) << "round trip";
}

TEST_F(FontTransferTest, FontSizeIsAFloatReadBackTruncated)
{
    StoredFont stored;
    stored.fontSize = 12.7f;
    Font& font = MakeFont();
    ReadFromBytes(font, stored.Bytes());
    EXPECT_EQ(font.GetFontSize(), 12);
    stored.fontSize = -3.9f;
    ReadFromBytes(font, stored.Bytes());
    EXPECT_EQ(font.GetFontSize(), -3);
}

TEST_F(FontTransferTest, DynamicFontStoresNoGlyphsAndIgnoresStoredOnes)
{
    StoredFont dynamic;
    dynamic.convertCase = Font::kDynamicFont;
    Font& font = MakeFont();
    ReadFromBytes(font, dynamic.Bytes());
    EXPECT_TRUE(font.GetCharacterRects().empty());
    EXPECT_TRUE(font.IsDynamicFont());

    Font& written = MakeStoredFont();
    written.SetConvertCase(Font::kDynamicFont);
    dynamic.withGlyph = false;
    dynamic.fontData.clear();
    dynamic.withName = false;
    EXPECT_EQ(WriteToBytes(written), dynamic.Bytes());
}

TEST_F(FontTransferTest, TruncatedStoreLeavesASoundFont)
{
    const std::vector<uint8_t> bytes = StoredFont().Bytes();
    for (size_t length : {size_t(0), size_t(9), size_t(60), bytes.size() - 5})
    {
        Font& font = MakeFont();
        ReadFromBytes(font, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(length)));
        font.AfterLoad(1);
        Rectf vert, uv;
        bool flipped = false;
        font.GetCharacterRenderInfo(65, 0, 0, vert, uv, flipped);
        font.GetCharacterWidth(65);
        EXPECT_LE(font.GetCharacterRects().size(), 1u) << length;
    }
}

TEST_F(FontTransferTest, TypeTreeNamesTheStoredTypes)
{
    Font& font = MakeStoredFont();
    const TypeTree tree = BuildTypeTree(font);
    EXPECT_EQ(tree.m_Version, 3);
    auto child = [&](const char* name) -> const TypeTree* {
        for (const TypeTree& node : tree.m_Children)
            if (node.m_Name == name)
                return &node;
        return nullptr;
    };
    struct Field
    {
        const char* name;
        const char* type;
        uint32_t flags;
    };
    for (const Field& f : {Field{"m_PerCharacterKerning", "vector", 0x40000}, Field{"m_CharacterRects", "vector", 1},
                           Field{"m_KerningValues", "map", 1}, Field{"m_FontSize", "float", 1},
                           Field{"m_DefaultStyle", "unsigned int", 1}, Field{"m_DefaultMaterial", "PPtr<Material>", 0},
                           Field{"m_Texture", "PPtr<Texture>", 1}})
    {
        const TypeTree* node = child(f.name);
        ASSERT_NE(node, nullptr) << f.name;
        EXPECT_EQ(node->m_Type, f.type) << f.name;
        EXPECT_EQ(node->m_MetaFlag & 0x40001, f.flags) << f.name;
    }
}
} // namespace
