// Scripts name layers by string and number and keep layer masks in their fields.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, ScriptsLookLayersUpAndKeepLayerMasksInTheirFields)
{
    nlohmann::json description = ScriptBundle({"LayerNames"});
    for (nlohmann::json& object : description["files"][0]["objects"])
    {
        if (object["class"] == "MonoBehaviour")
            object["fields"] = {{{"int", 48}}};
    }
    MakeBundle(description);
    const ProcessResult run = RunPlayer({"--frames", "60"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("NameToLayer Water 4, nope -1, null -1")) << run.Text();
    EXPECT_TRUE(run.Has("LayerToName 4 'Water', 3 '', 32 '', -1 ''")) << run.Text();
    EXPECT_EQ(run.Count("Layer index out of bounds"), 2) << run.Text();
    EXPECT_TRUE(run.Has("stored mask 48, as int 48, water mask 16")) << run.Text();
}
