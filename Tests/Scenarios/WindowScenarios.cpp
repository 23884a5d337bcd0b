// The player's --window: under an X server of the test's own (Xvfb) the
// window shows the frames the capture writes, takes the mouse as a finger
// and ends the player when it is closed; without a display the player says
// so and goes on headless.

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Support/WaitFor.h"
#include "Tests/Support/XvfbDisplay.h"

namespace
{
// The default device's surface, portrait, on a screen that holds it either
// way round, so that the screen beside the window stays black.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 960;
constexpr int kScreenWidth = 1000;
constexpr int kScreenHeight = 1000;
constexpr double kStartSeconds = 30.0;

constexpr RGB kMagenta{255, 0, 255};
constexpr RGB kCyan{0, 255, 255};
constexpr RGB kBlack{0, 0, 0};
} // namespace

// The WindowProbe bundle; the runs capture their frames.
class WindowProbeScenarioTest : public ScenarioTest
{
protected:
    // A camera clearing to blue, with the WindowProbe script on it.
    nlohmann::json ProbeBundle() { return ScriptedCameraBundle("WindowProbe"); }
};

// A player started in a window on an Xvfb of the test's own.
class WindowScenarioTest : public WindowProbeScenarioTest
{
protected:
    void SetUp() override
    {
        if (!XvfbDisplay::IsInstalled())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no X server for the window";
        m_Xvfb = std::make_unique<XvfbDisplay>(kScreenWidth, kScreenHeight);
        ASSERT_FALSE(m_Xvfb->Name().empty()) << "Xvfb did not start";
        ::setenv("DISPLAY", m_Xvfb->Name().c_str(), 1);
    }

    // Starts the player with --window and --capture besides the options; the
    // window once it is there (0 when it did not come).
    unsigned long StartPlayer(std::vector<std::string> options)
    {
        std::filesystem::create_directories(m_Folder.File("captures"));
        options.insert(options.end(), {"--window", "--capture", m_Folder.File("captures")});
        m_Player = std::async(std::launch::async, [this, options] { return RunPlayer(options); });
        return m_Xvfb->WaitForWindow("zorvo-player", kStartSeconds);
    }

    // Closes the window (when there is one) and waits for the player's end.
    ProcessResult ClosePlayer(unsigned long window)
    {
        if (window != 0)
            m_Xvfb->RequestClose(window);
        return m_Player.get();
    }

    std::vector<std::string> CapturedFrames() const
    {
        std::vector<std::string> frames;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder.File("captures")))
            frames.push_back(entry.path().string());
        std::sort(frames.begin(), frames.end());
        return frames;
    }

    std::unique_ptr<XvfbDisplay> m_Xvfb;
    std::future<ProcessResult> m_Player;
};

// The script turns the clear colour magenta after a few frames, so the
// window shows more than the first frame; a click and drag reaches the
// script as a touch in screen pixels from the bottom left (window pixel
// 240,120 is point 120,60 at scale 2), and its end turns the clear colour
// cyan; then the window is closed.
TEST_F(WindowScenarioTest, TheWindowShowsTheFramesTakesTheMouseAndClosingItEndsThePlayer)
{
    MakeBundle(ProbeBundle());
    const unsigned long window = StartPlayer({});
    const int centreX = kWindowWidth / 2, centreY = kWindowHeight / 2;
    const bool shown = window != 0 && m_Xvfb->WaitForPixel(centreX, centreY, kMagenta, kStartSeconds);
    const RGB corner = m_Xvfb->PixelAt(2, kWindowHeight - 3);
    const RGB beside = m_Xvfb->PixelAt(kWindowWidth + 20, kWindowHeight / 2);
    bool touched = false;
    if (shown)
    {
        m_Xvfb->PressButton(window, 200, 100);
        m_Xvfb->DragTo(window, 240, 120);
        m_Xvfb->ReleaseButton(window, 240, 120);
        touched = m_Xvfb->WaitForPixel(centreX, centreY, kCyan, kStartSeconds);
    }
    const ProcessResult run = ClosePlayer(window);

    ASSERT_NE(window, 0u) << run.Text();
    EXPECT_TRUE(shown) << "centre of the window: " << ::testing::PrintToString(m_Xvfb->PixelAt(centreX, centreY))
                       << "\n" << run.Text();
    EXPECT_EQ(corner, kMagenta);
    EXPECT_EQ(beside, kBlack);
    EXPECT_TRUE(touched) << run.Text();
    EXPECT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("-> applicationWillTerminate()")) << run.Text();
    EXPECT_FALSE(run.FindPrefix("--window:") >= 0) << run.Text();
    // The three events may fall into one frame: the touch then begins where it ends.
    const long began = run.FindPrefix("WindowProbe touch Began at ");
    ASSERT_GE(began, 0) << run.Text();
    EXPECT_TRUE(run.lines[began] == "WindowProbe touch Began at 200,860" ||
                run.lines[began] == "WindowProbe touch Began at 240,840")
        << run.lines[began];
    EXPECT_GT(run.Find("WindowProbe touch Ended at 240,840", began), began) << run.Text();

    // The capture wrote what the window showed.
    const std::vector<std::string> frames = CapturedFrames();
    ASSERT_FALSE(frames.empty()) << run.Text();
    const DecodedPNG first = ReadPNGAsRGB(frames.front());
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(first.ok && last.ok) << frames.back();
    EXPECT_EQ(last.width, kWindowWidth);
    EXPECT_EQ(last.height, kWindowHeight);
    EXPECT_EQ(PixelAt(first, centreX, centreY), kBlue);
    EXPECT_EQ(PixelAt(last, centreX, centreY), kCyan);
}

