#include <gtest/gtest.h>

#include <algorithm>

#include "Tools/FontBaker/FontBaker.h"

namespace
{
const char kFreeFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

const BakedGlyph* FindGlyph(const BakedFont& font, int code)
{
    auto it = std::find_if(font.glyphs.begin(), font.glyphs.end(), [&](const BakedGlyph& g) { return g.code == code; });
    return it != font.glyphs.end() ? &*it : nullptr;
}

class FontBakerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        s_Baked = new BakedFont();
        ASSERT_TRUE(BakeFont(kFreeFont, 16, DefaultBakedCharacters(), *s_Baked, error)) << error;
    }
    static void TearDownTestSuite()
    {
        delete s_Baked;
        s_Baked = nullptr;
    }
    static BakedFont* s_Baked;
};
BakedFont* FontBakerTest::s_Baked = nullptr;

TEST_F(FontBakerTest, AtlasHoldsExactlyTheGlyphsOfItsTable)
{
    const BakedFont& font = *s_Baked;
    ASSERT_EQ(font.coverage.size(), static_cast<size_t>(font.width) * static_cast<size_t>(font.height));
    EXPECT_EQ(font.glyphs.size(), DefaultBakedCharacters().size()) << "the free font has every Latin-1 character";
    std::vector<int> owner(font.coverage.size(), -1);
    for (size_t i = 0; i < font.glyphs.size(); ++i)
    {
        const BakedGlyph& g = font.glyphs[i];
        ASSERT_GE(g.x, 0);
        ASSERT_GE(g.y, 0);
        ASSERT_LE(g.x + g.width, font.width) << g.code;
        ASSERT_LE(g.y + g.height, font.height) << g.code;
        bool inked = false;
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x)
            {
                const size_t pixel = static_cast<size_t>(y) * static_cast<size_t>(font.width) + static_cast<size_t>(x);
                EXPECT_EQ(owner[pixel], -1) << "glyphs " << g.code << " and " << owner[pixel] << " overlap";
                owner[pixel] = g.code;
                inked = inked || font.coverage[pixel] != 0;
            }
        EXPECT_EQ(inked, g.width > 0) << g.code;
    }
    for (size_t pixel = 0; pixel < font.coverage.size(); ++pixel)
    {
        if (owner[pixel] == -1)
        {
            ASSERT_EQ(font.coverage[pixel], 0) << "ink outside every glyph at " << pixel;
        }
    }
}

TEST_F(FontBakerTest, GlyphsHangBelowThePenAndAdvance)
{
    const BakedFont& font = *s_Baked;
    EXPECT_GT(font.lineSpacing, 16.0f * 0.9f);
    EXPECT_GT(font.ascent, 0.0f);
    const BakedGlyph* space = FindGlyph(font, ' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);
    EXPECT_GT(space->advance, 0.0f);
    const BakedGlyph* capital = FindGlyph(font, 'A');
    const BakedGlyph* descender = FindGlyph(font, 'g');
    ASSERT_NE(capital, nullptr);
    ASSERT_NE(descender, nullptr);
    EXPECT_LE(capital->top, 0.0f);
    EXPECT_GT(capital->top, -font.ascent);
    EXPECT_LT(descender->top - static_cast<float>(descender->height), capital->top - static_cast<float>(capital->height))
        << "a descender reaches further down than a capital";
    EXPECT_GE(capital->advance, static_cast<float>(capital->width));
}

TEST_F(FontBakerTest, KerningPairsComeFromTheFace)
{
    const BakedFont& font = *s_Baked;
    auto pair = std::find_if(font.kerning.begin(), font.kerning.end(),
                             [](const BakedKerning& k) { return k.first == 'A' && k.second == 'V'; });
    ASSERT_NE(pair, font.kerning.end());
    EXPECT_LT(pair->value, 0.0f);
    for (const BakedKerning& k : font.kerning)
        EXPECT_NE(k.value, 0.0f);
}

TEST(FontBakerInput, AFileThatIsNoFontIsRefused)
{
    BakedFont font;
    std::string error;
    EXPECT_FALSE(BakeFont("/etc/hostname", 16, DefaultBakedCharacters(), font, error));
    EXPECT_NE(error.find("/etc/hostname"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(BakeFont(kFreeFont, 0, DefaultBakedCharacters(), font, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(BakeFont(kFreeFont, 600, DefaultBakedCharacters(), font, error)) << "glyphs wider than the atlas";
}
} // namespace
