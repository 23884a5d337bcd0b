// The player's --window: under an X server of the test's own (Xvfb) the
// window shows the frames the capture writes, takes the mouse as a finger
// and ends the player when it is closed; without a display the player says
// so and goes on headless.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Support/XvfbDisplay.h"

namespace
{
constexpr int kCameraObjectID = 1000;
constexpr int kMainCameraTag = 5;
// The default device's surface, portrait, on a larger screen so that the
// screen beside the window stays black.
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 960;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 1000;
constexpr double kStartSeconds = 30.0;

constexpr RGB kBlue{0, 0, 255};
constexpr RGB kMagenta{255, 0, 255};
constexpr RGB kCyan{0, 255, 255};
constexpr RGB kBlack{0, 0, 0};
} // namespace

class WindowScenarioTest : public ScenarioTest
{
protected:
    // A camera clearing to blue, with the WindowProbe script on it.
    nlohmann::json ProbeBundle()
    {
        nlohmann::json description = ScriptBundle({});
        nlohmann::json& mainData = description["files"][0]["objects"];
        mainData.push_back(Script(kFirstScriptID, "WindowProbe"));
        AppendObjects(mainData, nlohmann::json::array({
            {{"id", kCameraObjectID}, {"class", "GameObject"}, {"name", "Main Camera"}, {"tag", kMainCameraTag},
             {"components", {kCameraObjectID + 1, kCameraObjectID + 2, kCameraObjectID + 3}}},
            {{"id", kCameraObjectID + 1}, {"class", "Transform"}, {"gameObject", kCameraObjectID}},
            {{"id", kCameraObjectID + 2}, {"class", "Camera"}, {"gameObject", kCameraObjectID}, {"clearFlags", 2},
             {"backgroundColor", {0, 0, 1, 1}}},
            {{"id", kCameraObjectID + 3}, {"class", "MonoBehaviour"}, {"gameObject", kCameraObjectID},
             {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}},
        }));
        return description;
    }

    std::vector<std::string> CapturedFrames() const
    {
        std::vector<std::string> frames;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder.File("captures")))
            frames.push_back(entry.path().string());
        std::sort(frames.begin(), frames.end());
        return frames;
    }
};

// The script turns the clear colour magenta after a few frames, so the
// window shows more than the first frame; a click and drag reaches the
// script as a touch in screen pixels from the bottom left (window pixel
// 240,120 is point 120,60 at scale 2), and its end turns the clear colour
// cyan; then the window is closed.
TEST_F(WindowScenarioTest, TheWindowShowsTheFramesTakesTheMouseAndClosingItEndsThePlayer)
{
    if (!XvfbDisplay::IsInstalled())
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no X server for the window";
    XvfbDisplay xvfb(kScreenWidth, kScreenHeight);
    ASSERT_FALSE(xvfb.Name().empty()) << "Xvfb did not start";
    ::setenv("DISPLAY", xvfb.Name().c_str(), 1);
    MakeBundle(ProbeBundle());
    std::filesystem::create_directories(m_Folder.File("captures"));
    std::future<ProcessResult> player = std::async(std::launch::async, [this] {
        return RunPlayer({"--window", "--capture", m_Folder.File("captures")});
    });

    const unsigned long window = xvfb.WaitForWindow("zorvo-player", kStartSeconds);
    const int centreX = kWindowWidth / 2, centreY = kWindowHeight / 2;
    const bool shown = window != 0 && xvfb.WaitForPixel(centreX, centreY, kMagenta, kStartSeconds);
    const RGB corner = xvfb.PixelAt(2, kWindowHeight - 3);
    const RGB beside = xvfb.PixelAt(kWindowWidth + 20, kWindowHeight / 2);
    bool touched = false;
    if (shown)
    {
        xvfb.PressButton(window, 200, 100);
        xvfb.DragTo(window, 240, 120);
        xvfb.ReleaseButton(window, 240, 120);
        touched = xvfb.WaitForPixel(centreX, centreY, kCyan, kStartSeconds);
    }
    if (window != 0)
        xvfb.RequestClose(window);
    const ProcessResult run = player.get();

    ASSERT_NE(window, 0u) << run.Text();
    EXPECT_TRUE(shown) << "centre of the window: " << ::testing::PrintToString(xvfb.PixelAt(centreX, centreY))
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

// Without a display the window is only a message: the run, its frames and its
// exit status are those of a headless run.
class NoDisplayScenarioTest : public WindowScenarioTest, public ::testing::WithParamInterface<const char*>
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
