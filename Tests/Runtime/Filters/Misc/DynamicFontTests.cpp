#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/FontAtlasPacker.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Runtime/Filters/Misc/FontTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using Rect = FontAtlasPacker::Rect;

TEST(FontAtlasPackerTest, CandidatesAreTriedByTheSumOfTheirCoordinatesThenByX)
{
    FontAtlasPacker packer;
    packer.Reset(16, 16);
    packer.SetFreePositions({{1, 3}, {0, 5}, {2, 2}});
    std::vector<FontAtlasPacker::Position> order(packer.GetFreePositions().begin(), packer.GetFreePositions().end());
    EXPECT_EQ(order, (std::vector<FontAtlasPacker::Position>{{1, 3}, {2, 2}, {0, 5}}));
    // The first candidate takes the rectangle; sliding stops short of x 0 and y 0.
    Rect placed{};
    ASSERT_TRUE(packer.Place(2, 2, placed));
    EXPECT_EQ(placed, (Rect{1, 1, 2, 2}));
}

TEST(FontAtlasPackerTest, RectanglesThatOnlyTouchAreFreeAndTheTextureEdgeBounds)
{
    FontAtlasPacker packer;
    packer.Reset(8, 8);
    Rect placed{};
    ASSERT_TRUE(packer.Place(4, 4, placed));
    EXPECT_EQ(placed, (Rect{0, 0, 4, 4}));
    const struct
    {
        Rect rect;
        bool free;
    } cases[] = {
        {{4, 0, 4, 4}, true},   // touches the right edge of the placed one
        {{0, 4, 4, 4}, true},   // touches its bottom
        {{3, 3, 2, 2}, false},  // overlaps its corner
        {{5, 0, 4, 4}, false},  // past the texture's width
        {{0, -1, 2, 2}, false}, // above the texture
    };
    for (const auto& c : cases)
        EXPECT_EQ(packer.IsRectFree(c.rect), c.free) << c.rect.x << ", " << c.rect.y;
}

TEST(FontAtlasPackerTest, PlacesFillTheTextureUntilNoneIsLeft)
{
    FontAtlasPacker packer;
    packer.Reset(8, 8);
    std::vector<Rect> placed;
    Rect rect{};
    while (packer.Place(4, 4, rect))
        placed.push_back(rect);
    ASSERT_EQ(placed.size(), 4u);
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t k = i + 1; k < placed.size(); ++k)
            EXPECT_FALSE(placed[i] == placed[k]);
    EXPECT_EQ(packer.GetPlaced().size(), 4u);
}

const char kFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

int gRefreshes = 0;
void CountRefresh()
{
    ++gRefreshes;
}

// A dynamic font of 16 pixels carrying the DejaVu Sans file, with an empty texture.
class DynamicFontTest : public FontTest
{
protected:
    void SetUp() override
    {
        RegisterClass_Texture2D();
        FontTest::SetUp();
        gRefreshes = 0;
        Font::SetTextMeshRefresher(&CountRefresh);
    }

    void TearDown() override
    {
        Font::SetTextMeshRefresher(nullptr);
        FontTest::TearDown();
    }

    Font& MakeDynamicFont()
    {
        auto* texture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Objects.push_back(texture);
        Font& font = MakeFont();
        font.SetGridFont(false);
        font.SetConvertCase(Font::kDynamicFont);
        font.SetFontSize(16);
        font.SetTexturePPtr(PPtr<Texture>(texture));
        std::ifstream file(kFontFile, std::ios::binary);
        font.GetFontData().assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        font.SetFontNames({"DejaVu Sans"});
        EXPECT_EQ(gRefreshes, 1) << "new names empty the atlas, so the text meshes are laid out again";
        gRefreshes = 0;
        return font;
    }

    static Texture2D& TextureOf(const Font& font)
    {
        return *dynamic_cast<Texture2D*>(static_cast<Texture*>(font.GetTexturePPtr()));
    }

    static bool Prepare(Font& font, const std::u16string& text, int size = 0, int style = 0)
    {
        return font.PrepareText(reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()), size,
                                style);
    }

    // Coverage summed over the pixel rectangle of a glyph's texture rectangle.
    static int InkUnder(const Font& font, int character, int size = 0)
    {
        Rectf vert, uv;
        bool flipped = false;
        font.GetCharacterRenderInfo(character, size, 0, vert, uv, flipped);
        const Texture2D& texture = TextureOf(font);
        const int w = texture.GetImageWidth();
        const int h = texture.GetImageHeight();
        const int x0 = static_cast<int>(uv.x * static_cast<float>(w) + 0.5f);
        const int x1 = static_cast<int>((uv.x + uv.width) * static_cast<float>(w) + 0.5f);
        const int y1 = static_cast<int>(uv.y * static_cast<float>(h) + 0.5f);
        const int y0 = static_cast<int>((uv.y + uv.height) * static_cast<float>(h) + 0.5f);
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                ink += texture.GetRawImageData()[y * w + x];
        return ink;
    }

    static int InkInTexture(const Font& font)
    {
        const Texture2D& texture = TextureOf(font);
        int ink = 0;
        for (int i = 0; i < texture.GetImageWidth() * texture.GetImageHeight(); ++i)
            ink += texture.GetRawImageData()[i];
        return ink;
    }
};

