// Transform hierarchies built and moved from scripts.

#include "Tests/Scenarios/ScenarioFixture.h"

// A chain sixty thousand levels deep is built, moved and read back; every
// walk along it runs without a stack frame per level, and the run ends.
TEST_F(ScenarioTest, AScriptBuildsMovesAndReadsAChainSixtyThousandLevelsDeep)
{
    MakeBundle(ScriptBundle({"DeepChainBuilder"}));
    const ProcessResult run = RunPlayer({"--frames", "5"});
    EXPECT_EQ(run.exitStatus, 0) << run.Text().substr(0, 4000);
    EXPECT_GE(run.Find("DeepChainBuilder leaf at 3.00 4.00 4.00 below 59999 ancestors"), 0) << run.Text().substr(0, 4000);
}

// Poses that are not numbers are refused by the member a script sets, in
// every way a script sets them, and the transform keeps its pose.
TEST_F(ScenarioTest, ATransformRefusesPosesThatAreNotNumbersByTheMemberSet)
{
    MakeBundle(ScriptBundle({"TransformNumberGuard"}));
    const ProcessResult run = RunPlayer({"--frames", "5"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("TransformNumberGuard kept 1.00 2.00 0.00 rotation 1.00 scale 2.00")) << run.Text();
    for (const char* member : {"position", "localPosition", "rotation", "localRotation", "localScale", "localEulerAngles"})
        EXPECT_GE(run.FindPrefix(std::string("Transform.") + member + " must hold finite numbers, not ("), 0)
            << member << "\n"
            << run.Text();
    // Translate carries the step through the rotation first.
    EXPECT_EQ(run.Count("Transform.position must hold finite numbers, not (NaN, NaN, NaN); it keeps its value."), 1)
        << run.Text();
}
