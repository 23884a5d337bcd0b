#include "Runtime/Terrain/TerrainData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "Tests/Runtime/Serialize/TransferTestHelpers.h"
#include "Tests/Runtime/Terrain/TerrainTestFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using TerrainDataTest = TerrainClassesTest;

// Offsets in the written form of a terrain named "" with no splats, details or trees.
constexpr size_t kAlphamapResolution = 12;
constexpr size_t kDetailPatchSamples = 32;
// From the end: default physic material (8), width, height, levels, scale (12).
constexpr size_t kWidthFromEnd = 24;
constexpr size_t kHeightFromEnd = 20;
constexpr size_t kLevelsFromEnd = 16;
// The 33 x 33 heights: count, 1089 samples, 2 bytes of padding, then the 5 errors and 10 ranges.
constexpr size_t kHeightsCountFromEnd = 32 + (4 + 10 * 4) + (4 + 5 * 4) + (4 + 1089 * 2 + 2);

float Normalized(int sample)
{
    return sample / 32766.0f;
}
}

TEST_F(TerrainDataTest, UsersAreASetOfInstanceIDs)
{
    TerrainData* terrain = MakeTerrain();
    EXPECT_FALSE(terrain->HasUser(nullptr));
    terrain->AddUser(nullptr);
    terrain->AddUser(nullptr);
    EXPECT_TRUE(terrain->HasUser(nullptr));
    terrain->RemoveUser(nullptr);
    EXPECT_FALSE(terrain->HasUser(nullptr));
    terrain->RemoveUser(nullptr);
    // A user that never resolves is skipped when the users are told.
    terrain->AddUser(nullptr);
    terrain->UpdateUsers(1);
    EXPECT_TRUE(terrain->HasUser(nullptr));
}

TEST_F(TerrainDataTest, WritesItsRecordsInFieldOrderWithAlignedHeights)
{
    TerrainData* terrain = MakeTerrain();
    const std::vector<uint8_t> bytes = WriteToBytes(*terrain);
    const size_t end = bytes.size();
    EXPECT_EQ(GetInt(bytes, 0), 0);                   // m_Name
    EXPECT_EQ(GetInt(bytes, 4), 0);                   // m_Splats
    EXPECT_EQ(GetInt(bytes, 8), 0);                   // m_AlphaTextures
    EXPECT_EQ(GetInt(bytes, kAlphamapResolution), 512);
    EXPECT_EQ(GetInt(bytes, kAlphamapResolution + 4), 512);
    EXPECT_EQ(GetInt(bytes, kDetailPatchSamples - 4), 0); // m_PatchCount
    EXPECT_EQ(GetInt(bytes, kDetailPatchSamples), 8);
    EXPECT_EQ(GetInt(bytes, end - kHeightsCountFromEnd), 1089);
    // The odd sample count leaves two zero bytes before the errors' count of 5.
    EXPECT_EQ(bytes[end - kHeightsCountFromEnd + 4 + 2178], 0);
    EXPECT_EQ(bytes[end - kHeightsCountFromEnd + 4 + 2179], 0);
    EXPECT_EQ(GetInt(bytes, end - kHeightsCountFromEnd + 4 + 2180), 5);
    EXPECT_EQ(GetInt(bytes, end - kWidthFromEnd), 33);
    EXPECT_EQ(GetInt(bytes, end - kHeightFromEnd), 33);
    EXPECT_EQ(GetInt(bytes, end - kLevelsFromEnd), 1);
    // Name, splat database (16), detail database (5 ints, 7 floats, 3 empty lists), heightmap.
    EXPECT_EQ(end, 4 + 16 + (5 * 4 + 7 * 4 + 3 * 4) + kHeightsCountFromEnd);
}

