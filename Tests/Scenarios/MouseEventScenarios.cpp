// The player tells scripts about the mouse (the first touch) over their
// objects every frame. Without physics the script names what is hit.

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
    const ProcessResult run = RunPlayer({"--frames", kFramesPastTheTouches, "--input", m_Folder.File("input.txt")});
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
