// The bare Pipeline component through the player: a level carries one and a
// script finds it and adds another.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, ALevelsPipelineComponentLoadsAndScriptsAddMore)
{
    constexpr int kWorksID = 1100;
    nlohmann::json description = ScriptBundle({"PipelineReader"});
    AppendObjects(description["files"][0]["objects"],
                  nlohmann::json::array({
                      {{"id", kWorksID}, {"class", "GameObject"}, {"name", "Works"}, {"components", {kWorksID + 1, kWorksID + 2}}},
                      {{"id", kWorksID + 1}, {"class", "Transform"}, {"gameObject", kWorksID}},
                      {{"id", kWorksID + 2}, {"class", "Pipeline"}, {"gameObject", kWorksID}},
                  }));
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("PipelineReader loaded True on Works")) << run.Text();
    EXPECT_TRUE(run.Has("PipelineReader added True True")) << run.Text();
}
