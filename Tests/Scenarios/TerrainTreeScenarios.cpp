// Trees on a bundled terrain: a green tree prototype placed near the
// camera (drawn as a mesh) and far from it (drawn as a billboard showing the
// imposter texture), a tree a script adds, the trees' capsule colliders and
// the sun that lights them.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kTreeTerrainObject = 1100;
constexpr int kTreePrefab = 1150;
constexpr int kBall = 1160;
constexpr int kSun = 1170;
constexpr int kTreeTerrainData = 1200;
constexpr int kTreeSplatTexture = 1201;
constexpr int kTreeAlphamap = 1202;
constexpr int kTreeMesh = 1203;
constexpr int kTreeMaterial = 1204;

bool IsGreen(const RGB& pixel)
{
    return pixel[1] > 150 && pixel[0] < 80 && pixel[2] < 80;
}

// How many pixels of the square around (x, y) are the trees' green.
int GreenAround(const DecodedPNG& frame, int x, int y, int radius)
{
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            count += IsGreen(PixelAt(frame, x + dx, y + dy)) ? 1 : 0;
    return count;
}

// Where the trees stand on the 640 x 960 screen: the near one 24 units ahead, the far one 150
// ahead and 30 to the right, the one the script adds 40 ahead and 10 to the left.
constexpr int kNearX = 320, kNearY = 560;
constexpr int kFarX = 486, kFarY = 495;
constexpr int kAddedX = 112, kAddedY = 540;
// The far tree's picture fits this square around its middle.
constexpr int kFarRadius = 30;

class TerrainTreeScenarioTest : public ScenarioTest
{
protected:
    // The third frame the player shows of the tree bundle with that billboard distance.
    DecodedPNG SettledFrame(double billboardStart, std::vector<std::string> options = {},
                            const nlohmann::json& moreTrees = nlohmann::json::array())
    {
        ProcessResult run;
        return SettledFrameOf(TreeBundle(billboardStart, "TerrainTreeProbe", moreTrees), run, std::move(options));
    }

    // A flat red terrain 200 units square; the camera stands 6 units above its near edge's
    // middle, looking along +z. Trees 3 wide and 8 high (the content tool's tree scaled): one 24 units ahead,
    // one 150 ahead and 30 to the right. A ball 12 up above the near tree.
    // A white directional sun shines along the sun rotation (by default the camera's view, lighting
    // the trees' sides that face the camera).
    static nlohmann::json TreeBundle(double billboardStart, const std::string& script = "TerrainTreeProbe",
                                     const nlohmann::json& moreTrees = nlohmann::json::array(),
                                     const nlohmann::json& sunRotation = {0, 0, 0, 1})
    {
        nlohmann::json description = ScriptedCameraBundle(script);
        nlohmann::json& mainData = description["files"][0]["objects"];
        for (nlohmann::json& object : mainData)
            if (object["id"] == kFirstLevelObjectID + 1)
                object["position"] = {100, 6, 0};
        mainData.push_back(Script(kFirstScriptID + 2, "TreeBallReporter"));
        AppendObjects(mainData, TerrainObjects(kTreeTerrainObject, kFirstScriptID + 1, kTreeTerrainData, true, billboardStart));
        // The prefab is not in the scene itself: only the terrain draws it.
        AppendObjects(mainData, nlohmann::json::array({
            {{"id", kTreePrefab}, {"class", "GameObject"}, {"name", "Green Tree"}, {"active", false},
             {"components", {kTreePrefab + 1, kTreePrefab + 2, kTreePrefab + 3, kTreePrefab + 4}}},
            {{"id", kTreePrefab + 1}, {"class", "Transform"}, {"gameObject", kTreePrefab}},
            {{"id", kTreePrefab + 2}, {"class", "MeshFilter"}, {"gameObject", kTreePrefab}, {"mesh", kTreeMesh}},
            {{"id", kTreePrefab + 3}, {"class", "MeshRenderer"}, {"gameObject", kTreePrefab}, {"materials", {kTreeMaterial}}},
            {{"id", kTreePrefab + 4}, {"class", "CapsuleCollider"}, {"gameObject", kTreePrefab}, {"radius", 0.5},
             {"height", 2.0}, {"center", {0, 1, 0}}},
        }));
        mainData.push_back({{"id", kTreeMesh}, {"class", "Mesh"}, {"name", "Tree"}, {"shape", "tree"}});
        mainData.push_back({{"id", kTreeMaterial}, {"class", "Material"}, {"name", "Tree"},
                            {"shader", "Nature/Soft Occlusion"},
                            {"colors", {{"_Color", {0, 1, 0, 1}}}}});
        AppendObjects(mainData, GameObjectWith(kBall, "Ball",
                                               {{{"class", "Transform"}, {"position", {100, 12, 24}}},
                                                {{"class", "SphereCollider"}, {"radius", 0.5}},
                                                {{"class", "Rigidbody"}},
                                                {{"class", "MonoBehaviour"},
                                                 {"script", {{"file", "mainData"}, {"id", kFirstScriptID + 2}}}}}));
        AppendObjects(mainData, GameObjectWith(kSun, "Sun",
                                               {{{"class", "Transform"}, {"rotation", sunRotation}},
                                                {{"class", "Light"}, {"type", 1}, {"intensity", 1}, {"color", {1, 1, 1, 1}}}}));
        nlohmann::json trees = {
            {"prototypes", {{{"prefab", kTreePrefab}, {"bendFactor", 1.0}}}},
            {"instances",
             {{{"position", {0.5, 0.12}}, {"widthScale", 3}, {"heightScale", 4}},
              {{"position", {0.65, 0.75}}, {"widthScale", 3}, {"heightScale", 4}}}}};
        for (const nlohmann::json& tree : moreTrees)
            trees["instances"].push_back(tree);
        mainData.push_back({{"id", kTreeTerrainData}, {"class", "TerrainData"}, {"name", "forest"}, {"resolution", 33},
                            {"size", {200, 20, 200}}, {"alphamapResolution", 16}, {"baseMapResolution", 16},
                            {"splats", {{{"texture", kTreeSplatTexture}, {"tileSize", {4, 4}}}}},
                            {"alphamaps", {kTreeAlphamap}}, {"trees", trees}});
        AppendObjects(mainData, RedSplatObjects(kTreeSplatTexture, kTreeAlphamap));
        return description;
    }
};

