#include "Runtime/Terrain/DetailDatabase.h"

#include <gtest/gtest.h>

#include "Tests/Runtime/Terrain/TerrainTestFixture.h"
#include "Tests/Support/LogRecorder.h"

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

namespace
{
// A database of 4 x 4 patches of 8 samples with four prototypes, so layers 0 to 3 may be written.
struct Details
{
    DetailDatabase database{nullptr, nullptr};
    Details()
    {
        database.SetDetailResolution(32, 8);
        database.GetDetailPrototypesForEditing().resize(4);
    }
    std::vector<int> Read(int x, int y, int width, int height, int layer) const
    {
        std::vector<int> counts(static_cast<size_t>(width * height), 0);
        database.GetLayer(x, y, width, height, layer, counts.data());
        return counts;
    }
};
}

TEST(DetailDatabase, TheResolutionGivesWholePatchesOfBoundedSamples)
{
    struct Case
    {
        int resolution, perPatch, patches, samples;
    };
    const Case cases[] = {
        {1024, 16, 64, 16},
        // The division uses the unclamped 3.
        {100, 3, 33, 8},
        {2000, 2000, 1, 1000},
        {64, 0, 0, 8},
        {-64, 8, 0, 8},
        // A side of at most 1024 patches keeps the records of a script's request bounded.
        {1 << 20, 8, 1024, 8},
    };
    for (const Case& c : cases)
    {
        DetailDatabase database(nullptr, nullptr);
        database.SetDetailResolution(c.resolution, c.perPatch);
        EXPECT_EQ(database.GetPatchCount(), c.patches) << c.resolution << " " << c.perPatch;
        EXPECT_EQ(database.GetPatchSamples(), c.samples) << c.resolution << " " << c.perPatch;
        EXPECT_EQ(database.GetPatches().size(), static_cast<size_t>(c.patches) * c.patches);
        EXPECT_TRUE(database.IsConsistent());
    }
}

TEST(DetailDatabase, CountsAreClampedToAByteAndReadBackAcrossPatches)
{
    Details details;
    // Samples 6..9 along x span patches 0 and 1.
    const std::vector<int> written = {300, -4, 7, 1, 2, 3, 4, 5};
    details.database.SetLayer(6, 3, 4, 2, 2, written.data());
    EXPECT_EQ(details.Read(6, 3, 4, 2, 2), (std::vector<int>{255, 0, 7, 1, 2, 3, 4, 5}));
    // Other prototypes read as nothing there.
    EXPECT_EQ(details.Read(6, 3, 4, 2, 1), std::vector<int>(8, 0));
    EXPECT_FALSE(details.database.IsPatchEmpty(0, 0));
    EXPECT_FALSE(details.database.IsPatchEmpty(1, 0));
    EXPECT_TRUE(details.database.IsPatchEmpty(2, 0));
    // The change notification has been handled: no patch stays dirty.
    EXPECT_FALSE(details.database.IsPatchDirty(0, 0));
}

TEST(DetailDatabase, ARectangleOnAPatchBorderLeavesThePatchBeforeItAlone)
{
    Details details;
    const std::vector<int> ones(8 * 8, 1);
    details.database.SetLayer(8, 0, 8, 8, 0, ones.data());
    EXPECT_TRUE(details.database.IsPatchEmpty(0, 0));
    EXPECT_FALSE(details.database.IsPatchEmpty(1, 0));
    EXPECT_TRUE(details.database.IsPatchEmpty(2, 0));
}

TEST(DetailDatabase, ALayerOfZerosLeavesNoLayerBehind)
{
    Details details;
    const std::vector<int> zeros(4, 0);
    details.database.SetLayer(0, 0, 2, 2, 1, zeros.data());
    EXPECT_TRUE(details.database.IsPatchEmpty(0, 0));

    const std::vector<int> some = {1, 0, 0, 0};
    details.database.SetLayer(0, 0, 2, 2, 1, some.data());
    details.database.SetLayer(0, 0, 2, 2, 3, some.data());
    details.database.SetLayer(0, 0, 2, 2, 1, zeros.data());
    const DetailPatch& patch = details.database.GetPatches()[0];
    EXPECT_EQ(patch.layerIndices, std::vector<uint8_t>{3});
    EXPECT_EQ(patch.numberOfObjects.size(), 64u);
    EXPECT_EQ(details.Read(0, 0, 2, 2, 3), some);
}

