// Coroutines waiting on asynchronous operations resume when they finish.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, CoroutinesResumeAfterUnloadingAssetsAndAnAuthorizationRequest)
{
    MakeBundle(ScriptBundle({"AsyncWaits"}));
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long unloaded = run.Find("UnloadUnusedAssets resumed: done True");
    const long answered = run.Find("answering the request");
    ASSERT_GE(unloaded, 0) << run.Text();
    EXPECT_GT(answered, unloaded) << run.Text();
    EXPECT_GT(run.Find("RequestUserAuthorization resumed: done True, granted True"), answered) << run.Text();
}
