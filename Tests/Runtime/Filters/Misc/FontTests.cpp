#include <gtest/gtest.h>

#include "Runtime/Filters/Misc/Font.h"
#include "Tests/Runtime/Filters/Misc/FontTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
const char kOverrideMessage[] = "Font size and style overrides are only supported for dynamic fonts.";

struct RenderInfo
{
    Rectf vert;
    Rectf uv;
    bool flipped;
};

RenderInfo RenderInfoOf(const Font& font, int character, int size = 0, int style = 0)
{
    RenderInfo info{};
    font.GetCharacterRenderInfo(character, size, style, info.vert, info.uv, info.flipped);
    return info;
}

TEST_F(FontTest, RectangleFontGivesEachGlyphsRectanglesAndAdvanceTimesKerning)
{
    Font& font = MakeRectangleFont();
    font.SetKerning(1.5f);
    const RenderInfo b = RenderInfoOf(font, 'b');
    EXPECT_EQ(b.vert, Rectf(0, 0, 2, 1));
    EXPECT_EQ(b.uv, Rectf(0.25f, 0.5f, 0.5f, 0.25f));
    EXPECT_TRUE(b.flipped);
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('b'), 3.0f);
    EXPECT_FLOAT_EQ(font.GetTabWidth(), 0.75f);
    EXPECT_TRUE(font.HasCharacter('a'));

    const RenderInfo missing = RenderInfoOf(font, 'z');
    EXPECT_EQ(missing.vert, Rectf(0, 0, 0, 0));
    EXPECT_EQ(missing.uv, Rectf(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('z'), 0.0f);
    EXPECT_FALSE(font.HasCharacter('z'));
}

TEST_F(FontTest, GlyphsBeyondTheFastTableAndListPositionsAreFound)
{
    Font& font = MakeFont();
    font.SetGridFont(false);
    font.GetCharacterRects() = {Glyph(-1, 4.0f, {0, 0, 1, 1}, {0, 0, 1, 1}), Glyph(0x3B1, 7.0f, {1, 1, 1, 1}, {0, 0, 1, 1}),
                                Glyph(0x3B1, 9.0f, {0, 0, 0, 0}, {0, 0, 0, 0})};
    font.AfterLoad(1);
    EXPECT_FLOAT_EQ(font.GetCharacterWidth(0), 4.0f) << "index -1 stands for the position in the list";
    EXPECT_FLOAT_EQ(font.GetCharacterWidth(0x3B1), 7.0f) << "of two entries for one glyph the first stays";
    EXPECT_TRUE(font.HasCharacterInTexture(0x3B1, 0, 0));
}

TEST_F(FontTest, CharactersBelowTheStartOffsetAreNotFound)
{
    Font& font = MakeFont();
    font.SetAsciiStartOffset(32);
    EXPECT_EQ(font.CharacterToIndex(31), 0xFFFFFFFFu);
    EXPECT_FALSE(font.HasCharacter(31)) << "grid font";
    EXPECT_TRUE(font.HasCharacter(32 + 255));
    EXPECT_FALSE(font.HasCharacter(32 + 256));

    font.SetGridFont(false);
    font.GetCharacterRects() = {Glyph(0, 1.0f, {0, 0, 1, 1}, {0, 0, 1, 1})};
    font.AfterLoad(1);
    EXPECT_FLOAT_EQ(font.GetCharacterWidth(32), 1.0f);
    EXPECT_FLOAT_EQ(font.GetCharacterWidth(31), 0.0f);
}

TEST_F(FontTest, CaseConversionUsesOnlyTheLowByte)
{
    Font& font = MakeFont();
    font.SetConvertCase(1);
    EXPECT_EQ(font.CharacterToIndex('a'), font.CharacterToIndex('A'));
    EXPECT_EQ(font.CharacterToIndex(0x141), static_cast<uint32_t>('A'));
    EXPECT_EQ(font.CharacterToIndex(0xE9), static_cast<uint32_t>(-23)) << "a low byte of 128 or more is negative";
    font.SetConvertCase(2);
    EXPECT_EQ(font.CharacterToIndex('Q'), static_cast<uint32_t>('q'));
    font.SetConvertCase(0);
    EXPECT_EQ(font.CharacterToIndex(0x141), 0x141u);
}

TEST_F(FontTest, GridFontCellsCountFromTheTopRowOfTheTexture)
{
    Font& font = MakeFont();
    const RenderInfo info = RenderInfoOf(font, 17);
    EXPECT_EQ(info.vert, Rectf(0, 0, 1, -1));
    EXPECT_FLOAT_EQ(info.uv.x, 1.0f / 16);
    EXPECT_FLOAT_EQ(info.uv.y, 14.0f / 16);
    EXPECT_FLOAT_EQ(info.uv.width, 1.0f / 16);
    EXPECT_FLOAT_EQ(info.uv.height, 1.0f / 16);
    EXPECT_FALSE(info.flipped);

    LogRecorder log;
    RenderInfoOf(font, 17, 5, 1);
    EXPECT_EQ(log.Count(kOverrideMessage), 0u) << "grid fonts ignore size and style silently";
}

TEST_F(FontTest, GridFontAdvancesComeFromThePerCharacterListFirstPairWinning)
{
    Font& font = MakeFont();
    font.SetAsciiStartOffset(32);
    font.SetKerning(2.0f);
    font.GetPerCharacterKerning() = {{'A', 0.5f}, {'A', 0.9f}, {'B', 0.25f}};
    font.AfterLoad(1);
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('A'), 1.0f);
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('B'), 0.5f);
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('C'), 2.0f) << "no entry: the kerning multiplier alone";
    EXPECT_FLOAT_EQ(font.GetTabWidth(), 2.0f) << "a grid font's tab is character 9";
}