TEST_F(TerrainDataTest, ReadingBackGivesTheSameHeightsPatchesAndRecords)
{
    TerrainData* terrain = MakeTerrain();
    terrain->SetName("hills");
    Heightmap& map = terrain->GetHeightmap();
    map.SetSize(Vector3f(64, 30, 64));
    std::vector<float> heights(33 * 33);
    for (int i = 0; i < 33 * 33; ++i)
        heights[i] = Normalized((i * 37) % 32767);
    map.SetHeights(0, 0, 33, 33, heights.data(), false);
    SplatPrototype splat;
    splat.tileSize = Vector2f(4, 8);
    terrain->GetSplatDatabase().GetSplatPrototypes().push_back(splat);
    TreePrototype tree;
    tree.bendFactor = 0.25f;
    terrain->GetTreeDatabase().GetTreePrototypes().push_back(tree);
    TreeInstance instance = {};
    instance.position = Vector3f(0.5f, 0.1f, 0.25f);
    instance.widthScale = 2.0f;
    instance.color = ColorRGBA32(10, 20, 30, 40);
    instance.temporaryDistance = 99.0f;
    terrain->GetTreeDatabase().GetInstances().push_back(instance);
    DetailPrototype grass;
    grass.maxHeight = 3.5f;
    terrain->GetDetailDatabase().GetDetailPrototypesForEditing().push_back(grass);

    const std::vector<uint8_t> bytes = WriteToBytes(*terrain);
    TerrainData* copy = MakeTerrain();
    EXPECT_EQ(ReadFromBytes(*copy, bytes), bytes.size());
    LogRecorder log;
    copy->AfterLoad(0);
    // Loading builds the trees' render data, the prototype was given no prefab, and the base map, the splat no texture.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"A tree couldn't be loaded because the prefab is missing",
                                                        "Terrain splat 0 is null."}));
    EXPECT_EQ(copy->GetName(), "hills");
    const Heightmap& back = copy->GetHeightmap();
    for (int x = 0; x < 33; ++x)
        for (int z = 0; z < 33; ++z)
            ASSERT_EQ(back.GetRawHeight(x, z), map.GetRawHeight(x, z));
    for (int level = 0; level <= 1; ++level)
        EXPECT_EQ(back.GetPrecomputedError(0, 0, level), map.GetPrecomputedError(0, 0, level));
    EXPECT_EQ(back.GetPatchMaximum(4), map.GetPatchMaximum(4));
    EXPECT_EQ(back.GetScale().y, 30.0f);
    ASSERT_EQ(copy->GetSplatDatabase().GetSplatCount(), 1);
    EXPECT_EQ(copy->GetSplatDatabase().GetSplatPrototypes()[0].tileSize.y, 8.0f);
    ASSERT_EQ(copy->GetTreeDatabase().GetInstances().size(), 1u);
    const TreeInstance& read = copy->GetTreeDatabase().GetInstances()[0];
    EXPECT_EQ(read.position.z, 0.25f);
    EXPECT_EQ(read.color.b, 30);
    // The renderer's scratch value is not in the file.
    EXPECT_EQ(read.temporaryDistance, 0.0f);
    EXPECT_EQ(copy->GetTreeDatabase().GetTreePrototypes()[0].bendFactor, 0.25f);
    ASSERT_EQ(copy->GetDetailDatabase().GetDetailPrototypes().size(), 1u);
    EXPECT_EQ(copy->GetDetailDatabase().GetDetailPrototypes()[0].maxHeight, 3.5f);
    EXPECT_EQ(copy->GetDetailDatabase().GetDetailPrototypes()[0].noiseSpread, 10.0f);
}

TEST_F(TerrainDataTest, InconsistentLoadedDataLogsAndBecomesAnEmptyTerrain)
{
    TerrainData* source = MakeTerrain();
    const std::vector<uint8_t> good = WriteToBytes(*source);
    const size_t end = good.size();
    const struct
    {
        const char* what;
        size_t offset;
        int32_t value;
    } cases[] = {
        {"width off the grid", end - kWidthFromEnd, 34},
        {"height unlike width", end - kHeightFromEnd, 65},
        {"no levels", end - kLevelsFromEnd, 0},
        {"levels past the shift width", end - kLevelsFromEnd, 31},
        {"levels for a larger grid", end - kLevelsFromEnd, 2},
        {"a negative sample", end - kHeightsCountFromEnd + 4, -1},
        {"alpha maps below 16", kAlphamapResolution, 0},
        {"detail patches of no samples", kDetailPatchSamples, 0},
        {"detail patch count without patches", kDetailPatchSamples - 4, 3},
    };
    for (const auto& c : cases)
    {
        std::vector<uint8_t> bytes = good;
        PutInt(bytes, c.offset, c.value);
        TerrainData* terrain = MakeTerrain();
        ReadFromBytes(*terrain, bytes);
        LogRecorder log;
        terrain->AfterLoad(0);
        EXPECT_EQ(log.Messages().size(), 1u) << c.what;
        const Heightmap& map = terrain->GetHeightmap();
        EXPECT_TRUE(map.IsConsistent()) << c.what;
        EXPECT_EQ(map.GetWidth(), 33) << c.what;
        EXPECT_EQ(map.GetRawHeight(0, 0), 0) << c.what;
        EXPECT_EQ(terrain->GetSplatDatabase().GetAlphamapResolution(), 512) << c.what;
        EXPECT_EQ(terrain->GetDetailDatabase().GetPatchCount(), 0) << c.what;
        EXPECT_EQ(map.GetInterpolatedHeight(0.5f, 0.5f), 0.0f) << c.what;
    }
}

