// The renderer base class through the player: what scripts see of its
// visibility, materials, subset indices and lightmap index.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, RendererMembersKeepTheirRulesAtTheEdges)
{
    MakeBundle(ScriptBundle({"RendererEdgeCases"}));
    const ProcessResult run = RunPlayer({"--frames", "5"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    for (const char* line : {"RendererEdgeCases three 3 True True", "RendererEdgeCases none 1",
                             "RendererEdgeCases copy True True Default-Diffuse (Instance)",
                             "RendererEdgeCases subsets 3 True identity True", "RendererEdgeCases lightmap -1 254 -1",
                             "RendererEdgeCases before True False", "RendererEdgeCases after False"})
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.Text();
    EXPECT_GE(run.FindPrefix("Lightmap index must be less than 256"), 0) << run.Text();
    // Switching off the seen renderer tells it at once; the unseen one and a renderer
    // switched on and off again before it was drawn hear nothing.
    const long seen = run.Find("RendererEdgeCases invisible Seen");
    ASSERT_GE(seen, 0) << run.Text();
    EXPECT_LT(seen, run.Find("RendererEdgeCases after False"));
    EXPECT_EQ(run.Count("RendererEdgeCases invisible Seen"), 1) << run.Text();
    EXPECT_EQ(run.Count("RendererEdgeCases invisible Unseen"), 0) << run.Text();
}
