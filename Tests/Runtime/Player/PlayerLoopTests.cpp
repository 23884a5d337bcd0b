#include "Runtime/Player/PlayerLoop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Misc/PlayerFrameCounter.h"
#include "Runtime/Shaders/Material.h"
#include "Tests/Runtime/GUI/ListGUIScriptingHost.h"
#include "Tests/Runtime/Player/PlayerTestFixture.h"

namespace
{
class RecordingVideoTexture : public BaseVideoTexture
{
    ZORVO_DECLARE_OBJECT_CLASS(RecordingVideoTexture, BaseVideoTexture, 214, false)
public:
    explicit RecordingVideoTexture(MemoryLabel label) : BaseVideoTexture(label) {}
    void Update() override { PlayerTest::Record("video:Update"); }
};
} // namespace

ZORVO_IMPLEMENT_OBJECT_CLASS(RecordingVideoTexture, "Tests/Runtime/Player/PlayerLoopTests.cpp")

namespace
{
using PlayerTest::LoopCallback;
using SceneTest::Events;
using Strings = std::vector<std::string>;

class PlayerLoopTest : public PlayerTest::PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        AddBehaviour("fixed", GetFixedBehaviourManager());
        AddBehaviour("script", GetBehaviourManager());
        AddBehaviour("late", GetLateBehaviourManager());
        Events().clear();
    }

    Strings Frame(double realSeconds, bool batchMode = false, bool performRendering = true)
    {
        Events().clear();
        ScriptedClock::Advance(realSeconds);
        EXPECT_TRUE(PlayerLoop(batchMode, performRendering, &m_Callback));
        return Events();
    }

    // The first frame after a reset keeps time 0 and the second advances by
    // the default delta, each with one fixed step: time and fixed time 0.02 s.
    void WarmUp()
    {
        Frame(0.0);
        Frame(0.0);
    }

    LoopCallback m_Callback;
};

Strings Concat(std::initializer_list<Strings> parts)
{
    Strings all;
    for (const Strings& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Every frame from the end of the fixed steps to the end of the frame's rendering.
const Strings kAfterFixedSteps = {
    "physics:AfterFixedSteps",
    "script:Update",
    "delayed:2",
    "physics:AfterScriptUpdate",
    "network:NetworkUpdate",
    "masterServer:NetworkUpdate",
    "late:LateUpdate",
    "delayed:2",
    "physics:FrameEnd",
    "callback",
    "callback",
    "delayed:32",
    "device:EndFrame",
};

TEST_F(PlayerLoopTest, FirstFramePresentsAtItsEndAndRendersAgain)
{
    const Strings expected = Concat({{"screen:AllowCursorHide=1", "device:BeginFrame", "time:Update", "delayed:4",
                                      "physics:BeforeFixedSteps", "fixed:FixedUpdate", "physics:FixedStep", "delayed:1"},
                                     kAfterFixedSteps,
                                     {"device:PresentFrame", "device:BeginFrame", "device:EndFrame", "screen:Apply"}});
    EXPECT_EQ(Frame(0.0), expected);
    EXPECT_EQ(GetPlayerFrameCounter(), 1);
}

TEST_F(PlayerLoopTest, LaterFramesPresentThePreviousFrameFirst)
{
    WarmUp();
    // 5 ms after the step at 0.02 s: no fixed step is due.
    const Strings expected = Concat({{"screen:AllowCursorHide=1", "device:PresentFrame", "device:ResetFrameStats",
                                      "device:BeginFrame", "time:Update", "delayed:4"},
                                     kAfterFixedSteps,
                                     {"screen:Apply"}});
    EXPECT_EQ(Frame(0.005), expected);
    EXPECT_EQ(GetPlayerFrameCounter(), 3);
}

TEST_F(PlayerLoopTest, TheInstalledWebUpdateRunsOnceAFrameAfterTheTimeUpdate)
{
    WarmUp();
    SetWebConnectionsUpdate([] { PlayerTest::Record("web:Update"); });
    const Strings frame = Frame(0.005);
    SetWebConnectionsUpdate(nullptr);
    const auto time = std::find(frame.begin(), frame.end(), "time:Update");
    ASSERT_NE(time, frame.end());
    ASSERT_NE(time + 1, frame.end());
    EXPECT_EQ(*(time + 1), "web:Update");
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "web:Update"), 1);
    const Strings without = Frame(0.005);
    EXPECT_EQ(std::count(without.begin(), without.end(), "web:Update"), 0) << "nothing installed, nothing called";
}

