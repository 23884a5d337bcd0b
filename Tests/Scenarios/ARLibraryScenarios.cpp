// A script reaches the AR library the player started through the functions
// the player exports.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, ScriptReadsTheStartedARLibraryThroughThePlayersExports)
{
    MakeBundle(ScriptBundle({"ARLibraryProbe"}));
    const ProcessResult run = RunPlayer({"--frames", "2"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GE(run.Find("ZEDI Extension version 1.5.10"), 0) << run.Text();
    EXPECT_NE(run.Text().find(": ZEDI SDK version 1.5.8"), std::string::npos) << "the library's own log\n"
                                                                                << run.Text();
    EXPECT_GE(run.Find("init error code 0"), 0) << run.Text();
    EXPECT_GE(run.Find("requires alpha 0"), 0) << run.Text();
    EXPECT_GE(run.Find("renderer dirty 1 then 0"), 0) << "the launch orientation raised the flag\n" << run.Text();
    EXPECT_GE(run.Find("surface orientation 1"), 0) << run.Text();
    EXPECT_GE(run.Find("Setting Zorvo version 2.0.7"), 0) << run.Text();
    EXPECT_GE(run.Find("engine version hint answers 0"), 0) << run.Text();
    EXPECT_GE(run.Find("unknown hint answers 0"), 0) << run.Text();
}
