// Taps reach OnGUI scripts through the GUI event queue: a layout pass, the
// mouse events and a repaint every frame.

#include <algorithm>
#include <string>

#include "Tests/Scenarios/ScenarioFixture.h"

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

TEST_F(ScenarioTest, AGUIButtonTappedReportsOneClickAndATapBesideItOrAPressDraggedOffNone)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back(Script(kFirstScriptID, "GUITapButton"));
    AppendObjects(mainData, nlohmann::json::array({
        {{"id", kButtonObjectID}, {"class", "GameObject"}, {"name", "Button"},
         {"components", {kButtonObjectID + 1, kButtonObjectID + 2}}},
        {{"id", kButtonObjectID + 1}, {"class", "Transform"}, {"gameObject", kButtonObjectID}},
        {{"id", kButtonObjectID + 2}, {"class", "MonoBehaviour"}, {"gameObject", kButtonObjectID},
         {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}},
    }));
    MakeBundle(description);
    m_Folder.Write("input.txt", kTaps);
    const ProcessResult run = RunPlayer({"--frames", "140", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("GUITapButton layout")) << run.Text();
    EXPECT_TRUE(run.Has("GUITapButton repaint")) << run.Text();
    EXPECT_TRUE(run.Has("GUITapButton down at 300 660")) << run.Text();
    EXPECT_TRUE(run.Has("GUITapButton down at 80 660")) << run.Text();
    EXPECT_TRUE(run.Has("GUITapButton down at 320 640")) << run.Text();
    const auto clicks = std::count_if(run.lines.begin(), run.lines.end(), [](const std::string& line) {
        return line.rfind("GUITapButton click", 0) == 0;
    });
    EXPECT_EQ(clicks, 1) << run.Text();
    EXPECT_TRUE(run.Has("GUITapButton click 1")) << run.Text();
    EXPECT_LT(run.Find("GUITapButton down at 300 660"), run.Find("GUITapButton click 1")) << run.Text();
    EXPECT_LT(run.Find("GUITapButton click 1"), run.Find("GUITapButton down at 80 660")) << run.Text();
}