// An inactive application presents no frames, so a window uncovered then
// draws its last picture again rather than staying blank: the player is made
// inactive (SIGUSR1) once the window shows the script's colour, and once the
// script has been paused the window is cleared as an uncovering clears it
// (without the redraw it stays black). No frame runs from the pause to the end.
TEST_F(WindowScenarioTest, AnUncoveredWindowShowsTheLastPictureWhileTheApplicationIsInactive)
{
    MakeBundle(ProbeBundle());
    const unsigned long window = StartPlayer({"--frame-work"});
    const int centreX = kWindowWidth / 2, centreY = kWindowHeight / 2;
    const bool shown = window != 0 && m_Xvfb->WaitForPixel(centreX, centreY, kMagenta, kStartSeconds);
    const int player = shown ? m_Xvfb->OwnerProcess(window) : -1;
    bool paused = false, back = false;
    if (player > 0 && ::kill(player, SIGUSR1) == 0)
    {
        // The probe's mark comes as the player pauses; from then on it runs no frame.
        const std::string mark = m_Folder.File("paused");
        paused = WaitFor(kStartSeconds, [&] { return std::filesystem::exists(mark); });
        m_Xvfb->Uncover(window);
        back = m_Xvfb->WaitForPixel(centreX, centreY, kMagenta, kStartSeconds);
    }
    const ProcessResult run = ClosePlayer(window);

    ASSERT_TRUE(shown) << run.Text();
    ASSERT_GT(player, 0) << "the window names no process";
    const long resigned = run.Find("-> applicationWillResignActive()");
    ASSERT_GE(resigned, 0) << run.Text();
    EXPECT_TRUE(paused) << run.Text();
    EXPECT_TRUE(back) << "centre of the window: " << ::testing::PrintToString(m_Xvfb->PixelAt(centreX, centreY));
    EXPECT_GE(run.FindPrefix("frame work "), 0) << run.Text();
    EXPECT_LT(run.FindPrefix("frame work ", resigned), 0) << "a frame was run while inactive\n" << run.Text();
    EXPECT_EQ(run.exitStatus, 0) << run.Text();
}

// When the device turns to landscape the surface turns, and the window takes
// its size: the picture then covers what was beside the portrait window and
// leaves what was below it.
TEST_F(WindowScenarioTest, TheWindowTakesTheTurnedSurfacesSize)
{
    nlohmann::json description = ProbeBundle();
    constexpr int kAutorotation = 4;
    for (nlohmann::json& object : description["files"][0]["objects"])
        if (object["class"] == "PlayerSettings")
            object["defaultScreenOrientation"] = kAutorotation;
    MakeBundle(description);
    m_Folder.Write("input.txt", "0.5 orientation 3\n");
    const unsigned long window = StartPlayer({"--frame-clock", "--input", m_Folder.File("input.txt")});
    const int besideX = kWindowHeight - 40, besideY = kWindowWidth / 2;
    const bool turned = window != 0 && m_Xvfb->WaitForPixel(besideX, besideY, kMagenta, kStartSeconds) &&
                        m_Xvfb->WaitForPixel(kWindowWidth / 2, kWindowHeight - 40, kBlack, kStartSeconds);
    const RGB corner = m_Xvfb->PixelAt(kWindowHeight - 3, kWindowWidth - 3);
    const ProcessResult run = ClosePlayer(window);

    ASSERT_NE(window, 0u) << run.Text();
    EXPECT_TRUE(turned) << "beside the portrait window: " << ::testing::PrintToString(m_Xvfb->PixelAt(besideX, besideY))
                        << "\n" << run.Text();
    EXPECT_EQ(corner, kMagenta);
    EXPECT_EQ(run.exitStatus, 0) << run.Text();
    const std::vector<std::string> frames = CapturedFrames();
    ASSERT_FALSE(frames.empty()) << run.Text();
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(last.ok) << frames.back();
    EXPECT_EQ(last.width, kWindowHeight);
    EXPECT_EQ(last.height, kWindowWidth);
}

// Without a display the window is only a message: the run, its frames and its
// exit status are those of a headless run.
class NoDisplayScenarioTest : public WindowProbeScenarioTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(NoDisplayScenarioTest, WindowWithoutADisplaySaysSoAndRunsHeadless)
{
    if (GetParam() == nullptr)
        ::unsetenv("DISPLAY");
    else
        ::setenv("DISPLAY", GetParam(), 1);
    MakeBundle(ProbeBundle());
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(8, run, {"--window"});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const long message = run.FindPrefix("--window: no X display");
    ASSERT_GE(message, 0) << run.Text();
    EXPECT_NE(run.lines[message].find("going on headless"), std::string::npos) << run.lines[message];
    EXPECT_TRUE(run.Has("WindowProbe magenta")) << run.Text();
    ASSERT_FALSE(frames.empty()) << run.Text();
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(last.ok) << frames.back();
    EXPECT_EQ(PixelAt(last, kWindowWidth / 2, kWindowHeight / 2), kMagenta);
}

// Unset, and a local display no server listens on.
INSTANTIATE_TEST_SUITE_P(Displays, NoDisplayScenarioTest, ::testing::Values(nullptr, ":65000"));