TEST_F(PlayerLoopTest, SeveralFixedStepsShareOneBeforeFixedSteps)
{
    WarmUp();
    // From 0.02 s to 0.065 s: the steps at 0.04 s and 0.06 s are due.
    const Strings events = Frame(0.045);
    const Strings step = {"fixed:FixedUpdate", "physics:FixedStep", "delayed:1"};
    const Strings expected = Concat({{"delayed:4", "physics:BeforeFixedSteps"}, step, step, {"physics:AfterFixedSteps"}});
    const auto first = std::find(events.begin(), events.end(), "delayed:4");
    ASSERT_NE(first, events.end());
    EXPECT_EQ(Strings(first, first + static_cast<long>(expected.size())), expected);
}

TEST_F(PlayerLoopTest, PlayingVideoTexturesUpdateAfterTheUpdateManagerOnlyInFramesThatRender)
{
    Make<RecordingVideoTexture>()->Play();
    WarmUp();
    const Strings events = Frame(0.005);
    const auto lastCallback = std::find(events.rbegin(), events.rend(), "callback");
    ASSERT_NE(lastCallback, events.rend());
    ASSERT_NE(lastCallback, events.rbegin());
    EXPECT_EQ(*(lastCallback - 1), "video:Update") << "right after the update manager and its callback";
    EXPECT_EQ(std::count(events.begin(), events.end(), "video:Update"), 1);

    for (const Strings& skipped : {Frame(0.005, false, false), (m_Device->valid = false, Frame(0.005))})
        EXPECT_EQ(std::count(skipped.begin(), skipped.end(), "video:Update"), 0);
}

TEST_F(PlayerLoopTest, ZeroTimeScaleRunsItsPhysicsHookBeforeTheFixedSteps)
{
    m_Time->SetTimeScale(0.0f);
    const Strings events = Frame(0.0);
    const auto hook = std::find(events.begin(), events.end(), "physics:ZeroTimeScaleStep");
    ASSERT_NE(hook, events.end());
    EXPECT_EQ(*(hook - 1), "delayed:4");
    EXPECT_EQ(*(hook + 1), "physics:BeforeFixedSteps");
}

TEST_F(PlayerLoopTest, InvalidDeviceSkipsRenderingButNotTheSimulation)
{
    m_Device->valid = false;
    LogRecorder log;
    const Strings events = Frame(0.0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "physics:FrameEnd"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "delayed:32"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "device:HandleInvalidState"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "script:Update"), 1);
    EXPECT_EQ(log.Containing("Skipped rendering frame because GfxDevice is in invalid state (device lost)").size(),
              1u);
}

TEST_F(PlayerLoopTest, BatchModeNeitherPresentsAtTheStartNorTouchesTheCursor)
{
    Frame(0.0, true);
    const Strings events = Frame(0.005, true);
    EXPECT_EQ(events.front(), "device:ResetFrameStats");
    EXPECT_EQ(std::count(events.begin(), events.end(), "device:PresentFrame"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "delayed:32"), 1) << "end-of-frame calls still run";
}

// A renderer skinned by the frame pass: a one-bone triangle the camera saw.
class PlayerLoopSkinningTest : public PlayerLoopTest
{
protected:
    void RegisterClasses() override
    {
        PlayerLoopTest::RegisterClasses();
        Zorvo::RegisterClass_Material();
        RegisterClass_Mesh();
        RegisterClass_Renderer();
        RegisterClass_SkinnedMeshRenderer();
    }

