// A bundled terrain drawn by the terrain behaviour through the camera's
// culling: a ramp of heights covered by one splat layer, its heights read
// by a script, then raised by the script, which the next frames show; and a
// flat terrain that covers its whole footprint from views above it.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kTerrainSceneObject = 1100;
constexpr int kTerrainSceneData = 1200;
constexpr int kTerrainSceneSplat = 1201;
constexpr int kTerrainSceneAlphamap = 1202;

bool Near(const RGB& a, const RGB& b, int tolerance = 8)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}


class TerrainScenarioTest : public ScenarioTest
{
protected:
    // The script's camera looks straight down on the centre of a terrain 32 units square from 60 up.
    static nlohmann::json LookingDownBundle(const std::string& script)
    {
        nlohmann::json description = ScriptedCameraBundle(script);
        for (nlohmann::json& object : description["files"][0]["objects"])
            if (object["id"] == kFirstLevelObjectID + 1)
            {
                object["position"] = {16, 60, 16};
                object["rotation"] = {0.70710678, 0, 0, 0.70710678};
            }
        return description;
    }

    // A white sun shining straight down: the ground is lit, and the red splat saturates.
    static void AddOverheadSun(nlohmann::json& mainData)
    {
        AppendObjects(mainData, GameObjectWith(kTerrainSceneObject + 60, "Sun",
                                               {{{"class", "Transform"}, {"rotation", {0.70710678, 0, 0, 0.70710678}}},
                                                {{"class", "Light"}, {"type", 1}, {"intensity", 1}, {"color", {1, 1, 1, 1}}}}));
    }

    // A 33 x 33 terrain 32 units square and 20 high whose heights rise along x from 0 to half
    // the height; one red splat over all of it, under the overhead sun. The camera looks straight
    // down on its centre from 60 units up and carries the probe script.
    static nlohmann::json TerrainBundle()
    {
        nlohmann::json description = LookingDownBundle("TerrainProbe");
        nlohmann::json& mainData = description["files"][0]["objects"];
        // No data at first: the probe hands it over and registers the terrain as its user.
        AppendObjects(mainData, TerrainObjects(kTerrainSceneObject, kFirstScriptID + 1, kTerrainSceneData, false, 50.0));
        // Above the middle of the terrain, whose surface is 5 units up there until the script raises it to 20.
        AppendObjects(mainData, GameObjectWith(kTerrainSceneObject + 50, "Ball",
                                               {{{"class", "Transform"}, {"position", {16, 25, 16}}},
                                                {{"class", "SphereCollider"}, {"radius", 0.5}},
                                                {{"class", "Rigidbody"}}}));
        const nlohmann::json rows = TerrainRampRows(33, 0.5);
        mainData.push_back({{"id", kTerrainSceneData}, {"class", "TerrainData"}, {"name", "hills"}, {"resolution", 33},
                            {"size", {32, 20, 32}}, {"heights", {{"rows", rows}}}, {"alphamapResolution", 16},
                            {"baseMapResolution", 16}, {"splats", {{{"texture", kTerrainSceneSplat}, {"tileSize", {4, 4}}}}},
                            {"alphamaps", {kTerrainSceneAlphamap}}});
        AppendObjects(mainData, RedSplatObjects(kTerrainSceneSplat, kTerrainSceneAlphamap));
        AddOverheadSun(mainData);
        return description;
    }
};

