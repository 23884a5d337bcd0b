// Cloth through the player: an interactive cloth made from the plane mesh
// falls onto a ball's sphere collider and drapes over it, its script reads
// the simulated vertices and settings, and the cloth renderer draws the
// simulated sheet where it hangs in front of the ball; a script sets every
// setting, attaches the cloth to a collider, pushes it and switches it off.
// A cloth of two sheets falls onto a floor: with self-collision its upper
// sheet comes to lie on the lower one, without it passes through to the floor.
// A skinned cloth on the skinned strip follows its bones within the
// distances its script gives each vertex, and the strip is drawn as simulated.

#include <cstdio>
#include <string>
#include <vector>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/PlanePixels.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/SkinnedStrip.h"

namespace
{
constexpr int kPlaneMeshID = 40;
constexpr int kClothShaderID = 41;
constexpr int kGreenID = 42;
constexpr int kBallID = 2000;
constexpr int kSheetID = 2010;
} // namespace

class ClothScenarioTest : public ScenarioTest
{
protected:
    // A camera with the script ten units back and above the origin the plane
    // mesh, scaled to 2.5 units, as a green cloth; under it a ball of radius 1
    // at the origin, or a static box "Bar" along the sheet's back edge.
    static nlohmann::json SheetLevel(const std::string& scriptClass, bool onBar);
};

nlohmann::json ClothScenarioTest::SheetLevel(const std::string& scriptClass, bool onBar)
{
    nlohmann::json description = ScriptedCameraBundle(scriptClass, 10);
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back({{"id", kPlaneMeshID}, {"class", "Mesh"}, {"name", "Plane"}, {"shape", "plane"}});
    objects.push_back({{"id", kClothShaderID}, {"class", "Shader"},
                       {"script", "Shader \"Scenario/ClothColour\" { SubShader { Pass { Lighting Off Cull Off "
                                  "Color (0, 1, 0, 1) } } }"}});
    objects.push_back({{"id", kGreenID}, {"class", "Material"}, {"name", "Green"}, {"shader", kClothShaderID}});
    objects.push_back({{"id", kBallID}, {"class", "GameObject"}, {"name", onBar ? "Bar" : "Ball"},
                       {"components", {kBallID + 1, kBallID + 2}}});
    if (onBar)
    {
        objects.push_back(
            {{"id", kBallID + 1}, {"class", "Transform"}, {"gameObject", kBallID}, {"position", {0, 1.5, -1.25}}});
        objects.push_back(
            {{"id", kBallID + 2}, {"class", "BoxCollider"}, {"gameObject", kBallID}, {"size", {3, 0.1, 0.1}}});
    }
    else
    {
        objects.push_back({{"id", kBallID + 1}, {"class", "Transform"}, {"gameObject", kBallID}, {"position", {0, 0, 0}}});
        objects.push_back({{"id", kBallID + 2}, {"class", "SphereCollider"}, {"gameObject", kBallID}, {"radius", 1.0}});
    }
    objects.push_back({{"id", kSheetID}, {"class", "GameObject"}, {"name", "Sheet"},
                       {"components", {kSheetID + 1, kSheetID + 2, kSheetID + 3}}});
    objects.push_back({{"id", kSheetID + 1}, {"class", "Transform"}, {"gameObject", kSheetID},
                       {"position", {0, 1.5, 0}}, {"scale", {0.25, 1, 0.25}}});
    objects.push_back({{"id", kSheetID + 2}, {"class", "InteractiveCloth"}, {"gameObject", kSheetID},
                       {"mesh", kPlaneMeshID}, {"thickness", 0.05}, {"bendingStiffness", 0.5}});
    objects.push_back({{"id", kSheetID + 3}, {"class", "ClothRenderer"}, {"gameObject", kSheetID},
                       {"materials", {kGreenID}}, {"pauseWhenNotVisible", true}});
    return description;
}

