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

// The clock takes any scale below 100, a negative one running game time
// backwards; it clamps steps out of range without a word and refuses NaN
// ones by name; a screen of no size is refused by name.
TEST_F(ScenarioTest, TheClockTakesNegativeScalesAndClampsStepsSilently)
{
    MakeBundle(ScriptBundle({"TimeRefusals"}));
    const ProcessResult run = RunPlayer({"--frames", "120"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("timeScale after 100: 1")) << run.Text();
    EXPECT_TRUE(run.Has("Time.timeScale is out of range. Needs to be between 0.01 and 100.")) << run.Text();
    EXPECT_TRUE(run.Has("timeScale -1, fixedDeltaTime 0.0001, maximumDeltaTime 0.333333343")) << run.Text();
    EXPECT_TRUE(run.Has("fixedDeltaTime 10, maximumDeltaTime 10")) << run.Text();
    EXPECT_TRUE(run.Has("time ran backwards")) << run.Text();
    EXPECT_EQ(run.Text().find("is out of range; it is clamped"), std::string::npos) << run.Text();
    EXPECT_EQ(run.Text().find("is below Time.fixedDeltaTime"), std::string::npos) << run.Text();
    EXPECT_GE(run.FindPrefix("Time.maximumDeltaTime must be a number"), 0) << run.Text();
    EXPECT_TRUE(run.Has("Screen.SetResolution: -1 x -1 is no screen size; the request is ignored.")) << run.Text();
}