TEST_F(TerrainScenarioTest, ABundledTerrainDrawsWithItsSplatAndFollowsItsHeights)
{
    MakeBundle(TerrainBundle());
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(10, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("terrain data hills heightmap 33 x 33 user True layers 1")) << run.Text();
    // Sample x/32 * 0.5 * 32766 + 0.5, truncated, times 20 / 32766.
    EXPECT_TRUE(run.Has("start height at 0.0 0.000"));
    EXPECT_TRUE(run.Has("start height at 8.0 2.500"));
    EXPECT_TRUE(run.Has("start height at 16.0 5.000"));
    // 0.5 gives sample 16383, exactly half of 32766.
    EXPECT_TRUE(run.Has("start height at 32.0 10.000")) << run.Text();
    EXPECT_TRUE(run.Has("raised height at 8.0 20.000"));
    EXPECT_TRUE(run.Has("raised height at 32.0 20.000"));
    EXPECT_TRUE(run.Has("one column too many: Heights block ends at 34 x 33, outside the 33 x 33 heightmap")) << run.Text();
    EXPECT_TRUE(run.Has("read back 1 x 2 1.000"));

    ASSERT_GE(frames.size(), 10u);
    const DecodedPNG before = ReadPNGAsRGB(frames[2]);
    const DecodedPNG after = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(before.ok && after.ok);
    const int cx = before.width / 2, cy = before.height / 2;
    // The terrain's z edges lie about half the half-height from the centre before the raise,
    // about 0.69 of it after: the terrain came 20 units closer.
    const int probe = static_cast<int>(0.6 * cy);
    EXPECT_TRUE(Near(PixelAt(before, cx, cy), kRed)) << PixelAt(before, cx, cy)[0] << " " << PixelAt(before, cx, cy)[2];
    EXPECT_TRUE(Near(PixelAt(before, cx, cy - probe), kBlue));
    EXPECT_TRUE(Near(PixelAt(before, 2, 2), kBlue));
    EXPECT_TRUE(Near(PixelAt(after, cx, cy), kRed));
    EXPECT_TRUE(Near(PixelAt(after, cx, cy - probe), kRed));
    EXPECT_TRUE(Near(PixelAt(after, 2, 2), kBlue));
}

TEST_F(TerrainScenarioTest, AFlatTerrainCoversItsWholeFootprintFromEveryViewAbove)
{
    // Flat at height 0, on a terrain 20 units high and on one made 0 units high: every patch's bounds have no
    // height. The script's camera looks straight down from views over the middle, a corner, an edge and beside
    // the terrain, low and high, and names each as it takes it; the mouse ray meets the collider every frame.
    constexpr int kFramesPerView = 4;
    constexpr int kViews = 12;
    const float tanHalfFov = std::tan(30.0f * 3.14159265f / 180.0f);
    for (const double height : {20.0, 0.0})
    {
        nlohmann::json description = LookingDownBundle("FlatTerrainFlyover");
        nlohmann::json& mainData = description["files"][0]["objects"];
        AppendObjects(mainData, TerrainObjects(kTerrainSceneObject, kFirstScriptID + 1, kTerrainSceneData, false, 50.0));
        mainData.push_back({{"id", kTerrainSceneData}, {"class", "TerrainData"}, {"name", "flat"}, {"resolution", 33},
                            {"size", {32, height, 32}}, {"heights", {{"rows", TerrainRampRows(33, 0.0)}}},
                            {"alphamapResolution", 16}, {"baseMapResolution", 16},
                            {"splats", {{{"texture", kTerrainSceneSplat}, {"tileSize", {4, 4}}}}}, {"alphamaps", {kTerrainSceneAlphamap}}});
        AppendObjects(mainData, RedSplatObjects(kTerrainSceneSplat, kTerrainSceneAlphamap));
        AddOverheadSun(mainData);
        MakeBundle(description);
        ProcessResult run;
        const std::vector<std::string> frames = CaptureFrames(kFramesPerView * kViews + 2, run);
        ASSERT_EQ(run.exitStatus, 0) << "height " << height << "\n" << run.Text();
        ASSERT_GE(frames.size(), static_cast<size_t>(kFramesPerView * kViews)) << height;
        for (int view = 0; view < kViews; ++view)
        {
            const long line = run.FindPrefix("view " + std::to_string(view) + " at ");
            ASSERT_GE(line, 0) << run.Text();
            float cx = 0, cy = 0, cz = 0;
            ASSERT_EQ(std::sscanf(run.lines[line].c_str(), "view %*d at %f %f %f", &cx, &cy, &cz), 3);
            // The second frame of the view's four: the first may still show the view before.
            const DecodedPNG frame = ReadPNGAsRGB(frames[kFramesPerView * view + 1]);
            ASSERT_TRUE(frame.ok);
            const float aspect = float(frame.width) / frame.height;
            // Two pixels of ground: samples that close to the terrain's edge are left out.
            const float margin = 2.0f * 2.0f * tanHalfFov * cy / frame.height;
            int wrong = 0, covered = 0;
            for (int py = 1; py < frame.height; py += 6)
                for (int px = 1; px < frame.width; px += 6)
                {
                    // Where the pixel's ray meets the ground plane.
                    const float x = cx + ((px + 0.5f) / frame.width * 2.0f - 1.0f) * tanHalfFov * aspect * cy;
                    const float z = cz + (1.0f - (py + 0.5f) / frame.height * 2.0f) * tanHalfFov * cy;
                    const bool inside = x > margin && x < 32 - margin && z > margin && z < 32 - margin;
                    const bool outside = x < -margin || x > 32 + margin || z < -margin || z > 32 + margin;
                    if (inside == outside)
                        continue;
                    covered += inside;
                    wrong += !Near(PixelAt(frame, px, py), inside ? kRed : kBlue);
                }
            EXPECT_EQ(wrong, 0) << "height " << height << " " << run.lines[line] << ", " << covered
                                << " samples on the terrain";
        }
    }
}

