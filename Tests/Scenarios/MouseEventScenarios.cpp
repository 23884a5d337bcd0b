// The player tells scripts about the mouse (the first touch) over their
// objects every frame. Without physics the script names what is hit.

#include <algorithm>
#include <string>
#include <vector>

#include "Tests/Scenarios/ScenarioFixture.h"

namespace
{
constexpr int kCameraObjectID = 1000;

// Points of the 320 x 480 portrait screen, from the top: down in the lower
// half, a drag there, up in the lower half, then a touch in the upper half.
constexpr const char* kTouches =
    "1.5 touch 1 began 100 400\n"
    "1.8 touch 1 moved 120 410\n"
    "2.1 touch 1 ended 120 410\n"
    "2.4 touch 1 began 100 50\n"
    "2.7 touch 1 ended 100 50\n";
constexpr const char* kFramesPastTheTouches = "120";
constexpr int kPanelObjectID = 1100;
constexpr int kWhiteTextureID = 40;
} // namespace

TEST_F(ScenarioTest, TouchesOverAnObjectReachItsScriptsAsMouseMessages)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back(Script(kFirstScriptID, "MouseTouchReceiver"));
    AppendObjects(mainData, nlohmann::json::array({
        {{"id", kCameraObjectID}, {"class", "GameObject"}, {"name", "Camera"},
         {"components", {kCameraObjectID + 1, kCameraObjectID + 2, kCameraObjectID + 3}}},
        {{"id", kCameraObjectID + 1}, {"class", "Transform"}, {"gameObject", kCameraObjectID}},
        {{"id", kCameraObjectID + 2}, {"class", "Camera"}, {"gameObject", kCameraObjectID}},
        {{"id", kCameraObjectID + 3}, {"class", "MonoBehaviour"}, {"gameObject", kCameraObjectID},
         {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}},
    }));
    MakeBundle(description);
    m_Folder.Write("input.txt", kTouches);
    const ProcessResult run = RunPlayer({"--frames", kFramesPastTheTouches,
                                         "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    long previous = -1;
    for (const char* message : {"OnMouseEnter", "OnMouseDown", "OnMouseDrag", "OnMouseUpAsButton", "OnMouseUp",
                                "OnMouseExit"})
    {
        const long at = run.FindPrefix(std::string("MouseTouchReceiver ") + message + " at frame ");
        EXPECT_GT(at, previous) << message << "\n" << run.Text();
        previous = at;
    }
}

// A GUI texture covering the lower left quarter of the screen: the touch in
// the lower half lands on it, the one in the upper half does not.
TEST_F(ScenarioTest, TouchesOverAGUITextureReachItsScriptsThroughTheGUILayer)
{
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back(Script(kFirstScriptID, "GUIPanelMouseReceiver"));
    AppendObjects(mainData, nlohmann::json::array({
        {{"id", kWhiteTextureID}, {"class", "Texture2D"}, {"name", "White"}, {"width", 1}, {"height", 1},
         {"format", "RGBA32"}, {"pixels", {255, 255, 255, 255}}},
        {{"id", kCameraObjectID}, {"class", "GameObject"}, {"name", "Camera"},
         {"components", {kCameraObjectID + 1, kCameraObjectID + 2, kCameraObjectID + 3}}},
        {{"id", kCameraObjectID + 1}, {"class", "Transform"}, {"gameObject", kCameraObjectID}},
        {{"id", kCameraObjectID + 2}, {"class", "Camera"}, {"gameObject", kCameraObjectID}},
        {{"id", kCameraObjectID + 3}, {"class", "GUILayer"}, {"gameObject", kCameraObjectID}},
        {{"id", kPanelObjectID}, {"class", "GameObject"}, {"name", "Panel"},
         {"components", {kPanelObjectID + 1, kPanelObjectID + 2, kPanelObjectID + 3}}},
        {{"id", kPanelObjectID + 1}, {"class", "Transform"}, {"gameObject", kPanelObjectID},
         {"position", {0.25, 0.25, 0}}, {"scale", {0.5, 0.5, 1}}},
        {{"id", kPanelObjectID + 2}, {"class", "GUITexture"}, {"gameObject", kPanelObjectID},
         {"texture", kWhiteTextureID}},
        {{"id", kPanelObjectID + 3}, {"class", "MonoBehaviour"}, {"gameObject", kPanelObjectID},
         {"script", {{"file", "mainData"}, {"id", kFirstScriptID}}}},
    }));
    MakeBundle(description);
    m_Folder.Write("input.txt", kTouches);
    const ProcessResult run = RunPlayer({"--frames", kFramesPastTheTouches,
                                         "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    long previous = -1;
    const std::vector<std::string> messages = {"OnMouseEnter", "OnMouseDown", "OnMouseUpAsButton", "OnMouseUp",
                                               "OnMouseExit"};
    for (const std::string& message : messages)
    {
        const long at = run.FindPrefix("GUIPanelMouseReceiver " + message + " 1 at frame ");
        EXPECT_GT(at, previous) << message << "\n" << run.Text();
        previous = at;
    }
    // The touch in the upper half misses the texture: each message came once.
    const auto received = std::count_if(run.lines.begin(), run.lines.end(), [](const std::string& line) {
        return line.rfind("GUIPanelMouseReceiver ", 0) == 0;
    });
    EXPECT_EQ(received, static_cast<long>(messages.size())) << run.Text();
}

// A button of the immediate-mode GUI over a box whose collider fills the
// view: the GUI takes the tap on the button, so the box hears only the tap
// beside it.
TEST_F(ScenarioTest, AGUIButtonKeepsTheMouseFromTheColliderBehindIt)
{
    constexpr int kBoxObjectID = 1200;
    // The button covers (200, 600) to (440, 720) of the 640 x 960 pixels: a
    // tap on it, then one beside it, in points from the top.
    constexpr const char* kTaps =
        "1.5 touch 1 began 150 330\n"
        "1.8 touch 1 ended 150 330\n"
        "2.1 touch 1 began 40 330\n"
        "2.4 touch 1 ended 40 330\n";
    nlohmann::json description = ScriptBundle({});
    nlohmann::json& mainData = description["files"][0]["objects"];
    mainData.push_back(Script(kFirstScriptID, "GUIButtonOverCollider"));
    AppendObjects(mainData, GameObjectWith(kCameraObjectID, "Camera", {{{"class", "Transform"}}, {{"class", "Camera"}}}));
    const nlohmann::json script = {{"file", "mainData"}, {"id", kFirstScriptID}};
    AppendObjects(mainData, GameObjectWith(kBoxObjectID, "Box",
                                           {{{"class", "Transform"}, {"position", {0, 0, 5}}},
                                            {{"class", "BoxCollider"}, {"size", {40, 40, 1}}},
                                            {{"class", "MonoBehaviour"}, {"script", script}}}));
    MakeBundle(description);
    m_Folder.Write("input.txt", kTaps);
    const ProcessResult run = RunPlayer({"--frames", kFramesPastTheTouches,
                                         "--frame-clock", "--input", m_Folder.File("input.txt")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_TRUE(run.Has("GUIButtonOverCollider pressed 1")) << run.Text();
    // Mouse positions count from the bottom: the tap beside the button is at 80, 300.
    for (const char* message : {"OnMouseDown", "OnMouseUpAsButton"})
    {
        const std::string prefix = std::string("GUIButtonOverCollider ") + message + " at ";
        EXPECT_EQ(run.FindPrefix(prefix + "300 "), -1) << message << "\n" << run.Text();
        EXPECT_TRUE(run.Has(prefix + "80 300")) << message << "\n" << run.Text();
    }
}
