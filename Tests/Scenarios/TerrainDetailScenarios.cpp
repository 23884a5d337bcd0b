// Terrain details through the player: grass billboards over the left half of
// a flat terrain and small cubes over its right half, seen from a camera that
// looks along the terrain, so the near ground lies within the detail distance
// and the far ground beyond it. The grass waves under a strong waving setting,
// and a script clears the grass layer at frame 6.

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kDetailTerrainObject = 1100;
constexpr int kDetailTerrainData = 1200;
constexpr int kDetailSplatTexture = 1201;
constexpr int kDetailAlphamap = 1202;
constexpr int kGrassTexture = 1203;
constexpr int kWhiteTexture = 1204;
constexpr int kCubeMesh = 1205;
constexpr int kTexturedShader = 1206;
constexpr int kRockMaterial = 1207;
constexpr int kRockPrefab = 1210;
constexpr int kResolution = 32;

constexpr const char* kTexturedShaderText =
    "Shader \"Scenario/Textured\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
    "SubShader { Pass { Lighting Off SetTexture [_MainTex] { combine texture } } } }";

nlohmann::json SolidTexture(int id, const char* name, int r, int g, int b)
{
    nlohmann::json pixels = nlohmann::json::array();
    for (int i = 0; i < 4; ++i)
        for (int channel : {r, g, b, 255})
            pixels.push_back(channel);
    return {{"id", id}, {"class", "Texture2D"}, {"name", name}, {"width", 2}, {"height", 2}, {"format", "RGBA32"},
            {"pixels", pixels}};
}

// Count rows: left half for x below 16, right half from 16 on.
nlohmann::json HalfRows(bool left, int count)
{
    nlohmann::json rows = nlohmann::json::array();
    for (int z = 0; z < kResolution; ++z)
    {
        nlohmann::json row = nlohmann::json::array();
        for (int x = 0; x < kResolution; ++x)
            row.push_back((x < kResolution / 2) == left ? count : 0);
        rows.push_back(row);
    }
    return rows;
}

class TerrainDetailScenarioTest : public ScenarioTest
{
protected:
    // Grass on the left half; on the right half rocks, or with whiteGrass white grass instead.
    static nlohmann::json DetailBundle(const std::string& script = "TerrainDetailProbe", bool whiteGrass = false);
};

