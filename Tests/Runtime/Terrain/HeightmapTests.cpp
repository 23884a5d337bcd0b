#include "Runtime/Terrain/Heightmap.h"

#include <gtest/gtest.h>

#include "Tests/Support/LogRecorder.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr float kPending = std::numeric_limits<float>::infinity();

// A 33 x 33 grid (one level) with every sample set by f(x, z), normalised heights.
template<class F>
void Fill(Heightmap& map, F f)
{
    const int w = map.GetWidth(), h = map.GetHeight();
    std::vector<float> heights(static_cast<size_t>(w) * h);
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < w; ++x)
            heights[z * w + x] = f(x, z);
    map.SetHeights(0, 0, w, h, heights.data(), false);
}

void MakeGrid(Heightmap& map, int resolution, const Vector3f& size)
{
    map.SetResolution(resolution);
    map.SetSize(size);
}
}

TEST(Heightmap, ResolutionRequestsSnapToSupportedGrids)
{
    const struct
    {
        int requested, resolution, levels;
    } cases[] = {{0, 33, 1},     {17, 33, 1},     {33, 33, 1},     {50, 33, 1},     {-5, 33, 1},
                 {257, 257, 4},  {280, 257, 4},   {288, 257, 4},   {289, 513, 5},   {500, 513, 5},
                 {513, 513, 5},  {1025, 1025, 6}, {4097, 4097, 8}, {5000, 4097, 8}, {2147483647, 4097, 8}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Heightmap::GetAdjustedSize(c.requested), c.resolution) << c.requested;
        EXPECT_EQ(Heightmap::LevelsForResolution(c.requested), c.levels) << c.requested;
    }
}

TEST(Heightmap, ANewResolutionIsFlatWithOnePatchArrayEntryPerPatch)
{
    Heightmap map(nullptr);
    map.SetResolution(50);
    EXPECT_EQ(map.GetWidth(), 33);
    EXPECT_EQ(map.GetHeight(), 33);
    EXPECT_EQ(map.GetLevels(), 1);
    EXPECT_EQ(map.GetPatchCount(), 5);
    EXPECT_TRUE(map.IsConsistent());
    EXPECT_EQ(map.GetPatchIndex(1, 1, 0), 3);
    EXPECT_EQ(map.GetPatchIndex(0, 0, 1), 4);

    map.SetResolution(129);
    EXPECT_EQ(map.GetLevels(), 3);
    // 64 + 16 + 4 + 1 patches, finest first.
    EXPECT_EQ(map.GetPatchCount(), 85);
    EXPECT_EQ(map.GetPatchIndex(3, 2, 1), 64 + 3 + 2 * 4);
    for (int x = 0; x < map.GetWidth(); x += 7)
        EXPECT_EQ(map.GetRawHeight(x, x), 0);
    for (int i = 0; i < map.GetPatchCount(); ++i)
        EXPECT_EQ(map.GetPatchMaximum(i), 0.0f);
}

TEST(Heightmap, WrittenHeightsAreQuantisedToSamplesAndReadBackAsSamples)
{
    Heightmap map(nullptr);
    MakeGrid(map, 33, Vector3f(32, 100, 32));
    const struct
    {
        float input;
        int16_t sample;
    } cases[] = {{1.0f, 32766}, {-0.1f, 0}, {0.5f, 16383}, {2.0f, 32766}, {0.00001f, 0}, {NAN, 0}, {0.25f, 8192}};
    for (const auto& c : cases)
    {
        map.SetHeights(3, 4, 1, 1, &c.input, false);
        EXPECT_EQ(map.GetRawHeight(3, 4), c.sample) << c.input;
        float back = -1;
        map.GetHeights(3, 4, 1, 1, &back);
        EXPECT_EQ(back, c.sample / 32766.0f);
    }
    // The block's first extent runs along x: input[j * width + i] is sample (xBase + i, zBase + j).
    const float block[6] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    map.SetHeights(10, 20, 3, 2, block, false);
    EXPECT_EQ(map.GetRawHeight(12, 20), static_cast<int16_t>(0.3f * 32766 + 0.5f));
    EXPECT_EQ(map.GetRawHeight(10, 21), static_cast<int16_t>(0.4f * 32766 + 0.5f));
    EXPECT_FLOAT_EQ(map.GetHeight(12, 20), map.GetRawHeight(12, 20) * 100.0f / 32766.0f);
    // Coordinates outside the grid read the edge.
    EXPECT_EQ(map.GetHeight(-4, 20), map.GetHeight(0, 20));
    EXPECT_EQ(map.GetHeight(12, 99), map.GetHeight(12, 32));
}

