// Scripted touches and orientation changes reach Input through the player's
// own input host: coordinates in screen pixels from the bottom left, the
// multiple-touch switch, the device orientation.

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
// The default device is a phone of 320 x 480 points at scale 2: a surface
// of 640 x 960 pixels in portrait. The first touch comes well after a slow
// start-up, and the events are frames apart.
constexpr const char* kTwoFingers =
    "1.5 touch 1 began 100 50\n"
    "1.8 touch 2 began 10 400\n"
    "2.1 touch 1 moved 120 60\n"
    "2.4 touch 1 ended 120 60\n"
    "2.6 touch 2 ended 10 400\n";
// Thirty frames a second: past the last event.
constexpr const char* kFramesPastTheTouches = "120";
}

TEST_F(ScenarioTest, ScriptedTouchesReachTheScriptInScreenPixels)
{
    MakeBundle(ScriptBundle({"TouchReporter"}));
    m_Folder.Write("input.txt", kTwoFingers);
    const ProcessResult run = RunPlayer({"--frames", kFramesPastTheTouches,
                                         "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();

    const long began = run.Find("touch 0 Began at 200,860 moved 0,0");
    ASSERT_GE(began, 0) << run.Text();
    EXPECT_EQ(run.Find("GetTouch(0) 0 at 200,860", began), began + 1);
    const long second = run.Find("touch 1 Began at 20,160 moved 0,0", began);
    EXPECT_GT(second, began) << run.Text();
    EXPECT_GT(run.Find("GetTouch(1) 1 at 20,160", second), second);
    // On a busy machine the move and the end can fall into one frame: the
    // movement then shows on the ended touch.
    const long moved = run.FindPrefix("touch 0 Moved at 240,840 moved 40,-20", began);
    const long ended = run.FindPrefix("touch 0 Ended at 240,840 moved ", began);
    ASSERT_GT(ended, began) << run.Text();
    EXPECT_TRUE(moved > began || run.lines[ended] == "touch 0 Ended at 240,840 moved 40,-20") << run.Text();
    EXPECT_GT(run.FindPrefix("touch 1 Ended at 20,160 moved 0,0", second), second) << run.Text();
}

TEST_F(ScenarioTest, WithMultipleTouchOffOnlyTheFirstFingerCounts)
{
    MakeBundle(ScriptBundle({"SingleTouchReporter"}));
    m_Folder.Write("input.txt", kTwoFingers);
    const ProcessResult run = RunPlayer({"--frames", kFramesPastTheTouches,
                                         "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("multiTouchEnabled False")) << run.Text();
    EXPECT_TRUE(run.Has("touchCount 1")) << run.Text();
    EXPECT_FALSE(run.Has("touchCount 2")) << run.Text();
}

TEST_F(ScenarioTest, AScriptedOrientationChangeReachesInputDeviceOrientation)
{
    MakeBundle(ScriptBundle({"OrientationReporter"}));
    m_Folder.Write("input.txt", "1.5 orientation 3\n2 orientation 6\n");
    const ProcessResult run = RunPlayer({"--frames", kFramesPastTheTouches,
                                         "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long portrait = run.Find("deviceOrientation Portrait");
    ASSERT_GE(portrait, 0) << run.Text();
    const long landscape = run.Find("deviceOrientation LandscapeLeft", portrait);
    EXPECT_GT(landscape, portrait) << run.Text();
    EXPECT_GT(run.Find("deviceOrientation FaceDown", landscape), landscape) << run.Text();
    EXPECT_FALSE(run.Has("deviceOrientation Unknown")) << run.Text();
}
