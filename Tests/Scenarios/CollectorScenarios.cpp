// Collections finish while other managed threads allocate, wait for Mono's
// locks and run finalizers: a script thread allocating (and collecting in
// turn) beside the main thread's collection on every frame.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, CollectionsFinishWhileOtherThreadsWaitForTheCollectorsLock)
{
    MakeBundle(ScriptBundle({"CollectorContender"}));
    const ProcessResult run = RunPlayer({"--frames", "100"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.Find("CollectorContender collected 30 times beside allocations and finalizers"), 0) << run.Text();
}
