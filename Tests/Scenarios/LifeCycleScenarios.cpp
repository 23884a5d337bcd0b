// Scripts hear the application pausing, resuming and quitting.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, ScriptsHearPauseResumeAndQuit)
{
    MakeBundle(ScriptBundle({"LifeCycleListener"}));
    m_Folder.Write("input.txt", "0.5 resign\n0.8 active\n1.2 terminate\n");
    const ProcessResult run = RunPlayer({"--frames", "6000", "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long paused = run.Find("OnApplicationPause(True)");
    const long resumed = run.Find("OnApplicationPause(False)");
    ASSERT_GE(paused, 0) << run.Text();
    EXPECT_GT(paused, run.Find("-> applicationWillResignActive()")) << run.Text();
    EXPECT_GT(resumed, paused) << run.Text();
    // Terminating resigns first, as the system does.
    const long pausedAtTermination = run.Find("OnApplicationPause(True)", resumed);
    EXPECT_GT(pausedAtTermination, resumed) << run.Text();
    EXPECT_GT(run.Find("OnApplicationQuit", pausedAtTermination), pausedAtTermination) << run.Text();
    EXPECT_EQ(run.Count("OnApplicationPause(False)"), 1) << run.Text();
    EXPECT_EQ(run.Count("OnApplicationQuit"), 1) << run.Text();
}

TEST_F(ScenarioTest, ScriptsHearQuitWhenTheLastFrameEndsTheRun)
{
    MakeBundle(ScriptBundle({"LifeCycleListener"}));
    const ProcessResult run = RunPlayer({"--frames", "10"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long paused = run.Find("OnApplicationPause(True)");
    ASSERT_GE(paused, 0) << run.Text();
    EXPECT_GT(run.Find("OnApplicationQuit", paused), paused) << run.Text();
    EXPECT_EQ(run.Count("OnApplicationQuit"), 1) << run.Text();
    EXPECT_FALSE(run.Has("OnApplicationPause(False)")) << run.Text();
}

// A managed null reference stays the script's exception; a native abort ends
// the player with the engine's short report instead of the runtime's, which
// allocates and could wait forever for a lock the fault left held.
TEST_F(ScenarioTest, ANativeAbortEndsThePlayerWithItsReportAndAManagedNullReferenceIsCaught)
{
    MakeBundle(ScriptBundle({"NativeCrashEnding"}));
    const ProcessResult run = RunPlayer({"--frames", "30"});
    EXPECT_NE(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("NativeCrashEnding caught the null reference")) << run.Text();
    EXPECT_TRUE(run.Has("NativeCrashEnding aborting")) << run.Text();
    EXPECT_TRUE(run.Has("Got a SIGABRT while executing native code.")) << run.Text();
    EXPECT_TRUE(run.Has("Native stack trace:")) << run.Text();
    EXPECT_FALSE(run.Has("NativeCrashEnding still running")) << run.Text();
}
