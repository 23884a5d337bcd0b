// Scripted touches and orientation changes reach Input through the player's
// own input host: coordinates in screen pixels from the bottom left, the
// multiple-touch switch, the device orientation.

#include <string>
#include <vector>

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

    // On the frame clock the events fall on frames 45, 54, 63, 72 and 78,
    // and every frame between shows the touches still down as stationary.
    struct Span
    {
        int frames;
        std::vector<std::string> touches;
    };
    const std::string first = "0 Stationary at 200,860 moved 0,0";
    const std::string firstMoved = "0 Stationary at 240,840 moved 0,0";
    const std::string second = "1 Stationary at 20,160 moved 0,0";
    const Span spans[] = {
        {1, {"0 Began at 200,860 moved 0,0"}},
        {8, {first}},
        {1, {first, "1 Began at 20,160 moved 0,0"}},
        {8, {first, second}},
        {1, {"0 Moved at 240,840 moved 40,-20", second}},
        {8, {firstMoved, second}},
        {1, {"0 Ended at 240,840 moved 0,0", second}},
        {5, {second}},
        {1, {"1 Ended at 20,160 moved 0,0"}},
    };
    std::vector<std::string> expected;
    for (const Span& span : spans)
        for (int frame = 0; frame < span.frames; ++frame)
        {
            for (const std::string& touch : span.touches)
                expected.push_back("touch " + touch);
            for (size_t index = 0; index < span.touches.size(); ++index)
            {
                const std::string& touch = span.touches[index];
                const std::string at = touch.substr(touch.find(" at "), touch.find(" moved ") - touch.find(" at "));
                expected.push_back("GetTouch(" + std::to_string(index) + ") " + touch.substr(0, 1) + at);
            }
        }
    std::vector<std::string> reported;
    for (const std::string& line : run.lines)
        if (line.starts_with("touch ") || line.starts_with("GetTouch("))
            reported.push_back(line);
    EXPECT_EQ(reported, expected) << run.Text();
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
