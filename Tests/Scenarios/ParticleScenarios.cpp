// The modular particle system through the player: a bundled system that plays
// on awake draws its particles into the frame at the rate it emits, and a
// script drives a second one through Emit, GetParticles/SetParticles,
// enableEmission, Play, Pause, Stop and Clear. Mesh mode draws a mesh per
// particle, and the demo level's fountain and burst play.

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioPaths.h"

namespace
{
using RGB = std::array<int, 3>;

constexpr float kFountainRate = 50.0f;

} // namespace

class ParticleScenarioTest : public ScenarioTest
{
protected:
    static nlohmann::json ParticleBundle();
    // Sets the fields on the bundle's object of the local ID.
    static void EditObject(nlohmann::json& description, int id, const nlohmann::json& fields);
    // A green "Glitter" system without a renderer, at the origin, as the
    // fountain's birth sub-emitter, its particles moving away from the camera at the speed.
    static void AddGlitter(nlohmann::json& description, float startSpeed);
    // The last of 24 frames the player draws of the bundle; not ok when the run failed.
    DecodedPNG LastFrame(const nlohmann::json& description);
    // The frame's pixel at a point of the plane z = 0, seen by the bundle's
    // camera five units back with its 60 degree view; the point must be in view.
    static RGB PixelOfPoint(const DecodedPNG& frame, double x, double y);
};

RGB ParticleScenarioTest::PixelOfPoint(const DecodedPNG& frame, double x, double y)
{
    const double halfHeight = 5.0 * std::tan(3.14159265 / 6.0);
    const double aspect = static_cast<double>(frame.width) / frame.height;
    return PixelAtFraction(frame, 0.5 + x / (2.0 * halfHeight * aspect), 0.5 - y / (2.0 * halfHeight));
}

void ParticleScenarioTest::AddGlitter(nlohmann::json& description, float startSpeed)
{
    constexpr int kGlitterID = 2020;
    EditObject(description, 2002, {{"subEmitters", {{"birth", kGlitterID + 2}}}});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back({{"id", kGlitterID}, {"class", "GameObject"}, {"name", "Glitter"}, {"components", {kGlitterID + 1, kGlitterID + 2}}});
    objects.push_back({{"id", kGlitterID + 1}, {"class", "Transform"}, {"gameObject", kGlitterID}, {"position", {0, 0, 0}}});
    objects.push_back({{"id", kGlitterID + 2}, {"class", "ParticleSystem"}, {"gameObject", kGlitterID}, {"playOnAwake", false},
                       {"emissionRate", 20}, {"startLifetime", 10}, {"startSpeed", startSpeed}, {"startSize", 1},
                       {"startRotation", 0}, {"startColor", {0, 1, 0, 1}}, {"shape", {{"enabled", false}}}});
}

void ParticleScenarioTest::EditObject(nlohmann::json& description, int id, const nlohmann::json& fields)
{
    for (nlohmann::json& object : description["files"][0]["objects"])
        if (object["id"] == id)
            object.update(fields);
}

DecodedPNG ParticleScenarioTest::LastFrame(const nlohmann::json& description)
{
    MakeBundle(description);
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(24, run);
    EXPECT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_FALSE(frames.empty()) << run.Text();
    DecodedPNG frame = run.exitStatus == 0 && !frames.empty() ? ReadPNGAsRGB(frames.back()) : DecodedPNG{};
    frame.ok = frame.ok && frame.width > 16 && frame.height > 16;
    return frame;
}

