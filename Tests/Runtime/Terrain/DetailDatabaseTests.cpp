#include "Runtime/Terrain/DetailDatabase.h"

#include <gtest/gtest.h>

TEST(DetailDatabase, ANewDatabaseHasTheDefaultGrassSettings)
{
    TerrainData* terrain = reinterpret_cast<TerrainData*>(0x1000);
    TreeDatabase* trees = reinterpret_cast<TreeDatabase*>(0x2000);
    DetailDatabase database(terrain, trees);

    EXPECT_TRUE(database.ArePrototypesDirty());
    EXPECT_TRUE(database.GetPatches().empty());
    EXPECT_TRUE(database.GetDetailPrototypes().empty());
    EXPECT_EQ(terrain, database.GetTerrainData());
    EXPECT_EQ(trees, database.GetTreeDatabase());
    EXPECT_EQ(0, database.GetPatchCount());
    EXPECT_EQ(8, database.GetPatchSamples());
    EXPECT_TRUE(database.GetRandomRotations().empty());
    EXPECT_EQ(nullptr, database.GetAtlasTexture());
    EXPECT_EQ(0.7f, database.GetWavingGrassTint().r);
    EXPECT_EQ(0.6f, database.GetWavingGrassTint().g);
    EXPECT_EQ(0.5f, database.GetWavingGrassTint().b);
    EXPECT_EQ(0.0f, database.GetWavingGrassTint().a);
    EXPECT_EQ(0.5f, database.GetWavingGrassStrength());
    EXPECT_EQ(0.5f, database.GetWavingGrassAmount());
    EXPECT_EQ(0.5f, database.GetWavingGrassSpeed());
    EXPECT_TRUE(database.GetPreloadTextureAtlasData().empty());
    EXPECT_TRUE(database.GetAtlasRects().empty());
}

TEST(DetailDatabase, TheGeneratorStartsFromSeedZero)
{
    DetailDatabase database(nullptr, nullptr);
    Rand seeded(0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(seeded.Get(), database.GetRandom().Get());
}
