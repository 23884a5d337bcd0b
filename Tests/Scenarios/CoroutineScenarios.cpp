// Coroutines resume after every kind of wait, in order, and stop by name.

#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioTiming.h"

TEST_F(ScenarioTest, CoroutineResumesAfterEveryKindOfWait)
{
    MakeBundle(ScriptBundle({"CoroutineSteps"}));
    const ProcessResult run = RunPlayer({"--frames", "600"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    const long yieldNull = run.Find("after yield null: 1 frame later");
    const long endOfFrame = run.Find("after WaitForEndOfFrame: 0 frames later");
    const long seconds = run.FindPrefix("after WaitForSeconds(0.5): ");
    ASSERT_GE(yieldNull, 0) << run.Text();
    EXPECT_GT(endOfFrame, yieldNull) << run.Text();
    EXPECT_GT(seconds, endOfFrame) << run.Text();
    ExpectEndedInTheFirstFramePast(run, "after WaitForSeconds(0.5): ", 0.5);

    const long innerStarted = run.Find("inner started");
    const long innerFinished = run.Find("inner finished");
    EXPECT_GT(innerStarted, seconds) << run.Text();
    EXPECT_GT(innerFinished, innerStarted) << run.Text();
    const long outerResumed = run.Find("outer resumed after inner");
    EXPECT_GT(outerResumed, innerFinished) << run.Text();
    EXPECT_GT(run.Find("after WaitForFixedUpdate: on the fixed clock True"), outerResumed) << run.Text();

    EXPECT_TRUE(run.Has("ticker stopped after ticking")) << run.Text();
    EXPECT_FALSE(run.Has("ticker ran after StopCoroutine")) << run.Text();
    EXPECT_GT(run.Find("coroutines done"), run.Find("ticker stopped after ticking")) << run.Text();
}
