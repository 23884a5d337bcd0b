// Character controllers through the player: one walks onto a step and on
// until a wall stops it, one walks up a slope until a slope too steep stops
// it; each hears OnControllerColliderHit for what it touches.

#include <cmath>
#include <string>
#include <vector>

#include "Tests/Scenarios/PhysicsLevels.h"
#include "Tests/Scenarios/PlanePixels.h"
#include "Tests/Scenarios/ScenarioFixture.h"

class CharacterControllerScenarioTest : public ScenarioTest
{
protected:
    // Level 0: a floor whose top is at y = 0; lane z = 0: a step 0.2 high from x = 2 and a wall whose face
    // is at x = 6; lane z = 10: a 25-degree slope from x = 1 and a 70-degree one rising from it at x = 4.63.
    // A walker at x = 0 of each lane.
    static nlohmann::json WalkLevel();
};

namespace
{
// A slab 8 long whose top face rises from (x, 0) at the angle, about the z axis.
nlohmann::json Slope(int id, const std::string& name, float x, float degrees, float z)
{
    const float angle = degrees / 180.0f * 3.1415927f;
    return GameObjectWith(id, name,
                          {{{"class", "Transform"},
                            {"position", {x + 4.0f * std::cos(angle) + 0.5f * std::sin(angle),
                                          4.0f * std::sin(angle) - 0.5f * std::cos(angle), z}},
                            {"rotation", {0, 0, std::sin(angle / 2.0f), std::cos(angle / 2.0f)}}},
                           {{"class", "BoxCollider"}, {"size", {8, 1, 3}}}});
}
} // namespace

nlohmann::json CharacterControllerScenarioTest::WalkLevel()
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "ControllerWalk"));
    const nlohmann::json walker = {{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}};
    const nlohmann::json parts[] = {
        GameObjectWith(2000, "Floor", {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                       {{"class", "BoxCollider"}, {"size", {60, 1, 60}}}}),
        GameObjectWith(2010, "Step", {{{"class", "Transform"}, {"position", {5, 0.1, 0}}},
                                      {{"class", "BoxCollider"}, {"size", {6, 0.2, 3}}}}),
        GameObjectWith(2020, "Wall", {{{"class", "Transform"}, {"position", {6.5, 2, 0}}},
                                      {{"class", "BoxCollider"}, {"size", {1, 4, 3}}}}),
        Slope(2030, "Slope", 1.0f, 25.0f, 10.0f),
        Slope(2040, "Cliff", 1.0f + 4.0f * std::cos(25.0f / 180.0f * 3.1415927f), 70.0f, 10.0f),
        GameObjectWith(2050, "StepWalker", {{{"class", "Transform"}, {"position", {0, 1.1, 0}}},
                                            {{"class", "CharacterController"}, {"radius", 0.3}, {"height", 2}},
                                            walker}),
        GameObjectWith(2060, "SlopeWalker", {{{"class", "Transform"}, {"position", {0, 1.1, 10}}},
                                             {{"class", "CharacterController"}, {"radius", 0.3}, {"height", 2}},
                                             walker}),
    };
    for (const nlohmann::json& part : parts)
        for (const nlohmann::json& object : part)
            objects.push_back(object);
    return description;
}

TEST_F(CharacterControllerScenarioTest, WalksUpAStepAndASlopeAndStopsAtAWallWithHits)
{
    MakeBundle(WalkLevel());
    const ProcessResult run = RunPlayer({"--frames", "900"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("ControllerWalk StepWalker settings 0.3 2.0 45 0.3")) << run.Text();
    EXPECT_TRUE(run.Has("ControllerWalk StepWalker climbed grounded True flags 4")) << run.Text();
    // The step's edge meets the capsule's rounded bottom: its normal leans back towards the walker, by how
    // much depends on where the frame's move met the edge.
    int stepHits = 0;
    for (const char* lean : {"-0.5", "-0.6", "-0.7", "-0.8", "-0.9"})
        stepHits += static_cast<int>(
            run.Count(std::string("ControllerWalk StepWalker hit Step by True normal x ") + lean + " moving True"));
    EXPECT_EQ(stepHits, 1) << run.Text();
    EXPECT_TRUE(run.Has("ControllerWalk StepWalker hit Wall by True normal x -1.0 moving True")) << run.Text();
    // The wall's face at x = 6 less the radius and the skin width.
    EXPECT_TRUE(run.Has("ControllerWalk StepWalker stopped True at 5.62 sides True touched Step Wall")) << run.Text();
    EXPECT_TRUE(run.Has("ControllerWalk SlopeWalker hit Slope by True normal x -0.4 moving True")) << run.Text();
    EXPECT_TRUE(run.Has("ControllerWalk SlopeWalker climbed grounded True flags 4")) << run.Text();
    EXPECT_TRUE(run.Has("ControllerWalk SlopeWalker hit Cliff by True normal x -0.9 moving True")) << run.Text();
    // Up the 25-degree slope to where the 70-degree one rises from it at x = 4.63, and stopped on that.
    // Where on the steep slope the last frame's move ended depends on the frame's time.
    const std::string text = run.Text();
    const std::string stopped = "ControllerWalk SlopeWalker stopped True at ";
    const size_t at = text.find(stopped);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NEAR(std::stof(text.substr(at + stopped.size(), 4)), 5.06f, 0.04f) << text;
    EXPECT_EQ(text.substr(at + stopped.size() + 4, 32), " sides True touched Slope Cliff\n") << text;
}

// Once a frame after Update the controller's transform goes to its capsule,
// which a parent body's fall does not move.
TEST_F(CharacterControllerScenarioTest, AControllerUnderAFallingCrateStaysWhereItsCapsuleIs)
{
    nlohmann::json description = ScriptedCameraBundle("ControllerOnFallingCrate");
    AddSteadyFrames(description);
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "22"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("crate fell True rider at -3.00 20.00")) << run.Text();
}

// What a controller's moves do to its transform reaches the matrices the
// renderers draw with, its children's included.
TEST_F(CharacterControllerScenarioTest, AMovedControllerAndItsChildAreDrawnWhereTheMovesPutThem)
{
    MakeBundle(ScriptedCameraBundle("ControllerDrawnWhereMoved", 10));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(24, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("ControllerDrawnWhereMoved Walker position 2.50 matrix 2.50 bounds 2.50 "
                        "Rider position 2.50 matrix 2.50 bounds 2.50"))
        << run.Text();
    ASSERT_GE(frames.size(), 24u) << run.Text();
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(last.ok);
    // The cubes stand where the moves ended, and nothing is left where they began.
    EXPECT_EQ(PixelOfPoint(last, 2.5, 0.0), kRed);
    EXPECT_EQ(PixelOfPoint(last, 2.5, 1.5), kGreen);
    EXPECT_EQ(PixelOfPoint(last, -2.25, 0.0), kBlue);
    EXPECT_EQ(PixelOfPoint(last, -2.25, 1.5), kBlue);
}