    void SetUp() override
    {
        PlayerLoopTest::SetUp();
        Mesh& mesh = *Make<Mesh>();
        mesh.Reset();
        const Vector3f positions[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
        mesh.SetVertices(positions, 3);
        const uint32_t triangle[3] = {0, 1, 2};
        mesh.SetTriangles(triangle, 3, 0, 0);
        const BoneInfluence skin[3] = {{{1, 0, 0, 0}, {0, 0, 0, 0}}, {{1, 0, 0, 0}, {0, 0, 0, 0}},
                                       {{1, 0, 0, 0}, {0, 0, 0, 0}}};
        mesh.SetBoneWeights(skin, 3);
        Matrix4x4f bindPose;
        bindPose.SetIdentity();
        mesh.SetBindposes(&bindPose, 1);
        Zorvo::GameObject* skinned = MakeGameObject("skinned", true);
        auto* bone = Make<Transform>();
        bone->Reset();
        skinned->AddComponentInternal(bone);
        auto* renderer = Make<SkinnedMeshRenderer>();
        renderer->Reset();
        skinned->AddComponentInternal(renderer);
        renderer->SetMesh(&mesh);
        renderer->SetBones({PPtr<Transform>(bone)});
        renderer->SetQuality(1);
        renderer->BecameVisible();
        ASSERT_TRUE(renderer->IsSkinned());
    }
};

// Scripts and physics read the skinned vertices also when nothing is drawn.
TEST_F(PlayerLoopSkinningTest, BatchModeSkinsAfterTheQueuedRenderersOnlyWhenRendering)
{
    WarmUp();
    for (bool batchMode : {false, true})
    {
        SCOPED_TRACE(batchMode);
        const Strings events = Frame(0.005, batchMode);
        const auto skinning = std::find(events.begin(), events.end(), "device:BeginSkinning");
        ASSERT_NE(skinning, events.end());
        EXPECT_EQ(std::count(events.begin(), events.end(), "device:BeginSkinning"), 1);
        EXPECT_EQ(*(skinning - 1), "callback") << "after the queued renderers and their callback";
        const Strings unrendered = Frame(0.005, batchMode, false);
        EXPECT_EQ(std::count(unrendered.begin(), unrendered.end(), "device:BeginSkinning"), 0);
    }
}

TEST_F(PlayerLoopTest, WithoutRenderingNoEndOfFrameCallsRun)
{
    const Strings events = Frame(0.0, false, false);
    EXPECT_EQ(std::count(events.begin(), events.end(), "delayed:32"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "physics:FrameEnd"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "device:HandleInvalidState"), 0);
}

TEST_F(PlayerLoopTest, MouseOutsideTheScreenDisallowsCursorHiding)
{
    m_Screen->SetWidthAndHeight(320, 480);
    Events().clear();
    m_Input->SetMousePosition(Vector2f(321.0f, 10.0f));
    EXPECT_EQ(Frame(0.0).front(), "screen:AllowCursorHide=0");
    m_Input->SetMousePosition(Vector2f(320.0f, 480.0f));
    EXPECT_EQ(Frame(0.015).front(), "screen:AllowCursorHide=1");
    m_Input->SetMousePosition(Vector2f(-1.0f, 10.0f));
    EXPECT_EQ(Frame(0.015).front(), "screen:AllowCursorHide=0");
}

TEST_F(PlayerLoopTest, ReentryIsRefusedAndTheOuterFrameGoesOn)
{
    LogRecorder log;
    int innerResults = 0;
    m_Callback.action = [&] { innerResults += PlayerLoop(false, true, nullptr) ? 1 : 0; };
    const Strings events = Frame(0.0);
    EXPECT_EQ(innerResults, 2) << "refused calls still answer true";
    EXPECT_EQ(log.Containing("PlayerLoop called recursively!").size(), 2u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "time:Update"), 1);
    EXPECT_EQ(events.back(), "screen:Apply");
    EXPECT_EQ(GetPlayerFrameCounter(), 1);
}

TEST_F(PlayerLoopTest, EndOfFrameClearsThePerFrameInput)
{
    m_Input->SetMouseDelta(Vector3f(3.0f, 4.0f, 0.0f));
    Frame(0.0);
    EXPECT_EQ(m_Input->GetMouseDelta().x, 0.0f);
    EXPECT_EQ(m_Input->GetMouseDelta().y, 0.0f);
}

// A GUI script whose text field takes the keyboard on a mouse down and then
// says so in every event, its repaints included.
class FocusingScript final : public GUIScript
{
public:
    bool CallOnGUI(const InputEventRecord& event, bool, int, bool, int) override
    {
        m_Focused = m_Focused || event.type == kEventMouseDown;
        if (m_Focused)
            GetInputManager().SetTextFieldInput(true);
        return event.type == kEventMouseDown;
    }
    bool UsesGUILayout() const override { return false; }
    int GetGUIScriptInstanceID() const override { return 1; }

private:
    bool m_Focused = false;
};

// The text-field flag is read before the GUI events: a field that takes the
// keyboard while they are dispatched resets the input state at the frame's
// end, so that a key held for the game does not stay held into the field.
TEST_F(PlayerLoopTest, ATextFieldThatTakesTheKeyboardInTheGUIEventsResetsTheInput)
{
    InitGUIEventManager();
    ListGUIScriptingHost<FocusingScript> host;
    host.scripts.push_back(std::make_unique<FocusingScript>());
    GetGUIEventManager().SetScriptingHost(&host);
    GetGUIEventManager().AddGUIScript(*host.scripts.back());
    WarmUp();
    const int key = KeyCodeFromName("a");
    m_Input->SetKeyState(key, true);
    Frame(0.005);
    ASSERT_TRUE(m_Input->GetKey(key)) << "held over a frame without a text field";
    InputEventRecord press;
    press.type = kEventMouseDown;
    GetGUIEventManager().QueueEvent(press);
    Frame(0.005);
    EXPECT_FALSE(m_Input->GetKey(key));
    GetGUIEventManager().SetScriptingHost(nullptr);
    CleanupGUIEventManager();
}
}
