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

TEST_F(ScenarioTest, F1_AnExceptionNoScriptCaughtOnAThreadEndsOnlyThatThread)
{
    MakeBundle(ScriptBundle({"ThreadThrower"}));
    const ProcessResult run = RunPlayer({"--frames", "40"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.FindPrefix("An exception ended a script thread: InvalidOperationException: thrown on a thread of its own"),
              0)
        << run.Text();
    EXPECT_GE(run.Find("ThreadThrower updating at 40"), 0) << run.Text();
    EXPECT_EQ(run.Text().find("FATAL UNHANDLED EXCEPTION"), std::string::npos) << run.Text();
}

// What leaves a finalizer is logged, whatever finally clauses on its way out
// threw and caught; what a finally's own exception replaced, or a catch took,
// is not.
TEST_F(ScenarioTest, TheExceptionThatLeavesAFinalizerIsLoggedWhateverItsFinallyClausesThrew)
{
    MakeBundle(ScriptBundle({"FinalizerEscapes"}));
    const ProcessResult run = RunPlayer({"--frames", "20"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_TRUE(run.Has("FinalizerEscapes waited")) << run.Text();
    const std::string logged = "A finalizer threw an exception no script caught: ";
    for (const char* escaping : {"InvalidOperationException: escapes past a finally that caught another",
                                 "ArgumentException: escapes from a finally",
                                 "InvalidOperationException: escapes rethrown"})
        EXPECT_GE(run.FindPrefix(logged + escaping), 0) << escaping << "\n" << run.Text();
    EXPECT_EQ(run.Text().find(logged + "ArgumentException: stays"), std::string::npos) << run.Text();
    EXPECT_EQ(run.Text().find(logged + "InvalidOperationException: stays"), std::string::npos) << run.Text();
    EXPECT_EQ(run.Text().find(logged + "TargetInvocationException"), std::string::npos) << run.Text();
}

// A finalizer that throws ends neither the finalizer thread nor the wait for
// finalizers: its exception is logged once, with the finalizer in its trace,
// one it catches itself is not, and the objects dropped after it are finalized.
TEST_F(ScenarioTest, AFinalizerThatThrowsLeavesFinalizationRunning)
{
    MakeBundle(ScriptBundle({"FinalizerThrower"}));
    const ProcessResult run = RunPlayer({"--frames", "40"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::string logged = "A finalizer threw an exception no script caught: InvalidOperationException: thrown by a finalizer";
    const long thrown = run.FindPrefix(logged);
    ASSERT_GE(thrown, 0) << run.Text();
    EXPECT_EQ(run.FindPrefix(logged, thrown + 1), -1) << run.Text();
    EXPECT_GT(run.FindPrefix("  at FinalizerThrower+Throwing.Finalize ()", thrown), thrown) << run.Text();
    EXPECT_EQ(run.Text().find("caught in a finalizer"), std::string::npos) << run.Text();
    const long waited = run.Find("FinalizerThrower waited after the throwing finalizer");
    EXPECT_GE(waited, 0) << run.Text();
    EXPECT_GT(run.Find("FinalizerThrower finalized the batch"), waited) << run.Text();
    EXPECT_EQ(run.Text().find("FATAL UNHANDLED EXCEPTION"), std::string::npos) << run.Text();
}
