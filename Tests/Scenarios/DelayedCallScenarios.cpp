// Invoke, InvokeRepeating, CancelInvoke and Destroy with a delay run on the
// game clock.

#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioTiming.h"

TEST_F(ScenarioTest, InvokesRunOnTimeAndStopWhenCancelled)
{
    MakeBundle(ScriptBundle({"InvokeCalls"}));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    EXPECT_TRUE(run.Has("invoking Repeat: True")) << run.Text();
    ExpectEndedInTheFirstFramePast(run, "Once after ", 0.3);
    const long first = run.FindPrefix("Repeat 1 after ");
    const long third = run.FindPrefix("Repeat 3 after ");
    ASSERT_GE(first, 0) << run.Text();
    EXPECT_GT(run.FindPrefix("Repeat 2 after ", first), first) << run.Text();
    EXPECT_GT(third, first) << run.Text();
    EXPECT_LT(run.FindPrefix("Repeat 4 after "), 0) << run.Text();
    ExpectEndedInTheFirstFramePast(run, "Repeat 1 after ", 0.1);
    ExpectEndedInTheFirstFramePast(run, "Repeat 2 after ", 0.2);
    ExpectEndedInTheFirstFramePast(run, "Repeat 3 after ", 0.3);
    EXPECT_GT(run.Find("invoking Repeat after CancelInvoke: False", third), third) << run.Text();
    EXPECT_TRUE(run.Has("invoking anything after CancelInvoke(): False")) << run.Text();
    EXPECT_FALSE(run.Has("Never ran")) << run.Text();
    EXPECT_EQ(run.Count("invokes done after 3 repeats"), 1) << run.Text();
}

TEST_F(ScenarioTest, DestroyWithADelayDestroysWhenItIsDue)
{
    MakeBundle(ScriptBundle({"DelayedDestroy", "DestroyWitness"}));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ExpectEndedInTheFirstFramePast(run, "witness destroyed after ", 0.5);
    EXPECT_GT(run.Find("victim still found: False"), run.FindPrefix("witness destroyed after ")) << run.Text();
    EXPECT_EQ(run.Count("victim still found: False"), 1) << run.Text();
}