TEST_F(DynamicFontTest, TextPreparedInADynamicFontRendersItsGlyphsIntoTheAtlas)
{
    Font& font = MakeDynamicFont();
    const Texture2D& texture = TextureOf(font);
    ASSERT_EQ(texture.GetImageWidth(), 256);
    ASSERT_EQ(texture.GetImageHeight(), 256);
    EXPECT_EQ(texture.GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(InkInTexture(font), 0) << "a fresh atlas is empty";
    EXPECT_TRUE(font.HasCharacter('A'));
    EXPECT_FALSE(font.HasCharacterInTexture('A', 0, 0));
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('A'), 0.0f);

    ASSERT_TRUE(Prepare(font, u"AV g"));
    EXPECT_TRUE(font.HasCharacterInTexture('A', 0, 0));
    EXPECT_GT(font.GetCharacterWidth('A'), 8.0f);
    EXPECT_LT(font.GetCharacterWidth('A'), 16.0f);
    EXPECT_GT(font.GetCharacterWidth(' '), 0.0f) << "a space has no ink but an advance";
    EXPECT_GT(InkUnder(font, 'A'), 0);
    EXPECT_GT(InkUnder(font, 'g'), 0);
    EXPECT_EQ(font.GetAtlas().GetPlaced().size(), 4u);
    EXPECT_EQ(gRefreshes, 0) << "nothing was rebuilt";

    // Glyphs hang below the pen; a descender reaches further down than a capital.
    Rectf vertA, vertG, uv;
    bool flipped = false;
    font.GetCharacterRenderInfo('A', 0, 0, vertA, uv, flipped);
    font.GetCharacterRenderInfo('g', 0, 0, vertG, uv, flipped);
    EXPECT_LE(vertA.y, 0.0f);
    EXPECT_LT(vertA.height, 0.0f);
    EXPECT_LT(vertG.y + vertG.height, vertA.y + vertA.height);

    // Preparing the same text again places nothing more.
    ASSERT_TRUE(Prepare(font, u"VA"));
    EXPECT_EQ(font.GetAtlas().GetPlaced().size(), 4u);
}

TEST_F(DynamicFontTest, SizesAndStylesAreGlyphsOfTheirOwn)
{
    Font& font = MakeDynamicFont();
    ASSERT_TRUE(Prepare(font, u"M"));
    ASSERT_TRUE(Prepare(font, u"M", 32));
    ASSERT_TRUE(Prepare(font, u"M", 16, 1));
    const float own = font.GetCharacterWidth('M');
    EXPECT_NEAR(font.GetCharacterWidth('M', 32), 2.0f * own, 1.5f);
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('M', 16), own) << "the font's own size is size 0";
    EXPECT_GT(font.GetCharacterWidth('M', 0, 1), 0.0f);
    EXPECT_GT(InkUnder(font, 'M', 32), InkUnder(font, 'M'));
    EXPECT_EQ(font.GetAtlas().GetPlaced().size(), 3u);
}

TEST_F(DynamicFontTest, AGlyphWiderThanTallIsStoredTurned)
{
    Font& font = MakeDynamicFont();
    ASSERT_TRUE(Prepare(font, u"\u2014I"));
    Rectf vert, uv;
    bool flipped = false;
    font.GetCharacterRenderInfo(0x2014, 0, 0, vert, uv, flipped);
    EXPECT_TRUE(flipped);
    EXPECT_GT(vert.width, -vert.height);
    EXPECT_FLOAT_EQ(uv.width * 256.0f, -vert.height) << "the texture holds it turned";
    EXPECT_FLOAT_EQ(-uv.height * 256.0f, vert.width);
    EXPECT_GT(InkUnder(font, 0x2014), 0);
    font.GetCharacterRenderInfo('I', 0, 0, vert, uv, flipped);
    EXPECT_FALSE(flipped);
}

TEST_F(DynamicFontTest, AFullAtlasGrowsByItsSmallerSideAndTheTextMeshesAreRebuilt)
{
    Font& font = MakeDynamicFont();
    font.SetTextureSize(32, 32);
    ASSERT_TRUE(font.ResetCachedTexture());
    std::u16string text;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        text += c;
    ASSERT_TRUE(Prepare(font, text));
    EXPECT_EQ(gRefreshes, 1);
    const int width = font.GetTextureWidth();
    const int height = font.GetTextureHeight();
    EXPECT_TRUE(height == width || height == 2 * width) << width << " x " << height;
    EXPECT_GT(width * height, 32 * 32);
    EXPECT_EQ(TextureOf(font).GetImageWidth(), width);
    EXPECT_EQ(TextureOf(font).GetImageHeight(), height);
    for (char16_t c : text)
    {
        EXPECT_TRUE(font.HasCharacterInTexture(c, 0, 0)) << static_cast<char>(c);
        EXPECT_GT(InkUnder(font, c), 0) << static_cast<char>(c);
    }
}

TEST_F(DynamicFontTest, AnAtlasPastTheLimitIsRefusedAndClamped)
{
    Font& font = MakeDynamicFont();
    font.SetTextureSize(256, 8192);
    LogRecorder log;
    EXPECT_FALSE(font.ResetCachedTexture());
    EXPECT_EQ(log.Count("Failed to generate dynamic font texture, because all the needed characters do not fit onto "
                        "a single texture. Try using less text or a smaller font size."),
              1u);
    EXPECT_EQ(font.GetTextureWidth(), 4096);
    EXPECT_EQ(font.GetTextureHeight(), 4096);
}

TEST_F(DynamicFontTest, FontDataThatIsNoFontLeavesTheFontWithoutGlyphs)
{
    Font& font = MakeDynamicFont();
    font.GetFontData().assign(64, 'x');
    LogRecorder log;
    font.SetFontNames({"Broken"});
    EXPECT_EQ(log.Count("The font data of dynamic font 'Broken' is not a font that can be read; it has no glyphs."), 1u);
    EXPECT_FALSE(font.HasCharacter('A'));
    EXPECT_TRUE(Prepare(font, u"A"));
    EXPECT_FLOAT_EQ(font.GetCharacterWidth('A'), 0.0f);
}
} // namespace
