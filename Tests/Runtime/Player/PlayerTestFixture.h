#pragma once

// A player with recording stand-ins in the places the player loop and the
// pause and quit code reach: the graphics device, the screen manager, the
// time and delayed-call managers, a physics manager, the two network
// managers and behaviours in the three behaviour managers. Each appends
// "<who>:<what>" to SceneTest::Events(), so a test reads which steps ran in
// which order.

#include <functional>
#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Tests/Runtime/BaseClasses/SceneTestSupport.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Runtime/Input/InputTestSupport.h"

namespace PlayerTest
{
inline void Record(const std::string& event)
{
    SceneTest::Events().push_back(event);
}

class LoopDevice : public RecordingGfxDevice
{
public:
    void BeginFrame() override { Record("device:BeginFrame"); }
    void EndFrame() override { Record("device:EndFrame"); }
    void PresentFrame() override { Record("device:PresentFrame"); }
    void ResetFrameStats() override { Record("device:ResetFrameStats"); }
    void BeginSkinning(int count) override
    {
        RecordingGfxDevice::BeginSkinning(count);
        Record("device:BeginSkinning");
    }
    bool IsValidState() override { return valid; }
    bool HandleInvalidState() override
    {
        Record("device:HandleInvalidState");
        return true;
    }

    bool valid = true;
};

class LoopScreen : public ScreenManager
{
public:
    void ApplyPendingRequests() override { Record("screen:Apply"); }
    void SetAllowCursorHide(bool allow) override { Record(std::string("screen:AllowCursorHide=") + (allow ? "1" : "0")); }
    void SetShowCursor(bool show) override { Record(std::string("screen:ShowCursor=") + (show ? "1" : "0")); }
    void SetLockCursor(bool lock) override { Record(std::string("screen:LockCursor=") + (lock ? "1" : "0")); }
};

class LoopTimeManager : public TimeManager
{
public:
    explicit LoopTimeManager(MemoryLabel label) : TimeManager(label) {}
    void Update() override
    {
        Record("time:Update");
        TimeManager::Update();
    }
};

class LoopDelayedCalls : public DelayedCallManager
{
public:
    explicit LoopDelayedCalls(MemoryLabel label) : DelayedCallManager(label) {}
    void Update(int mask) override { Record("delayed:" + std::to_string(mask)); }
};

// Stands in for the physics and network managers: every hook records.
class LoopGameManager : public GameManager
{
public:
    explicit LoopGameManager(MemoryLabel label) : GameManager(label) {}

    void AfterScriptUpdate() override { Record(tag + ":AfterScriptUpdate"); }
    void BeforeFixedSteps() override { Record(tag + ":BeforeFixedSteps"); }
    void FrameEnd() override { Record(tag + ":FrameEnd"); }
    void FixedStep() override { Record(tag + ":FixedStep"); }
    void AfterFixedSteps() override { Record(tag + ":AfterFixedSteps"); }
    void ZeroTimeScaleStep() override { Record(tag + ":ZeroTimeScaleStep"); }
    void Disconnect() override { Record(tag + ":Disconnect"); }
    void NetworkUpdate() override { Record(tag + ":NetworkUpdate"); }

    std::string tag;
};

// Registered with one behaviour manager; records the operation it is driven by.
class LoopBehaviour : public Behaviour
{
public:
    explicit LoopBehaviour(MemoryLabel label) : Behaviour(label), m_Node(this) {}

    int GetClassID() const override { return 114; }
    void Update() override { Run("Update"); }
    void FixedUpdate() override { Run("FixedUpdate"); }
    void LateUpdate() override { Run("LateUpdate"); }
    void RegisterWithManager() override { manager->AddBehaviour(m_Node, 0); }
    void UnregisterFromManager() override { manager->RemoveBehaviour(m_Node); }

    std::string tag;
    BaseBehaviourManager* manager = nullptr;
    std::function<void()> action;

private:
    void Run(const char* what)
    {
        Record(tag + ":" + what);
        if (action)
            action();
    }

    BehaviourListNode m_Node;
};

class LoopCallback : public PlayerLoopCallback
{
public:
    void Call() override
    {
        Record("callback");
        if (action)
            action();
    }

    std::function<void()> action;
};

class PlayerFixture : public SceneTest::SceneFixture
{
protected:
    void RegisterClasses() override;
    void SetUp() override;
    void TearDown() override;

    // A behaviour on the active host object, driven by the manager.
    LoopBehaviour* AddBehaviour(const std::string& tag, BaseBehaviourManager& manager);
    // Puts build settings into the context: the global managers count as loaded.
    void LoadGlobalManagers();

    ScriptedClock m_Clock;
    LoopDevice* m_Device = nullptr;
    LoopScreen* m_Screen = nullptr;
    LoopTimeManager* m_Time = nullptr;
    InputManager* m_Input = nullptr;
    LoopGameManager* m_Physics = nullptr;
    Zorvo::GameObject* m_Host = nullptr;
};
}