// A camera five units back clearing to blue with the probe script; a red
// "Fountain" at the origin that plays on awake, its unit quads staying where
// they are born; and a stopped "Puppet" far to the side for the script.
nlohmann::json ParticleScenarioTest::ParticleBundle()
{
    constexpr int kTintShaderID = 1990, kTintID = 1991, kFountainID = 2000, kPuppetID = 2010;
    nlohmann::json description = ScriptedCameraBundle("ParticleProbe", 5);
    nlohmann::json& objects = description["files"][0]["objects"];
    AddVertexColourMaterial(objects, kTintShaderID, kTintID, "Tint");
    const std::tuple<int, const char*, nlohmann::json, nlohmann::json> systems[] = {
        {kFountainID, "Fountain", {0, 0, 0},
         {{"emissionRate", kFountainRate}, {"startLifetime", 10}, {"startSpeed", 0}, {"startSize", 1}, {"startRotation", 0},
          {"startColor", {1, 0, 0, 1}}, {"randomSeed", 3}, {"shape", {{"enabled", false}}}}},
        {kPuppetID, "Puppet", {100, 0, 0},
         {{"playOnAwake", false}, {"emissionRate", 0}, {"startLifetime", 10}, {"shape", {{"enabled", false}}}}},
    };
    for (const auto& [id, name, position, system] : systems)
    {
        objects.push_back({{"id", id}, {"class", "GameObject"}, {"name", name}, {"components", {id + 1, id + 2, id + 3}}});
        objects.push_back({{"id", id + 1}, {"class", "Transform"}, {"gameObject", id}, {"position", position}});
        nlohmann::json component = system;
        component["id"] = id + 2;
        component["class"] = "ParticleSystem";
        component["gameObject"] = id;
        objects.push_back(component);
        objects.push_back({{"id", id + 3}, {"class", "ParticleSystemRenderer"}, {"gameObject", id}, {"materials", {kTintID}}});
    }
    return description;
}