nlohmann::json TerrainDetailScenarioTest::DetailBundle(const std::string& script, bool whiteGrass)
{
    nlohmann::json description = ScriptedCameraBundle(script);
    nlohmann::json& mainData = description["files"][0]["objects"];
    for (nlohmann::json& object : mainData)
        if (object["id"] == kFirstLevelObjectID + 1)
        {
            // 8 up and 4 before the terrain, pitched 30 degrees down.
            object["position"] = {16, 8, -4};
            object["rotation"] = {0.25881905, 0, 0, 0.96592583};
        }
    mainData.push_back({{"id", kFirstScriptID + 1}, {"class", "MonoScript"}, {"name", "Terrain"},
                        {"className", "Terrain"}, {"namespace", "ZorvoEngine"}, {"assembly", "ZorvoEngine.dll"}});
    const nlohmann::json fields = {{{"reference", {{"file", "mainData"}, {"id", kDetailTerrainData}}}},
                                   {{"float", 5000.0}}, {{"float", 50.0}}, {{"float", 5.0}}, {{"int", 50}},
                                   {{"float", 20.0}}, {{"float", 1.0}}, {{"float", 5.0}}, {{"float", 1000.0}},
                                   {{"int", 0}}, {{"bool", true}}, {{"int", -1}}, {{"int", 1024}}, {{"bool", true}}};
    AppendObjects(mainData, nlohmann::json::array({
        {{"id", kDetailTerrainObject}, {"class", "GameObject"}, {"name", "Terrain"},
         {"components", {kDetailTerrainObject + 1, kDetailTerrainObject + 2}}},
        {{"id", kDetailTerrainObject + 1}, {"class", "Transform"}, {"gameObject", kDetailTerrainObject}},
        {{"id", kDetailTerrainObject + 2}, {"class", "MonoBehaviour"}, {"gameObject", kDetailTerrainObject},
         {"script", {{"file", "mainData"}, {"id", kFirstScriptID + 1}}}, {"fields", fields}},
    }));
    // The rock prefab stays inactive: only its mesh and material are used.
    mainData.push_back({{"id", kCubeMesh}, {"class", "Mesh"}, {"name", "Cube"}, {"shape", "cube"}});
    mainData.push_back({{"id", kTexturedShader}, {"class", "Shader"}, {"script", kTexturedShaderText}});
    mainData.push_back({{"id", kRockMaterial}, {"class", "Material"}, {"shader", kTexturedShader},
                        {"textures", {{"_MainTex", {{"texture", kWhiteTexture}}}}}});
    nlohmann::json rock = MeshObject(kRockPrefab, "Rock", kCubeMesh, kRockMaterial, nullptr);
    rock[0]["active"] = false;
    AppendObjects(mainData, rock);
    mainData.push_back(SolidTexture(kDetailSplatTexture, "red", 255, 0, 0));
    mainData.push_back(SolidTexture(kGrassTexture, "grass", 0, 255, 0));
    mainData.push_back(SolidTexture(kWhiteTexture, "white", 255, 255, 255));
    nlohmann::json weights = nlohmann::json::array();
    for (int i = 0; i < 16 * 16; ++i)
        for (int channel : {255, 0, 0, 0})
            weights.push_back(channel);
    mainData.push_back({{"id", kDetailAlphamap}, {"class", "Texture2D"}, {"name", "SplatAlpha 0"}, {"width", 16},
                        {"height", 16}, {"format", "RGBA32"}, {"pixels", weights}});
    const nlohmann::json white = {1, 1, 1, 1};
    nlohmann::json details = {
        {"resolution", kResolution},
        {"resolutionPerPatch", 8},
        {"wavingGrassStrength", 100.0},
        {"wavingGrassAmount", 1.0},
        {"wavingGrassSpeed", 0.5},
        {"prototypes",
         {{{"texture", kGrassTexture}, {"renderMode", 0}, {"minWidth", 1.0}, {"maxWidth", 1.0}, {"minHeight", 1.0},
           {"maxHeight", 1.0}, {"healthyColor", white}, {"dryColor", white}},
          {{"prototype", kRockPrefab}, {"usePrototypeMesh", true}, {"renderMode", 1}, {"minWidth", 0.6},
           {"maxWidth", 0.6}, {"minHeight", 0.6}, {"maxHeight", 0.6}, {"healthyColor", white}, {"dryColor", white}}}},
        {"layers", {{{"prototype", 0}, {"rows", HalfRows(true, 4)}}, {{"prototype", 1}, {"rows", HalfRows(false, 1)}}}},
    };
    if (whiteGrass)
    {
        details["prototypes"][1] = details["prototypes"][0];
        details["prototypes"][1]["texture"] = kWhiteTexture;
        details["layers"][1]["rows"] = HalfRows(false, 4);
    }
    // A white sun straight down lights the ground, and the red splat saturates.
    AppendObjects(mainData, GameObjectWith(kDetailTerrainObject + 60, "Sun",
                                           {{{"class", "Transform"}, {"rotation", {0.70710678, 0, 0, 0.70710678}}},
                                            {{"class", "Light"}, {"type", 1}, {"intensity", 1}, {"color", {1, 1, 1, 1}}}}));
    mainData.push_back({{"id", kDetailTerrainData}, {"class", "TerrainData"}, {"name", "meadow"}, {"resolution", 33},
                        {"size", {32, 10, 32}}, {"alphamapResolution", 16}, {"baseMapResolution", 16},
                        {"splats", {{{"texture", kDetailSplatTexture}, {"tileSize", {4, 4}}}}}, {"alphamaps", {kDetailAlphamap}},
                        {"details", details}});
    return description;
}

