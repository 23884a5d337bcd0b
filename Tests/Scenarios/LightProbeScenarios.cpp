// Baked light probes through the player: a level carries them in its
// lightmap settings and a script reads and blends them.

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
// Probes at the origin and the three unit points, probe i holding i + 1 in
// every coefficient; an inner cell, the open cell below its face z = 0 and a
// copy of the inner cell. Cell rows: 4 corners, 4 neighbours, the matrix column by column.
nlohmann::json ProbeObjects()
{
    nlohmann::json coefficients = nlohmann::json::array();
    for (int probe = 0; probe < 4; ++probe)
        coefficients.push_back(std::vector<float>(27, static_cast<float>(probe + 1)));
    const std::vector<float> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<float> below = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};
    const auto cell = [](std::vector<float> head, const std::vector<float>& matrix) {
        head.insert(head.end(), matrix.begin(), matrix.end());
        return head;
    };
    return nlohmann::json::array({
        {{"id", 1998},
         {"class", "LightProbes"},
         {"name", "Probes"},
         {"positions", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
         {"hullRays", {{0, 0, -1}, {1, 0, -1}, {0, 1, -1}, {0, 0, 1}}},
         {"coefficients", coefficients},
         {"cells",
          {cell({1, 2, 3, 0, 2, 0, 1, 0}, identity), cell({0, 1, 2, -2, 1, 1, 1, 0}, below),
           cell({1, 2, 3, 0, 2, 2, 1, 2}, identity)}}},
        {{"id", 1999}, {"class", "LightmapSettings"}, {"lightProbes", 1998}},
    });
}
} // namespace

TEST_F(ScenarioTest, AScriptReadsAndBlendsTheLevelsLightProbes)
{
    nlohmann::json description = ScriptBundle({"LightProbeReader"});
    AppendObjects(description["files"][0]["objects"], ProbeObjects());
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("LightProbeReader count 4 cells 3 corner 1 coefficients 108")) << run.Text();
    // Weights 0.4, 0.1, 0.2, 0.3 of probes holding 1, 2, 3, 4.
    EXPECT_TRUE(run.Has("LightProbeReader inside 2.4 2.4")) << run.Text();
    EXPECT_TRUE(run.Has("LightProbeReader corner 2")) << run.Text();
    EXPECT_TRUE(run.Has("LightProbeReader refused Coefficients array must have 9*3 elements")) << run.Text();
}