TEST_F(TerrainTreeScenarioTest, NearTreesDrawAsMeshesFarOnesAsBillboardsAndAScriptAddsOne)
{
    MakeBundle(TreeBundle(50.0));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(10, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("trees 2 prototypes 1 prefab Green Tree first at 0.50 0.12 scale 3.0 4.0")) << run.Text();
    // The tree was given 0.9 up; adding it puts it on the flat ground.
    EXPECT_TRUE(run.Has("added tree 3 on the ground 0.00")) << run.Text();
    ASSERT_GE(frames.size(), 10u);
    const DecodedPNG before = ReadPNGAsRGB(frames[2]);
    const DecodedPNG after = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(before.ok && after.ok);
    EXPECT_TRUE(IsGreen(PixelAt(before, kNearX, kNearY)));
    EXPECT_TRUE(IsGreen(PixelAt(before, kFarX, kFarY)));
    EXPECT_FALSE(IsGreen(PixelAt(before, kAddedX, kAddedY)));
    EXPECT_TRUE(IsGreen(PixelAt(after, kAddedX, kAddedY)));
    EXPECT_TRUE(IsGreen(PixelAt(after, kNearX, kNearY)));
    // Nothing green where no tree stands.
    EXPECT_EQ(GreenAround(after, 560, 700, 20), 0);

    // Drawn as a mesh instead (billboards only from 500 on), the far tree covers about as many
    // pixels as its billboard did: the imposter image is the tree's picture.
    const DecodedPNG mesh = SettledFrame(500.0);
    ASSERT_TRUE(mesh.ok);
    const int billboardPixels = GreenAround(before, kFarX, kFarY, kFarRadius);
    const int meshPixels = GreenAround(mesh, kFarX, kFarY, kFarRadius);
    EXPECT_GT(meshPixels, 200);
    EXPECT_NEAR(billboardPixels, meshPixels, meshPixels / 4) << billboardPixels << " " << meshPixels;
}

