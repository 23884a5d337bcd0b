#include <gtest/gtest.h>

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMeshGenerator.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Runtime/Shaders/BuiltinResourceFixture.h"
#include "Tools/ContentBuilder/FontObjectBuilders.h"
#include "Tools/ContentBuilder/TextureObjectBuilders.h"

namespace
{
// The built-in resource file with the built-in font, as the player reads it.
class BuiltinFontTest : public BuiltinResourceTest
{
protected:
    void RegisterTestClasses() override
    {
        RegisterClass_Texture2D();
        RegisterClass_Font();
    }

    void SetUp() override
    {
        BuiltinResourceTest::SetUp();
        RegisterShaderObjectBuilders();
        RegisterTextureObjectBuilders();
        RegisterFontObjectBuilders();
        BuildAndOpen({{"files", nlohmann::json::array()}});
    }
};

TEST_F(BuiltinFontTest, TheBuiltinFontsGlyphRectanglesLieOnItsInkInTheAtlas)
{
    Font* font = GetBuiltinResource<Font>("Arial.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->IsGridFont());
    auto* texture = dynamic_cast<Texture2D*>(static_cast<Texture*>(font->GetTexturePPtr()));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture, GetBuiltinResource<Texture2D>("Arial.ttf"));
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatAlpha8);
    Zorvo::Material* material = font->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material, GetBuiltinResource<Zorvo::Material>("Arial.ttf"));
    EXPECT_EQ(material->GetTexture(FastPropertyName("_MainTex")), texture);
    EXPECT_EQ(material->GetShader(), GetBuiltinResource<Shader>("Font.shader"));

    const int width = texture->GetImageWidth();
    const int height = texture->GetImageHeight();
    const uint8_t* pixels = texture->GetRawImageData();
    for (int character : {int('A'), int('g'), int('0'), int('~'), 0xE9})
    {
        Rectf vert, uv;
        bool flipped = true;
        font->GetCharacterRenderInfo(character, 0, 0, vert, uv, flipped);
        EXPECT_FALSE(flipped);
        EXPECT_GT(font->GetCharacterWidth(character), 0.0f);
        // The quad is the glyph's pixel size; its texture rectangle runs from the glyph's bottom row up.
        EXPECT_FLOAT_EQ(vert.width, uv.width * static_cast<float>(width)) << character;
        EXPECT_FLOAT_EQ(vert.height, uv.height * static_cast<float>(height)) << character;
        const int left = static_cast<int>(uv.x * static_cast<float>(width) + 0.5f);
        const int top = static_cast<int>((uv.y + uv.height) * static_cast<float>(height) + 0.5f);
        const int right = left + static_cast<int>(vert.width);
        const int bottom = top - static_cast<int>(vert.height);
        ASSERT_GE(left, 0);
        ASSERT_GE(top, 0);
        ASSERT_LE(right, width);
        ASSERT_LE(bottom, height);
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                ink += pixels[y * width + x] != 0;
        EXPECT_GT(ink, 0) << character;
    }
    Rectf vert, uv;
    bool flipped = false;
    font->GetCharacterRenderInfo(' ', 0, 0, vert, uv, flipped);
    EXPECT_EQ(vert.width, 0.0f);
    EXPECT_GT(font->GetCharacterWidth(' '), 0.0f);
}

TEST_F(BuiltinFontTest, TextWithoutAFontIsLaidOutInTheBuiltinOneWithItsKerning)
{
    TextMeshGenerator generator;
    generator.SetFont(nullptr);
    ASSERT_NE(generator.GetFont(), nullptr);
    ASSERT_EQ(generator.GetFont(), GetBuiltinResource<Font>("Arial.ttf"));
    float kerning = 0.0f;
    ASSERT_TRUE(generator.GetFont()->FindKerning('A', 'V', kerning));
    EXPECT_LT(kerning, 0.0f);
    generator.SetText("AV");
    std::vector<TextVertex> vertices(8);
    std::vector<uint16_t> indices(12);
    generator.GetBounds();
    const TextMeshGenerator::Output output = generator.Generate(vertices.data(), indices.data());
    EXPECT_EQ(output.indexCount, 12);
    Rectf vert, uv;
    bool flipped = false;
    generator.GetFont()->GetCharacterRenderInfo('V', 0, 0, vert, uv, flipped);
    EXPECT_FLOAT_EQ(vertices[4].position.x, generator.GetFont()->GetCharacterWidth('A') + kerning + vert.x);
}
} // namespace

namespace
{
TEST_F(BuiltinFontTest, GridFontTexelScaleIsOneOverTheCellWidthOfItsTexture)
{
    Font* builtin = GetBuiltinResource<Font>("Arial.ttf");
    ASSERT_NE(builtin, nullptr);
    auto* grid = static_cast<Font*>(CreateObjectFromClassID(Font::kClassID, 0, kMemBaseObject, CreateLocked));
    grid->Reset();
    grid->SetTexturePPtr(builtin->GetTexturePPtr());
    EXPECT_FLOAT_EQ(grid->GetTexelScale(), 1.0f / 16) << "256 pixels in 16 columns";
    grid->SetTexturePPtr(PPtr<Texture>());
    grid->SetMaterialPPtr(builtin->GetMaterialPPtr());
    EXPECT_FLOAT_EQ(grid->GetTexelScale(), 1.0f / 16) << "the material's main texture";
    grid->SetGridCounts(512, 16);
    LogRecorder log;
    EXPECT_FLOAT_EQ(grid->GetTexelScale(), 1.0f) << "a texture narrower than the grid has no whole cell";
    EXPECT_TRUE(log.Messages().empty());
}
} // namespace
