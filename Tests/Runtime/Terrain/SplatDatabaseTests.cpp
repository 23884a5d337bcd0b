#include "Runtime/Terrain/SplatDatabase.h"

#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Tests/Runtime/Terrain/TerrainTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
class SplatDatabaseTest : public TerrainClassesTest
{
protected:
    void SetUp() override
    {
        RegisterClass_Texture2D();
        TerrainClassesTest::SetUp();
    }

    Texture2D& Filled(int size, const ColorRGBA32& colour)
    {
        auto* texture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemTerrain, CreateLocked));
        Keep(texture);
        texture->Reset();
        texture->ResizeWithFormat(size, size, kTexFormatRGBA32, false);
        const std::vector<ColorRGBA32> pixels(static_cast<size_t>(size) * size, colour);
        texture->SetPixels32(0, pixels.data(), static_cast<int>(pixels.size()));
        return *texture;
    }

    // A 16 x 16 base map over 16 x 16 alpha maps.
    SplatDatabase& Splats(TerrainData& terrain)
    {
        SplatDatabase& splats = terrain.GetSplatDatabase();
        splats.SetStoredResolutions(16, 16);
        return splats;
    }

    static std::vector<ColorRGBA32> Basemap(const SplatDatabase& splats)
    {
        std::vector<ColorRGBA32> pixels(16 * 16);
        EXPECT_TRUE(splats.GetBasemap()->GetPixels32(0, pixels.data()));
        return pixels;
    }
};
}

TEST_F(SplatDatabaseTest, WithoutSplatsTheBaseMapIsWhite)
{
    SplatDatabase& splats = Splats(*MakeTerrain());
    EXPECT_TRUE(splats.IsBasemapDirty());
    EXPECT_TRUE(splats.RecalculateBasemapIfDirty());
    EXPECT_FALSE(splats.RecalculateBasemapIfDirty());
    ASSERT_NE(splats.GetBasemap(), nullptr);
    EXPECT_EQ(splats.GetBasemap()->GetImageWidth(), 16);
    for (const ColorRGBA32& texel : Basemap(splats))
        ASSERT_EQ(texel, ColorRGBA32(255, 255, 255, 255));
}

TEST_F(SplatDatabaseTest, TheBaseMapBlendsTheSplatsByTheirWeights)
{
    TerrainData& terrain = *MakeTerrain();
    SplatDatabase& splats = Splats(terrain);
    SplatPrototype red, green;
    red.texture = &Filled(4, ColorRGBA32(255, 0, 0, 255));
    green.texture = &Filled(4, ColorRGBA32(0, 200, 0, 255));
    splats.GetSplatPrototypes() = {red, green};
    // Layer 0 at weight 128, layer 1 at 64.
    splats.GetAlphaTexturesForEditing().push_back(&Filled(16, ColorRGBA32(128, 64, 0, 0)));
    LogRecorder log;
    splats.RecalculateBasemap(false);
    EXPECT_TRUE(log.Messages().empty());
    for (const ColorRGBA32& texel : Basemap(splats))
        ASSERT_EQ(texel, ColorRGBA32((255 * 128) >> 8, (200 * 64) >> 8, 0, 0));
}

TEST_F(SplatDatabaseTest, MissingTexturesAreLoggedAndReadAsWhiteOrZeroWeights)
{
    TerrainData& terrain = *MakeTerrain();
    SplatDatabase& splats = Splats(terrain);
    splats.GetSplatPrototypes().resize(1);
    splats.GetAlphaTexturesForEditing().push_back(&Filled(16, ColorRGBA32(255, 0, 0, 0)));
    LogRecorder log;
    splats.RecalculateBasemap(false);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Terrain splat 0 is null."});
    // White at weight 255.
    EXPECT_EQ(Basemap(splats)[0], ColorRGBA32(254, 254, 254, 0));

    // An alpha map of another size than the resolution counts as missing.
    splats.GetAlphaTexturesForEditing()[0] = &Filled(8, ColorRGBA32(255, 0, 0, 0));
    LogRecorder second;
    splats.RecalculateBasemap(false);
    EXPECT_EQ(second.Messages().size(), 2u);
    EXPECT_EQ(second.Messages()[1], "splatdatabase alphamap 0 is null");
    EXPECT_EQ(Basemap(splats)[0], ColorRGBA32(0, 0, 0, 0));
}