// The imposter images are drawn only with the passes the quality level allows:
// the imposter shader's second pass, which paints magenta, needs soft
// vegetation, which the default "Good" level has and "Simple" leaves off.
TEST_F(TerrainTreeScenarioTest, ImposterImagesSkipThePassesTheQualityLevelLeavesOut)
{
    constexpr int kTreeShader = 1205, kImposterShader = 1206;
    struct Case
    {
        const char* script;
        bool magenta;
    };
    for (const Case& c : {Case{"TerrainTreeProbe", true}, Case{"SimpleQualityLevel", false}})
    {
        nlohmann::json description = TreeBundle(50.0, c.script);
        nlohmann::json& mainData = description["files"][0]["objects"];
        mainData.push_back({{"id", kTreeShader}, {"class", "Shader"},
                            {"script", "Shader \"Scenario/Tree\" { SubShader { Tags { \"BillboardShader\" = \"Scenario/Imposter\" "
                                       "\"RenderType\" = \"Opaque\" } Pass { Lighting Off Cull Off Color (0, 1, 0, 1) } } }"}});
        mainData.push_back({{"id", kImposterShader}, {"class", "Shader"},
                            {"script", "Shader \"Scenario/Imposter\" { SubShader { Pass { Lighting Off Cull Off Color (0, 1, 0, 1) } "
                                       "Pass { Tags { \"RequireOptions\" = \"SoftVegetation\" } Lighting Off Cull Off "
                                       "Color (1, 0, 1, 1) } } }"}});
        for (nlohmann::json& object : mainData)
        {
            if (object["id"] == kTreeMaterial)
            {
                object["shader"] = kTreeShader;
                object.erase("colors");
            }
            // Billboard shaders are found by name through the script mapper.
            if (object["class"] == "ScriptMapper")
                object["shaders"].push_back({kImposterShader, "Scenario/Imposter"});
        }
        ProcessResult run;
        const DecodedPNG frame = SettledFrameOf(description, run);
        ASSERT_TRUE(frame.ok);
        int magenta = 0;
        for (int dy = -kFarRadius; dy <= kFarRadius; ++dy)
            for (int dx = -kFarRadius; dx <= kFarRadius; ++dx)
            {
                const RGB p = PixelAt(frame, kFarX + dx, kFarY + dy);
                magenta += p[0] > 150 && p[2] > 150 && p[1] < 80 ? 1 : 0;
            }
        if (c.magenta)
            EXPECT_GT(magenta, 100) << c.script;
        else
        {
            EXPECT_TRUE(run.Has("quality level Simple")) << run.Text();
            EXPECT_EQ(magenta, 0) << c.script;
            EXPECT_GT(GreenAround(frame, kFarX, kFarY, kFarRadius), 100) << c.script;
        }
    }
}

TEST_F(TerrainTreeScenarioTest, WithoutImpostersTheFixedFunctionDeviceEndsTreesAtTheBillboardDistance)
{
    const DecodedPNG frame = SettledFrame(50.0, {"--gles", "1.1"});
    ASSERT_TRUE(frame.ok);
    EXPECT_TRUE(IsGreen(PixelAt(frame, kNearX, kNearY)));
    EXPECT_EQ(GreenAround(frame, kFarX, kFarY, kFarRadius), 0);
    // The far tree was left out for its distance alone: within the billboard distance it is a mesh.
    const DecodedPNG mesh = SettledFrame(500.0, {"--gles", "1.1"});
    ASSERT_TRUE(mesh.ok);
    EXPECT_TRUE(IsGreen(PixelAt(mesh, kFarX, kFarY)));
}