// How many pixels of the rectangle pass the test.
int CountPixels(const DecodedPNG& image, int x0, int y0, int x1, int y1, const std::function<bool(const RGB&)>& test)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += test(PixelAt(image, x, y)) ? 1 : 0;
    return count;
}

bool IsGrass(const RGB& p)
{
    return p[1] > 100 && p[0] < 80 && p[2] < 80;
}

bool IsRock(const RGB& p)
{
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

int CountChanged(const DecodedPNG& a, const DecodedPNG& b, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const RGB p = PixelAt(a, x, y), q = PixelAt(b, x, y);
            count += (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2])) > 30 ? 1 : 0;
        }
    return count;
}

TEST_F(TerrainDetailScenarioTest, TerrainDetailsDrawNearTheCameraWaveAndFollowTheLayersAScriptWrites)
{
    MakeBundle(DetailBundle());
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(10, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("details 32 x 32 per patch 8 prototypes 2 modes BillboardWaving Vertexlit mesh True width 1.0"))
        << run.Text();
    EXPECT_TRUE(run.Has("supported layers 2 first 0 last 1"));
    // Columns 14 and 15 are grass, 16 and 17 are not.
    EXPECT_TRUE(run.Has("grass counts 4 4 0 0"));
    EXPECT_TRUE(run.Has("waving strength 100.0 tint 0.7"));
    // The script API's own start values differ from the stored records'.
    EXPECT_TRUE(run.Has("new prototype spread 0.1 mode Waving"));
    EXPECT_TRUE(run.Has("read back 0.25 2.0 3.5 0.1 0.75 0.25 Vertexlit False True True")) << run.Text();
    EXPECT_TRUE(run.Has("null prototype: (null), still 1"));
    EXPECT_TRUE(run.Has("own details 64 per patch 16"));
    EXPECT_TRUE(run.Has("only implemented in editor"));
    EXPECT_TRUE(run.Has("cleared grass, supported layers now 1"));
    EXPECT_TRUE(run.Has("stored 255"));
    EXPECT_TRUE(run.Has("Detail index out of bounds in DetailDatabase.SetLayers")) << run.Text();

    ASSERT_GE(frames.size(), 10u);
    const DecodedPNG early = ReadPNGAsRGB(frames[2]);
    const DecodedPNG later = ReadPNGAsRGB(frames[4]);
    const DecodedPNG cleared = ReadPNGAsRGB(frames[9]);
    ASSERT_TRUE(early.ok && later.ok && cleared.ok);
    const int w = early.width, h = early.height;
    // The bottom fifth is ground 1 to 4 units ahead; a quarter from the top it is 26 ahead, beyond the
    // detail distance of 20.
    const int nearTop = h * 4 / 5, farTop = h / 5, farBottom = h / 3;
    // Near the camera both kinds reach across the middle, the grass when it sways, the cubes in perspective.
    const int left = w / 2 - w / 10, right = w / 2 + w / 10;
    const int nearGrass = CountPixels(early, 0, nearTop, left, h, IsGrass);
    const int nearRock = CountPixels(early, right, nearTop, w, h, IsRock);
    const int region = left * (h - nearTop);
    EXPECT_GT(nearGrass, region / 2) << nearGrass << " of " << region;
    EXPECT_GT(nearRock, region / 20) << nearRock << " of " << region;
    EXPECT_EQ(CountPixels(early, 0, nearTop, left, h, IsRock), 0);
    EXPECT_EQ(CountPixels(early, 0, farTop, w, farBottom, IsGrass), 0);
    EXPECT_EQ(CountPixels(early, 0, farTop, w, farBottom, IsRock), 0);
    EXPECT_GT(CountPixels(early, 0, farTop, w, farBottom, [](const RGB& p) { return p[0] > 200 && p[1] < 60; }), 0);

    // The grass sways between frames; the far ground and the rocks stand still.
    EXPECT_GT(CountChanged(early, later, 0, nearTop, left, h), 20);
    EXPECT_EQ(CountChanged(early, later, 0, farTop, w, farBottom), 0);
    EXPECT_EQ(CountChanged(early, later, w * 2 / 3, nearTop, w, h), 0);

    // Without its grass layer the left half shows the red ground.
    EXPECT_EQ(CountPixels(cleared, 0, nearTop, left, h, IsGrass), 0);
    EXPECT_GT(CountPixels(cleared, right, nearTop, w, h, IsRock), region / 20);
}
}

