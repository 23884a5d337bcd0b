// The player's clocks follow the wall clock, and the frame rate a script
// asks for holds the frames back.

#include <cstdio>

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, GameTimeFollowsTheWallClockAtTheTargetFrameRate)
{
    MakeBundle(ScriptBundle({"ClockCheck"}));
    const ProcessResult run = RunPlayer({"--frames", "300"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long line = run.FindPrefix("waited ");
    ASSERT_GE(line, 0) << run.Text();
    double game = 0.0;
    double real = 0.0;
    int frames = 0;
    ASSERT_EQ(std::sscanf(run.lines[static_cast<size_t>(line)].c_str(),
                          "waited %lf s of game time, %lf s of real time, %d frames", &game, &real, &frames),
              3)
        << run.Text();
    EXPECT_GE(game, 1.0 - 1e-4) << run.Text();
    // Game time never runs ahead of the wall clock; ten frames a second
    // make about ten frames of a second's wait (not the thirty of the
    // default rate).
    EXPECT_GE(real, game - 0.01) << run.Text();
    EXPECT_LE(frames, 15) << run.Text();
}