TEST_F(ParticleScenarioTest, ABundledParticleSystemPlaysOnAwakeAndDrawsItsParticles)
{
    MakeBundle(ParticleBundle());
    ProcessResult run;
    // Game time steps a thirtieth of a second a frame, however long the
    // frames of a loaded machine take.
    const std::vector<std::string> frames = CaptureFrames(24, run, {"--frame-clock"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    const long line = run.FindPrefix("ParticleProbe fountain ");
    ASSERT_GE(line, 0) << run.Text();
    std::istringstream fields(run.lines[static_cast<size_t>(line)].substr(std::string("ParticleProbe fountain ").size()));
    int count = 0;
    float rate = 0.0f, seconds = 0.0f;
    std::string playing;
    fields >> count >> rate >> seconds >> playing;
    EXPECT_EQ(kFountainRate, rate);
    EXPECT_EQ("True", playing);
    // The count follows rate x time, give or take a frame's emission.
    EXPECT_GT(count, 0) << run.Text();
    EXPECT_NEAR(kFountainRate * seconds, static_cast<float>(count), kFountainRate * 0.1f + 1.0f) << run.Text();

    ASSERT_FALSE(frames.empty());
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok && frame.width > 16 && frame.height > 16);
    // The unit quads at the origin cover the centre; the corners show the clear colour.
    EXPECT_EQ(PixelAtFraction(frame, 0.5, 0.5), kRed);
    EXPECT_EQ(PixelAtFraction(frame, 0.02, 0.02), kBlue);
    EXPECT_EQ(PixelAtFraction(frame, 0.75, 0.5), kBlue);
}

TEST_F(ParticleScenarioTest, AScriptEmitsReadsReplacesAndSilencesParticles)
{
    MakeBundle(ParticleBundle());
    const ProcessResult run = RunPlayer({"--frames", "10"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    for (const char* line : {"ParticleProbe puppet False False 0", "ParticleProbe emitted 7 True",
                             "ParticleProbe records 7 5 2 True True 0", "ParticleProbe whole array 8",
                             "ParticleProbe playing True False", "ParticleProbe muted 0", "ParticleProbe unmuted True",
                             "ParticleProbe paused False True", "ParticleProbe stopped 0 False",
                             "ParticleProbe refused True True True", "ParticleProbe flooded 1000",
                             "A particle system takes only a finite number for startSize; the call is ignored.",
                             "A particle system takes only a finite number for playbackSpeed; the call is ignored.",
                             "A particle system takes only a finite number for Simulate; the call is ignored.",
                             "A particle system holds from 0 to 16384 particles; Emit(10000000) is taken as 16384."})
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.Text();
}

// Stored counts far beyond what a system holds, endless emission of long-lived
// particles or one huge burst, are brought down to the most a system holds,
// said so, and the player goes on drawing frame after frame. The particles are
// small so that the software rasteriser's fill does not set the pace.
TEST_F(ParticleScenarioTest, AStoredSystemAskingForFarTooManyParticlesIsBoundedAndTheFramesGoOn)
{
    const std::tuple<const char*, nlohmann::json> cases[] = {
        {"1000000000", {{"maxParticles", 1000000000}, {"emissionRate", 1000000000}, {"startLifetime", 1000}, {"startSize", 0.05}}},
        {"100000000", {{"maxParticles", 100000000}, {"emissionRate", 0}, {"bursts", {{0, 65000}}}, {"startLifetime", 100},
          {"startSize", 0.05}}},
    };
    for (const auto& [stored, fields] : cases)
    {
        nlohmann::json description = ParticleBundle();
        EditObject(description, 2002, fields);
        const DecodedPNG frame = LastFrame(description);
        ASSERT_TRUE(frame.ok) << stored;
        EXPECT_EQ(PixelAtFraction(frame, 0.5, 0.5), kRed) << stored;
        const ProcessResult run = RunPlayer({"--frames", "2"});
        EXPECT_TRUE(run.Has(std::string("A particle system holds from 0 to 16384 particles; its stored maximum of ") + stored +
                            " is taken as 16384."))
            << run.Text();
    }
}

// A system a script adds brings its renderer with the default particle
// material and draws; a particle's rotation reads and writes in degrees, so
// the quad turned by 45 stands as a diamond whose corner reaches past the
// half-width of the square.
TEST_F(ParticleScenarioTest, ASystemAddedFromAScriptDrawsAndItsParticlesTurnInDegrees)
{
    const DecodedPNG frame = LastFrame(ScriptedCameraBundle("ParticleFromScript", 5));
    ASSERT_TRUE(frame.ok);
    const ProcessResult run = RunPlayer({"--frames", "4"});
    EXPECT_TRUE(run.Has("ParticleFromScript renderer True Default-Particle")) << run.Text();
    EXPECT_TRUE(run.Has("ParticleFromScript start rotation 1 90")) << run.Text();
    const RGB corner = PixelOfPoint(frame, 0.6, 0.0), beside = PixelOfPoint(frame, 0.45, 0.45);
    EXPECT_GT(corner[0], 200) << corner[0] << " " << corner[1] << " " << corner[2];
    EXPECT_LT(corner[2], 60) << corner[0] << " " << corner[1] << " " << corner[2];
    EXPECT_EQ(beside, kBlue);
}

// The fountain drawn as meshes: each particle a sphere of its start size, so
// the frame shows a disc where the quads showed a square.
TEST_F(ParticleScenarioTest, MeshModeDrawsACopyOfTheMeshForEveryParticle)
{
    constexpr int kSphereMeshID = 1980;
    nlohmann::json description = ParticleBundle();
    EditObject(description, 2002, {{"startSize", 2}});
    EditObject(description, 2003, {{"renderMode", 4}, {"mesh", kSphereMeshID}});
    description["files"][0]["objects"].push_back({{"id", kSphereMeshID}, {"class", "Mesh"}, {"name", "Sphere"}, {"shape", "sphere"}});
    const DecodedPNG frame = LastFrame(description);
    ASSERT_TRUE(frame.ok);
    const auto at = [&frame](double x, double y) { return PixelOfPoint(frame, x, y); };
    // Spheres of radius 1 at the origin: the centre and a point inside the disc are red, a corner of the
    // square a quad of the same size would fill is not.
    EXPECT_EQ(at(0.0, 0.0), kRed);
    EXPECT_EQ(at(0.7, 0.0), kRed);
    EXPECT_EQ(at(0.0, -0.7), kRed);
    EXPECT_EQ(at(0.85, 0.85), kBlue);
    EXPECT_EQ(at(1.5, 0.0), kBlue);
}

// The demo level's two effects, which start a second into the level (the
// level's first frames stay the same from run to run): the fountain keeps a
// steady stream, and each burst's sparks die into embers, which no other
// emission makes.
TEST_F(ParticleScenarioTest, TheDemoFountainFlowsAndTheBurstSparksDieIntoEmbers)
{
    const std::filesystem::path top = std::filesystem::path(ScenarioPaths::demoScript).parent_path().parent_path();
    std::ifstream demo(top / "Tools/Demo/demo-bundle.json");
    nlohmann::json description = nlohmann::json::parse(demo);
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(140, "DemoEffectsProbe"));
    objects.push_back({{"id", 150}, {"class", "GameObject"}, {"name", "Probe"}, {"components", {151, 152}}});
    objects.push_back({{"id", 151}, {"class", "Transform"}, {"gameObject", 150}});
    objects.push_back({{"id", 152}, {"class", "MonoBehaviour"}, {"gameObject", 150}, {"script", 140}});
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "150"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    int lines = 0, maxBurst = 0, maxEmbers = 0, lastFountain = 0, embersBeforeSparksDied = 0;
    float lastTime = 0.0f;
    for (const std::string& line : run.lines)
    {
        if (line.rfind("DemoEffectsProbe ", 0) != 0)
            continue;
        std::istringstream fields(line.substr(std::string("DemoEffectsProbe ").size()));
        float time = 0.0f;
        int fountain = 0, burst = 0, embers = 0;
        fields >> time >> fountain >> burst >> embers;
        ++lines;
        if (time < 0.9f) {
            EXPECT_EQ(fountain + burst + embers, 0) << line;
        }
        lastTime = time;
        lastFountain = fountain;
        maxBurst = std::max(maxBurst, burst);
        maxEmbers = std::max(maxEmbers, embers);
        if (burst == 24)
            embersBeforeSparksDied = std::max(embersBeforeSparksDied, embers);
    }
    ASSERT_GT(lines, 10) << run.Text();
    ASSERT_GT(lastTime, 3.0f) << run.Text();
    // Forty a second for 1.6 s lives: about 64 alive once it has filled.
    EXPECT_GT(lastFountain, 45) << run.Text();
    EXPECT_LT(lastFountain, 85) << run.Text();
    EXPECT_EQ(maxBurst, 24) << run.Text();
    EXPECT_EQ(embersBeforeSparksDied, 0) << run.Text();
    // Six embers for each spark that died.
    EXPECT_GT(maxEmbers, 24) << run.Text();
    EXPECT_EQ(maxEmbers % 6, 0) << run.Text();
}

// A birth sub-emitter without a renderer of its own is drawn by the fountain's
// renderer after the fountain: its green quads, born where the red ones are,
// cover them. It stands where the fountain does, as the fountain's matrices
// draw it.
TEST_F(ParticleScenarioTest, ASubEmitterWithoutARendererIsDrawnByItsSystemsRenderer)
{
    nlohmann::json description = ParticleBundle();
    AddGlitter(description, 0);
    const DecodedPNG frame = LastFrame(description);
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(PixelAtFraction(frame, 0.5, 0.5), (RGB{0, 255, 0}));
    EXPECT_EQ(PixelAtFraction(frame, 0.75, 0.5), kBlue);
}

// Sorted by distance, the fountain's particles and its renderer-less sub-emitter's
// are one set drawn back to front: the green quads drifting away from the
// camera go first and the red ones at the origin cover them, though the
// sub-emitter's would come last drawn system by system. The material writes no
// depth, so only the order decides.
TEST_F(ParticleScenarioTest, DepthSortingTakesTheSubEmittersWithoutARendererIntoOneSet)
{
    constexpr int kOverShaderID = 2030, kOverID = 2031;
    nlohmann::json description = ParticleBundle();
    AddVertexColourMaterial(description["files"][0]["objects"], kOverShaderID, kOverID, "Over", "ZWrite Off ZTest Always");
    EditObject(description, 2003, {{"sortMode", 1}, {"materials", {kOverID}}});
    AddGlitter(description, 2);
    const DecodedPNG frame = LastFrame(description);
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(PixelAtFraction(frame, 0.5, 0.5), kRed);
    EXPECT_EQ(PixelAtFraction(frame, 0.75, 0.5), kBlue);
}

// A burst half a second into the cycle, a prewarmed looping system, and a
// system falling under gravity onto a collision plane, whose particles make
// a splash of two as they hit it.
TEST_F(ParticleScenarioTest, BurstsComeAtTheirTimesPrewarmStartsFullAndPlanesBounceParticles)
{
    nlohmann::json description = ScriptedCameraBundle("ParticleModulesProbe", 5);
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back({{"id", 11}, {"class", "PhysicsManager"}});
    const nlohmann::json still = {{"startSpeed", 0}, {"shape", {{"enabled", false}}}, {"emissionRate", 0}};
    nlohmann::json popper = still, warm = still, bouncer = still, splash = still;
    popper.update({{"loop", true}, {"duration", 3}, {"startLifetime", 1}, {"bursts", {{0.5, 10}}}});
    warm.update({{"loop", true}, {"duration", 1}, {"prewarm", true}, {"emissionRate", 20}, {"startLifetime", 2}});
    bouncer.update({{"emissionRate", 30}, {"startLifetime", 5}, {"gravityModifier", 1}, {"moveWithTransform", false},
                    {"collision", {{"planes", {2031}}, {"bounce", 1}, {"dampen", 0}}}, {"subEmitters", {{"collision", 2042}}}});
    splash.update({{"playOnAwake", false}, {"startLifetime", 5}, {"bursts", {{0, 2}}}});
    const std::tuple<int, const char*, float, nlohmann::json> systems[] = {
        {2000, "Popper", 50.0f, popper}, {2010, "Warm", 60.0f, warm}, {2020, "Bouncer", 2.0f, bouncer},
        {2040, "Splash", 0.0f, splash}};
    for (const auto& [id, name, y, system] : systems)
    {
        objects.push_back({{"id", id}, {"class", "GameObject"}, {"name", name}, {"components", {id + 1, id + 2}}});
        objects.push_back({{"id", id + 1}, {"class", "Transform"}, {"gameObject", id}, {"position", {0, y, 0}}});
        nlohmann::json component = system;
        component.update({{"id", id + 2}, {"class", "ParticleSystem"}, {"gameObject", id}});
        objects.push_back(component);
    }
    objects.push_back({{"id", 2030}, {"class", "GameObject"}, {"name", "Ground"}, {"components", {2031}}});
    objects.push_back({{"id", 2031}, {"class", "Transform"}, {"gameObject", 2030}});
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "150"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    int lines = 0, firstWarm = -1, splashes = 0;
    bool bounced = false;
    float lowest = 1000.0f;
    for (const std::string& line : run.lines)
    {
        if (line.rfind("ParticleModulesProbe ", 0) != 0)
            continue;
        std::istringstream fields(line.substr(std::string("ParticleModulesProbe ").size()));
        float time = 0.0f, low = 0.0f;
        int popper = 0, warm = 0, bouncer = 0, splash = 0;
        std::string rising;
        fields >> time >> popper >> warm >> bouncer >> low >> rising >> splash;
        ++lines;
        if (firstWarm < 0)
            firstWarm = warm;
        // The burst lands in the frame that passes 0.5 s, and its particles live a second.
        if (time < 0.45f || (time > 1.6f && time < 2.0f)) {
            EXPECT_EQ(popper, 0) << line;
        }
        if (time > 0.55f && time < 1.4f) {
            EXPECT_EQ(popper, 10) << line;
        }
        if (bouncer > 0)
            lowest = std::min(lowest, low);
        bounced = bounced || rising == "True";
        // Nothing splashes before the first drop has bounced off the plane.
        if (!bounced) {
            EXPECT_EQ(splash, 0) << line;
        }
        EXPECT_EQ(splash % 2, 0) << line;
        splashes = std::max(splashes, splash);
    }
    ASSERT_GT(lines, 10) << run.Text();
    // Two seconds of life at twenty a second, already there in the first frame.
    EXPECT_GE(firstWarm, 36) << run.Text();
    EXPECT_LE(firstWarm, 42) << run.Text();
    // Falling from two units up, the rain reaches the plane within a second and comes back up.
    EXPECT_TRUE(bounced) << run.Text();
    EXPECT_GT(lowest, -0.01f) << run.Text();
    EXPECT_GT(splashes, 0) << run.Text();
}

// The other quad modes: stretched quads trail three sizes behind particles
// drifting along +x, horizontal quads lie flat and are seen edge on, and
// vertical quads stand facing the camera.
TEST_F(ParticleScenarioTest, StretchedHorizontalAndVerticalQuadsTakeTheirShapes)
{
    struct Case
    {
        int renderMode;
        RGB behind, above;
    };
    // Above the path lies within a stretched quad's width; ahead of the particles nothing is drawn.
    for (const Case& c : {Case{1, kRed, kRed}, Case{2, kBlue, kBlue}, Case{3, kBlue, kRed}})
    {
        nlohmann::json description = ParticleBundle();
        // Turned a quarter about y: the fountain's +z, the direction particles start in, is +x.
        EditObject(description, 2001, {{"rotation", {0, 0.70710678, 0, 0.70710678}}});
        EditObject(description, 2002, {{"startSpeed", 0.1}});
        EditObject(description, 2003, {{"renderMode", c.renderMode}, {"lengthScale", 3}});
        const DecodedPNG frame = LastFrame(description);
        ASSERT_TRUE(frame.ok) << c.renderMode;
        EXPECT_EQ(PixelOfPoint(frame, -1.5, 0.0), c.behind) << c.renderMode;
        EXPECT_EQ(PixelOfPoint(frame, 0.0, 0.3), c.above) << c.renderMode;
        EXPECT_EQ(PixelOfPoint(frame, 1.5, 0.0), kBlue) << c.renderMode;
    }
}

// A stopped system with a child system, and a child without one that holds a
// system below it: the playback operations reach the parent alone when told
// so, the parent and its child system by default, and never the system
// below the child without one.
TEST_F(ParticleScenarioTest, PlaybackOperationsReachTheChildSystemsUnlessToldNotTo)
{
    constexpr int kParentID = 2000, kChildID = 2010, kPlainID = 2020, kHiddenID = 2030;
    nlohmann::json description = ScriptedCameraBundle("ParticleFamily", 5);
    nlohmann::json& objects = description["files"][0]["objects"];
    const nlohmann::json system = {{"class", "ParticleSystem"}, {"playOnAwake", false}, {"emissionRate", 0},
                                   {"startLifetime", 10}, {"startSpeed", 0}, {"shape", {{"enabled", false}}}};
    const nlohmann::json transforms[] = {
        {{"class", "Transform"}, {"children", {kChildID + 1, kPlainID + 1}}},
        {{"class", "Transform"}, {"parent", kParentID + 1}},
        {{"class", "Transform"}, {"parent", kParentID + 1}, {"children", {kHiddenID + 1}}},
        {{"class", "Transform"}, {"parent", kPlainID + 1}},
    };
    AppendObjects(objects, GameObjectWith(kParentID, "Parent", {transforms[0], system}));
    AppendObjects(objects, GameObjectWith(kChildID, "Child", {transforms[1], system}));
    AppendObjects(objects, GameObjectWith(kPlainID, "Plain", nlohmann::json::array({transforms[2]})));
    AppendObjects(objects, GameObjectWith(kHiddenID, "Hidden", {transforms[3], system}));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "5"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // Playing flags of the parent, the child and the hidden system; then whether
    // the parent alone, the child alone, and the parent with its children are alive.
    for (const char* line : {"ParticleFamily collected Parent Child True",
                             "ParticleFamily play alone True False False",
                             "ParticleFamily play True True False",
                             "ParticleFamily pause alone False True False",
                             "ParticleFamily pause False False False",
                             "ParticleFamily stop and clear alone False True False",
                             "ParticleFamily stop and clear False False False",
                             "ParticleFamily stopped False False False False",
                             "ParticleFamily simulated alone True False True True",
                             "ParticleFamily simulated True True True True",
                             "ParticleFamily simulated False False False",
                             "ParticleFamily child emitted 5 False True True True",
                             "ParticleFamily cleared alone 5 False True True True",
                             "ParticleFamily cleared 0 False False False False"})
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.Text();
}
