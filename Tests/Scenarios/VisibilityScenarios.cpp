// Visibility messages through the player: scripts that answer them by
// switching renderers off, their own or others'.

#include "Tests/Scenarios/ScenarioFixture.h"

#include <string>

TEST_F(ScenarioTest, RenderersSwitchedOffFromVisibilityMessagesLeaveTheFrameLoopSound)
{
    MakeBundle(ScriptBundle({"VisibilityPartners"}));
    const ProcessResult run = RunPlayer({"--frames", "20"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("VisibilityPartners seen Upper")) << run.Text();
    EXPECT_TRUE(run.Has("VisibilityPartners seen Lower")) << run.Text();
    // The trails fade in the same frame; the first to leave switches the other
    // off, whose own message then switches the first off.
    const bool upperFirst = run.Has("VisibilityPartners left Upper switching off Lower");
    const bool lowerFirst = run.Has("VisibilityPartners left Lower switching off Upper");
    EXPECT_TRUE(upperFirst || lowerFirst) << run.Text();
    EXPECT_TRUE(run.Has("VisibilityPartners still running at frame 15")) << run.Text();
    // Every cube hears its message in the frame the camera turned away, also
    // those moved in the scene when an earlier one left it.
    std::string frame;
    for (int i = 0; i < 3; ++i)
    {
        const std::string prefix = "VisibilityPartners hidden Cube" + std::to_string(i) + " at frame ";
        const long line = run.FindPrefix(prefix);
        ASSERT_GE(line, 0) << prefix << "\n" << run.Text();
        const std::string at = run.lines[static_cast<size_t>(line)].substr(prefix.size());
        if (frame.empty())
            frame = at;
        EXPECT_EQ(at, frame) << run.Text();
    }
}
