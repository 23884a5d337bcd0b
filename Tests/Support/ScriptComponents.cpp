#include "Tests/Support/ScriptComponents.h"

#include <map>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tests/Support/ScriptingRuntimeStart.h"

namespace ScriptingTest
{
bool RegisterScriptComponentClasses()
{
    RegisterGameObjectClasses();
    RegisterClass_Behaviour();
    RegisterClass_MonoBehaviour();
    RegisterClass_DelayedCallManager();
    RegisterClass_Transform();
    return true;
}

void InitializeScriptComponentMessages()
{
    Zorvo::GameObject::InitializeMessageIdentifiers();
    Object::CallClassInitFunctions();
    Zorvo::GameObject::InitializeMessageHandlers();
}

MonoScript* ScriptFor(const char* className)
{
    static std::map<std::string, MonoScript*> scripts;
    MonoScript*& script = scripts[className];
    if (script == nullptr)
    {
        if (MonoClass* klass = TestClass(className))
            script = CreateMonoScriptForScriptingClass(klass);
    }
    return script;
}

MonoBehaviour& AddScriptAsLoaded(Zorvo::GameObject& gameObject, MonoScript* script)
{
    auto* behaviour = static_cast<MonoBehaviour*>(
        CreateObjectFromClassID(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateLocked));
    behaviour->Reset();
    gameObject.AddComponentInternal(behaviour);
    behaviour->SetScript(PPtr<MonoScript>(script));
    return *behaviour;
}

MonoBehaviour& AddScript(Zorvo::GameObject& gameObject, MonoScript* script)
{
    MonoBehaviour& behaviour = AddScriptAsLoaded(gameObject, script);
    behaviour.AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
    return behaviour;
}
}