// A tree whose prototype index names no prototype is left out with the
// message; the other trees, the heights and the prototypes load as stored.
TEST_F(TerrainDataTest, TreesWithAMissingPrototypeAreLeftOutAndTheRestLoads)
{
    TerrainData* source = MakeTerrain();
    const float raised = 0.25f;
    source->GetHeightmap().SetHeights(16, 16, 1, 1, &raised, false);
    source->GetTreeDatabase().GetTreePrototypes().resize(2);
    for (int index : {1, 2, -1, 0, 7})
    {
        TreeInstance tree = {};
        tree.index = index;
        tree.widthScale = static_cast<float>(index);
        source->GetTreeDatabase().GetInstances().push_back(tree);
    }
    TerrainData* terrain = MakeTerrain();
    ReadFromBytes(*terrain, WriteToBytes(*source));
    LogRecorder log;
    terrain->AfterLoad(0);
    // The prototypes themselves have no prefab, which they report on their own.
    const std::vector<std::string> messages = log.Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Prototype for tree missing."), 1) << messages.size();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Terrain data has inconsistent sizes; it is replaced by an empty terrain"),
              0);
    const std::vector<TreeInstance>& trees = terrain->GetTreeDatabase().GetInstances();
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_EQ(trees[0].index, 1);
    EXPECT_EQ(trees[0].widthScale, 1.0f);
    EXPECT_EQ(trees[1].index, 0);
    EXPECT_EQ(terrain->GetTreeDatabase().GetTreePrototypes().size(), 2u);
    EXPECT_EQ(terrain->GetHeightmap().GetWidth(), 33);
    EXPECT_NEAR(terrain->GetHeightmap().GetInterpolatedHeight(0.5f, 0.5f), source->GetHeightmap().GetInterpolatedHeight(0.5f, 0.5f),
                1e-6f);
    EXPECT_GT(terrain->GetHeightmap().GetInterpolatedHeight(0.5f, 0.5f), 0.0f);
}

// A script's resolutions outside what the terrain holds are taken as the
// nearest it holds and said so by the member and the data's name; heights
// that are not numbers are counted and taken as 0.
TEST_F(TerrainDataTest, ResolutionsAndHeightsOutsideWhatTheDataHoldsAreSaidByMember)
{
    TerrainData* terrain = MakeTerrain();
    terrain->SetName("Ground");
    struct Case
    {
        void (*apply)(TerrainData&);
        int (*read)(TerrainData&);
        int expected;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {[](TerrainData& t) { t.GetHeightmap().SetResolution(1000000); },
         [](TerrainData& t) { return t.GetHeightmap().GetWidth(); }, 4097,
         {"TerrainData.heightmapResolution of 'Ground': 1000000 lies outside 33..4097; it is taken as 4097."}},
        {[](TerrainData& t) { t.GetHeightmap().SetResolution(-1); },
         [](TerrainData& t) { return t.GetHeightmap().GetWidth(); }, 33,
         {"TerrainData.heightmapResolution of 'Ground': -1 lies outside 33..4097; it is taken as 33."}},
        {[](TerrainData& t) { t.GetHeightmap().SetResolution(100); },
         [](TerrainData& t) { return t.GetHeightmap().GetWidth(); }, 129, {}},
        {[](TerrainData& t) { t.GetSplatDatabase().SetAlphamapResolution(100000); },
         [](TerrainData& t) { return t.GetSplatDatabase().GetAlphamapResolution(); }, 2048,
         {"TerrainData.alphamapResolution of 'Ground': 100000 lies outside 16..2048; it is taken as 2048."}},
        {[](TerrainData& t) { t.GetSplatDatabase().SetBaseMapResolution(1); },
         [](TerrainData& t) { return t.GetSplatDatabase().GetBaseMapResolution(); }, 16,
         {"TerrainData.baseMapResolution of 'Ground': 1 lies outside 16..2048; it is taken as 16."}},
        {[](TerrainData& t) { t.GetDetailDatabase().SetDetailResolution(-5, -5); },
         [](TerrainData& t) { return t.GetDetailDatabase().GetPatchCount() * t.GetDetailDatabase().GetPatchSamples(); }, 0,
         {"TerrainData.detailResolutionPerPatch of 'Ground': -5 lies outside 8..1000; it is taken as 8.",
          "TerrainData.detailResolution of 'Ground': -5 lies outside 0..8192; it is taken as 0."}},
        {[](TerrainData& t) { t.GetDetailDatabase().SetDetailResolution(64, 16); },
         [](TerrainData& t) { return t.GetDetailDatabase().GetPatchCount() * t.GetDetailDatabase().GetPatchSamples(); }, 64, {}},
        {[](TerrainData& t) {
             t.GetHeightmap().SetResolution(33);
             std::vector<float> heights(4, std::numeric_limits<float>::quiet_NaN());
             heights[1] = 0.5f;
             t.GetHeightmap().SetHeights(0, 0, 2, 2, heights.data(), false);
         },
         [](TerrainData& t) { return int(t.GetHeightmap().GetHeight(0, 0)); }, 0,
         {"TerrainData.SetHeights of 'Ground': 3 of the heights are not finite numbers; they are taken as 0."}},
    };
    for (const Case& c : cases)
    {
        LogRecorder logs;
        c.apply(*terrain);
        EXPECT_EQ(c.read(*terrain), c.expected);
        EXPECT_EQ(logs.Messages(), c.messages) << c.expected;
    }
}