TEST_F(ClothScenarioTest, AnInteractiveClothDrapesOverABallAndTheClothRendererDrawsIt)
{
    MakeBundle(SheetLevel("ClothDrape", false));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(150, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("ClothDrape start vertices 121 normals 121 at 1.50 mesh True gravity True")) << run.Text();
    EXPECT_TRUE(run.Has("ClothDrape stretching stiffness 1.00")) << run.Text();
    EXPECT_TRUE(run.Has("value must be smaller than or equal to 1")) << run.Text();
    EXPECT_TRUE(run.Has("ClothDrape friction 0.80 thickness 0.05")) << run.Text();
    EXPECT_TRUE(run.Has("ClothDrape draped top True hangs True torn False")) << run.Text();
    ASSERT_GE(frames.size(), 2u);
    const DecodedPNG first = ReadPNGAsRGB(frames[1]);
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(first.ok && last.ok);
    // At first the sheet lies flat above the ball, edge-on to the camera: where it will hang shows the background.
    EXPECT_EQ(PixelOfPoint(first, 0, 0.8), kBlue);
    EXPECT_EQ(PixelOfPoint(first, -0.8, 0.6), kBlue);
    // Draped, it covers the top of the ball and hangs down its sides; nothing is left where it started.
    EXPECT_EQ(PixelOfPoint(last, 0, 0.8), kGreen);
    EXPECT_EQ(PixelOfPoint(last, -0.8, 0.6), kGreen);
    EXPECT_EQ(PixelOfPoint(last, 0.8, 0.6), kGreen);
    EXPECT_EQ(PixelOfPoint(last, 0, 1.6), kBlue);
    EXPECT_EQ(PixelOfPoint(last, 2.5, 0), kBlue);
}