TEST(Heightmap, InterpolationFollowsTheCellDiagonal)
{
    Heightmap map(nullptr);
    MakeGrid(map, 33, Vector3f(32, 1, 32));
    // A saddle cell: the two triangles give different heights at the cell's centre line.
    Fill(map, [](int x, int z) { return (x == 1 && z == 0) || (x == 0 && z == 1) ? 1.0f : 0.0f; });
    const float step = 1.0f / 32;
    EXPECT_EQ(map.GetInterpolatedHeight(0, 0), map.GetHeight(0, 0));
    // On the diagonal (u = v) both formulas agree and follow h(0,0) -> h(1,1) = 0.
    EXPECT_NEAR(map.GetInterpolatedHeight(0.5f * step, 0.5f * step), 0.0f, 1e-6f);
    // Below the diagonal (tx > tz) the triangle (0,0), (1,0), (1,1).
    EXPECT_NEAR(map.GetInterpolatedHeight(0.75f * step, 0.25f * step), 0.5f, 1e-5f);
    // Above it the triangle (0,0), (0,1), (1,1).
    EXPECT_NEAR(map.GetInterpolatedHeight(0.25f * step, 0.75f * step), 0.5f, 1e-5f);
    EXPECT_EQ(map.GetInterpolatedHeight(2.0f, -1.0f), map.GetHeight(32, 0));
}

TEST(Heightmap, NormalsAndSteepnessFollowTheSlope)
{
    Heightmap flat(nullptr);
    MakeGrid(flat, 33, Vector3f(32, 10, 32));
    EXPECT_EQ(flat.GetSteepness(0.5f, 0.5f), 0.0f);
    EXPECT_NEAR(flat.GetInterpolatedNormal(0.3f, 0.6f).y, 1.0f, 1e-6f);

    // A ramp rising 1 world unit per unit along x: 45 degrees.
    Heightmap ramp(nullptr);
    MakeGrid(ramp, 33, Vector3f(32, 32, 32));
    Fill(ramp, [](int x, int) { return x / 32.0f; });
    const Vector3f n = ramp.CalculateNormalSobel(10, 10);
    // Sobel: nx = -(4 * 2 units) / 1, ny = 5.
    const float length = std::sqrt(64.0f + 25.0f);
    EXPECT_NEAR(n.x, -8.0f / length, 2e-3f);
    EXPECT_NEAR(n.y, 5.0f / length, 2e-3f);
    EXPECT_NEAR(n.z, 0.0f, 1e-6f);
    EXPECT_NEAR(ramp.GetSteepness(0.4f, 0.4f), std::acos(5.0f / length) * 180.0f / 3.14159265f, 0.1f);
}

TEST(Heightmap, PatchErrorsAndRangesFollowEveryEdit)
{
    Heightmap map(nullptr);
    MakeGrid(map, 33, Vector3f(32, 50, 32));
    // Bumps on the odd samples only: the root patch's own samples stay flat.
    Fill(map, [](int x, int z) { return (x % 2 == 1 && z % 2 == 1) ? 0.5f : 0.0f; });
    const int root = map.GetPatchIndex(0, 0, 1);
    EXPECT_EQ(map.GetPatchMinimum(root), 0.0f);
    EXPECT_EQ(map.GetPatchMaximum(root), 0.0f);
    EXPECT_NEAR(map.GetPrecomputedError(0, 0, 1), 16383 * 50.0f / 32766.0f, 1e-3f);
    // Level 0 never carries an error; its range sees the bumps.
    EXPECT_EQ(map.GetPrecomputedError(1, 0, 0), 0.0f);
    EXPECT_NEAR(map.GetPatchMaximum(map.GetPatchIndex(1, 0, 0)), 16383 / 32766.0f, 1e-6f);

    const AABB bounds = map.GetPatchBounds(1, 0, 0);
    EXPECT_EQ(bounds.GetCenter().x, 24.0f);
    EXPECT_EQ(bounds.GetExtent().x, 8.0f);
    EXPECT_NEAR(bounds.GetCenter().y, 0.5f * 16383 * 50.0f / 32766.0f, 1e-3f);
    EXPECT_EQ(bounds.GetCenter().z, 8.0f);
}