TEST_F(FontTest, GridFontWithoutColumnsOrRowsCountsThemAsOne)
{
    Font& font = MakeFont();
    font.SetGridCounts(0, 0);
    const RenderInfo info = RenderInfoOf(font, 3);
    EXPECT_EQ(info.uv, Rectf(0, -3, 1, 1));
    EXPECT_TRUE(font.HasCharacter(0));
    EXPECT_FALSE(font.HasCharacter(1));
}

TEST_F(FontTest, LineSpacingScalesWithTheRequestedSize)
{
    Font& font = MakeFont();
    font.SetLineSpacingValue(20.0f);
    EXPECT_FLOAT_EQ(font.GetLineSpacing(32), 20.0f) << "a font without a size";
    font.SetFontSize(16);
    EXPECT_FLOAT_EQ(font.GetLineSpacing(0), 20.0f);
    EXPECT_FLOAT_EQ(font.GetLineSpacing(32), 40.0f);
}

TEST_F(FontTest, SizeAndStyleOverridesOfAFontThatIsNotDynamicAreRefused)
{
    Font& font = MakeRectangleFont();
    font.SetFontSize(12);
    struct Case
    {
        int size, style;
        size_t messages;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{12, 0, 0}, Case{14, 0, 1}, Case{0, 1, 1}, Case{12, 2, 1}})
    {
        LogRecorder log;
        EXPECT_FLOAT_EQ(font.GetCharacterWidth('b', c.size, c.style), 2.0f) << c.size << " " << c.style;
        EXPECT_EQ(RenderInfoOf(font, 'b', c.size, c.style).vert, Rectf(0, 0, 2, 1));
        EXPECT_TRUE(font.HasCharacterInTexture('b', c.size, c.style));
        EXPECT_EQ(log.Count(kOverrideMessage), 3 * c.messages) << c.size << " " << c.style;
    }
}

TEST_F(FontTest, KerningPairsAreKeyedByTheirLowBytesFirstPairStaying)
{
    Font& font = MakeFont();
    font.SetKerningValues({{{'V', 'A'}, -0.5f}, {{0x156, 'A'}, 3.0f}, {{0x80, 'b'}, 1.0f}, {{'A', 'V'}, -0.25f}});
    float value = 0.0f;
    ASSERT_TRUE(font.FindKerning('V', 'A', value));
    EXPECT_FLOAT_EQ(value, -0.5f);
    ASSERT_TRUE(font.FindKerning(0x256, 0x141, value)) << "the same low bytes are the same key";
    EXPECT_FLOAT_EQ(value, -0.5f);
    ASSERT_TRUE(font.FindKerning('A', 'V', value));
    EXPECT_FLOAT_EQ(value, -0.25f);
    EXPECT_FALSE(font.FindKerning('A', 'A', value));

    const Font::KerningValues& stored = font.GetKerningValues();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].first.first, 0x80) << "a low byte of 128 or more orders as negative";
    EXPECT_EQ(stored[1].first.first, 'A');
    EXPECT_EQ(stored[2].first.first, 'V');
}

TEST_F(FontTest, ADynamicFontWithoutFontDataOrTextureHasNoGlyphsAndSaysSo)
{
    Font& font = MakeFont();
    font.SetGridFont(false);
    font.SetConvertCase(Font::kDynamicFont);
    {
        LogRecorder log;
        font.AfterLoad(1);
        EXPECT_EQ(log.Count("Font does not contain font names!"), 1u);
        EXPECT_EQ(log.Count("Dynamic font 'Arial' carries no font data; it has no glyphs."), 1u);
    }
    EXPECT_EQ(font.GetFontNames(), std::vector<std::string>{"Arial"});
    LogRecorder log;
    font.SetFontNames({"DejaVu Sans"});
    EXPECT_EQ(font.GetFontNames(), std::vector<std::string>{"DejaVu Sans"});
    EXPECT_EQ(log.Count("Dynamic font 'DejaVu Sans' carries no font data; it has no glyphs."), 1u);
    EXPECT_FALSE(font.HasCharacter('a'));
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('a', 20, 1), 0.0f);
    EXPECT_EQ(log.Count(kOverrideMessage), 0u) << "dynamic fonts take overrides";
    const uint16_t text[] = {'a', 'b'};
    EXPECT_FALSE(font.PrepareText(text, 2, 0, 0)) << "without a texture there is no atlas";
}

TEST_F(FontTest, OnlyDynamicFontsTakeNames)
{
    Font& font = MakeRectangleFont();
    LogRecorder log;
    font.SetFontNames({"DejaVu Sans"});
    EXPECT_EQ(log.Count("Font.names can only be set for dynamic fonts."), 1u);
    EXPECT_TRUE(font.GetFontNames().empty());
}

TEST_F(FontTest, TexelScaleNeedsATextureForGridFonts)
{
    Font& font = MakeFont();
    LogRecorder log;
    EXPECT_FLOAT_EQ(font.GetTexelScale(), 1.0f);
    EXPECT_EQ(log.Count("Unable to find texture for font"), 1u);
    EXPECT_FLOAT_EQ(MakeRectangleFont().GetTexelScale(), 1.0f);
    EXPECT_EQ(log.Count("Unable to find texture for font"), 1u);
}
} // namespace
