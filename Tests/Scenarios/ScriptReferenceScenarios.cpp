// A bundled script's reference fields reach the objects they name whether the
// level stores those objects before or after the script component: two
// scripts that refer to each other both see the other at Start.

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
// The fields of a PeerReferenceReader naming the peer's behaviour, game object
// and transform, the lamp, and the peer and itself in an array.
nlohmann::json PeerFields(int peerObject, int ownBehaviour, int lamp)
{
    return {MainDataReference(peerObject + 2), MainDataReference(peerObject), MainDataReference(peerObject + 1), MainDataReference(lamp),
            {{"array", {{MainDataReference(peerObject + 2)}, {MainDataReference(ownBehaviour)}}}}};
}
} // namespace

TEST_F(ScenarioTest, ScriptReferencesReachObjectsStoredBeforeAndAfterTheScript)
{
    constexpr int kFirst = kFirstLevelObjectID;
    constexpr int kSecond = kFirstLevelObjectID + 3;
    constexpr int kLamp = kFirstLevelObjectID + 6;
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back(Script(kFirstScriptID, "PeerReferenceReader"));
    // Local IDs give the order of the level file: First, then Second, then the lamp.
    for (const auto& [id, name, peer] : {std::tuple{kFirst, "First", kSecond}, std::tuple{kSecond, "Second", kFirst}})
    {
        AppendObjects(mainData, nlohmann::json::array({
            {{"id", id}, {"class", "GameObject"}, {"name", name}, {"components", {id + 1, id + 2}}},
            {{"id", id + 1}, {"class", "Transform"}, {"gameObject", id}},
            {{"id", id + 2}, {"class", "MonoBehaviour"}, {"gameObject", id},
             {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}, {"fields", PeerFields(peer, id + 2, kLamp + 2)}},
        }));
    }
    AppendObjects(mainData, nlohmann::json::array({
        {{"id", kLamp}, {"class", "GameObject"}, {"name", "Lamp"}, {"components", {kLamp + 1, kLamp + 2}}},
        {{"id", kLamp + 1}, {"class", "Transform"}, {"gameObject", kLamp}},
        {{"id", kLamp + 2}, {"class", "Light"}, {"gameObject", kLamp}, {"type", 2}},
    }));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "10"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("First peer Second, object Second, transform Second, lamp Lamp, peers Second First"))
        << run.Text();
    EXPECT_TRUE(run.Has("Second peer First, object First, transform First, lamp Lamp, peers First Second"))
        << run.Text();
}
