// Physics through the player: a ball falls under gravity through a trigger
// zone onto a static floor, comes to rest and sleeps, and its script hears
// the trigger messages once each.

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
    static void Append(nlohmann::json& objects, const nlohmann::json& part);
};

void PhysicsScenarioTest::Append(nlohmann::json& objects, const nlohmann::json& part)
{
    for (const nlohmann::json& object : part)
        objects.push_back(object);
}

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
        Append(objects, part);
    return description;
}

nlohmann::json PhysicsScenarioTest::ControlsLevel()
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "PhysicsControls"));
    // The project's physics settings, in the physics manager's slot of mainData.
    objects.push_back({{"id", 11}, {"class", "PhysicsManager"}, {"gravity", {0, -5, 0}}});
    Append(objects, GameObjectWith(2000, "Floater",
                                   {{{"class", "Transform"}, {"position", {0, 2, 0}}},
                                    {{"class", "BoxCollider"}},
                                    {{"class", "Rigidbody"}},
                                    {{"class", "MonoBehaviour"},
                                     {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}}));
    Append(objects, GameObjectWith(2010, "Held",
                                   {{{"class", "Transform"}, {"position", {0, 8, 0}}},
                                    {{"class", "BoxCollider"}},
                                    {{"class", "Rigidbody"}, {"drag", 1}, {"interpolation", 1}}}));
    Append(objects, GameObjectWith(2020, "Probe",
                                   {{{"class", "Transform"}, {"position", {20, 0, 0}}},
                                    {{"class", "BoxCollider"}},
                                    {{"class", "SphereCollider"}},
                                    {{"class", "CapsuleCollider"}}}));
    return description;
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
    EXPECT_TRUE(run.Has("PhysicsDrop asleep at 0.50 velocity 0.00")) << run.Text();
    EXPECT_TRUE(run.Has("PhysicsDrop ghost ignores the floor True fell through True")) << run.Text();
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
