#include "Runtime/Terrain/SplatDatabase.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"
#include "Tests/Runtime/Terrain/TerrainTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
class SplatDatabaseTest : public TerrainClassesTest
{
protected:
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

    // Finalizing uploads the base map.
    InstalledProgramDevice m_Device;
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

// The base map takes the stored colour space 1 when any splat texture has a
// colour space of its own, and 0 again once none has.
TEST_F(SplatDatabaseTest, TheBaseMapTakesAColourSpaceWhenAnySplatHasOne)
{
    TerrainData& terrain = *MakeTerrain();
    SplatDatabase& splats = Splats(terrain);
    Texture2D& plain = Filled(4, ColorRGBA32(255, 0, 0, 255));
    Texture2D& tagged = Filled(4, ColorRGBA32(0, 200, 0, 255));
    SplatPrototype first, second;
    first.texture = &plain;
    second.texture = &tagged;
    splats.GetSplatPrototypes() = {first, second};
    splats.GetAlphaTexturesForEditing().push_back(&Filled(16, ColorRGBA32(128, 64, 0, 0)));
    const struct
    {
        int taggedSpace;
        int basemapSpace;
    } cases[] = {{2, 1}, {1, 1}, {0, 0}};
    for (const auto& c : cases)
    {
        tagged.SetStoredColorSpaceNoDirty(c.taggedSpace);
        splats.RecalculateBasemap(false);
        EXPECT_EQ(splats.GetBasemap()->GetStoredColorSpace(), c.basemapSpace) << c.taggedSpace;
    }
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

TEST_F(SplatDatabaseTest, LayersGetAlphaMapsOfFourAndWeightsRoundTrip)
{
    TerrainData& terrain = *MakeTerrain();
    SplatDatabase& splats = Splats(terrain);
    splats.SetSplatPrototypes(std::vector<SplatPrototype>(1));
    ASSERT_EQ(splats.GetAlphaTextures().size(), 1u);
    Texture2D* first = splats.GetAlphamapTexture(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "SplatAlpha 0");
    EXPECT_EQ(first->GetImageWidth(), 16);
    // The first layer starts at weight 1 everywhere.
    float weight[1] = {};
    ASSERT_TRUE(splats.GetAlphamaps(3, 4, 1, 1, weight));
    EXPECT_EQ(weight[0], 1.0f);

    // A fifth layer adds a second map, empty.
    splats.SetSplatPrototypes(std::vector<SplatPrototype>(5));
    ASSERT_EQ(splats.GetAlphaTextures().size(), 2u);
    EXPECT_EQ(splats.GetAlphamapTexture(1)->GetName(), "SplatAlpha 1");
    float five[5] = {};
    ASSERT_TRUE(splats.GetAlphamaps(0, 0, 1, 1, five));
    EXPECT_EQ(five[0], 1.0f);
    EXPECT_EQ(five[4], 0.0f);

    // [row][column][layer]: two columns of five layers.
    const float written[10] = {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_TRUE(splats.SetAlphamaps(14, 15, 2, 1, written));
    EXPECT_TRUE(splats.IsBasemapDirty());
    float read[10] = {};
    ASSERT_TRUE(splats.GetAlphamaps(14, 15, 2, 1, read));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(read[i], written[i]) << i;
    // One column past the maps: refused, nothing written.
    EXPECT_FALSE(splats.SetAlphamaps(15, 15, 2, 1, written));
    EXPECT_FALSE(splats.GetAlphamaps(-1, 0, 1, 1, read));

    // Back to four layers: the second map goes.
    splats.SetSplatPrototypes(std::vector<SplatPrototype>(4));
    EXPECT_EQ(splats.GetAlphaTextures().size(), 1u);
}

TEST_F(SplatDatabaseTest, ResolutionsAreClampedAndResetTheWeights)
{
    TerrainData& terrain = *MakeTerrain();
    SplatDatabase& splats = Splats(terrain);
    splats.SetSplatPrototypes(std::vector<SplatPrototype>(2));
    const float layerOne[2] = {0.0f, 1.0f};
    ASSERT_TRUE(splats.SetAlphamaps(0, 0, 1, 1, layerOne));
    const struct
    {
        int requested, stored;
    } cases[] = {{10, 16}, {5000, 2048}, {64, 64}};
    for (const auto& c : cases)
    {
        splats.SetAlphamapResolution(c.requested);
        EXPECT_EQ(splats.GetAlphamapResolution(), c.stored);
        EXPECT_EQ(splats.GetAlphamapTexture(0)->GetImageWidth(), c.stored);
        float weights[2] = {};
        ASSERT_TRUE(splats.GetAlphamaps(0, 0, 1, 1, weights));
        EXPECT_EQ(weights[0], 1.0f);
        EXPECT_EQ(weights[1], 0.0f);
        splats.SetBaseMapResolution(c.requested);
        EXPECT_EQ(splats.GetBaseMapResolution(), c.stored);
        EXPECT_EQ(splats.GetBasemap()->GetImageWidth(), c.stored);
    }
}

// An alpha map whose pixels were given up (a script made it no longer
// readable) cannot be filled: the terrain data says so and the map is left.
TEST_F(SplatDatabaseTest, AnAlphaMapWithoutPixelsIsNotFilledWithTheTerrainsMessage)
{
    TerrainData& terrain = *MakeTerrain();
    SplatDatabase& splats = Splats(terrain);
    splats.SetSplatPrototypes(std::vector<SplatPrototype>(5));
    Texture2D& dropped = *splats.GetAlphamapTexture(1);
    dropped.Apply(false, true);
    LogRecorder log;
    splats.SetAlphamapResolution(32);
    const std::vector<RecordedLog> unfilled = log.Containing("Unable to retrieve image reference");
    ASSERT_EQ(unfilled.size(), 1u);
    EXPECT_EQ(unfilled[0].instanceID, terrain.GetInstanceID());
    EXPECT_EQ(log.Containing("can not be accessed from scripts").size(), 0u);
    EXPECT_EQ(splats.GetAlphamapTexture(0)->GetImageWidth(), 32);
    float weights[5] = {};
    ASSERT_TRUE(splats.GetAlphamaps(0, 0, 1, 1, weights));
    EXPECT_EQ(weights[0], 1.0f);
}

TEST_F(SplatDatabaseTest, AThreadedLoadComputesTheBaseMapOnTheLoadingThreadAndTheMainThreadOnlyUploadsIt)
{
    TerrainData& terrain = *MakeTerrain();
    SplatDatabase& splats = Splats(terrain);
    SplatPrototype red;
    red.texture = &Filled(4, ColorRGBA32(255, 0, 0, 255));
    splats.GetSplatPrototypes() = {red};
    Texture2D& weights = Filled(16, ColorRGBA32(128, 0, 0, 0));
    splats.GetAlphaTexturesForEditing().push_back(&weights);

    std::thread loading([&] { terrain.AfterLoadPrepare(); });
    loading.join();
    Texture2D* basemap = splats.GetBasemap();
    ASSERT_NE(basemap, nullptr);
    // Not among the objects and not uploaded yet: the loading thread only filled its image.
    EXPECT_EQ(basemap->GetInstanceID(), 0);
    EXPECT_FALSE(basemap->IsUploaded());
    EXPECT_FALSE(splats.IsBasemapDirty());
    const ColorRGBA32 blended((255 * 128) >> 8, 0, 0, 0);
    EXPECT_EQ(Basemap(splats)[0], blended);

    // Weights changed after the loading thread read them stay out of the base map: the main
    // thread takes the prepared pixels over instead of computing them again.
    const std::vector<ColorRGBA32> full(16 * 16, ColorRGBA32(255, 0, 0, 0));
    weights.SetPixels32(0, full.data(), static_cast<int>(full.size()));
    terrain.AfterLoad(3);
    EXPECT_EQ(splats.GetBasemap(), basemap);
    EXPECT_NE(basemap->GetInstanceID(), 0);
    EXPECT_EQ(Object::IDToPointer(basemap->GetInstanceID()), basemap);
    EXPECT_EQ(basemap->GetHideFlags(), HideAndDontSave);
    EXPECT_EQ(basemap->GetWrapMode(), 1);
    EXPECT_TRUE(basemap->IsUploaded());
    for (const ColorRGBA32& texel : Basemap(splats))
        ASSERT_EQ(texel, blended);
}

TEST_F(SplatDatabaseTest, WithoutAPreparedBaseMapTheAfterLoadStepComputesIt)
{
    struct Case
    {
        const char* name;
        int mode;
        bool prepared; // the loading thread ran its step
        int storedResolution;
        int expectedSide;
        ColorRGBA32 expected;
    };
    // Weight 128 of a red splat; refused sizes leave an empty terrain, whose base map is white.
    const Case cases[] = {
        {"read on the main thread", 0, false, 16, 16, ColorRGBA32(127, 0, 0, 0)},
        {"made by a script", 4, false, 16, 16, ColorRGBA32(127, 0, 0, 0)},
        {"threaded with sizes out of range", 3, true, 5000, 512, ColorRGBA32(255, 255, 255, 255)},
    };
    for (const Case& c : cases)
    {
        TerrainData& terrain = *MakeTerrain();
        SplatDatabase& splats = terrain.GetSplatDatabase();
        splats.SetStoredResolutions(16, c.storedResolution);
        SplatPrototype red;
        red.texture = &Filled(4, ColorRGBA32(255, 0, 0, 255));
        splats.GetSplatPrototypes() = {red};
        splats.GetAlphaTexturesForEditing().push_back(&Filled(16, ColorRGBA32(128, 0, 0, 0)));
        LogRecorder log;
        if (c.prepared)
            terrain.AfterLoadPrepare();
        EXPECT_EQ(splats.GetBasemap(), nullptr) << c.name;
        terrain.AfterLoad(c.mode);
        Texture2D* basemap = splats.GetBasemap();
        ASSERT_NE(basemap, nullptr) << c.name;
        EXPECT_FALSE(splats.IsBasemapDirty()) << c.name;
        EXPECT_NE(basemap->GetInstanceID(), 0) << c.name;
        EXPECT_TRUE(basemap->IsUploaded()) << c.name;
        ASSERT_EQ(basemap->GetImageWidth(), c.expectedSide) << c.name;
        std::vector<ColorRGBA32> pixels(static_cast<size_t>(c.expectedSide) * c.expectedSide);
        ASSERT_TRUE(basemap->GetPixels32(0, pixels.data())) << c.name;
        EXPECT_EQ(pixels[0], c.expected) << c.name;
        EXPECT_EQ(pixels.back(), c.expected) << c.name;
    }
}
