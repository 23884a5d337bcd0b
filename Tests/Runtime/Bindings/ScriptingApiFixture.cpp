#include "Tests/Runtime/Bindings/ScriptingApiFixture.h"

#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Utilities/LogAssert.h"

namespace ScriptingTest
{
namespace
{
// Before main, so the environment's registration of all classes includes them.
const bool s_ClassesRegistered = [] {
    RegisterClass_TimeManager();
    RegisterClass_BuildSettings();
    RegisterClass_PlayerSettings();
    RegisterClass_InputManager();
    return true;
}();

template<class T>
T* MakeManager(int slot)
{
    T* manager = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemDefault, CreateLocked));
    SetManagerInContext(slot, manager);
    return manager;
}

void DropManager(int slot, Object* manager)
{
    SetManagerInContext(slot, nullptr);
    DestroySingleObject(manager);
}
}

void ScriptingApiFixture::SetUp()
{
    ASSERT_TRUE(s_ClassesRegistered);
    RecordMainThreadForLogCallback();
    m_Time = MakeManager<TimeManager>(ManagerContext::kTimeManager);
    m_Build = MakeManager<BuildSettings>(ManagerContext::kBuildSettings);
    m_Player = MakeManager<PlayerSettings>(ManagerContext::kPlayerSettings);
    m_Input = MakeManager<InputManager>(ManagerContext::kInputManager);
    ASSERT_TRUE(m_Time != nullptr && m_Build != nullptr && m_Player != nullptr && m_Input != nullptr);
    SetLevels({"Assets/Scenes/Intro.level", "Assets/Scenes/Main Level.level"});
    GetUserAuthorizationManager().Reset();
}

void ScriptingApiFixture::TearDown()
{
    SetLogCallback(nullptr, false);
    GetUserAuthorizationManager().Reset();
    DropManager(ManagerContext::kInputManager, m_Input);
    DropManager(ManagerContext::kPlayerSettings, m_Player);
    DropManager(ManagerContext::kBuildSettings, m_Build);
    DropManager(ManagerContext::kTimeManager, m_Time);
}

void ScriptingApiFixture::SetLevels(const std::vector<std::string>& scenePaths)
{
    m_Build->levels = scenePaths;
    m_Build->m_Version = "1.6.0";
    m_Build->AfterLoad(0);
}
}
