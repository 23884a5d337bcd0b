#include "Tests/Runtime/Player/PlayerTestFixture.h"

#include "Runtime/Graphics/Transform.h"
#include "Runtime/Player/Player.h"
#include "Runtime/Settings/PlayerSettings.h"

namespace PlayerTest
{
namespace
{
void SleepOnScriptedClock(double seconds)
{
    ScriptedClock::Advance(seconds);
}
}

void PlayerFixture::RegisterClasses()
{
    RegisterClass_Transform();
    RegisterClass_Behaviour();
    RegisterClass_TimeManager();
    RegisterClass_InputManager();
    RegisterClass_DelayedCallManager();
    RegisterClass_BuildSettings();
    RegisterClass_PlayerSettings();
}

void PlayerFixture::SetUp()
{
    SceneFixture::SetUp();
    ResetPlayerLoopForTests();
    ResetPlayerStateForTests();

    m_Device = new LoopDevice();
    SetGfxDevice(m_Device);
    m_Screen = new LoopScreen();
    SetScreenManager(m_Screen);

    m_Time = Make<LoopTimeManager>();
    m_Time->Reset();
    m_Time->SetSleepFunction(&SleepOnScriptedClock);
    SetManagerInContext(ManagerContext::kTimeManager, m_Time);
    m_Input = Make<InputManager>();
    m_Input->Reset();
    SetManagerInContext(ManagerContext::kInputManager, m_Input);
    SetManagerInContext(ManagerContext::kDelayedCallManager, Make<LoopDelayedCalls>());

    m_Physics = Make<LoopGameManager>();
    m_Physics->tag = "physics";
    SetManagerInContext(ManagerContext::kPhysicsManager, m_Physics);
    LoopGameManager* network = Make<LoopGameManager>();
    network->tag = "network";
    SetManagerInContext(ManagerContext::kNetworkManager, network);
    LoopGameManager* masterServer = Make<LoopGameManager>();
    masterServer->tag = "masterServer";
    SetManagerInContext(ManagerContext::kMasterServerInterface, masterServer);

    m_Host = MakeGameObject("host", true);
}

void PlayerFixture::TearDown()
{
    SceneFixture::TearDown();
    SetScreenManager(nullptr);
    delete m_Screen;
    SetGfxDevice(nullptr);
    delete m_Device;
    ResetPlayerLoopForTests();
    ResetPlayerStateForTests();
}

LoopBehaviour* PlayerFixture::AddBehaviour(const std::string& tag, BaseBehaviourManager& manager)
{
    LoopBehaviour* behaviour = Make<LoopBehaviour>();
    behaviour->tag = tag;
    behaviour->manager = &manager;
    m_Host->AddComponentInternal(behaviour);
    return behaviour;
}

void PlayerFixture::LoadGlobalManagers()
{
    SetManagerInContext(ManagerContext::kBuildSettings, Make<BuildSettings>());
    SetManagerInContext(ManagerContext::kPlayerSettings, Make<PlayerSettings>());
}
}