TEST(DetailDatabase, SupportedLayersListThePrototypesOfTheRegionInOrder)
{
    Details details;
    const std::vector<int> one = {1};
    details.database.SetLayer(20, 20, 1, 1, 3, one.data());
    details.database.SetLayer(21, 21, 1, 1, 1, one.data());
    details.database.SetLayer(0, 0, 1, 1, 2, one.data());
    int found[4] = {};
    EXPECT_EQ(details.database.GetSupportedLayers(16, 16, 16, 16, nullptr), 2);
    EXPECT_EQ(details.database.GetSupportedLayers(16, 16, 16, 16, found), 2);
    EXPECT_EQ(found[0], 1);
    EXPECT_EQ(found[1], 3);
    EXPECT_EQ(details.database.GetSupportedLayers(0, 0, 32, 32, nullptr), 3);
}

TEST(DetailDatabase, BadLayersAndAnEmptyGridAreReportedAndChangeNothing)
{
    Details details;
    const std::vector<int> one = {1};
    struct Case
    {
        int layer;
        const char* message;
    };
    // Negative layers would be stored as byte 255.
    for (const Case& c : {Case{4, "Detail index out of bounds in DetailDatabase.SetLayers"},
                          Case{-1, "Detail index out of bounds in DetailDatabase.SetLayers"}})
    {
        LogRecorder log;
        details.database.SetLayer(0, 0, 1, 1, c.layer, one.data());
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
    }
    EXPECT_TRUE(details.database.IsPatchEmpty(0, 0));

    DetailDatabase empty(nullptr, nullptr);
    empty.GetDetailPrototypesForEditing().resize(1);
    LogRecorder log;
    empty.SetLayer(0, 0, 1, 1, 0, one.data());
    int count = 9;
    empty.GetLayer(0, 0, 1, 1, 0, &count);
    EXPECT_EQ(empty.GetSupportedLayers(0, 0, 1, 1, nullptr), 0);
    EXPECT_EQ(log.Messages(), std::vector<std::string>(3, "Terrain has zero detail resolution"));
    EXPECT_EQ(count, 9);
}

TEST(DetailDatabase, RectanglesBeyondTheGridTouchNoSample)
{
    Details details;
    const std::vector<int> ones(4, 1);
    // Starting past the last patch: its last sample must not take an entry before the array.
    details.database.SetLayer(40, 40, 2, 2, 0, ones.data());
    details.database.SetLayer(-10, 0, 2, 2, 0, ones.data());
    for (const DetailPatch& patch : details.database.GetPatches())
        EXPECT_TRUE(patch.layerIndices.empty());
    EXPECT_EQ(details.Read(40, 40, 2, 2, 0), std::vector<int>(4, 0));
}

TEST_F(TerrainClassesTest, DetailPrototypesBeyond256AreDroppedAndLayersOfRemovedOnesGo)
{
    Details details;
    const std::vector<int> one = {1};
    details.database.SetLayer(0, 0, 1, 1, 3, one.data());
    details.database.SetLayer(1, 0, 1, 1, 0, one.data());
    LogRecorder log;
    details.database.SetDetailPrototypes(std::vector<DetailPrototype>(2));
    EXPECT_EQ(details.database.GetPatches()[0].layerIndices, std::vector<uint8_t>{0});
    EXPECT_TRUE(details.database.IsConsistent());
    details.database.SetDetailPrototypes(std::vector<DetailPrototype>(300));
    EXPECT_EQ(details.database.GetDetailPrototypes().size(), 256u);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"A terrain holds at most 256 detail prototypes; the rest are dropped"});
}

TEST(DetailDatabase, RectanglesReachingPastTheIntRangeTouchNoSample)
{
    Details details;
    const int none = 0;
    details.database.SetLayer(1, 0, 0x7FFFFFFF, 0, 0, &none);
    EXPECT_EQ(details.database.GetSupportedLayers(0x7FFFFFF0, 0x7FFFFFF0, 0x7FFFFFFF, 0x7FFFFFFF, nullptr), 0);
    for (const DetailPatch& patch : details.database.GetPatches())
        EXPECT_TRUE(patch.layerIndices.empty());
}