// Heights written in the delayed form and then applied move the grass with the
// ground: the grass built on the old ground would lie under the raised one.
TEST_F(TerrainDetailScenarioTest, AppliedDelayedHeightChangesLiftTheGrassWithTheGround)
{
    MakeBundle(DetailBundle("TerrainDelayedRaise"));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(6, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("raised to 5.0")) << run.Text();
    ASSERT_GE(frames.size(), 6u);
    const DecodedPNG before = ReadPNGAsRGB(frames[1]), after = ReadPNGAsRGB(frames[5]);
    ASSERT_TRUE(before.ok && after.ok);
    const int w = before.width, h = before.height;
    // From a tenth to two fifths down the frame: the ground beyond the detail distance before,
    // the raised ground within it after, where grass built on the old ground could not show.
    const int top = h / 10, bottom = h * 2 / 5, region = w / 2 * (bottom - top);
    EXPECT_GT(CountPixels(before, 0, bottom, w / 2, h, IsGrass), region / 4);
    EXPECT_LT(CountPixels(before, 0, top, w / 2, bottom, IsGrass), region / 100);
    const int lifted = CountPixels(after, 0, top, w / 2, bottom, IsGrass);
    EXPECT_GT(lifted, region / 10) << lifted << " of " << region;
}

TEST_F(TerrainDetailScenarioTest, TheFixedFunctionDeviceDrawsTheTerrainWithoutItsDetails)
{
    MakeBundle(DetailBundle());
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(4, run, {"--gles", "1.1"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GE(frames.size(), 3u);
    const DecodedPNG frame = ReadPNGAsRGB(frames[2]);
    ASSERT_TRUE(frame.ok);
    // The detail shaders need programs; the ground shows through the base map's fallback.
    const int w = frame.width, h = frame.height;
    EXPECT_EQ(CountPixels(frame, 0, h / 2, w, h, IsGrass), 0);
    EXPECT_EQ(CountPixels(frame, 0, h / 2, w, h, IsRock), 0);
    EXPECT_GT(CountPixels(frame, 0, h / 2, w, h, [](const RGB& p) { return p[2] < 100; }), w * h / 4) << run.Text();
}

// With grass textures alone the atlas is packed while the level loads; each half's grass still
// shows its own texture's part of the atlas and none of the other's.
TEST_F(TerrainDetailScenarioTest, GrassFromAnAtlasPackedWhileLoadingShowsEachTexture)
{
    MakeBundle(DetailBundle("DetailPrototypeLister", true));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(4, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("detail textures grass white")) << run.Text();
    ASSERT_GE(frames.size(), 3u);
    const DecodedPNG frame = ReadPNGAsRGB(frames[2]);
    ASSERT_TRUE(frame.ok);
    const int w = frame.width, h = frame.height;
    // The near ground; the white grass leans over the middle in perspective.
    const int nearTop = h * 4 / 5, left = w / 4, right = w * 3 / 4;
    const int region = left * (h - nearTop);
    // White to grey: bright in every channel, near as bright in each.
    auto isPale = [](const RGB& p) {
        const int low = std::min({p[0], p[1], p[2]}), high = std::max({p[0], p[1], p[2]});
        return low > 100 && high - low < 60;
    };
    EXPECT_GT(CountPixels(frame, 0, nearTop, left, h, IsGrass), region / 2);
    EXPECT_GT(CountPixels(frame, right, nearTop, w, h, isPale), region / 2);
    EXPECT_EQ(CountPixels(frame, 0, nearTop, left, h, isPale), 0);
    EXPECT_EQ(CountPixels(frame, right, nearTop, w, h, IsGrass), 0);
}
