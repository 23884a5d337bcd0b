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
