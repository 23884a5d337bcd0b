// Taps reach OnGUI scripts through the GUI event queue: a layout pass, the
// mouse events and a repaint every frame.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Tests/Platform/GLES/TestPNG.h"
#include "Tests/Scenarios/ScenarioFixture.h"
#include "Tests/Scenarios/ScenarioPaths.h"

namespace
{
constexpr int kButtonObjectID = 1000;

// Touches are in points of the 320 x 480 portrait screen, the GUI in its
// 640 x 960 pixels, where the button covers (200, 600) to (440, 720): a tap on
// it, a tap beside it, and a press on it that ends outside.
constexpr const char* kTaps =
    "1.5 touch 1 began 150 330\n"
    "1.8 touch 1 ended 150 330\n"
    "2.1 touch 1 began 40 330\n"
    "2.4 touch 1 ended 40 330\n"
    "2.7 touch 1 began 160 320\n"
    "2.9 touch 1 moved 300 100\n"
    "3.1 touch 1 ended 300 100\n";
}

class GUIScenarioTest : public ScenarioTest
{
protected:
    // One game object of that name carrying the script, run past the taps.
    ProcessResult RunWithScript(const char* scriptName, const char* objectName = "GUI")
    {
        nlohmann::json description = ScriptBundle({});
        nlohmann::json& mainData = description["files"][0]["objects"];
        mainData.push_back(Script(kFirstScriptID, scriptName));
        AppendObjects(mainData, nlohmann::json::array({
            {{"id", kButtonObjectID}, {"class", "GameObject"}, {"name", objectName},
             {"components", {kButtonObjectID + 1, kButtonObjectID + 2}}},
            {{"id", kButtonObjectID + 1}, {"class", "Transform"}, {"gameObject", kButtonObjectID}},
            {{"id", kButtonObjectID + 2}, {"class", "MonoBehaviour"}, {"gameObject", kButtonObjectID},
             {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}},
        }));
        MakeBundle(description);
        m_Folder.Write("input.txt", kTaps);
        return RunPlayer({"--frames", "140", "--frame-clock", "--input", m_Folder.File("input.txt")});
    }

    // The frames of a run of the camera script under the scripted input.
    std::vector<std::string> CaptureWithInput(const char* scriptName, const char* input, ProcessResult& run,
                                              int frames = 140)
    {
        return CaptureBundleWithInput(ScriptedCameraBundle(scriptName, 5), input, run, frames);
    }

    std::vector<std::string> CaptureBundleWithInput(const nlohmann::json& description, const char* input,
                                                    ProcessResult& run, int frames = 140)
    {
        MakeBundle(description);
        m_Folder.Write("input.txt", input);
        return CaptureFrames(frames, run, {"--frame-clock", "--input", m_Folder.File("input.txt")});
    }

    // Pixels brighter than the blue field background in the rect (x0, y0) to (x1, y1).
    static int LightPixels(const DecodedPNG& frame, int x0, int y0, int x1, int y1)
    {
        int light = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                light += PixelAt(frame, x, y)[0] > 128;
        return light;
    }

    // Within the few steps the frame's 16-bit colour takes off a channel.
    static bool CloseTo(const RGB& pixel, const RGB& expected)
    {
        for (size_t channel = 0; channel < pixel.size(); ++channel)
            if (std::abs(pixel[channel] - expected[channel]) > 4)
                return false;
        return true;
    }

