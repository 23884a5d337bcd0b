#include "Runtime/Terrain/DetailDatabase.h"

#include <gtest/gtest.h>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tests/Runtime/Camera/CameraRenderScene.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"
#include "Tests/Runtime/Terrain/TerrainTestFixture.h"

namespace
{
// A terrain data with two grass prototypes, a red 16 x 16 and a green 8 x 8 texture, loaded as
// the loading thread does: its prepare step there, then its after-load step on the main thread.
class DetailAtlasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Terrain = static_cast<TerrainData*>(CreateObjectFromClassID(TerrainData::kClassID, 0, kMemTerrain, CreateLocked));
        m_Terrain->GetHeightmap().SetResolution(Heightmap::GetAdjustedSize(0));
        m_Textures[0] = MakeTexture(16, ColorRGBA32(255, 0, 0, 255));
        m_Textures[1] = MakeTexture(8, ColorRGBA32(0, 255, 0, 255));
        std::vector<DetailPrototype>& prototypes = Details().GetDetailPrototypesForEditing();
        prototypes.resize(2);
        for (int i = 0; i < 2; ++i)
            prototypes[i].prototypeTexture = m_Textures[i];
    }
    void TearDown() override
    {
        Object::Delete(m_Terrain);
        for (Texture2D* texture : m_Textures)
            Object::Delete(texture);
    }

    static Texture2D* MakeTexture(int side, const ColorRGBA32& colour)
    {
        auto* texture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemTexture, CreateLocked));
        texture->Reset();
        EXPECT_TRUE(texture->CreateImageStorage(side, side, kTexFormatARGB32, 0, 1));
        const std::vector<ColorRGBA32> pixels(static_cast<size_t>(side * side), colour);
        EXPECT_TRUE(texture->SetPixels32(0, pixels.data(), side * side));
        return texture;
    }

    DetailDatabase& Details() { return m_Terrain->GetDetailDatabase(); }

    // The grass quad's far corner (uv 1, 1) of prototype i, in the atlas.
    Vector2f FarCorner(int i) { return Details().GetDetailPrototypes()[static_cast<size_t>(i)].uvs[2]; }

    TerrainClasses m_Classes;
    InstalledProgramDevice m_Device;
    CameraRenderScene m_Scene{64};
    TerrainData* m_Terrain = nullptr;
    Texture2D* m_Textures[2] = {};
};
}

TEST_F(DetailAtlasTest, TheLoadingThreadPacksThePreloadedTexturesAndTheMainThreadTakesTheAtlasOver)
{
    Details().GetPreloadTextureAtlasDataForEditing() = {m_Textures[0], m_Textures[1]};
    m_Terrain->AfterLoadPrepare();
    Texture2D* atlas = Details().GetAtlasTexture();
    ASSERT_NE(atlas, nullptr);
    // Not among the objects yet: the loading thread only packed it.
    EXPECT_EQ(atlas->GetInstanceID(), 0);
    EXPECT_EQ(atlas->GetImageWidth() * atlas->GetImageHeight(), 16 * 16 * 2);
    ASSERT_EQ(Details().GetAtlasRects().size(), 2u);
    const Rectf red = Details().GetAtlasRects()[0], green = Details().GetAtlasRects()[1];
    EXPECT_GT(red.width * red.height, green.width * green.height);

    m_Terrain->AfterLoad(3);
    EXPECT_EQ(Details().GetAtlasTexture(), atlas);
    EXPECT_NE(atlas->GetInstanceID(), 0);
    EXPECT_EQ(Object::IDToPointer(atlas->GetInstanceID()), atlas);
    EXPECT_EQ(atlas->GetHideFlags(), HideAndDontSave);
    EXPECT_FALSE(Details().ArePrototypesDirty());
    // The source meshes lie in the rectangles the loading thread packed them into.
    EXPECT_FLOAT_EQ(FarCorner(0).x, red.x + red.width);
    EXPECT_FLOAT_EQ(FarCorner(0).y, red.y + red.height);
    EXPECT_FLOAT_EQ(FarCorner(1).x, green.x + green.width);
    EXPECT_FLOAT_EQ(FarCorner(1).y, green.y + green.height);
    // The atlas holds the textures' pixels where its rectangles say.
    std::vector<ColorRGBA32> pixels(static_cast<size_t>(atlas->GetImageWidth() * atlas->GetImageHeight()));
    ASSERT_TRUE(atlas->GetPixels32(0, pixels.data()));
    auto at = [&](const Rectf& rect) {
        const int x = static_cast<int>((rect.x + rect.width * 0.5f) * atlas->GetImageWidth());
        const int y = static_cast<int>((rect.y + rect.height * 0.5f) * atlas->GetImageHeight());
        return pixels[static_cast<size_t>(y * atlas->GetImageWidth() + x)];
    };
    EXPECT_EQ(at(red), ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(at(green), ColorRGBA32(0, 255, 0, 255));
}

TEST_F(DetailAtlasTest, WithoutACompletePreloadListTheMainThreadPacksTheAtlas)
{
    struct Case
    {
        const char* name;
        bool listed;
    };
    const Case cases[] = {{"no preload list", false}, {"a missing texture", true}};
    for (const Case& c : cases)
    {
        TearDown();
        SetUp();
        if (c.listed)
            Details().GetPreloadTextureAtlasDataForEditing() = {m_Textures[0], PPtr<Texture2D>()};
        m_Terrain->AfterLoadPrepare();
        EXPECT_EQ(Details().GetAtlasTexture(), nullptr) << c.name;
        m_Terrain->AfterLoad(3);
        Texture2D* atlas = Details().GetAtlasTexture();
        ASSERT_NE(atlas, nullptr) << c.name;
        EXPECT_NE(atlas->GetInstanceID(), 0) << c.name;
        ASSERT_EQ(Details().GetAtlasRects().size(), 2u) << c.name;
        const Rectf green = Details().GetAtlasRects()[1];
        EXPECT_GT(green.width, 0.0f) << c.name;
        EXPECT_FLOAT_EQ(FarCorner(1).x, green.x + green.width) << c.name;
    }
}
