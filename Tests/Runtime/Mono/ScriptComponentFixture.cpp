#include "Tests/Runtime/Mono/ScriptComponentFixture.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/ScriptComponents.h"

namespace ScriptingTest
{
namespace
{
// Before main, so the environment's registration of all classes includes them.
const bool s_ClassesRegistered = RegisterScriptComponentClasses();
}

void ScriptComponentFixture::SetUpTestSuite()
{
    static bool initialized = false;
    if (initialized)
        return;
    initialized = s_ClassesRegistered;
    InitializeScriptComponentMessages();
}

void ScriptComponentFixture::SetUp()
{
    SetDelayedCallTimeSource(&m_Clock);
    m_DelayedCalls = static_cast<DelayedCallManager*>(
        CreateObjectFromClassID(DelayedCallManager::kClassID, 0, kMemBaseObject, CreateLocked));
    ASSERT_NE(m_DelayedCalls, nullptr);
    SetManagerInContext(ManagerContext::kDelayedCallManager, m_DelayedCalls);
    TakeTrace();
}

void ScriptComponentFixture::TearDown()
{
    for (int instanceID : m_GameObjects)
    {
        if (auto* gameObject = dynamic_cast<Zorvo::GameObject*>(Object::IDToPointer(instanceID)))
            DestroyGameObjectHierarchy(*gameObject);
    }
    m_GameObjects.clear();
    SetManagerInContext(ManagerContext::kDelayedCallManager, nullptr);
    DestroySingleObject(m_DelayedCalls);
    SetDelayedCallTimeSource(nullptr);
    TakeTrace();
}

MonoScript* ScriptComponentFixture::ScriptFor(const char* className)
{
    MonoScript* script = ScriptingTest::ScriptFor(className);
    EXPECT_NE(script, nullptr) << className;
    return script;
}

Zorvo::GameObject& ScriptComponentFixture::MakeGameObject(const std::string& name, bool active)
{
    Zorvo::GameObject* gameObject = CreateGameObjectWithHideFlags(name, active, HideNone, {});
    m_GameObjects.push_back(gameObject->GetInstanceID());
    return *gameObject;
}

MonoBehaviour& ScriptComponentFixture::AddScript(Zorvo::GameObject& gameObject, const char* className)
{
    return ScriptingTest::AddScript(gameObject, ScriptFor(className));
}

MonoBehaviour& ScriptComponentFixture::AddScriptAsLoaded(Zorvo::GameObject& gameObject, const char* className)
{
    return ScriptingTest::AddScriptAsLoaded(gameObject, ScriptFor(className));
}

void ScriptComponentFixture::RunFrame(double deltaTime)
{
    m_Clock.time += deltaTime;
    ++m_Clock.frame;
    m_DelayedCalls->Update(kRunStartupFrame);
    GetFixedBehaviourManager().Update();
    m_DelayedCalls->Update(kRunFixedFrameRate);
    GetBehaviourManager().Update();
    m_DelayedCalls->Update(kRunDynamicFrameRate);
    GetLateBehaviourManager().Update();
    m_DelayedCalls->Update(kEndOfFrame);
}

std::string ScriptComponentFixture::TakeTrace()
{
    return CallStaticForString("Trace", "Take", nullptr);
}

void ScriptComponentFixture::SetStringField(MonoObject* instance, const char* field, const char* value)
{
    MonoClassField* classField = mono_class_get_field_from_name(mono_object_get_class(instance), field);
    ASSERT_NE(classField, nullptr) << field;
    mono_field_set_value(instance, classField, CppStringToScripting(value));
}
}
