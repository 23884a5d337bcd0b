// Physics through the player: a ball falls under gravity through a trigger
// zone onto a static floor, comes to rest and sleeps, and its script hears
// the trigger messages once each.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "Tests/Scenarios/PhysicsLevels.h"
#include "Tests/Scenarios/ScenarioFixture.h"

class PhysicsScenarioTest : public ScenarioTest
{
protected:
    // Level 0: a floor whose top is at y = 0, a trigger zone about y = 2, the
    // script's ball, of radius 0.5, dropped from y = 4, and beside it a ball on
    // a layer that the physics settings let pass through the floor.
    static nlohmann::json DropLevel();
    // Level 0, with physics settings of its own: the script's body "Floater" with a box, a kinematic-to-be body
    // "Held" and a static "Probe" with a box, a sphere and a capsule collider.
    static nlohmann::json ControlsLevel();
    // Level 0: a static floor with its own script, top at y = 0, and the script's ball of radius 0.5 above it.
    static nlohmann::json CollisionLevel();
    // Level 0: the query script's row of colliders along +z at x = 50 with a
    // floating ball behind, and a camera at z = -10 facing a scripted box at the origin.
    static nlohmann::json QueryLevel();
    // Level 0 without gravity: balls of mass 2 for each push, a kinematic box about to drive into another.
    static nlohmann::json ForceLevel();
    // Level 0: a floor, the script's ball of a bouncy material 3 units up, a
    // ball resting on the floor, a stack of five boxes and a crate whose
    // collider is the hull of a cube shown at twice its size; the script adds a
    // mesh floor and a ball at x = -30.
    static nlohmann::json MaterialLevel();
    // Level 0: a floor with three unit boxes resting on it ("Plain", the
    // script's "Tipping", and "Ghost" above), and a box "Spinner" far above,
    // written with continuous collision detection.
    static nlohmann::json MassLevel();
};