// A script sets every cloth setting and the renderer's pausing, attaches the sheet to a bar and lets it hang, detaches and pushes it, and
// switches it off, which freezes it.
TEST_F(ClothScenarioTest, AScriptSetsTheClothAttachesPushesAndDisablesIt)
{
    MakeBundle(SheetLevel("ClothControls", true));
    const ProcessResult run = RunPlayer({"--frames", "120"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("ClothControls settings damping 0.10 bending 0.00 self True random 0.50 density 2.00 response "
                        "0.50 tear 0.00 attachment 0.50 0.30 enabled True"))
        << run.Text();
    EXPECT_TRUE(run.Has("value must be greater than or equal to 0")) << run.Text();
    EXPECT_TRUE(run.Has("ClothControls renderer pauses when not visible True then False")) << run.Text();
    EXPECT_TRUE(run.Has("ClothControls not a number refused 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("Invalid parameter because it was infinity or nan.")) << run.Text();
    EXPECT_TRUE(run.Has("ClothControls hangs from the bar True down to True")) << run.Text();
    EXPECT_TRUE(run.Has("ClothControls pushed up True")) << run.Text();
    EXPECT_TRUE(run.Has("ClothControls disabled frozen True enabled False")) << run.Text();
}

// Two cloths each of one sheet half a unit above another fall onto the floor; the one that collides with
// itself keeps its upper sheet about its thickness above the lower one, the other lets it fall through.
TEST_F(ClothScenarioTest, AClothThatCollidesWithItselfKeepsItsSheetsApart)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "ClothSelfCollision"));
    AppendObjects(objects, GameObjectWith(2000, "Floor",
                                          {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                           {{"class", "BoxCollider"}, {"size", {20, 1, 20}}},
                                           {{"class", "MonoBehaviour"},
                                            {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    AppendObjects(objects, GameObjectWith(2010, "Guarded",
                                          {{{"class", "Transform"}, {"position", {-3, 0, 0}}},
                                           {{"class", "InteractiveCloth"}}}));
    AppendObjects(objects, GameObjectWith(2020, "Loose",
                                          {{{"class", "Transform"}, {"position", {3, 0, 0}}},
                                           {{"class", "InteractiveCloth"}}}));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "200"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const auto gap = [&run](const std::string& name, const char* self) {
        const long line = run.FindPrefix("ClothSelfCollision " + name + " self " + self + " vertices 162 ");
        EXPECT_GE(line, 0) << run.Text();
        double lower = -1.0, value = -1.0;
        if (line >= 0)
            std::sscanf(run.lines[static_cast<size_t>(line)].c_str(), "ClothSelfCollision %*s self %*s vertices %*d lower %lf gap %lf",
                        &lower, &value);
        // Both lower sheets lie on the floor, the cloth's thickness above it.
        EXPECT_NEAR(lower, 0.1, 0.03) << name << run.Text();
        return value;
    };
    const double guarded = gap("Guarded", "True");
    EXPECT_GT(guarded, 0.05) << run.Text();
    EXPECT_LT(guarded, 0.12) << run.Text();
    EXPECT_NEAR(gap("Loose", "False"), 0.0, 0.03) << run.Text();
}

// The strip's bottom row is pinned and the rest may stray 0.4 from the skinned
// places; blown along +x, the top leans out by that much and no further, and
// when the script moves both bones 3 units the cloth goes with them. Faded out
// at once, the cloth switches itself off; fading in switches it on again.
TEST_F(ClothScenarioTest, ASkinnedClothFollowsItsBonesWithinItsMaximumDistances)
{
    using namespace SkinnedStrip;
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& mainData = description["files"][0]["objects"];
    SkinnedStrip::AddSkinnedStrip(mainData, kFirstScriptID);
    mainData.push_back(Script(kFirstScriptID, "SkinnedClothFollower"));
    for (nlohmann::json& object : mainData)
        if (object["id"] == kStripObjectID)
            object["components"].push_back(kStripObjectID + 4);
    mainData.push_back({{"id", kStripObjectID + 4}, {"class", "SkinnedCloth"}, {"gameObject", kStripObjectID},
                        {"worldAccelerationScale", 0.5}});
    MakeBundle(description);

    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(64, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("SkinnedClothFollower coefficients 18 vertices 18 first 0.05 0.00 0.50 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("Number of coefficients must match number of vertices!")) << run.Text();
    EXPECT_TRUE(run.Has("SkinnedClothFollower kept 0.05")) << run.Text();
    EXPECT_TRUE(run.Has("SkinnedClothFollower scales 0.25 0.50")) << run.Text();
    EXPECT_TRUE(run.Has("SkinnedClothFollower blown within True top pushed True")) << run.Text();
    EXPECT_TRUE(run.Has("SkinnedClothFollower moved within True top pushed True farthest below True")) << run.Text();
    EXPECT_TRUE(run.Has("SkinnedClothFollower faded out enabled False")) << run.Text();
    EXPECT_TRUE(run.Has("SkinnedClothFollower fading in enabled True")) << run.Text();
    ASSERT_GE(frames.size(), 64u);
    const DecodedPNG blown = ReadPNGAsRGB(frames[28]);
    const DecodedPNG moved = ReadPNGAsRGB(frames[58]);
    ASSERT_TRUE(blown.ok && moved.ok);
    const RGB red{255, 0, 0};
    // The strip spans x -1 to 1 skinned; drawn as simulated, its top leans out to 1.4 and its foot stays.
    EXPECT_EQ(SkinnedStrip::StripPixel(blown, 1.2f, 7.0f), red);
    EXPECT_EQ(SkinnedStrip::StripPixel(blown, -0.8f, 7.0f), kBlue);
    EXPECT_EQ(SkinnedStrip::StripPixel(blown, -0.8f, 0.1f), red);
    EXPECT_EQ(SkinnedStrip::StripPixel(blown, 1.2f, 0.1f), kBlue);
    // Moved with its bones to x 2 to 4, leaning out the same.
    EXPECT_EQ(SkinnedStrip::StripPixel(moved, 4.2f, 7.0f), red);
    EXPECT_EQ(SkinnedStrip::StripPixel(moved, 2.2f, 7.0f), kBlue);
    EXPECT_EQ(SkinnedStrip::StripPixel(moved, 0.0f, 7.0f), kBlue);
}
