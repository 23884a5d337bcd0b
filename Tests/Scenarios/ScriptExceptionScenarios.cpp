// A script's exception is logged with its stack trace and the player keeps running.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, ScriptExceptionIsLoggedWithItsStackTraceAndThePlayerGoesOn)
{
    MakeBundle(ScriptBundle({"Thrower"}));
    const ProcessResult run = RunPlayer({"--frames", "8"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long thrown = run.FindPrefix("InvalidOperationException: thrown on frame 3");
    ASSERT_GE(thrown, 0) << run.Text();
    EXPECT_GT(run.FindPrefix("  at Thrower.Update ()", thrown), thrown) << run.Text();
    EXPECT_GT(run.Find("Thrower still updating at 5", thrown), thrown);
}