TEST_F(TerrainTreeScenarioTest, ABallFallsOntoATreesCapsule)
{
    MakeBundle(TreeBundle(50.0));
    const ProcessResult run = RunPlayer({"--frames", "90"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // The capsule of radius 0.5 x 3 and height 2 x 4, its centre 1 x 4 up, reaches 8 up.
    EXPECT_TRUE(run.Has("ray down onto the far tree meets Terrain at 8.0")) << run.Text();
    // The ball (radius 0.5) touches it with its centre about 8.5 up (less what one step sinks it
    // in), far above the ground, where it would touch at 0.5.
    const std::string text = run.Text();
    const size_t hit = text.find("ball hit Terrain at ");
    ASSERT_NE(hit, std::string::npos) << text;
    const double height = std::atof(text.c_str() + hit + std::strlen("ball hit Terrain at "));
    EXPECT_GT(height, 7.9) << text;
    EXPECT_LT(height, 8.6) << text;

    // A terrain collider asked for no tree colliders lets the ray through to the ground.
    nlohmann::json bundle = TreeBundle(50.0);
    for (nlohmann::json& object : bundle["files"][0]["objects"])
        if (object["id"] == kTreeTerrainObject + 3)
            object["createTreeColliders"] = false;
    MakeBundle(bundle);
    const ProcessResult bare = RunPlayer({"--frames", "2"});
    ASSERT_EQ(bare.exitStatus, 0) << bare.Text();
    EXPECT_TRUE(bare.Has("ray down onto the far tree meets Terrain at 0.0")) << bare.Text();
}
// A stored tree whose prototype index names no prototype (patched into the
// written level, which the content tool would refuse) is left out with the
// message; the two good trees, the ground and its collider stay.
TEST_F(TerrainTreeScenarioTest, AStoredTreeWithoutAPrototypeIsLeftOutAndTheTerrainStays)
{
    constexpr float kMarkedWidth = 12345.5f;
    MakeBundle(TreeBundle(50.0, "TerrainTreeProbe", {{{"position", {0.3, 0.3}}, {"widthScale", kMarkedWidth}}}));
    const std::string level = DataFolder() + "/mainData";
    std::ifstream in(level, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    char marked[4];
    std::memcpy(marked, &kMarkedWidth, 4);
    const size_t at = bytes.find(std::string(marked, 4));
    ASSERT_NE(at, std::string::npos);
    // widthScale, heightScale, colour, lightmap colour, then the prototype index.
    const int32_t strayIndex = 7;
    std::memcpy(&bytes[at + 16], &strayIndex, 4);
    std::ofstream(level, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(3, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("Prototype for tree missing.")) << run.Text();
    EXPECT_LT(run.FindPrefix("Terrain data has inconsistent sizes"), 0) << run.Text();
    EXPECT_TRUE(run.Has("trees 2 prototypes 1 prefab Green Tree first at 0.50 0.12 scale 3.0 4.0")) << run.Text();
    EXPECT_TRUE(run.Has("ray down onto the far tree meets Terrain at 8.0")) << run.Text();
}

TEST_F(TerrainTreeScenarioTest, AScriptEditsTheTreesThroughTheTerrainData)
{
    MakeBundle(TreeBundle(50.0, "TreeEditor"));
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const char* const lines[] = {
        "has trees True 2",
        // Clamped to [0, 1], times 255, truncated: 0.5 gives 127.
        "tint 1.000 0.000 0.498 1.000",
        "replaced 3 indices 0 0 clamped x 0.00",
        "removed near the middle 2 left 1 none more 0",
        "tree on the raised ground 0.50",
        "prototype Green Tree bends 1.00",
        "prototypes 2 bends 0.50 second prefab null True",
        "null prototypes raises NullReferenceException '(null)'",
        "a null prototype raises NullReferenceException '(null)'",
        "null instances raises NullReferenceException '(null)'",
        "only implemented in editor",
        "A tree couldn't be loaded because the prefab is missing",
        "still 2 prototypes and 1 trees",
        "renderer lightmap 3",
        "rendering for no camera raises NullReferenceException ''",
        "shadow casters of no light raises NullReferenceException ''",
        "a second clean-up raises nothing",
        "a renderer of no data raises NullReferenceException ''",
    };
    for (const char* line : lines)
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.Text();
}
// A grove of 500 small trees 140 to 160 units ahead fills batches of their own (with the far
// tree, two), each drawn as one billboard mesh, about as the same trees drawn as meshes look.
TEST_F(TerrainTreeScenarioTest, ADistantGroveDrawsAsOneBatchOfBillboards)
{
    nlohmann::json grove = nlohmann::json::array();
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 25; ++column)
            grove.push_back({{"position", {0.55 + column * 0.008, 0.7 + row * 0.005}}, {"widthScale", 1.5}, {"heightScale", 1.5}});
    const DecodedPNG billboards = SettledFrame(50.0, {}, grove);
    const DecodedPNG meshes = SettledFrame(500.0, {}, grove);
    ASSERT_TRUE(billboards.ok && meshes.ok);
    // The grove's band right of the middle, along the horizon.
    int billboardPixels = 0, meshPixels = 0;
    for (int y = 485; y < 520; ++y)
        for (int x = 380; x < 600; ++x)
            if (std::abs(x - kFarX) > kFarRadius)
            {
                billboardPixels += IsGreen(PixelAt(billboards, x, y)) ? 1 : 0;
                meshPixels += IsGreen(PixelAt(meshes, x, y)) ? 1 : 0;
            }
    EXPECT_GT(meshPixels, 2000);
    EXPECT_NEAR(billboardPixels, meshPixels, meshPixels / 4) << billboardPixels << " " << meshPixels;
}

// How bright the tree's pixels (green above red and blue) of a rectangle are on average.
double TreeBrightness(const DecodedPNG& frame, int left, int top, int right, int bottom)
{
    long sum = 0, count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            const RGB pixel = PixelAt(frame, x, y);
            if (pixel[1] > pixel[0] + 8 && pixel[1] > pixel[2] + 8)
            {
                sum += pixel[1];
                ++count;
            }
        }
    return count > 0 ? static_cast<double>(sum) / count : 0.0;
}

// The sun shines along +x (turned a quarter about y): the trees' left sides face it, their right
// sides are in the shade, lit by the ambient light alone. The near tree is a mesh, the far one a
// billboard showing its imposter, lit the same way; the fixed-function device, without imposters,
// lights the mesh by the scene's lights. Dimming the sun darkens the lit sides.
TEST_F(TerrainTreeScenarioTest, TheSunLightsTheTreesSideThatFacesIt)
{
    const double half = std::sqrt(0.5);
    MakeBundle(TreeBundle(50.0, "TreeLightDimmer", nlohmann::json::array(), {0, half, 0, half}));
    struct Device
    {
        std::vector<std::string> options;
        bool billboards;
    };
    const Device devices[] = {{{}, true}, {{"--gles", "1.1"}, false}};
    for (const Device& device : devices)
    {
        const std::string name = device.billboards ? "programmable" : "fixed function";
        ProcessResult run;
        const std::vector<std::string> frames = CaptureFrames(10, run, device.options);
        ASSERT_EQ(run.exitStatus, 0) << run.Text();
        EXPECT_TRUE(run.Has("sun dimmed to 0.25")) << run.Text();
        ASSERT_GE(frames.size(), 10u);
        const DecodedPNG lit = ReadPNGAsRGB(frames[2]);
        const DecodedPNG dimmed = ReadPNGAsRGB(frames.back());
        ASSERT_TRUE(lit.ok && dimmed.ok);

        const double nearLeft = TreeBrightness(lit, kNearX - 60, kNearY - 120, kNearX - 5, kNearY + 40);
        const double nearRight = TreeBrightness(lit, kNearX + 5, kNearY - 120, kNearX + 60, kNearY + 40);
        EXPECT_GT(nearLeft, 150.0) << name;
        EXPECT_GT(nearLeft, nearRight * 2.0) << name << " " << nearLeft << " " << nearRight;
        if (device.billboards)
        {
            const double farLeft = TreeBrightness(lit, kFarX - kFarRadius, kFarY - kFarRadius, kFarX - 2, kFarY + kFarRadius);
            const double farRight = TreeBrightness(lit, kFarX + 2, kFarY - kFarRadius, kFarX + kFarRadius, kFarY + kFarRadius);
            EXPECT_GT(farLeft, farRight * 1.5) << farLeft << " " << farRight;
        }

        const double dimmedLeft = TreeBrightness(dimmed, kNearX - 60, kNearY - 120, kNearX - 5, kNearY + 40);
        EXPECT_LT(dimmedLeft, nearLeft * 0.5) << name << " " << dimmedLeft << " " << nearLeft;
        EXPECT_GT(dimmedLeft, nearRight) << name << " " << dimmedLeft << " " << nearRight;
    }
}

// A tree a script adds or removes shows in the frame of that update, whether the terrain's
// renderers take the change at once or through a reload a height edit left due.
TEST_F(TerrainTreeScenarioTest, TreesAScriptAddsOrRemovesShowInTheSameFrame)
{
    MakeBundle(TreeBundle(50.0, "TreePlanter"));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(16, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::string text = run.Text();
    struct Change
    {
        const char* report;
        int trees;
        bool shown;
    };
    const Change changes[] = {{"planted at frame ", 3, true}, {"cleared at frame ", 2, false}, {"planted at frame ", 3, true}};
    size_t from = 0;
    for (const Change& change : changes)
    {
        const size_t at = text.find(change.report, from);
        ASSERT_NE(at, std::string::npos) << text;
        from = at + 1;
        const int frame = std::atoi(text.c_str() + at + std::strlen(change.report));
        EXPECT_NE(text.find(" trees " + std::to_string(change.trees), at), std::string::npos) << text;
        ASSERT_GE(frame, 1);
        ASSERT_LT(static_cast<size_t>(frame), frames.size());
        const DecodedPNG before = ReadPNGAsRGB(frames[frame - 1]);
        const DecodedPNG after = ReadPNGAsRGB(frames[frame]);
        ASSERT_TRUE(before.ok && after.ok);
        EXPECT_EQ(IsGreen(PixelAt(before, kAddedX, kAddedY)), !change.shown) << change.report << frame;
        EXPECT_EQ(IsGreen(PixelAt(after, kAddedX, kAddedY)), change.shown) << change.report << frame;
    }
}
}