TEST_F(TerrainScenarioTest, ABallComesToRestOnTheHeightsAScriptWrote)
{
    MakeBundle(TerrainBundle());
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("collider data hills")) << run.Text();
    // Raised to 20 before the ball, which started at 25, got there; its radius is 0.5.
    const long rest = run.Find("ball at 20.5");
    EXPECT_GE(rest, 0) << run.Text();
}
}

// A terrain is drawn unturned however its object is rotated; it holds the ball on
// the heights it shows, not on a height field turned on its side.
TEST_F(TerrainScenarioTest, ARotatedTerrainHoldsTheBallOnTheHeightsItShows)
{
    nlohmann::json description = TerrainBundle();
    for (nlohmann::json& object : description["files"][0]["objects"])
        if (object["id"] == kTerrainSceneObject + 1)
            object["rotation"] = {0.0, 0.0, 0.70710678, 0.70710678};
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.Find("ball at 20.5"), 0) << run.Text();
}

TEST_F(TerrainScenarioTest, TheFixedFunctionDeviceDrawsTheTerrainThroughTheSplatShadersFallback)
{
    MakeBundle(TerrainBundle());
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(4, run, {"--gles", "1.1"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GE(frames.size(), 3u);
    const DecodedPNG frame = ReadPNGAsRGB(frames[2]);
    ASSERT_TRUE(frame.ok);
    // The splat shaders have no fixed-function form; their fallback draws the base map, unlit
    // by the light-less level, over the blue background.
    EXPECT_FALSE(Near(PixelAt(frame, frame.width / 2, frame.height / 2), kBlue));
    EXPECT_TRUE(Near(PixelAt(frame, 2, 2), kBlue));
}

TEST_F(TerrainScenarioTest, TheDistantTerrainShowsTheBaseMapItsLevelLoadComputed)
{
    // The level loads on the loading thread. Beyond a base-map distance of 1 all of the terrain
    // draws with the base map: a red splat over the left half and a green one over the right.
    nlohmann::json description = LookingDownBundle("BasemapProbe");
    nlohmann::json& mainData = description["files"][0]["objects"];
    nlohmann::json terrain = TerrainObjects(kTerrainSceneObject, kFirstScriptID + 1, kTerrainSceneData, false, 50.0);
    terrain[3]["fields"][8] = {{"float", 1.0}};
    AppendObjects(mainData, terrain);
    constexpr int kGreenTexture = kTerrainSceneAlphamap + 1;
    nlohmann::json splats = RedSplatObjects(kTerrainSceneSplat, kTerrainSceneAlphamap);
    nlohmann::json green = splats[0];
    green["id"] = kGreenTexture;
    green["name"] = "green";
    green["pixels"] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    splats.push_back(green);
    nlohmann::json& weights = splats[1]["pixels"];
    for (int texel = 0; texel < 16 * 16; ++texel)
    {
        const bool left = texel % 16 < 8;
        weights[texel * 4] = left ? 255 : 0;
        weights[texel * 4 + 1] = left ? 0 : 255;
    }
    AppendObjects(mainData, splats);
    // Gently sloped, 2 to 4 units up.
    nlohmann::json rows = TerrainRampRows(33, 0.1);
    for (nlohmann::json& row : rows)
        for (nlohmann::json& height : row)
            height = height.get<double>() + 0.1;
    mainData.push_back({{"id", kTerrainSceneData}, {"class", "TerrainData"}, {"name", "fields"}, {"resolution", 33},
                        {"size", {32, 20, 32}}, {"heights", {{"rows", rows}}}, {"alphamapResolution", 16}, {"baseMapResolution", 16},
                        {"splats", {{{"texture", kTerrainSceneSplat}, {"tileSize", {4, 4}}},
                                    {{"texture", kGreenTexture}, {"tileSize", {4, 4}}}}},
                        {"alphamaps", {kTerrainSceneAlphamap}}});
    MakeBundle(description);
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(4, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("base map 16 layers 2 distance 1.0")) << run.Text();
    ASSERT_GE(frames.size(), 3u);
    const DecodedPNG frame = ReadPNGAsRGB(frames[2]);
    ASSERT_TRUE(frame.ok);
    const int cx = frame.width / 2, cy = frame.height / 2, eighth = frame.width / 8;
    const RGB left = PixelAt(frame, cx - eighth, cy), right = PixelAt(frame, cx + eighth, cy);
    // The light-less level lights the base map's "Diffuse" by the ambient colour alone: dim, with the splats' hues.
    EXPECT_TRUE(left[0] > 30 && left[1] < 8 && left[2] < 8) << left[0] << " " << left[1] << " " << left[2];
    EXPECT_TRUE(right[1] > 30 && right[0] < 8 && right[2] < 8) << right[0] << " " << right[1] << " " << right[2];
    EXPECT_NEAR(left[0], right[1], 8);
    EXPECT_TRUE(Near(PixelAt(frame, 2, 2), kBlue));
}

// Under the sun the near ground, drawn with its splat layers, is lit as the
// distant ground drawn with the base map: a flat grey terrain shows one shade
// on both sides of the base-map distance, brighter than its unlit texture.
TEST_F(TerrainScenarioTest, TheNearSplatsAreLitAsTheDistantBaseMapSoNoSeamRunsBetween)
{
    constexpr int kSun = 1300;
    nlohmann::json description = ScriptedCameraBundle("LastFrameReporter");
    nlohmann::json& mainData = description["files"][0]["objects"];
    for (nlohmann::json& object : mainData)
        if (object["id"] == kFirstLevelObjectID + 1)
        {
            // 6 up at the near edge's middle, pitched 30 degrees down.
            object["position"] = {100, 6, 0};
            object["rotation"] = {0.25881905, 0, 0, 0.96592583};
        }
    nlohmann::json terrain = TerrainObjects(kTerrainSceneObject, kFirstScriptID + 1, kTerrainSceneData, true, 50.0);
    terrain[3]["fields"][8] = {{"float", 40.0}};
    AppendObjects(mainData, terrain);
    nlohmann::json splats = RedSplatObjects(kTerrainSceneSplat, kTerrainSceneAlphamap);
    splats[0]["pixels"] = {100, 100, 100, 255, 100, 100, 100, 255, 100, 100, 100, 255, 100, 100, 100, 255};
    AppendObjects(mainData, splats);
    // Shining 60 degrees down, along +z.
    AppendObjects(mainData, GameObjectWith(kSun, "Sun",
                                           {{{"class", "Transform"}, {"rotation", {0.5, 0, 0, 0.8660254}}},
                                            {{"class", "Light"}, {"type", 1}, {"intensity", 1.0}, {"color", {1, 1, 1, 1}}}}));
    mainData.push_back({{"id", kTerrainSceneData}, {"class", "TerrainData"}, {"name", "plain"}, {"resolution", 33},
                        {"size", {200, 20, 200}}, {"alphamapResolution", 16}, {"baseMapResolution", 16},
                        {"splats", {{{"texture", kTerrainSceneSplat}, {"tileSize", {4, 4}}}}}, {"alphamaps", {kTerrainSceneAlphamap}}});
    ProcessResult run;
    const DecodedPNG frame = SettledFrameOf(description, run);
    ASSERT_TRUE(frame.ok);
    // About 5 units ahead, within the base-map distance, and about 60 ahead, beyond it.
    const RGB nearGround = PixelAt(frame, frame.width / 2, frame.height * 4 / 5);
    const RGB farGround = PixelAt(frame, frame.width / 2, frame.height / 10);
    EXPECT_TRUE(Near(nearGround, farGround, 6)) << nearGround[0] << " " << nearGround[1] << " " << nearGround[2] << " and "
                                                << farGround[0] << " " << farGround[1] << " " << farGround[2];
    EXPECT_GT(nearGround[0], 150) << nearGround[0];
    EXPECT_NEAR(nearGround[0], nearGround[2], 2);
}

TEST_F(ScenarioTest, AScriptMakesTerrainDataWithSplatLayersAndATerrainObjectThatCollides)
{
    MakeBundle(ScriptedCameraBundle("TerrainMaker"));
    const ProcessResult run = RunPlayer({"--frames", "5"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("new data 33 x 33 steepness 0.0 adjusted 300 to 513")) << run.Text();
    // 0.25 is sample 8192, 2.5003 units of 10.
    EXPECT_TRUE(run.Has("made Terrain enabled one True user True height 2.500 scale 1.0")) << run.Text();
    EXPECT_EQ(run.Count("size refused 64.0 1.0"), 2) << run.Text();
    EXPECT_TRUE(run.Has("TerrainData.size of '' must be finite numbers, not (NaN, 10, 64); it keeps its value.")) << run.Text();
    EXPECT_TRUE(run.Has("TerrainData.size of '' must be finite numbers, not (inf, 10, 64); it keeps its value.")) << run.Text();
    EXPECT_TRUE(run.Has("out of bounds: Trying to access out-of-bounds terrain height information.")) << run.Text();
    EXPECT_TRUE(run.Has("ray meets Terrain at 2.50")) << run.Text();
    // A resolution of 10 is clamped to 16; new maps weigh layer 0 at 1.
    EXPECT_TRUE(run.Has("splats 2 tile 8,4 default 15 maps 1 SplatAlpha 0 resolution 16 16 weights 1x2x2 1.0 0.0"))
        << run.Text();
    EXPECT_TRUE(run.Has("written 1.0 0.0")) << run.Text();
    EXPECT_TRUE(run.Has("null layers: (null) still 2")) << run.Text();
    EXPECT_GE(run.Find("Terrain heights written outside the heightmap, or with an array of another size"), 0) << run.Text();
    EXPECT_TRUE(run.Has("after the refused block 2.500 delayed 0")) << run.Text();
}

// An alpha map a script made no longer readable cannot be refilled at a new
// resolution: the terrain data says so, and the other map is refilled.
TEST_F(ScenarioTest, AnAlphaMapMadeUnreadableIsNotRefilledAtANewResolution)
{
    MakeBundle(ScriptedCameraBundle("TerrainAlphamapDropped"));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(run.Count("Unable to retrieve image reference"), 1) << run.Text();
    EXPECT_TRUE(run.Has("refilled map 32 layer 0 weight 1.0")) << run.Text();
}

TEST_F(ScenarioTest, AScriptReadsTheBundledWindZoneAndWritesItsSettingsUnchangedAndATreeKeepsNoData)
{
    nlohmann::json description = ScriptedCameraBundle("WindZoneProbe");
    AppendObjects(description["files"][0]["objects"],
                  GameObjectWith(kTerrainSceneObject + 60, "Wind",
                                 {{{"class", "Transform"}},
                                  {{"class", "WindZone"}, {"mode", 1}, {"radius", 12.5}, {"windMain", 2},
                                   {"windTurbulence", 0.25}, {"windPulseMagnitude", 0.75}, {"windPulseFrequency", 0.125}}}));
    AppendObjects(description["files"][0]["objects"],
                  GameObjectWith(kTerrainSceneObject + 70, "Tree", {{{"class", "Transform"}}, {{"class", "Tree"}}}));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("bundled zone Spherical radius 12.50 main 2.00 turbulence 0.25 pulse 0.75 at 0.125 enabled True"))
        << run.Text();
    EXPECT_TRUE(run.Has("written zone 5 radius -3.00 main 0.00 turbulence 12.50 pulse -1.00 at 4.000 spherical True"))
        << run.Text();
    EXPECT_TRUE(run.Has("unbound zone raises NullReferenceException")) << run.Text();
    EXPECT_TRUE(run.Has("tree data after writing null")) << run.Text();
    EXPECT_TRUE(run.Has("unbound tree raises NullReferenceException")) << run.Text();
}
