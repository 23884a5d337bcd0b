// The mouse-event dispatcher driven frame by frame with scripted hits in
// place of the cameras' physics and GUI queries: each press, drag, release,
// hover, enter and exit reaches the scripts of the right object.

#include <string>

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;

constexpr const char* kScenarios = "MouseEventScenarios";
constexpr int kMouseButton0 = 323;

const bool s_ClassesRegistered = [] {
    RegisterClass_InputManager();
    RegisterClass_Camera();
    RegisterClass_RenderManager();
    return true;
}();

class MouseEventDispatcherTest : public ScriptingTest::ScriptComponentFixture
{
protected:
    void SetUp() override
    {
        ScriptComponentFixture::SetUp();
        ASSERT_TRUE(s_ClassesRegistered);
        m_Input = static_cast<InputManager*>(
            CreateObjectFromClassID(InputManager::kClassID, 0, kMemBaseObject, CreateLocked));
        SetManagerInContext(ManagerContext::kInputManager, m_Input);
        m_Cameras = static_cast<RenderManager*>(
            CreateObjectFromClassID(RenderManager::kClassID, 0, kMemBaseObject, CreateLocked));
        SetManagerInContext(ManagerContext::kRenderManager, m_Cameras);
        // Inactive, so the camera needs no transform: the hits only name it.
        Zorvo::GameObject& eye = MakeGameObject("Eye", false);
        m_Camera = static_cast<Camera*>(CreateObjectFromClassID(Camera::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Camera->Reset();
        eye.AddComponentInternal(m_Camera);
        m_A = Recorder("A");
        m_B = Recorder("B");
        // Forget what the pressed and hovered slots held from an earlier test.
        Dispatch(nullptr, nullptr);
        TakeTrace();
    }

    void TearDown() override
    {
        CallStatic(kScenarios, "Restore", nullptr);
        SetManagerInContext(ManagerContext::kInputManager, nullptr);
        DestroySingleObject(m_Input);
        ScriptComponentFixture::TearDown();
        SetManagerInContext(ManagerContext::kRenderManager, nullptr);
        DestroySingleObject(m_Cameras);
    }

    Zorvo::GameObject* Recorder(const char* label)
    {
        Zorvo::GameObject& gameObject = MakeGameObject(label);
        MonoBehaviour& recorder = AddScript(gameObject, "MouseRecorder");
        SetStringField(recorder.GetInstance(), "label", label);
        return &gameObject;
    }

    void Dispatch(Zorvo::GameObject* physicsTarget, Zorvo::GameObject* guiTarget = nullptr)
    {
        void* arguments[] = {ObjectToScriptingObject(guiTarget), ObjectToScriptingObject(physicsTarget),
                             ObjectToScriptingObject(m_Camera)};
        CallStatic(kScenarios, "Dispatch", arguments);
        m_Input->EndFrame();
    }

    void Press() { m_Input->SetKeyState(kMouseButton0, true); }
    void Release() { m_Input->SetKeyState(kMouseButton0, false); }

    InputManager* m_Input = nullptr;
    RenderManager* m_Cameras = nullptr;
    Camera* m_Camera = nullptr;
    Zorvo::GameObject* m_A = nullptr;
    Zorvo::GameObject* m_B = nullptr;
};

TEST_F(MouseEventDispatcherTest, HoveringEntersStaysAndExits)
{
    Dispatch(m_A);
    EXPECT_EQ(TakeTrace(), "A.Enter,A.Over");
    Dispatch(m_A);
    EXPECT_EQ(TakeTrace(), "A.Over");
    Dispatch(m_B);
    EXPECT_EQ(TakeTrace(), "A.Exit,B.Enter,B.Over");
    Dispatch(nullptr);
    EXPECT_EQ(TakeTrace(), "B.Exit");
    Dispatch(nullptr);
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(MouseEventDispatcherTest, PressDragAndReleaseOverTheSameObjectIsAClick)
{
    Dispatch(m_A);
    TakeTrace();
    Press();
    Dispatch(m_A);
    EXPECT_EQ(TakeTrace(), "A.Down,A.Over");
    Dispatch(m_A);
    EXPECT_EQ(TakeTrace(), "A.Drag,A.Over");
    Release();
    Dispatch(m_A);
    EXPECT_EQ(TakeTrace(), "A.UpAsButton,A.Up,A.Over");
    Dispatch(m_A);
    EXPECT_EQ(TakeTrace(), "A.Over");
}

// Drag and release follow the pressed object while the hover follows the mouse.
TEST_F(MouseEventDispatcherTest, ReleasingOverAnotherObjectOnlyReleasesThePressedOne)
{
    Press();
    Dispatch(m_A);
    EXPECT_EQ(TakeTrace(), "A.Down,A.Enter,A.Over");
    Dispatch(m_B);
    EXPECT_EQ(TakeTrace(), "A.Drag,A.Exit,B.Enter,B.Over");
    Release();
    Dispatch(m_B);
    EXPECT_EQ(TakeTrace(), "A.Up,B.Over");
}

TEST_F(MouseEventDispatcherTest, PressingOverNothingSendsNothing)
{
    Press();
    Dispatch(nullptr);
    Dispatch(m_A);
    Release();
    Dispatch(m_A);
    EXPECT_EQ(TakeTrace(), "A.Enter,A.Over,A.Over");
}

// The GUI slot is dispatched before the physics slot, each with its own press state.
TEST_F(MouseEventDispatcherTest, TheGUIAndThePhysicsHitsAreToldSeparately)
{
    Press();
    Dispatch(m_B, m_A);
    EXPECT_EQ(TakeTrace(), "A.Down,A.Enter,A.Over,B.Down,B.Enter,B.Over");
    Release();
    Dispatch(nullptr, m_A);
    EXPECT_EQ(TakeTrace(), "A.UpAsButton,A.Up,A.Over,B.Up,B.Exit");
}

// A pressed object destroyed before the release is told nothing more.
TEST_F(MouseEventDispatcherTest, ADestroyedTargetIsNoLongerTold)
{
    Press();
    Dispatch(m_A);
    TakeTrace();
    DestroyGameObjectHierarchy(*m_A);
    m_A = nullptr;
    Release();
    Dispatch(m_B);
    EXPECT_EQ(TakeTrace(), "B.Enter,B.Over");
}

// Screen cameras with transforms, over a 100 x 100 window, and the GUI
// event manager whose mouse-used flag the player's own source reads.
class MouseCameraWalkTest : public MouseEventDispatcherTest
{
protected:
    void SetUp() override
    {
        MouseEventDispatcherTest::SetUp();
        InitGUIEventManager();
        m_Cameras->SetWindowRect(Rectf(0.0f, 0.0f, 100.0f, 100.0f));
        m_Input->SetMousePosition(Vector2f(50.0f, 50.0f));
    }

    void TearDown() override
    {
        CleanupGUIEventManager();
        MouseEventDispatcherTest::TearDown();
    }

    Camera& ScreenCamera(const char* name, float depth, int clearFlags)
    {
        Zorvo::GameObject& gameObject = MakeGameObject(name, false);
        auto* transform =
            static_cast<Transform*>(CreateObjectFromClassID(Transform::kClassID, 0, kMemBaseObject, CreateLocked));
        transform->Reset();
        gameObject.AddComponentInternal(transform);
        auto* camera = static_cast<Camera*>(CreateObjectFromClassID(Camera::kClassID, 0, kMemBaseObject, CreateLocked));
        camera->Reset();
        camera->SetDepth(depth);
        camera->SetClearFlags(clearFlags);
        gameObject.AddComponentInternal(camera);
        gameObject.Activate();
        return *camera;
    }

    std::string Walk(std::initializer_list<Zorvo::GameObject*> answers, bool guiTookTheMouse = false)
    {
        MonoClass* gameObjectClass = ClassIDToScriptingClass(Zorvo::GameObject::kClassID);
        MonoArray* array = mono_array_new(mono_domain_get(), gameObjectClass, answers.size());
        int i = 0;
        for (Zorvo::GameObject* answer : answers)
            mono_array_setref(array, i++, ObjectToScriptingObject(answer));
        MonoBoolean used = guiTookTheMouse;
        void* arguments[] = {array, &used};
        return CallStaticForString(kScenarios, "CameraWalk", arguments);
    }
};

TEST_F(MouseCameraWalkTest, TheRaycastReachesTheFarPlaneAndNeverHitsLayerTwo)
{
    Camera& camera = ScreenCamera("Main", 0.0f, kCameraClearSkybox);
    camera.SetFar(250.0f);
    EXPECT_EQ(Walk({m_A}), "- A@Main | 250/FFFFFFFB");
    camera.SetCullingMask(0x13);
    EXPECT_EQ(Walk({m_A}), "- A@Main | 250/13");
    camera.SetFar(0.0f);
    EXPECT_EQ(Walk({m_A}), "- - | ");
}

TEST_F(MouseCameraWalkTest, AMouseTheGUITookFindsNothing)
{
    ScreenCamera("Main", 0.0f, kCameraClearSkybox);
    EXPECT_EQ(Walk({m_A}, true), "- - | ");
    EXPECT_EQ(Walk({m_A}, false), "- A@Main | 1000/FFFFFFFB");
}

TEST_F(MouseCameraWalkTest, AMouseOutsideTheCameraRectangleIsNotCast)
{
    Camera& camera = ScreenCamera("Main", 0.0f, kCameraClearSkybox);
    camera.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(Walk({m_A}), "- - | ");
}

// A later camera that clears the colour and sees nothing hides the hit of
// the one before; one that only clears depth keeps it.
TEST_F(MouseCameraWalkTest, ALaterClearingCameraThatSeesNothingHidesTheHit)
{
    ScreenCamera("Back", 0.0f, kCameraClearSkybox);
    Camera& front = ScreenCamera("Front", 1.0f, kCameraClearSolidColor);
    EXPECT_EQ(Walk({m_A, nullptr}), "- - | 1000/FFFFFFFB 1000/FFFFFFFB");
    front.SetClearFlags(kCameraClearDepthOnly);
    EXPECT_EQ(Walk({m_A, nullptr}), "- A@Back | 1000/FFFFFFFB 1000/FFFFFFFB");
    EXPECT_EQ(Walk({m_A, m_B}), "- B@Front | 1000/FFFFFFFB 1000/FFFFFFFB");
}

// With no collider in the scene and no GUI layer, the player's own source finds nothing.
TEST_F(MouseCameraWalkTest, ThePlayerSourceFindsNothingWithoutPhysics)
{
    ScreenCamera("Main", 0.0f, kCameraClearSkybox);
    EXPECT_EQ(CallStaticForString(kScenarios, "PlayerSourceHits", nullptr), "- -");
}
} // namespace