TEST(Heightmap, ATerrainOfNoHeightKeepsTheRangesOfItsSamples)
{
    // Made 0 units high, then given its height: the ranges are the samples' all along.
    Heightmap map(nullptr);
    MakeGrid(map, 33, Vector3f(32, 0, 32));
    Fill(map, [](int x, int) { return x >= 16 ? 0.5f : 0.0f; });
    const int right = map.GetPatchIndex(1, 0, 0);
    EXPECT_EQ(map.GetPatchMinimum(map.GetPatchIndex(0, 0, 0)), 0.0f);
    EXPECT_NEAR(map.GetPatchMaximum(right), 16383 / 32766.0f, 1e-6f);
    EXPECT_NEAR(map.GetPatchMinimum(right), 16383 / 32766.0f, 1e-6f);
    const AABB flat = map.GetPatchBounds(1, 0, 0);
    EXPECT_EQ(flat.GetCenter().y, 0.0f);
    EXPECT_EQ(flat.GetExtent().y, 0.0f);

    map.SetSize(Vector3f(32, 40, 32));
    const AABB raised = map.GetPatchBounds(1, 0, 0);
    EXPECT_NEAR(raised.GetCenter().y, 16383 * 40.0f / 32766.0f, 1e-3f);
    EXPECT_EQ(raised.GetExtent().y, 0.0f);
}

TEST(Heightmap, DelayedEditsMarkTouchedPatchesUntilRecomputed)
{
    Heightmap map(nullptr);
    MakeGrid(map, 65, Vector3f(64, 10, 64));
    ASSERT_EQ(map.GetLevels(), 2);
    const float bump = 1.0f;
    // Sample (33, 5) touches level-0 patches (1, 0) and (2, 0): the test is one step wider than a patch.
    map.SetHeights(33, 5, 1, 1, &bump, true);
    const struct
    {
        int px, pz, level;
        bool pending;
    } patches[] = {{0, 0, 0, false}, {1, 0, 0, true}, {2, 0, 0, true}, {3, 0, 0, false}, {1, 1, 0, false},
                   {0, 0, 1, true},  {1, 0, 1, true}, {0, 1, 1, false}, {0, 0, 2, true}};
    for (const auto& p : patches)
        EXPECT_EQ(map.GetPrecomputedError(p.px, p.pz, p.level) == kPending, p.pending)
            << p.px << "," << p.pz << " level " << p.level;
    // The ranges are current already.
    EXPECT_EQ(map.GetPatchMaximum(map.GetPatchIndex(2, 0, 0)), 1.0f);

    std::vector<int> computed;
    map.RecomputeDelayedPatches(computed);
    const std::vector<int> expected = {map.GetPatchIndex(1, 0, 0), map.GetPatchIndex(2, 0, 0),
                                       map.GetPatchIndex(0, 0, 1), map.GetPatchIndex(1, 0, 1),
                                       map.GetPatchIndex(0, 0, 2)};
    EXPECT_EQ(computed, expected);
    for (const auto& p : patches)
        EXPECT_NE(map.GetPrecomputedError(p.px, p.pz, p.level), kPending);
    EXPECT_EQ(map.GetPrecomputedError(2, 0, 0), 0.0f);
    // Sample 33 lies between the level-1 samples of patch (1, 0).
    EXPECT_GT(map.GetPrecomputedError(1, 0, 1), 0.0f);
    map.RecomputeDelayedPatches(computed);
    EXPECT_TRUE(computed.empty());
}

TEST(Heightmap, SizeSetsTheScaleFromTheGrid)
{
    Heightmap map(nullptr);
    MakeGrid(map, 33, Vector3f(64, 20, 96));
    EXPECT_EQ(map.GetScale().x, 2.0f);
    EXPECT_EQ(map.GetScale().y, 20.0f);
    EXPECT_EQ(map.GetScale().z, 3.0f);
    EXPECT_EQ(map.GetSize().x, 64.0f);
    EXPECT_EQ(map.GetSize().z, 96.0f);
}

TEST(Heightmap, ASizeThatIsNotANumberOrEndlessIsRefusedAndTheScaleStays)
{
    Heightmap map(nullptr);
    MakeGrid(map, 33, Vector3f(64, 20, 96));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3f wrong[] = {{nan, 20, 96}, {64, inf, 96}, {64, 20, -inf}};
    LogRecorder log;
    map.SetSize(wrong[0]);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{
                                  "TerrainData.size of '' must be finite numbers, not (NaN, 20, 96); it keeps its value."});
    for (size_t i = 0; i < std::size(wrong); ++i)
    {
        SCOPED_TRACE(i);
        map.SetSize(wrong[i]);
        EXPECT_EQ(log.Messages().size(), i + 2);
        EXPECT_EQ(map.GetScale().x, 2.0f);
        EXPECT_EQ(map.GetScale().y, 20.0f);
        EXPECT_EQ(map.GetScale().z, 3.0f);
    }
}