nlohmann::json PhysicsScenarioTest::DropLevel()
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "PhysicsDrop"));
    objects.push_back({{"id", 11}, {"class", "PhysicsManager"}, {"ignoreLayerCollisions", {{8, 0}}}});
    nlohmann::json parts[] = {
        GameObjectWith(2000, "Floor",
                       {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                        {{"class", "BoxCollider"}, {"size", {20, 1, 20}}}}),
        GameObjectWith(2010, "Zone",
                       {{{"class", "Transform"}, {"position", {0, 2, 0}}},
                        {{"class", "BoxCollider"}, {"size", {2, 1, 2}}, {"isTrigger", true}}}),
        GameObjectWith(2020, "Ball",
                       {{{"class", "Transform"}, {"position", {0, 4, 0}}},
                        {{"class", "SphereCollider"}, {"radius", 0.5}},
                        {{"class", "Rigidbody"}, {"mass", 2}},
                        {{"class", "MonoBehaviour"},
                         {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}),
        GameObjectWith(2030, "Ghost",
                       {{{"class", "Transform"}, {"position", {5, 4, 0}}},
                        {{"class", "SphereCollider"}, {"radius", 0.5}},
                        {{"class", "Rigidbody"}}}),
    };
    // The ghost's layer ignores the floor's (0).
    parts[3][0]["layer"] = 8;
    for (const nlohmann::json& part : parts)
        AppendObjects(objects, part);
    return description;
}

nlohmann::json PhysicsScenarioTest::ControlsLevel()
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "PhysicsControls"));
    // The project's physics settings, in the physics manager's slot of mainData.
    objects.push_back({{"id", 11}, {"class", "PhysicsManager"}, {"gravity", {0, -5, 0}}});
    AppendObjects(objects, GameObjectWith(2000, "Floater",
                                   {{{"class", "Transform"}, {"position", {0, 2, 0}}},
                                    {{"class", "BoxCollider"}},
                                    {{"class", "Rigidbody"}},
                                    {{"class", "MonoBehaviour"},
                                     {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    AppendObjects(objects, GameObjectWith(2010, "Held",
                                   {{{"class", "Transform"}, {"position", {0, 8, 0}}},
                                    {{"class", "BoxCollider"}},
                                    {{"class", "Rigidbody"}, {"drag", 1}, {"interpolation", 1}}}));
    AppendObjects(objects, GameObjectWith(2020, "Probe",
                                   {{{"class", "Transform"}, {"position", {20, 0, 0}}},
                                    {{"class", "BoxCollider"}},
                                    {{"class", "SphereCollider"}},
                                    {{"class", "CapsuleCollider"}}}));
    return description;
}

nlohmann::json PhysicsScenarioTest::CollisionLevel()
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "PhysicsCollisions"));
    objects.push_back(Script(kFirstScriptID + 1, "PhysicsCollisionFloor"));
    AppendObjects(objects, GameObjectWith(2000, "Floor",
                                   {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                    {{"class", "BoxCollider"}, {"size", {20, 1, 20}}},
                                    {{"class", "MonoBehaviour"},
                                     {"script", {{"file", "mainData"}, {"id", kFirstScriptID + 1}}}}}));
    AppendObjects(objects, GameObjectWith(2010, "Ball",
                                   {{{"class", "Transform"}, {"position", {0, 1.5, 0}}},
                                    {{"class", "SphereCollider"}, {"radius", 0.5}},
                                    {{"class", "Rigidbody"}},
                                    {{"class", "MonoBehaviour"},
                                     {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    return description;
}

TEST_F(PhysicsScenarioTest, CollisionMessagesCarryEachSidesViewOfThePair)
{
    MakeBundle(CollisionLevel());
    const ProcessResult run = RunPlayer({"--frames", "900"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // The ball's view: the floor has no body, the floor's velocity relative to the falling ball points up.
    EXPECT_EQ(run.Count("PhysicsCollisions ball enter Floor body null True other True rising True zero 0.00 0.00 0.00"), 1)
        << run.Text();
    EXPECT_EQ(run.Count("PhysicsCollisions ball contact normal 0.00 1.00 0.00 on floor True this True other Floor "
                        "enumerated True transform True"),
              1)
        << run.Text();
    EXPECT_EQ(run.Count("PhysicsCollisions ball stays on Floor"), 1) << run.Text();
    EXPECT_EQ(run.Count("PhysicsCollisions floor enter without argument 1"), 1) << run.Text();
    EXPECT_FALSE(run.Has("PhysicsCollisions floor enter without argument 2")) << run.Text();
    EXPECT_EQ(run.Count("PhysicsCollisions ball exit Floor"), 1) << run.Text();
    // The floor's view of the same pair: the ball's body, moving up away from it; an ended touch has no points.
    EXPECT_EQ(run.Count("PhysicsCollisions floor exit Ball body True rising True contacts 0"), 1) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsCollisions stays counted True")) << run.Text();
}

nlohmann::json PhysicsScenarioTest::QueryLevel()
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "PhysicsQueries"));
    objects.push_back(Script(kFirstScriptID + 1, "PhysicsMouseTarget"));
    objects.push_back({{"id", 11}, {"class", "PhysicsManager"}, {"raycastsHitTriggers", false}});
    const auto script = [](int id) {
        return nlohmann::json{{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", id}}}};
    };
    nlohmann::json parts[] = {
        GameObjectWith(2000, "Prober", {{{"class", "Transform"}}, script(kFirstScriptID)}),
        GameObjectWith(2010, "Zone",
                       {{{"class", "Transform"}, {"position", {50, 1, 2.5}}},
                        {{"class", "BoxCollider"}, {"isTrigger", true}}}),
        GameObjectWith(2020, "Wall", {{{"class", "Transform"}, {"position", {50, 1, 5}}}, {{"class", "BoxCollider"}}}),
        GameObjectWith(2030, "Hidden", {{{"class", "Transform"}, {"position", {50, 1, 8}}}, {{"class", "BoxCollider"}}}),
        GameObjectWith(2040, "Far",
                       {{{"class", "Transform"}, {"position", {50, 1, 12}}}, {{"class", "SphereCollider"}, {"radius", 0.5}}}),
        GameObjectWith(2050, "Sweeper",
                       {{{"class", "Transform"}, {"position", {50, 1, -5}}},
                        {{"class", "SphereCollider"}, {"radius", 0.5}},
                        {{"class", "Rigidbody"}, {"useGravity", false}}}),
        GameObjectWith(2060, "Camera", {{{"class", "Transform"}, {"position", {0, 0, -10}}}, {{"class", "Camera"}}}),
        GameObjectWith(2070, "Target",
                       {{{"class", "Transform"}}, {{"class", "BoxCollider"}, {"size", {2, 2, 2}}},
                        script(kFirstScriptID + 1)}),
        GameObjectWith(2080, "Crate",
                       {{{"class", "Transform"}, {"position", {52, 1, 15}}}, {{"class", "MeshCollider"}, {"mesh", 60}}}),
    };
    objects.push_back({{"id", 60}, {"class", "Mesh"}, {"name", "Cube"}, {"shape", "cube"}});
    parts[3][0]["layer"] = 2;
    parts[4][0]["layer"] = 9;
    for (const nlohmann::json& part : parts)
        AppendObjects(objects, part);
    return description;
}

TEST_F(PhysicsScenarioTest, EachQueryFamilyHitsWhatTheGeometryAndTheMasksSay)
{
    MakeBundle(QueryLevel());
    // A tap in the middle of the 320 x 480 screen, then one in a corner, away from the target.
    m_Folder.Write("input.txt", "1.0 touch 1 began 160 240\n"
                                "1.2 touch 1 ended 160 240\n"
                                "1.5 touch 1 began 10 10\n"
                                "1.7 touch 1 ended 10 10\n");
    const ProcessResult run = RunPlayer({"--frames", "90", "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const char* expected[] = {
        // Rays pass through the trigger (the settings say so) and, by default, the "Ignore Raycast" layer.
        "raycast True Wall 4.50 at 4.50 normal -1.00 body True transform Wall",
        "raycast layer 9 True Far 11.50 at 11.50 normal -1.00",
        "raycast short False long True",
        "raycast no direction False True 0",
        "raycast all 2 [Far 11.50, Wall 4.50]",
        "raycast all layer 2 1 [Hidden 7.50]",
        // A closed mesh is one collider, however many of its triangles the ray crosses.
        "raycast all mesh 1 [Crate 14.50]",
        "segment True False False",
        // Sweeps stop where the moving sphere first touches: half a unit earlier.
        "sphere cast True Wall 4.00 at 4.50 normal -1.00 uv 0.00",
        "capsule cast True Wall 4.00 at 4.50 normal -1.00",
        "capsule cast short False",
        "sphere cast all 2 [Far 11.00, Wall 4.00]",
        "capsule cast all layer 9 1 [Far 11.00]",
        // Overlaps without a mask take every layer; the checks without one leave out "Ignore Raycast".
        "overlap wall 1 [Wall]",
        "overlap hidden 1 [Hidden] masked 0 []",
        "check sphere True False True",
        "check capsule True False",
        "collider raycast True Far 11.50 at 11.50 normal -1.00 same True",
        "collider raycast miss False True",
        "wall bounds 5.00 0.50 closest 4.50",
        // The ball's sweep ignores layers but not the collision matrix.
        "sweep True Wall 9.00 at 4.50 normal -1.00",
        "sweep all 3 [Far 16.00, Hidden 12.00, Wall 9.00]",
        "sweep all ignoring layer 2 2 [Far 16.00, Wall 9.00]",
        "sweep no direction False True",
        "wall extents 0.50",
        "wall size 2.00 4.00 6.00 raycast True 2.00",
    };
    for (const char* line : expected)
        EXPECT_TRUE(run.Has(std::string("PhysicsQueries ") + line)) << line << "\n" << run.Text();
    EXPECT_EQ(run.Count("PhysicsMouseTarget up as button"), 1) << run.Text();
    // Only the tap over the target reaches it.
    const long down = run.FindPrefix("PhysicsMouseTarget down at frame ");
    EXPECT_GE(down, 0) << run.Text();
    EXPECT_LT(run.FindPrefix("PhysicsMouseTarget down at frame ", down + 1), 0) << run.Text();
}

nlohmann::json PhysicsScenarioTest::ForceLevel()
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "PhysicsForces"));
    objects.push_back({{"id", 11}, {"class", "PhysicsManager"}, {"gravity", {0, 0, 0}}});
    AppendObjects(objects, GameObjectWith(2000, "Driver", {{{"class", "Transform"}},
                                                    {{"class", "MonoBehaviour"},
                                                     {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    struct Ball
    {
        const char* name;
        float x, y;
    };
    const Ball balls[] = {{"Force", 0, 10},         {"Impulse", 3, 10},       {"Velocity", 6, 10},
                          {"Acceleration", 9, 10},  {"SmoothImpulse", 12, 10}, {"SmoothVelocity", 15, 10},
                          {"Relative", 18, 10},     {"Spun", 21, 10},          {"Blasted", 20, 0},
                          {"Distant", 40, 0},       {"Bad", 0, 20},            {"Huge", 0, -20}};
    int id = 2010;
    for (const Ball& ball : balls)
    {
        nlohmann::json transform = {{"class", "Transform"}, {"position", {ball.x, ball.y, 0}}};
        if (std::string(ball.name) == "Relative")
            transform["rotation"] = {0, 0.70710678, 0, 0.70710678};
        AppendObjects(objects, GameObjectWith(id, ball.name,
                                       {transform, {{"class", "SphereCollider"}, {"radius", 0.5}},
                                        {{"class", "Rigidbody"}, {"mass", 2}}}));
        id += 10;
    }
    AppendObjects(objects, GameObjectWith(id, "Pusher",
                                   {{{"class", "Transform"}, {"position", {0, 0, 30}}},
                                    {{"class", "BoxCollider"}},
                                    {{"class", "Rigidbody"}, {"isKinematic", true}}}));
    AppendObjects(objects, GameObjectWith(id + 10, "Pushed",
                                   {{{"class", "Transform"}, {"position", {0, 0, 32}}},
                                    {{"class", "BoxCollider"}},
                                    {{"class", "Rigidbody"}}}));
    for (const bool enabled : {true, false})
        AppendObjects(objects, GameObjectWith(id + (enabled ? 20 : 30), enabled ? "Pushed steadily" : "Not pushed",
                                       {{{"class", "Transform"}, {"position", {enabled ? -50 : -60, 0, 0}}},
                                        {{"class", "SphereCollider"}, {"radius", 0.5}},
                                        {{"class", "Rigidbody"}, {"mass", 2}, {"angularDrag", 0}},
                                        {{"class", "ConstantForce"}, {"enabled", enabled}, {"force", {2, 0, 0}},
                                         {"relativeTorque", {0, 0.1, 0}}}}));
    return description;
}

TEST_F(PhysicsScenarioTest, ForcesInEachModeExplosionsAndAKinematicBodyMoveBodiesAsTheyShould)
{
    MakeBundle(ForceLevel());
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // 10 along x on a mass of 2 in one step of 0.02 s: force 0.1, impulse 5, velocity change 10, acceleration 0.2.
    EXPECT_TRUE(run.Has("PhysicsForces modes 0.10 5.00 10.00 0.20 5.00 10.00")) << run.Text();
    // The body turned a quarter about y takes its own +z as the world's +x; the spin loses a little to angular drag.
    EXPECT_TRUE(run.Has("PhysicsForces relative 5.00 0.00 spun 9.99")) << run.Text();
    // 2.5 from the blast's centre within a radius of 10: three quarters of the impulse, straight along x.
    EXPECT_TRUE(run.Has("PhysicsForces explosion 3.75 0.00 out of reach 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsForces bad values refused 0.00 0.00")) << run.Text();
    EXPECT_GE(run.Count("Invalid parameter because it was infinity or nan."), 3) << run.Text();
    // A push past any sense is held to 100 000 units a second, 2 000 units in the step.
    EXPECT_TRUE(run.Has("PhysicsForces huge force bounded True True True")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsForces kinematic at 34.00 pushed ahead True")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsForces every body finite True")) << run.Text();
    // 2 along x on a mass of 2 is 1 unit a second per second, for the 109 steps of 0.02 s the script's
    // 110th FixedUpdate has seen; 0.1 about the ball's own y against its inertia of 0.2 turns half as fast.
    EXPECT_TRUE(run.Has("PhysicsForces constant force 2.00 speed 2.18 spin for speed 0.50 disabled 0.00")) << run.Text();
}

nlohmann::json PhysicsScenarioTest::MaterialLevel()
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "PhysicsMaterials"));
    objects.push_back({{"id", 50}, {"class", "PhysicMaterial"}, {"name", "Bouncy"}, {"bounciness", 1},
                       {"bounceCombine", 3}});
    AppendObjects(objects, GameObjectWith(2000, "Floor",
                                   {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                    {{"class", "BoxCollider"}, {"size", {40, 1, 40}}}}));
    AppendObjects(objects, GameObjectWith(2010, "Ball",
                                   {{{"class", "Transform"}, {"position", {-5, 3.5, 0}}},
                                    {{"class", "SphereCollider"}, {"radius", 0.5}, {"material", 50}},
                                    {{"class", "Rigidbody"}},
                                    {{"class", "MonoBehaviour"},
                                     {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    AppendObjects(objects, GameObjectWith(2020, "Passer",
                                   {{{"class", "Transform"}, {"position", {-10, 0.5, 0}}},
                                    {{"class", "SphereCollider"}, {"radius", 0.5}},
                                    {{"class", "Rigidbody"}}}));
    objects.push_back({{"id", 60}, {"class", "Mesh"}, {"name", "Cube"}, {"shape", "cube"}});
    AppendObjects(objects, GameObjectWith(2030, "Crate",
                                   {{{"class", "Transform"}, {"position", {0, 3, 8}}, {"scale", {2, 2, 2}}},
                                    {{"class", "MeshCollider"}, {"mesh", 60}, {"convex", true}},
                                    {{"class", "Rigidbody"}}}));
    for (int i = 0; i < 5; ++i)
        AppendObjects(objects, GameObjectWith(2100 + 10 * i, "Box" + std::to_string(i),
                                       {{{"class", "Transform"}, {"position", {5, 0.5 + i, 0}}},
                                        {{"class", "BoxCollider"}},
                                        {{"class", "Rigidbody"}}}));
    return description;
}

TEST_F(PhysicsScenarioTest, ABouncyMaterialBouncesAndAStackOfBoxesStaysStanding)
{
    MakeBundle(MaterialLevel());
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMaterials shared Bouncy 1.00 Maximum")) << run.Text();
    // A collider's own copy is made once and stored; the defaults of a copy are 0.4, not the scene's 0.6.
    EXPECT_TRUE(run.Has("PhysicsMaterials own Default (Instance) again True stored True 0.40")) << run.Text();
    // A script's bounciness is kept as given.
    EXPECT_TRUE(run.Has("PhysicsMaterials made Made 1.50 Minimum 2.00 0.40")) << run.Text();
    // The older spelling is the same property.
    EXPECT_TRUE(run.Has("PhysicsMaterials older spelling 0.25 1.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMaterials not a number refused -9.81 1.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMaterials no mass and no size refused 1.00 40.00")) << run.Text();
    EXPECT_EQ(run.Count("Mass must be greater than 0."), 2) << run.Text();
    EXPECT_EQ(run.Count("Invalid parameter because it was infinity or nan."), 3) << run.Text();
    // Bounciness 1 against the floor's 0, combined by maximum: most of the 3 units again.
    EXPECT_TRUE(run.Has("PhysicsMaterials bounced True True")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMaterials stack standing True")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMaterials body held by its other box 0.5")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMaterials ignored pair fell through True")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMaterials mesh floor Quad True convex False smooth True")) << run.Text();
    // The script's quad holds the ball up as a triangle mesh and is what a ray down onto it strikes.
    EXPECT_TRUE(run.Has("PhysicsMaterials mesh ball held 0.50 ray True True 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMaterials crate Cube convex True resting 1.00")) << run.Text();
}

// The project's default material, named by the physics manager, is the surface of
// every collider without one: a fully bouncy one sends the dropped ball back up.
TEST_F(PhysicsScenarioTest, TheDefaultMaterialIsTheSurfaceOfCollidersWithoutOne)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "PhysicsDefaultMaterial"));
    objects.push_back({{"id", 50}, {"class", "PhysicMaterial"}, {"name", "Springy"}, {"bounciness", 1},
                       {"bounceCombine", 3}});
    objects.push_back({{"id", 11}, {"class", "PhysicsManager"}, {"defaultMaterial", 50}});
    AppendObjects(objects, GameObjectWith(2000, "Floor",
                                          {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                           {{"class", "BoxCollider"}, {"size", {20, 1, 20}}}}));
    AppendObjects(objects, GameObjectWith(2010, "Ball",
                                          {{{"class", "Transform"}, {"position", {0, 3.5, 0}}},
                                           {{"class", "SphereCollider"}, {"radius", 0.5}},
                                           {{"class", "Rigidbody"}},
                                           {{"class", "MonoBehaviour"},
                                            {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsDefaultMaterial rebound above 2 True touched True")) << run.Text();
}

TEST_F(PhysicsScenarioTest, BallFallsThroughATriggerOntoTheFloorAndSleeps)
{
    MakeBundle(DropLevel());
    const ProcessResult run = RunPlayer({"--frames", "900"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsDrop start 4.00 gravity -9.81 mass 2.0 attached True")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsDrop falling True velocity down True")) << run.Text();
    EXPECT_EQ(run.Count("PhysicsDrop trigger enter Zone"), 1) << run.Text();
    EXPECT_EQ(run.Count("PhysicsDrop trigger exit Zone"), 1) << run.Text();
    // The crate made wholly inside the zone enters it once and stays.
    EXPECT_EQ(run.Count("PhysicsDrop crate trigger enter Zone"), 1) << run.Text();
    EXPECT_EQ(run.Count("PhysicsDrop crate trigger exit Zone"), 0) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsDrop asleep at 0.50 velocity 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsDrop ghost ignores the floor True fell through True")) << run.Text();
}

// Boxes resting on a floor go to sleep; each then takes a pose written by the
// script (the body's rotation, the transform's, MoveRotation, the body's
// position one unit up): the transform shows the write, the body agrees with
// it, and the lifted box wakes and falls back onto the floor.
TEST_F(PhysicsScenarioTest, SleepingBodiesTakeThePosesScriptsWrite)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "SleepingPoseWrites"));
    AppendObjects(objects, GameObjectWith(2000, "Floor",
                                          {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                           {{"class", "BoxCollider"}, {"size", {20, 1, 20}}},
                                           {{"class", "MonoBehaviour"},
                                            {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    int id = 2010;
    double x = -4.5;
    for (const char* name : {"ByBody", "ByTransform", "ByMove", "Lifted"})
    {
        AppendObjects(objects, GameObjectWith(id, name,
                                              {{{"class", "Transform"}, {"position", {x, 0.5, 0}}},
                                               {{"class", "BoxCollider"}},
                                               {{"class", "Rigidbody"}}}));
        id += 10;
        x += 3.0;
    }
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "1500"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_FALSE(run.Has("never slept")) << run.Text();
    for (const char* name : {"ByBody", "ByTransform", "ByMove"})
        EXPECT_TRUE(run.Has(std::string("SleepingPoseWrites ") + name + " transform 30.0 body 30.0")) << run.Text();
    EXPECT_TRUE(run.Has("SleepingPoseWrites lifted after a step 1.5 awake True")) << run.Text();
    EXPECT_TRUE(run.Has("SleepingPoseWrites lifted landed 0.5 body 0.5")) << run.Text();
}

TEST_F(PhysicsScenarioTest, ScriptSetsBodyAndColliderPropertiesAndPushesABody)
{
    MakeBundle(ControlsLevel());
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsControls stored gravity 0.00 -5.00 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsControls body False 4 0 0.5 Extrapolate False")) << run.Text();
    // 2 units a second from the velocity change, 4 / 4 from the impulse on a mass of 4.
    EXPECT_TRUE(run.Has("PhysicsControls pushed 0.00 0.00 3.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsControls spinning 0.00 1.00 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsControls placed 0.00 5.00 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsControls asleep True")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsControls awake True")) << run.Text();
    // Only the six axis bits are kept.
    EXPECT_TRUE(run.Has("PhysicsControls constraints 118 True")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsControls rotation free 6 False")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsControls gravity 0.00 -1.00 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsControls box 1.00 2.00 3.00 0.00 1.00 0.00 True True")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsControls sphere 0.25 1.00 0.00 0.00 False")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsControls capsule 0.75 3 2 0.00 0.00 -1.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsControls held True 0.00 0.00 0.00")) << run.Text();
    // The tenth FixedUpdate sees the pose of nine steps of 0.02 s at 3 units a second.
    EXPECT_TRUE(run.Has("PhysicsControls after ten steps 0.00 5.00 0.54 fixed 0.02")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsControls held at 0.00 8.00 0.00")) << run.Text();
}

nlohmann::json PhysicsScenarioTest::MassLevel()
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "PhysicsMassProperties"));
    AppendObjects(objects, GameObjectWith(2000, "Floor",
                                   {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                    {{"class", "BoxCollider"}, {"size", {20, 1, 20}}}}));
    const auto box = [](const std::vector<double>& position) {
        return nlohmann::json::array(
            {{{"class", "Transform"}, {"position", position}}, {{"class", "BoxCollider"}}, {{"class", "Rigidbody"}}});
    };
    AppendObjects(objects, GameObjectWith(2010, "Plain", box({-3, 0.5, 0})));
    nlohmann::json tipping = box({3, 0.5, 0});
    tipping.push_back({{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}});
    AppendObjects(objects, GameObjectWith(2020, "Tipping", tipping));
    AppendObjects(objects, GameObjectWith(2030, "Ghost", box({0, 0.5, 5})));
    nlohmann::json spinner = box({0, 30, 0});
    spinner[2]["collisionDetection"] = 1;
    AppendObjects(objects, GameObjectWith(2040, "Spinner", spinner));
    return description;
}

TEST_F(PhysicsScenarioTest, MassPropertiesCollisionSwitchAndSolverSettingsReachTheBodies)
{
    MakeBundle(MassLevel());
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMassProperties centre 0.90 0.00 0.00 world 3.90 0.50 0.00")) << run.Text();
    // A unit cube of mass 1 has a sixth about each axis; a density of 2 over its volume gives a mass of 2.
    EXPECT_TRUE(run.Has("PhysicsMassProperties inertia 0.17 0.17 0.17 turned 1.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMassProperties density mass 2.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMassProperties inertia turned 0.71")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMassProperties ghost detects False")) << run.Text();
    // v + omega x r: r = (1, 0, 0) in the world, and the local x axis, turned a quarter about z, is the world's y.
    EXPECT_TRUE(run.Has("PhysicsMassProperties point 1.00 2.00 0.00 relative -1.00 0.00 0.00 turned 0.71")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMassProperties loaded mode Continuous")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMassProperties body settings 7 0.5 0.25 12 True ContinuousDynamic")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMassProperties solver 100 1")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMassProperties world 3 3 0.3 0.2 9 0.02 0")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsMassProperties standing True tipped True ghost below True")) << run.Text();
}

// The plane mesh's texture coordinates run from 0 to 1 over x and z from -5 to 5; a terrain's
// run over its width and length from its corner.
TEST_F(PhysicsScenarioTest, RayHitsOnAMeshColliderGiveTheTextureCoordinateThere)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "RaycastTexture"));
    objects.push_back({{"id", 60}, {"class", "Mesh"}, {"name", "Plane"}, {"shape", "plane"}});
    AppendObjects(objects, GameObjectWith(2000, "Prober",
                                          {{{"class", "Transform"}},
                                           {{"class", "MonoBehaviour"},
                                            {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    AppendObjects(objects, GameObjectWith(2010, "Ground",
                                          {{{"class", "Transform"}},
                                           {{"class", "MeshFilter"}, {"mesh", 60}},
                                           {{"class", "MeshRenderer"}},
                                           {{"class", "MeshCollider"}, {"mesh", 60}}}));
    AppendObjects(objects, GameObjectWith(2020, "Crate",
                                          {{{"class", "Transform"}, {"position", {-3, 0.5, 3}}},
                                           {{"class", "BoxCollider"}}}));
    constexpr int kTerrain = 2100, kTerrainData = 2200;
    nlohmann::json terrain = TerrainObjects(kTerrain, kFirstScriptID + 1, kTerrainData, false, 50.0);
    for (nlohmann::json& object : terrain)
        if (object["class"] == "Transform")
            object["position"] = {20, 0, -10};
    AppendObjects(objects, terrain);
    objects.push_back({{"id", kTerrainData}, {"class", "TerrainData"}, {"name", "ramp"}, {"resolution", 33},
                       {"size", {32, 20, 32}}, {"heights", {{"rows", TerrainRampRows(33, 0.5)}}}});
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "30"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // (2.2, -1.4) lies at 0.72, 0.36, inside its triangle; the lightmap tile halves it and moves it 0.25 along.
    EXPECT_TRUE(run.Has("RaycastTexture mesh True Ground uv 0.72 0.36 uv2 0.72 0.36 0.72 0.36 lightmap 0.61 0.18 "
                        "weights sum 1.00 inside True"))
        << run.Text();
    EXPECT_TRUE(run.Has("RaycastTexture box True Crate uv 0.00 0.00 weights 0.00 0.00")) << run.Text();
    // (28, 14) lies a quarter across the terrain's width from its corner and three quarters along its length.
    EXPECT_TRUE(run.Has("RaycastTexture terrain True Terrain uv 0.25 0.75 uv2 0.25 0.75")) << run.Text();
    EXPECT_TRUE(run.Has("RaycastTexture no collider uv 0.00 0.00")) << run.Text();
}

// The script builds its floor and boxes and their materials.
TEST_F(PhysicsScenarioTest, AnisotropicFrictionActsAlongItsDirectionAndStaticFrictionHoldsAResistedPush)
{
    MakeBundle(ScriptBundle({"FrictionSlides"}));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("FrictionSlides along the grain True across it True")) << run.Text();
    EXPECT_TRUE(run.Has("FrictionSlides held True pushed True")) << run.Text();
}

// While the game is paused the scene still takes steps of no time: a trigger
// carried by a falling body answers rays where the body stopped.
TEST_F(PhysicsScenarioTest, APausedGamesTriggerAnswersRaysWhereItsBodyStopped)
{
    nlohmann::json description = ScriptedCameraBundle("PausedTriggerProbe");
    AddSteadyFrames(description);
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "26"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("paused: box fell True still True ray meets Zone at its top True")) << run.Text();
}

// Two balls told to ignore their floors; one floor moves to another layer and the pair outlasts it.
TEST_F(PhysicsScenarioTest, TwoBallsFallThroughTheFloorsTheyIgnoreAfterOneFloorChangesLayer)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "IgnoredFloorPairs"));
    for (int side = 0; side < 2; ++side)
    {
        const std::string name = side == 0 ? "A" : "B";
        const float x = side * 30.0f;
        AppendObjects(objects, GameObjectWith(2000 + side * 20, "Floor" + name,
                                              {{{"class", "Transform"}, {"position", {x, -0.5, 0}}},
                                               {{"class", "BoxCollider"}, {"size", {20, 1, 20}}}}));
        nlohmann::json ball = {{{"class", "Transform"}, {"position", {x, 1, 0}}},
                               {{"class", "SphereCollider"}, {"radius", 0.5}},
                               {{"class", "Rigidbody"}}};
        if (side == 0)
            ball.push_back({{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}});
        AppendObjects(objects, GameObjectWith(2010 + side * 20, "Ball" + name, ball));
    }
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("IgnoredFloorPairs floor on layer 8: its ball fell True, the other fell True")) << run.Text();
}

namespace
{
constexpr float kPhysicsStoredMarker = 12345.5f;

// Every file of the folder holding the marker's bytes gets the value's there instead; false when none does.
bool PatchStoredMarker(const std::string& folder, float value)
{
    std::string marker(4, '\0'), patched(4, '\0');
    std::memcpy(marker.data(), &kPhysicsStoredMarker, 4);
    std::memcpy(patched.data(), &value, 4);
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        bool changed = false;
        for (size_t at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at + 4))
        {
            bytes.replace(at, 4, patched);
            changed = true;
        }
        if (changed)
            std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << bytes;
        found = found || changed;
    }
    return found;
}
} // namespace

// A ball stored with a drag that is not a number would hang in the air for good; it is told about, takes no
// drag and falls, and the drag setter and the other guarded setters refuse such numbers from the script, naming
// the member.
TEST_F(PhysicsScenarioTest, ABallStoredWithADragThatIsNotANumberIsToldAboutAndFalls)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "StoredDragBall"));
    AppendObjects(objects, GameObjectWith(2000, "Ball",
                                          {{{"class", "Transform"}, {"position", {0, 3, 0}}},
                                           {{"class", "SphereCollider"}, {"radius", 0.5}},
                                           {{"class", "Rigidbody"}, {"drag", kPhysicsStoredMarker}},
                                           {{"class", "MonoBehaviour"},
                                            {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    MakeBundle(description);
    ASSERT_TRUE(PatchStoredMarker(DataFolder(), std::numeric_limits<float>::quiet_NaN()));
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // The stored drag, then the script's drag, angular drag, controller height and friction.
    EXPECT_EQ(run.Count("Invalid parameter because it was infinity or nan."), 5) << run.Text();
    EXPECT_EQ(run.Count("Rigidbody \"Ball\", m_Drag"), 1) << run.Text();
    EXPECT_TRUE(run.Has("StoredDragBall loaded drag 0.00")) << run.Text();
    EXPECT_EQ(run.Count("Rigidbody \"Ball\", drag"), 2) << run.Text();
    EXPECT_TRUE(run.Has("StoredDragBall drag after refusals 0.50")) << run.Text();
    EXPECT_TRUE(run.Has("StoredDragBall kept angularDrag 0.05 radius 0.50 walker True True surface 0.40 0.40 0.00"))
        << run.Text();
    for (const char* named : {"Rigidbody \"Ball\", angularDrag", "SphereCollider \"Ball\", radius",
                              "CharacterController \"Walker\", radius", "CharacterController \"Walker\", height",
                              "PhysicMaterial \"Surface\", dynamicFriction", "PhysicMaterial \"Surface\", staticFriction",
                              "PhysicMaterial \"Surface\", bounciness"})
        EXPECT_EQ(run.Count(named), 1) << named << "\n" << run.Text();
    EXPECT_TRUE(run.Has("StoredDragBall fell True")) << run.Text();
}
