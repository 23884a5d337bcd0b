// Lights and render settings through the player: a script turns the level's
// lamp off and on, changes it, and reads and changes the render settings.

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
// Level 0 gains render settings and a game object "Lamp" with a point light.
nlohmann::json LevelWithLamp(nlohmann::json description)
{
    constexpr int kLampID = 2000;
    nlohmann::json& objects = description["files"][0]["objects"];
    objects.push_back({{"id", 1999},
                       {"class", "RenderSettings"},
                       {"fog", true},
                       {"fogMode", 1},
                       {"fogDensity", 0.5},
                       {"fogStartDistance", 2},
                       {"fogEndDistance", 40},
                       {"fogColor", {0.5, 0.25, 0.125, 1}},
                       {"ambientLight", {0.25, 0.5, 0.75, 1}}});
    objects.push_back({{"id", kLampID}, {"class", "GameObject"}, {"name", "Lamp"}, {"components", {kLampID + 1, kLampID + 2, kLampID + 3}}});
    objects.push_back({{"id", kLampID + 1}, {"class", "Transform"}, {"gameObject", kLampID}});
    objects.push_back({{"id", kLampID + 2},
                       {"class", "Light"},
                       {"gameObject", kLampID},
                       {"type", 2},
                       {"intensity", 2},
                       {"range", 6},
                       {"color", {0, 1, 0, 1}}});
    objects.push_back({{"id", kLampID + 3}, {"class", "Skybox"}, {"gameObject", kLampID}, {"enabled", false}});
    return description;
}
} // namespace

TEST_F(ScenarioTest, ScriptSwitchesAndChangesALightAndReadsTheRenderSettings)
{
    MakeBundle(LevelWithLamp(ScriptBundle({"LightSwitcher"})));
    const ProcessResult run = RunPlayer({"--frames", "3"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("LightSwitcher lamp Point 2 6 0 1 0 1")) << run.Text();
    EXPECT_TRUE(run.Has("LightSwitcher point lights 1")) << run.Text();
    EXPECT_TRUE(run.Has("LightSwitcher off 0")) << run.Text();
    EXPECT_TRUE(run.Has("LightSwitcher on 1 same True")) << run.Text();
    // Intensity is clamped to 8, a negative range to 0, the spot angle to 179; the reserved members hold nothing.
    EXPECT_TRUE(run.Has("LightSwitcher changed 1 0.5 0.25 1 8 0 179 0 True")) << run.Text();
    EXPECT_TRUE(run.Has("LightSwitcher shortcut True True")) << run.Text();
    EXPECT_TRUE(run.Has("LightSwitcher directional 1 layer 40 0")) << run.Text();
    EXPECT_TRUE(run.Has("LightSwitcher fog True Linear 0.5 2 40 0.5 0.25 0.125 1")) << run.Text();
    EXPECT_TRUE(run.Has("LightSwitcher ambient 0.25 0.5 0.75 1")) << run.Text();
    EXPECT_TRUE(run.Has("LightSwitcher settings now False ExponentialSquared 0.1 0.2 0.3 1 skybox True")) << run.Text();
    EXPECT_TRUE(run.Has("LightSwitcher vertex lights set")) << run.Text();
    EXPECT_TRUE(run.Has("LightSwitcher skybox component True True")) << run.Text();
    EXPECT_TRUE(run.Has("LightSwitcher lamp skybox True False")) << run.Text();
}
