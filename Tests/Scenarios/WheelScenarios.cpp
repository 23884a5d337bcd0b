// A car on wheel colliders through the player: it settles on its suspension,
// drives forward on motor torque and stops under its brakes; a body stands on
// a raycast collider.

#include "Tests/Scenarios/PhysicsLevels.h"
#include "Tests/Scenarios/ScenarioFixture.h"

class WheelScenarioTest : public ScenarioTest
{
protected:
    // Level 0: a floor whose top is at y = 0 and a 100 kg car at y = 1 whose four wheels hang
    // from its corners, each with the WheelDrive script.
    static nlohmann::json CarLevel();
};

nlohmann::json WheelScenarioTest::CarLevel()
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "WheelDrive"));
    const nlohmann::json driver = {{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}};
    const auto reference = [](int id) { return nlohmann::json{{"file", "mainData"}, {"id", id}}; };
    const struct
    {
        const char* name;
        float x, z;
    } corners[] = {{"FrontLeft", -0.9f, 1.2f}, {"FrontRight", 0.9f, 1.2f}, {"BackLeft", -0.9f, -1.2f}, {"BackRight", 0.9f, -1.2f}};
    std::vector<nlohmann::json> parts = {
        GameObjectWith(2000, "Floor", {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                       {{"class", "BoxCollider"}, {"size", {400, 1, 400}}}})};
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < 4; ++i)
    {
        const int id = 2100 + 10 * i;
        children.push_back(reference(id + 1));
        parts.push_back(GameObjectWith(
            id, corners[i].name,
            {{{"class", "Transform"}, {"position", {corners[i].x, -0.2, corners[i].z}}, {"parent", reference(2011)}},
             {{"class", "WheelCollider"},
              {"radius", 0.4},
              {"suspensionDistance", 0.3},
              {"suspensionSpring", {{"spring", 8000}, {"damper", 800}, {"targetPosition", 0.5}}}},
             driver}));
    }
    parts.insert(parts.begin() + 1,
                 GameObjectWith(2010, "Car", {{{"class", "Transform"}, {"position", {0, 1, 0}}, {"children", children}},
                                              {{"class", "Rigidbody"}, {"mass", 100}},
                                              {{"class", "BoxCollider"}, {"size", {2, 0.4, 3}}}}));
    for (const nlohmann::json& part : parts)
        for (const nlohmann::json& object : part)
            objects.push_back(object);
    return description;
}

TEST_F(WheelScenarioTest, ACarOnWheelCollidersRestsDrivesAndBrakes)
{
    MakeBundle(CarLevel());
    const ProcessResult run = RunPlayer({"--frames", "2000"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    // No wheel reports a missing body, not even when the level goes at the end, the car's body before its wheels.
    EXPECT_FALSE(run.Has("WheelCollider requires an attached Rigidbody to function.")) << run.Text();
    for (const char* wheel : {"FrontLeft", "FrontRight", "BackLeft", "BackRight"})
    {
        const std::string prefix = std::string("WheelDrive ") + wheel + " ";
        EXPECT_TRUE(run.Has(prefix + "settings 0.4 0.3 spring 8000 grip 20000 stiffness 1.0 mass 1")) << run.Text();
        // Four wheels carry the car's weight, 100 kg under 9.81.
        EXPECT_TRUE(run.Has(prefix + "rest grounded True hit True on Floor normal y 1.00 forward z 1.00 carries 981")) << run.Text();
        EXPECT_TRUE(run.Has(prefix + "driven True turning True motor 50")) << run.Text();
        EXPECT_TRUE(run.Has(prefix + "braked rpm 0.0 slip 0.00 brake 60")) << run.Text();
    }
}

// A body on a raycast collider of 0.8 stands that high on the floor, and higher once a script lengthens its ray.
TEST_F(WheelScenarioTest, ABodyStandsOnItsRaycastCollider)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "RaycastStand"));
    for (const auto& part :
         {GameObjectWith(2000, "Floor", {{{"class", "Transform"}, {"position", {0, -0.5, 0}}},
                                         {{"class", "BoxCollider"}, {"size", {40, 1, 40}}}}),
          GameObjectWith(2010, "Pogo",
                         {{{"class", "Transform"}, {"position", {0, 2, 0}}},
                          {{"class", "Rigidbody"}},
                          {{"class", "BoxCollider"}, {"size", {0.2, 0.2, 0.2}}},
                          {{"class", "RaycastCollider"}, {"length", 0.8}, {"center", {0, 0, 0}}},
                          {{"class", "MonoBehaviour"}, {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}}})})
        for (const nlohmann::json& object : part)
            objects.push_back(object);
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "900"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("RaycastStand ray 0.8 centre 0.0")) << run.Text();
    EXPECT_TRUE(run.Has("RaycastStand stands at 0.80")) << run.Text();
    EXPECT_TRUE(run.Has("RaycastStand lengthened to 1.5 stands at 1.50")) << run.Text();
}
