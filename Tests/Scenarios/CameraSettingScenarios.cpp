// Camera settings from scripts through the player: numbers a camera cannot
// use are refused or made usable, each with a message naming what happened.

#include "Tests/Scenarios/ScenarioFixture.h"

TEST_F(ScenarioTest, ACameraRefusesNumbersItCannotUseAndSaysSo)
{
    MakeBundle(ScriptBundle({"CameraNumberGuard"}));
    const ProcessResult run = RunPlayer({"--frames", "4"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const struct
    {
        const char* message;
        const char* outcome;
    } cases[] = {
        {"Camera.fieldOfView must be a finite number, not NaN; it keeps its value.", "CameraNumberGuard fov 60"},
        {"Camera clip planes near -1 and far 1000 cannot be used; they became near 0.01 and far 1000.",
         "CameraNumberGuard near 0.01 far 1000"},
        {"Camera clip planes near 0.01 and far 0 cannot be used; they became near 0.01 and far 0.02.",
         "CameraNumberGuard near 0.01 far 0.02"},
        {"Camera.rect.x must be a finite number, not NaN; it keeps its value.", "CameraNumberGuard rect 0 0 1 1"},
        {"Camera rect (-3, -3, 1, 1) covers none of the screen; the camera draws nothing.",
         "CameraNumberGuard rect -3 -3 1 1"},
        {"Camera.orthographicSize must be a finite number, not inf; it keeps its value.",
         "CameraNumberGuard orthographic size 100"},
        {"Camera.aspect must be a finite number, not NaN; it keeps its value.", "CameraNumberGuard aspect finite True depth 0"},
        {"Camera.depth must be a finite number, not -inf; it keeps its value.", "CameraNumberGuard aspect finite True depth 0"},
    };
    for (const auto& c : cases)
    {
        EXPECT_GE(run.FindPrefix(c.message), 0) << c.message << "\n" << run.Text();
        EXPECT_TRUE(run.Has(c.outcome)) << c.outcome << "\n" << run.Text();
    }
    // A huge rect is cut to the screen; once put back, the camera draws with what it kept.
    EXPECT_TRUE(run.Has("CameraNumberGuard pixels True True")) << run.Text();
    const long draws = run.FindPrefix("CameraNumberGuard draws 0 0 ");
    ASSERT_GE(draws, 0) << run.Text();
    EXPECT_TRUE(run.lines[static_cast<size_t>(draws)].ends_with(" near 0.01 far 100 fov 60")) << run.Text();
}
