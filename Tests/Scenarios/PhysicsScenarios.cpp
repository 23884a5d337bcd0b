// Physics through the player: a ball falls under gravity through a trigger
// zone onto a static floor, comes to rest and sleeps, and its script hears
// the trigger messages once each.

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
nlohmann::json GameObjectWith(int id, const std::string& name, nlohmann::json components)
{
    nlohmann::json ids = nlohmann::json::array();
    for (size_t i = 1; i <= components.size(); ++i)
        ids.push_back(id + static_cast<int>(i));
    nlohmann::json objects = nlohmann::json::array({{{"id", id}, {"class", "GameObject"}, {"name", name}, {"components", ids}}});
    for (size_t i = 0; i < components.size(); ++i)
    {
        nlohmann::json component = components[i];
        component["id"] = id + static_cast<int>(i) + 1;
        component["gameObject"] = id;
        objects.push_back(component);
    }
    return objects;
}

} // namespace

class PhysicsScenarioTest : public ScenarioTest
{
protected:
    // Level 0: a floor whose top is at y = 0, a trigger zone about y = 2 and
    // the script's ball, of radius 0.5, dropped from y = 4.
    static nlohmann::json DropLevel();
};

nlohmann::json PhysicsScenarioTest::DropLevel()
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back(Script(kFirstScriptID, "PhysicsDrop"));
    const nlohmann::json parts[] = {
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
    };
    for (const nlohmann::json& part : parts)
        for (const nlohmann::json& object : part)
            objects.push_back(object);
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
}
