// A script's request for the camera through the real player: a device the
// user allowed is granted at once; any other request is logged by the
// dialog, stays open until a script answers it, and the waiting coroutine
// then resumes.

#include <cstdlib>

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
class UserAuthorizationScenarioTest : public ScenarioTest
{
protected:
    void TearDown() override { unsetenv("ZORVO_AUTHORIZED_DEVICES"); }
};

TEST_F(UserAuthorizationScenarioTest, AnUnallowedRequestIsLoggedAndWaitsForTheScriptsAnswer)
{
    unsetenv("ZORVO_AUTHORIZED_DEVICES");
    MakeBundle(ScriptBundle({"AuthorizationRequester"}));
    const ProcessResult run = RunPlayer({"--frames", "120"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long requested = run.Find("authorization requested");
    ASSERT_GE(requested, 0) << run.Text();
    const long logged = run.FindPrefix("User authorization requested for the camera", requested);
    EXPECT_GT(logged, requested) << run.Text();
    const long open = run.Find("still open: dialogs 1", requested);
    EXPECT_GT(open, logged) << run.Text();
    EXPECT_GT(run.Find("authorization answered: done True, camera False, microphone False, dialogs 0", requested), open)
        << run.Text();
}

TEST_F(UserAuthorizationScenarioTest, AnAllowedDeviceIsGrantedWithoutAsking)
{
    setenv("ZORVO_AUTHORIZED_DEVICES", "camera", 1);
    MakeBundle(ScriptBundle({"AuthorizationRequester"}));
    const ProcessResult run = RunPlayer({"--frames", "120"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("authorization answered: done True, camera True, microphone False, dialogs 0")) << run.Text();
    EXPECT_LT(run.FindPrefix("still open"), 0) << run.Text();
    EXPECT_LT(run.FindPrefix("User authorization requested"), 0) << "no dialog for an allowed device";
}
}