    static std::vector<std::string> LinesStartingWith(const ProcessResult& run, const std::string& prefix)
    {
        std::vector<std::string> lines;
        std::copy_if(run.lines.begin(), run.lines.end(), std::back_inserter(lines),
                     [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
        return lines;
    }

    static long CountPrefix(const ProcessResult& run, const std::string& prefix)
    {
        return std::count_if(run.lines.begin(), run.lines.end(),
                             [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }
};

TEST_F(GUIScenarioTest, AGUIButtonTappedReportsOneClickAndATapBesideItOrAPressDraggedOffNone)
{
    const ProcessResult run = RunWithScript("GUITapButton");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("GUITapButton layout")) << run.Text();
    EXPECT_TRUE(run.Has("GUITapButton repaint")) << run.Text();
    EXPECT_TRUE(run.Has("GUITapButton down at 300 660")) << run.Text();
    EXPECT_TRUE(run.Has("GUITapButton down at 80 660")) << run.Text();
    EXPECT_TRUE(run.Has("GUITapButton down at 320 640")) << run.Text();
    EXPECT_EQ(CountPrefix(run, "GUITapButton click"), 1) << run.Text();
    EXPECT_TRUE(run.Has("GUITapButton click 1")) << run.Text();
    EXPECT_LT(run.Find("GUITapButton down at 300 660"), run.Find("GUITapButton click 1")) << run.Text();
    EXPECT_LT(run.Find("GUITapButton click 1"), run.Find("GUITapButton down at 80 660")) << run.Text();
}

// Inside a group the mouse is in the group's coordinates, and the tap beside
// it is hidden from the button; under a doubling GUI matrix in half the pixels.
TEST_F(GUIScenarioTest, GroupsAndTheGUIMatrixMoveTheMouseIntoTheButtonsCoordinates)
{
    struct Case
    {
        const char* objectName;
        std::vector<std::string> downs;
    };
    for (const Case& c : {Case{"Grouped", {"GUITapButton down at 100 60", "GUITapButton down at 120 40"}},
                          Case{"Scaled", {"GUITapButton down at 150 330", "GUITapButton down at 40 330",
                                          "GUITapButton down at 160 320"}}})
    {
        const ProcessResult run = RunWithScript("GUITapButton", c.objectName);
        ASSERT_EQ(run.exitStatus, 0) << run.Text();
        for (const std::string& down : c.downs)
            EXPECT_TRUE(run.Has(down)) << c.objectName << ": " << down << "\n" << run.Text();
        EXPECT_EQ(CountPrefix(run, "GUITapButton down at"), static_cast<long>(c.downs.size())) << run.Text();
        EXPECT_EQ(CountPrefix(run, "GUITapButton click"), 1) << c.objectName << "\n" << run.Text();
        EXPECT_EQ(CountPrefix(run, "GUI Error"), 0) << run.Text();
    }
}

TEST_F(GUIScenarioTest, AGroupLeftOpenIsReportedAtTheEndOfThePass)
{
    const ProcessResult run = RunWithScript("GUIUnbalancedGroup");
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_GT(CountPrefix(run, "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are "
                                "balanced (type:7)"),
              0)
        << run.Text();
    EXPECT_EQ(run.FindPrefix("GUI Error: You are popping more"), -1) << run.Text();
}

// Styles made by the script draw where it placed its controls, in their tints;
// the toggle's look follows its value once a tap turns it on; textures are
// cropped and fitted into their rectangles.
TEST_F(GUIScenarioTest, ControlsDrawTheirStylesWhereTheScriptPlacedThemAndATappedToggleChangesItsLook)
{
    MakeBundle(ScriptedCameraBundle("GUIControlsDrawer", 5));
    m_Folder.Write("tap.txt", "1.5 touch 1 began 160 330\n1.8 touch 1 ended 160 330\n");
    ProcessResult run;
    const std::vector<std::string> frames =
        CaptureFrames(140, run, {"--frame-clock", "--input", m_Folder.File("tap.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GT(frames.size(), 10u) << run.Text();
    EXPECT_EQ(CountPrefix(run, "GUIControlsDrawer toggled True changed True"), 1) << run.Text();
    EXPECT_EQ(CountPrefix(run, "GUIControlsDrawer toggled"), 1) << run.Text();
    EXPECT_EQ(CountPrefix(run, "GUIControlsDrawer clicked"), 0) << run.Text();
    EXPECT_EQ(run.FindPrefix("The resource"), -1) << run.Text();

    const RGB kWhite{255, 255, 255};
    const DecodedPNG first = ReadPNGAsRGB(frames[2]);
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(first.ok && last.ok) << frames.back();
    ASSERT_EQ(first.width, 640) << frames.back();
    ASSERT_EQ(first.height, 960) << frames.back();
    for (const DecodedPNG* frame : {&first, &last})
    {
        EXPECT_EQ(PixelAt(*frame, 160, 160), kWhite);
        EXPECT_EQ(PixelAt(*frame, 42, 102), kWhite);
        EXPECT_EQ(PixelAt(*frame, 36, 160), kBlue);
        EXPECT_EQ(PixelAt(*frame, 284, 160), kBlue);
        EXPECT_EQ(PixelAt(*frame, 470, 360), kYellow);
        EXPECT_EQ(PixelAt(*frame, 470, 296), kBlue);
        // The label's text puts light pixels on the blue in the middle of its rect only.
        int light = 0;
        for (int y = 100; y < 220; ++y)
            for (int x = 340; x < 600; ++x)
                light += PixelAt(*frame, x, y)[0] > 128;
        EXPECT_GT(light, 50);
        EXPECT_EQ(PixelAt(*frame, 345, 105), kBlue);
        // The long text of the clipping label shows inside its 60 x 40 rect and nowhere right of it.
        int inside = 0, outside = 0;
        for (int y = 300; y < 340; ++y)
            for (int x = 40; x < 300; ++x)
                (x < 100 ? inside : outside) += PixelAt(*frame, x, y)[0] > 128;
        EXPECT_GT(inside, 20);
        EXPECT_EQ(outside, 0);
        // Cropped to its middle half across the whole square; fitted into its middle rows.
        EXPECT_EQ(PixelAt(*frame, 45, 510), kRed);
        EXPECT_EQ(PixelAt(*frame, 155, 510), kGreen);
        EXPECT_EQ(PixelAt(*frame, 495, 510), kWhite);
        EXPECT_EQ(PixelAt(*frame, 525, 510), kRed);
        EXPECT_EQ(PixelAt(*frame, 555, 510), kGreen);
        EXPECT_EQ(PixelAt(*frame, 540, 470), kBlue);
        EXPECT_EQ(PixelAt(*frame, 540, 545), kBlue);
    }
    EXPECT_EQ(PixelAt(first, 320, 660), kGreen);
    EXPECT_EQ(PixelAt(last, 320, 660), kRed);
    EXPECT_EQ(PixelAt(last, 196, 660), kBlue);
}

namespace
{
// The numbers a "GUIMeasurer <name> a b" line carries.
std::vector<float> Numbers(const ProcessResult& run, const std::string& name)
{
    const long at = run.FindPrefix("GUIMeasurer " + name + " ");
    if (at < 0)
        return {};
    std::istringstream line(run.lines[static_cast<size_t>(at)].substr(std::string("GUIMeasurer ").size() + name.size()));
    std::vector<float> numbers;
    for (float value = 0.0f; line >> value;)
        numbers.push_back(value);
    return numbers;
}
} // namespace

// A script measures with the built-in font in a style padded 4, 6, 2, 3, and
// holds a repeat button, which reports on each repaint while held.
TEST_F(GUIScenarioTest, AScriptMeasuresTextInAStyleAndARepeatButtonRepeatsWhileHeld)
{
    MakeBundle(ScriptedCameraBundle("GUIMeasurer", 5));
    m_Folder.Write("hold.txt", "1.5 touch 1 began 160 330\n2.5 touch 1 ended 160 330\n");
    const ProcessResult run = RunPlayer({"--frames", "140", "--frame-clock", "--input", m_Folder.File("hold.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    const std::vector<float> one = Numbers(run, "W"), two = Numbers(run, "WW"), empty = Numbers(run, "empty");
    const std::vector<float> line = Numbers(run, "line"), start = Numbers(run, "cursor0"), end = Numbers(run, "cursor2");
    const std::vector<float> index = Numbers(run, "index");
    ASSERT_TRUE(one.size() == 2 && two.size() == 2 && empty.size() == 2 && line.size() == 1 && start.size() == 2 &&
                end.size() == 2 && index.size() == 1)
        << run.Text();
    EXPECT_GT(one[0], 10.0f) << run.Text();
    EXPECT_GT(two[0], one[0]);
    EXPECT_EQ(two[1], one[1]);
    EXPECT_GT(line[0], 0.0f);
    // An empty text keeps one unrounded line; texts take whole lines.
    EXPECT_NEAR(empty[1] - 5.0f, line[0], 0.5f);
    EXPECT_EQ(empty[0], 10.0f);
    EXPECT_NEAR(one[1] - 5.0f, line[0], 0.5f);
    EXPECT_EQ(start, (std::vector<float>{14.0f, 22.0f}));
    EXPECT_EQ(end, (std::vector<float>{14.0f + two[0] - 10.0f, 22.0f}));
    EXPECT_EQ(index[0], 2.0f);
    // One true per repaint while held, on the frame clock from frame 45 to
    // frame 75: the frames that counted from 1 are 46 to 75.
    std::vector<std::string> expected;
    for (int frame = 46; frame <= 75; ++frame)
        expected.push_back("GUIMeasurer repeat " + std::to_string(frame - 45) + " at " + std::to_string(frame));
    EXPECT_EQ(LinesStartingWith(run, "GUIMeasurer repeat "), expected) << run.Text();
}

// A press on the slider's trough puts the thumb's middle under the touch and
// the drag moves the value by the touch's way over the pixels per unit, up to
// the end; the thumb is drawn at the value. On the reversed vertical slider
// a press a quarter of the way down gives 75.
TEST_F(GUIScenarioTest, ASliderDraggedByATouchReportsTheValueUnderTheTouch)
{
    ProcessResult run;
    const std::vector<std::string> frames = CaptureWithInput("GUISliderDrag",
                                                             "1.5 touch 1 began 150 210\n"
                                                             "1.7 touch 1 moved 230 210\n"
                                                             "1.9 touch 1 moved 310 210\n"
                                                             "2.1 touch 1 ended 310 210\n"
                                                             "2.5 touch 1 began 300 110\n"
                                                             "2.6 touch 1 ended 300 110\n",
                                                             run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GT(frames.size(), 10u) << run.Text();
    EXPECT_EQ(LinesStartingWith(run, "GUISliderDrag "), (std::vector<std::string>{"GUISliderDrag slider 45 changed True",
                                                  "GUISliderDrag slider 85 changed True",
                                                  "GUISliderDrag slider 100 changed True",
                                                  "GUISliderDrag vertical 75 changed True"}))
        << run.Text();

    const RGB kWhite{255, 255, 255};
    const DecodedPNG first = ReadPNGAsRGB(frames[2]);
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(first.ok && last.ok) << frames.back();
    EXPECT_EQ(PixelAt(first, 120, 420), kRed);
    EXPECT_EQ(PixelAt(first, 300, 420), kWhite);
    EXPECT_EQ(PixelAt(last, 120, 420), kWhite);
    EXPECT_EQ(PixelAt(last, 520, 420), kRed);
    EXPECT_EQ(PixelAt(first, 600, 120), kRed);
    EXPECT_EQ(PixelAt(last, 600, 120), kWhite);
    EXPECT_EQ(PixelAt(last, 600, 220), kRed);
}

// A tap on a selection grid's cell chooses it; a tap inside the grid where no
// cell is chooses the nearest one; a tap outside the grid chooses nothing.
TEST_F(GUIScenarioTest, ATapOnASelectionGridChoosesTheCellUnderItOrTheNearestOne)
{
    ProcessResult run;
    const std::vector<std::string> frames = CaptureWithInput("GUIGridTap",
                                                             "1.5 touch 1 began 200 125\n"
                                                             "1.7 touch 1 ended 200 125\n"
                                                             "2.0 touch 1 began 280 300\n"
                                                             "2.2 touch 1 ended 280 300\n"
                                                             "2.5 touch 1 began 160 195\n"
                                                             "2.7 touch 1 ended 160 195\n",
                                                             run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GT(frames.size(), 10u) << run.Text();
    EXPECT_EQ(LinesStartingWith(run, "GUIGridTap "),
              (std::vector<std::string>{"GUIGridTap chose 3", "GUIGridTap chose 4"}))
        << run.Text();

    const RGB kWhite{255, 255, 255};
    const DecodedPNG first = ReadPNGAsRGB(frames[2]);
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(first.ok && last.ok) << frames.back();
    EXPECT_EQ(PixelAt(first, 200, 150), kRed);
    EXPECT_EQ(PixelAt(first, 400, 250), kWhite);
    EXPECT_EQ(PixelAt(last, 200, 150), kWhite);
    EXPECT_EQ(PixelAt(last, 200, 350), kRed);
    EXPECT_EQ(PixelAt(last, 400, 250), kWhite);
    EXPECT_EQ(PixelAt(last, 400, 350), kBlue);
    EXPECT_EQ(PixelAt(last, 96, 150), kBlue);
}

// A touched text field opens the keyboard with its text and follows what is
// typed; GUI.changed is raised only when the keyboard is done. A field cut to
// five characters keeps five. Touching another field while a keyboard is open
// leaves the first field as it was. A password field returns what was typed
// and draws it masked.
TEST_F(GUIScenarioTest, TextFieldsFollowTheOnScreenKeyboardAndAPasswordFieldDrawsMasks)
{
    ProcessResult run;
    const std::vector<std::string> frames = CaptureWithInput("GUITextEntry",
                                                             "1.5 touch 1 began 160 75\n"
                                                             "1.6 touch 1 ended 160 75\n"
                                                             "1.9 keyboard text hello\n"
                                                             "2.2 keyboard text hello world\n"
                                                             "2.5 keyboard return\n"
                                                             "2.8 touch 1 began 160 175\n"
                                                             "2.9 touch 1 ended 160 175\n"
                                                             "3.2 keyboard text abcdefghijk\n"
                                                             "3.5 touch 1 began 160 75\n"
                                                             "3.6 touch 1 ended 160 75\n"
                                                             "3.9 keyboard text zzz\n"
                                                             "4.2 keyboard return\n"
                                                             "4.5 touch 1 began 160 275\n"
                                                             "4.6 touch 1 ended 160 275\n"
                                                             "4.9 keyboard text WWWWWWWW\n"
                                                             "5.2 keyboard return\n",
                                                             run, 220);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GT(frames.size(), 10u) << run.Text();
    EXPECT_EQ(LinesStartingWith(run, "GUITextEntry "),
              (std::vector<std::string>{"GUITextEntry first 'hello' changed False",
                                        "GUITextEntry first 'hello world' changed False",
                                        "GUITextEntry first 'hello world' changed True",
                                        "GUITextEntry second 'abcde' changed False",
                                        "GUITextEntry first 'zzz' changed False",
                                        "GUITextEntry first 'zzz' changed True",
                                        "GUITextEntry password 'WWWWWWWW' changed True"}))
        << run.Text();

    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(last.ok) << frames.back();
    EXPECT_EQ(PixelAt(last, 590, 550), (RGB{0, 0, 255}));
    const int unmasked = LightPixels(last, 40, 700, 600, 800);
    EXPECT_GT(unmasked, 100);
    EXPECT_GT(LightPixels(last, 40, 500, 600, 600), 0);
    EXPECT_GT(LightPixels(last, 40, 100, 600, 200), 0);
    // Never in clear, also while the keyboard holds the typed password.
    for (const std::string& frame : frames)
    {
        const DecodedPNG pixels = ReadPNGAsRGB(frame);
        ASSERT_TRUE(pixels.ok) << frame;
        EXPECT_LT(LightPixels(pixels, 40, 500, 600, 600) * 4, unmasked) << frame;
    }
}

// Keys of a hardware keyboard reach the GUI as key events: tab moves the
// keyboard focus through the text fields in order and wraps around, and
// shift-tab moves it back.
TEST_F(GUIScenarioTest, TabAndShiftTabFromTheKeyboardMoveTheFocusThroughTheTextFields)
{
    MakeBundle(ScriptedCameraBundle("GUITabFocus", 5));
    std::string input;
    for (const char* time : {"1.0", "1.5", "2.0", "2.5"})
        input += std::string(time) + " key down tab\n" + time + "5 key up tab\n";
    input += "3.0 key down left shift\n3.2 key down tab\n3.3 key up tab\n3.4 key up left shift\n";
    m_Folder.Write("input.txt", input);
    const ProcessResult run = RunPlayer({"--frames", "200", "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(LinesStartingWith(run, "GUITabFocus "),
              (std::vector<std::string>{"GUITabFocus focus 'A'", "GUITabFocus focus 'B'", "GUITabFocus focus 'C'",
                                        "GUITabFocus focus 'A'", "GUITabFocus focus 'C'"}))
        << run.Text();
}

// A tap on a scroll view's down arrow scrolls it by one step; dragging its
// thumb past the end of its trough scrolls the view to its bottom, halfway
// down at the drag's first move; a tap on the button there reaches it in view
// coordinates.
TEST_F(GUIScenarioTest, AScrollViewScrolledByItsThumbShowsTheBottomOfItsViewAndPassesTapsThrough)
{
    ProcessResult run;
    // A held arrow steps again after 250 ms of the wall clock, which the
    // frames between the press and the release can take on a loaded machine:
    // the tap steps once or more, and the drag moves on from where it left.
    const std::vector<std::string> frames = CaptureBundleWithInput(ScriptedCameraBundle("GUIScrollDrag", 5),
                                                             "1.0 touch 1 began 240 240\n"
                                                             "1.0 touch 1 ended 240 240\n"
                                                             "1.5 touch 1 began 240 95\n"
                                                             "1.7 touch 1 moved 240 160\n"
                                                             "1.9 touch 1 moved 240 300\n"
                                                             "2.1 touch 1 ended 240 300\n"
                                                             "2.5 touch 1 began 150 225\n"
                                                             "2.6 touch 1 ended 150 225\n",
                                                             run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GT(frames.size(), 10u) << run.Text();
    std::vector<double> scrolled;
    for (const std::string& line : LinesStartingWith(run, "GUIScrollDrag scroll 0 ")) {
        scrolled.push_back(std::atof(line.c_str() + std::strlen("GUIScrollDrag scroll 0 ")));
    }
    size_t steps = 0;
    while (steps < scrolled.size() && scrolled[steps] == 10.0 * double(steps + 1)) {
        ++steps;
    }
    ASSERT_GE(steps, 1u) << run.Text();
    EXPECT_EQ(std::vector<double>(scrolled.begin() + std::ptrdiff_t(steps), scrolled.end()),
              (std::vector<double>{10.0 * double(steps) + 487.5, 800.0}))
        << run.Text();
    EXPECT_EQ(LinesStartingWith(run, "GUIScrollDrag clicked"),
              (std::vector<std::string>{"GUIScrollDrag clicked at 200 1150"}))
        << run.Text();
    EXPECT_EQ(run.FindPrefix("Unable to find style"), -1) << run.Text();

    const RGB kWhite{255, 255, 255}, kBlack{0, 0, 0};
    const DecodedPNG first = ReadPNGAsRGB(frames[2]);
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(first.ok && last.ok) << frames.back();
    EXPECT_EQ(PixelAt(first, 300, 200), kRed);
    EXPECT_EQ(PixelAt(first, 300, 480), kRed);
    EXPECT_EQ(PixelAt(first, 480, 120), kGreen);
    EXPECT_EQ(PixelAt(first, 480, 200), kYellow);
    EXPECT_EQ(PixelAt(first, 480, 420), kBlack);
    EXPECT_EQ(PixelAt(last, 300, 200), kWhite);
    EXPECT_EQ(PixelAt(last, 480, 200), kBlack);
    EXPECT_EQ(PixelAt(last, 480, 420), kYellow);
    EXPECT_EQ(PixelAt(last, 480, 480), kGreen);
    // Clipped to the view: nothing of the content below or right of it.
    EXPECT_EQ(PixelAt(last, 300, 520), kBlue);
    EXPECT_EQ(PixelAt(last, 520, 300), kBlue);
}

// The first window declared is in front. A press on the window behind brings
// it to the front, and a drag moves it by the touch's way; a script can bring
// a window to the front itself.
TEST_F(GUIScenarioTest, AWindowPressedComesToTheFrontAndIsDraggedAndAScriptCanBringAnotherForward)
{
    ProcessResult run;
    const std::vector<std::string> frames = CaptureWithInput("GUIWindowDrag",
                                                             "1.5 touch 1 began 225 225\n"
                                                             "1.6 touch 1 ended 225 225\n"
                                                             "2.0 touch 1 began 250 250\n"
                                                             "2.2 touch 1 moved 275 275\n"
                                                             "2.4 touch 1 moved 300 300\n"
                                                             "2.6 touch 1 ended 300 300\n"
                                                             "3.0 touch 1 began 160 450\n"
                                                             "3.1 touch 1 ended 160 450\n",
                                                             run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GT(frames.size(), 10u) << run.Text();
    EXPECT_EQ(LinesStartingWith(run, "GUIWindowDrag order"),
              (std::vector<std::string>{"GUIWindowDrag order 1 0", "GUIWindowDrag order 0 1",
                                        "GUIWindowDrag order 1 0"}))
        << run.Text();
    // One move for each of the drag's frames that moved the touch, 25 points (50 pixels) each.
    EXPECT_EQ(LinesStartingWith(run, "GUIWindowDrag window 1 at"),
              (std::vector<std::string>{"GUIWindowDrag window 1 at 300 300", "GUIWindowDrag window 1 at 350 350"}))
        << run.Text();
    EXPECT_EQ(run.FindPrefix("GUI Error"), -1) << run.Text();
    EXPECT_EQ(run.Count("GUI window 2 has no window function"), 1) << run.Text();
    EXPECT_EQ(run.FindPrefix("NullReferenceException"), -1) << run.Text();

    const DecodedPNG first = ReadPNGAsRGB(frames[2]);
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(first.ok && last.ok) << frames.back();
    EXPECT_EQ(PixelAt(first, 300, 300), kRed);
    EXPECT_EQ(PixelAt(first, 500, 500), kGreen);
    EXPECT_EQ(PixelAt(first, 600, 600), kBlue);
    EXPECT_EQ(PixelAt(last, 375, 375), kRed);
    EXPECT_EQ(PixelAt(last, 600, 600), kGreen);
    EXPECT_EQ(PixelAt(last, 300, 500), kBlue);
}

// Rows and a region laid out automatically: flexible space pushes a button to
// the row's far end, a space keeps its pixels, stretched boxes fill the
// region's width, and a tap reaches the button at its laid-out rect.
TEST_F(GUIScenarioTest, AutomaticLayoutPlacesRowsSpacesAndARegionWhereTheLayoutComputes)
{
    ProcessResult run;
    const std::vector<std::string> frames =
        CaptureWithInput("GUILayoutRows", "1.5 touch 1 began 295 12\n1.6 touch 1 ended 295 12\n", run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GT(frames.size(), 10u) << run.Text();
    EXPECT_EQ(LinesStartingWith(run, "GUILayoutRows "),
              (std::vector<std::string>{"GUILayoutRows left 0 0 100 50", "GUILayoutRows right 540 0 100 50",
                                        "GUILayoutRows spaced 120 50 100 50", "GUILayoutRows red 0 0 400 100",
                                        "GUILayoutRows green 0 200 400 100", "GUILayoutRows clicked right"}))
        << run.Text();

    const RGB kWhite{255, 255, 255};
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(last.ok) << frames.back();
    EXPECT_EQ(PixelAt(last, 50, 25), kWhite);
    EXPECT_EQ(PixelAt(last, 590, 25), kWhite);
    EXPECT_EQ(PixelAt(last, 320, 25), kBlue);
    EXPECT_EQ(PixelAt(last, 110, 75), kBlue);
    EXPECT_EQ(PixelAt(last, 170, 75), kWhite);
    EXPECT_EQ(PixelAt(last, 300, 450), kRed);
    EXPECT_EQ(PixelAt(last, 300, 550), kBlue);
    EXPECT_EQ(PixelAt(last, 300, 650), kGreen);
    EXPECT_EQ(PixelAt(last, 90, 450), kBlue);
}

// The layout's numbers: stretchable items share a row's free width, a
// flexible space takes nearly all of it, neighbouring margins collapse to the
// larger one, a laid-out window grows to its content, and a pass that asks
// for more rects than the layout event recorded is refused with its reason.
TEST_F(GUIScenarioTest, AutomaticLayoutSharesFreeSpaceCollapsesMarginsGrowsWindowsAndRefusesExtraRects)
{
    ProcessResult run;
    const std::vector<std::string> frames =
        CaptureWithInput("GUILayoutNumbers", "1.5 touch 1 began 20 300\n1.6 touch 1 ended 20 300\n", run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GT(frames.size(), 10u) << run.Text();
    const std::vector<std::string> lines = LinesStartingWith(run, "GUILayoutNumbers ");
    // The top block is 300 wide; the last row sits inside its items' shared
    // margins (4 and 2), and the stretching items share the rest.
    EXPECT_EQ(lines, (std::vector<std::string>{"GUILayoutNumbers stretched 0 0 150 50",
                                               "GUILayoutNumbers stretched 150 0 150 50",
                                               "GUILayoutNumbers spaced 0 50 50 50",
                                               "GUILayoutNumbers spaced 250 50 50 50",
                                               "GUILayoutNumbers gap 6 4 100 144 20",
                                               "GUILayoutNumbers window 100 600 200 100",
                                               "GUILayoutNumbers inside window 0 0 200 100"}))
        << run.Text();
    EXPECT_NE(run.FindPrefix("ArgumentException: Getting control 3's position in a group with only 3 controls when "
                             "doing MouseDown"),
              -1)
        << run.Text();

    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(last.ok) << frames.back();
    EXPECT_EQ(PixelAt(last, 290, 690), (RGB{255, 0, 0}));
    EXPECT_EQ(PixelAt(last, 310, 690), (RGB{0, 0, 255}));
}

// A laid-out toolbar: a tap on a cell chooses it, and the chosen cell shows
// its "on" look.
TEST_F(GUIScenarioTest, ATapOnALaidOutToolbarChoosesTheCellUnderIt)
{
    ProcessResult run;
    const std::vector<std::string> frames = CaptureBundleWithInput(
        ScriptedCameraBundle("GUIToolbarTap", 5), "1.5 touch 1 began 250 25\n1.6 touch 1 ended 250 25\n", run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GT(frames.size(), 10u) << run.Text();
    EXPECT_EQ(LinesStartingWith(run, "GUIToolbarTap "), (std::vector<std::string>{"GUIToolbarTap chose 2"}))
        << run.Text();

    const RGB kWhite{255, 255, 255};
    const DecodedPNG first = ReadPNGAsRGB(frames[2]);
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(first.ok && last.ok) << frames.back();
    EXPECT_EQ(PixelAt(first, 100, 50), kRed);
    EXPECT_EQ(PixelAt(first, 500, 50), kWhite);
    EXPECT_EQ(PixelAt(last, 100, 50), kWhite);
    EXPECT_EQ(PixelAt(last, 300, 50), kWhite);
    EXPECT_EQ(PixelAt(last, 500, 50), kRed);
    EXPECT_EQ(PixelAt(last, 620, 50), kBlue);
}

// A laid-out scroll area whose content is taller than the area gets a
// vertical bar beside a content narrowed by the bar's width, and a tap on its
// down arrow scrolls the content by one step.
TEST_F(GUIScenarioTest, ALaidOutScrollAreaMakesRoomForItsBarAndScrollsByItsArrow)
{
    ProcessResult run;
    // Pressed and released in one frame: a held arrow steps again after 250 ms
    // of the wall clock, which a frame on a loaded machine can take.
    const std::vector<std::string> frames = CaptureBundleWithInput(
        ScriptedCameraBundle("GUIScrollArea", 5), "1.5 touch 1 began 190 140\n1.5 touch 1 ended 190 140\n",
        run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GT(frames.size(), 10u) << run.Text();
    EXPECT_EQ(LinesStartingWith(run, "GUIScrollArea "), (std::vector<std::string>{"GUIScrollArea scroll 0 10"}))
        << run.Text();

    const DecodedPNG first = ReadPNGAsRGB(frames[2]);
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(first.ok && last.ok) << frames.back();
    EXPECT_EQ(PixelAt(first, 100, 95), kRed);
    EXPECT_EQ(PixelAt(first, 100, 105), kGreen);
    EXPECT_EQ(PixelAt(first, 355, 50), kRed);
    EXPECT_EQ(PixelAt(first, 380, 20), kGreen);
    EXPECT_EQ(PixelAt(first, 380, 60), kYellow);
    EXPECT_EQ(PixelAt(last, 100, 85), kRed);
    EXPECT_EQ(PixelAt(last, 100, 95), kGreen);
    EXPECT_EQ(PixelAt(last, 100, 310), kBlue);
    EXPECT_EQ(PixelAt(last, 420, 100), kBlue);
}

// GUI.ScrollTo from inside a scroll view scrolls it by the least that brings
// the rect into sight, from the next pass on.
TEST_F(GUIScenarioTest, ScrollToBringsARectOfTheViewIntoSight)
{
    ProcessResult run;
    const std::vector<std::string> frames = CaptureBundleWithInput(
        ScriptedCameraBundle("GUIScrollToTap", 5), "1.5 touch 1 began 90 25\n1.6 touch 1 ended 90 25\n", run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GT(frames.size(), 10u) << run.Text();
    EXPECT_EQ(LinesStartingWith(run, "GUIScrollToTap "), (std::vector<std::string>{"GUIScrollToTap scroll 0 600"}))
        << run.Text();

    const DecodedPNG first = ReadPNGAsRGB(frames[2]);
    const DecodedPNG last = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(first.ok && last.ok) << frames.back();
    EXPECT_EQ(PixelAt(first, 180, 50), (RGB{255, 255, 255}));
    EXPECT_EQ(PixelAt(first, 180, 350), (RGB{255, 0, 0}));
    EXPECT_EQ(PixelAt(last, 180, 50), (RGB{255, 0, 0}));
    EXPECT_EQ(PixelAt(last, 180, 295), (RGB{255, 0, 0}));
    EXPECT_EQ(PixelAt(last, 180, 305), (RGB{0, 255, 0}));
}

// With no style of their own the button and the label draw in the built-in
// skin's looks and font: the button's filled, outlined background with its
// text, the label's text on nothing. A tap on the button presses it once, a
// tap beside it not at all.
TEST_F(GUIScenarioTest, ControlsWithoutAStyleDrawAndAnswerInTheBuiltinSkin)
{
    ProcessResult run;
    const std::vector<std::string> frames =
        CaptureWithInput("GUIBuiltinSkinButton", kTaps, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GT(frames.size(), 10u) << run.Text();
    EXPECT_TRUE(run.Has("GUIBuiltinSkinButton skin font True button True background True flash 2 "
                        "selection 0.5 bar 15 True window -18 18"))
        << run.Text();
    EXPECT_EQ(CountPrefix(run, "GUIBuiltinSkinButton pressed"), 1) << run.Text();
    EXPECT_TRUE(run.Has("GUIBuiltinSkinButton pressed 1")) << run.Text();
    EXPECT_EQ(run.FindPrefix("The resource"), -1) << run.Text();
    EXPECT_EQ(CountPrefix(run, "GUI Error"), 0) << run.Text();

    const DecodedPNG frame = ReadPNGAsRGB(frames[2]);
    ASSERT_TRUE(frame.ok) << frames[2];
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 960);
    const RGB kButtonFill{82, 82, 82}, kButtonOutline{150, 150, 150};
    // The button's background: its outline at the rect's edge, its fill inside, the camera's blue outside.
    EXPECT_TRUE(CloseTo(PixelAt(frame, 215, 615), kButtonFill));
    EXPECT_TRUE(CloseTo(PixelAt(frame, 430, 710), kButtonFill));
    EXPECT_TRUE(CloseTo(PixelAt(frame, 320, 600), kButtonOutline));
    EXPECT_TRUE(CloseTo(PixelAt(frame, 200, 660), kButtonOutline));
    EXPECT_EQ(PixelAt(frame, 196, 660), kBlue);
    EXPECT_EQ(PixelAt(frame, 320, 724), kBlue);
    // The skin's light text is centred in the button, and the label's text starts at its upper left.
    EXPECT_GT(LightPixels(frame, 260, 640, 380, 680), 50);
    EXPECT_EQ(LightPixels(frame, 205, 605, 250, 715), 0);
    EXPECT_GT(LightPixels(frame, 40, 100, 200, 140), 50);
    EXPECT_EQ(PixelAt(frame, 420, 170), kBlue);
}

// A captured frame against the device's reference image in the fixtures,
// within the tolerance of the device's golden-image tests (font smoothing
// and rasteriser rounding differ a little between Mesa builds). A frame that
// differs, or has no reference yet, is kept in the build folder as
// Tests/GfxActual/DEVICE/NAME.actual.png for review and
// Tests/Fixtures/GfxDevice/promote BUILD_FOLDER; the source tree is only read.
namespace
{
::testing::AssertionResult MatchesReferenceFrame(const std::string& framePath, const std::string& device,
                                                 const std::string& name)
{
    constexpr int kChannelTolerance = 12;
    constexpr double kMaxDifferingPixelFraction = 0.005;
    const std::string folder = std::string(ScenarioPaths::gfxFixtures) + "/" + device + "/";
    const std::string actualFolder = std::string(ScenarioPaths::buildFolder) + "/Tests/GfxActual/" + device + "/";
    const std::string actualPath = actualFolder + name + ".actual.png";
    auto keepActual = [&](const std::string& why) {
        std::filesystem::create_directories(actualFolder);
        std::filesystem::copy_file(framePath, actualPath, std::filesystem::copy_options::overwrite_existing);
        return ::testing::AssertionFailure() << why << "; the frame is kept as " << actualPath;
    };
    const DecodedPNG actual = ReadPNGAsRGB(framePath);
    if (!actual.ok)
        return ::testing::AssertionFailure() << "unreadable frame " << framePath;
    const DecodedPNG expected = ReadPNGAsRGB(folder + name + ".png");
    if (!expected.ok)
        return keepActual("no reference image " + folder + name + ".png");
    if (expected.width != actual.width || expected.height != actual.height)
        return keepActual("the reference image's size differs");
    long differing = 0;
    int worst = 0;
    for (size_t at = 0; at < actual.rgb.size(); at += 3)
    {
        int pixelWorst = 0;
        for (size_t channel = 0; channel < 3; ++channel)
            pixelWorst = std::max(pixelWorst, std::abs(int(actual.rgb[at + channel]) - int(expected.rgb[at + channel])));
        worst = std::max(worst, pixelWorst);
        differing += pixelWorst > kChannelTolerance ? 1 : 0;
    }
    if (differing > kMaxDifferingPixelFraction * actual.width * actual.height)
        return keepActual(std::to_string(differing) + " pixels differ (largest channel difference " +
                          std::to_string(worst) + ")");
    std::filesystem::remove(actualPath);
    return ::testing::AssertionSuccess();
}
}

// Every control of the built-in skin, drawn on both devices, matches its
// reference picture; the same picture comes from each device, within the
// tolerance, but each device keeps its own.
// The built-in toggle's box is square and keeps its size in a control taller
// than it, and only the one that is on shows the light check mark.
TEST_F(GUIScenarioTest, TheBuiltinTogglesBoxIsSquareInATallControl)
{
    MakeBundle(ScriptedCameraBundle("GUIBuiltinSkinControls", 5));
    ProcessResult run;
    const std::vector<std::string> frames = CaptureFrames(4, run);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_GE(frames.size(), 4u) << run.Text();
    const DecodedPNG frame = ReadPNGAsRGB(frames.back());
    ASSERT_TRUE(frame.ok) << frames.back();
    struct Toggle
    {
        int left;
        bool on;
    };
    // Both are 40 pixels high from row 230; the box is at the left of each.
    for (const Toggle toggle : {Toggle{40, false}, Toggle{340, true}})
    {
        SCOPED_TRACE(toggle.left);
        int x0 = frame.width, y0 = frame.height, x1 = -1, y1 = -1;
        for (int y = 220; y < 280; ++y)
            for (int x = toggle.left - 4; x < toggle.left + 18; ++x)
                if (PixelAt(frame, x, y) != kBlue)
                {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, x0);
        EXPECT_GE(x1 - x0 + 1, 12);
        EXPECT_NEAR(y1 - y0, x1 - x0, 1) << "box " << x1 - x0 + 1 << " x " << y1 - y0 + 1;
        int marked = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                const RGB pixel = PixelAt(frame, x, y);
                marked += pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200;
            }
        EXPECT_EQ(marked > 4, toggle.on) << marked << " pixels of the mark";
    }
}

// A built-in label of 20 pixels holds a whole line: its letters, descenders
// included, are drawn as in a label of three times its height.
TEST_F(GUIScenarioTest, ALabelOfTwentyPixelsDrawsItsLettersWhole)
{
    ProcessResult run;
    const DecodedPNG frame = SettledFrameOf(ScriptedCameraBundle("GUILabelHeights", 5), run);
    ASSERT_TRUE(frame.ok) << run.Text();
    // The first and last rows below the label's top that hold light pixels.
    auto inkRows = [&](int top) {
        int first = -1, last = -1;
        for (int y = top; y < top + 60; ++y)
            if (LightPixels(frame, 40, y, 600, y + 1) > 0)
            {
                first = first < 0 ? y - top : first;
                last = y - top;
            }
        return std::make_pair(first, last);
    };
    const auto tall = inkRows(200);
    ASSERT_GE(tall.first, 0) << "no text drawn in the tall label";
    EXPECT_LT(tall.second, 20) << "the line itself is taller than 20 pixels: " << run.Text();
    EXPECT_EQ(inkRows(40), tall) << run.Text();
}

TEST_F(GUIScenarioTest, TheBuiltinSkinsControlsMatchTheirReferenceImagesOnBothDevices)
{
    struct Device
    {
        const char* option;
        const char* banner;
        const char* fixtures;
    };
    for (const Device& device : {Device{"2.0", "Creating OpenGLES2.0 graphics device", "opengles20"},
                                 Device{"1.1", "Creating OpenGLES1.x graphics device", "opengles"}})
    {
        SCOPED_TRACE(device.fixtures);
        MakeBundle(ScriptedCameraBundle("GUIBuiltinSkinControls", 5));
        ProcessResult run;
        const std::vector<std::string> frames = CaptureFrames(4, run, {"--gles", device.option});
        ASSERT_EQ(run.exitStatus, 0) << run.Text();
        ASSERT_GE(frames.size(), 4u) << run.Text();
        EXPECT_EQ(CountPrefix(run, "GUI Error"), 0) << run.Text();
        EXPECT_TRUE(run.Has(device.banner)) << run.Text();
        EXPECT_TRUE(MatchesReferenceFrame(frames.back(), device.fixtures, "gui_builtin_skin"));
    }
}
