#include "Runtime/Mono/MonoComponentBridge.h"

#include <cstring>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
constexpr uint32_t kTypeAttributeInterface = 0x20;

// The embedding API has no generic-definition test; compilers mark generic type names with an arity suffix.
bool IsGenericClass(MonoClass* klass)
{
    return mono_type_get_type(mono_class_get_type(klass)) == MONO_TYPE_GENERICINST ||
           std::strchr(mono_class_get_name(klass), '`') != nullptr;
}
}

ScriptingComponentBridge::ScriptFacts MonoComponentBridge::DescribeScript(Object& script)
{
    ScriptFacts facts;
    MonoScript* monoScript = CastObject<MonoScript>(&script);
    if (monoScript == nullptr)
        return facts;
    facts.classStatus = monoScript->GetScriptType();
    facts.isEditorScript = monoScript->IsEditorScript();
    facts.runtimeClass = monoScript->GetClass();
    if (facts.runtimeClass != nullptr)
    {
        facts.isInterface = (mono_class_get_flags(facts.runtimeClass) & kTypeAttributeInterface) != 0;
        facts.isGeneric = IsGenericClass(facts.runtimeClass);
    }
    return facts;
}

std::vector<MonoClass*> MonoComponentBridge::GetRequiredComponents(MonoClass* scriptClass)
{
    std::vector<MonoClass*> required;
    MonoManager* manager = GetMonoManagerPtr();
    MonoMethod* method = manager != nullptr ? manager->GetCommonClasses().GetMethod(kCommonGetRequiredComponents) : nullptr;
    if (method == nullptr || scriptClass == nullptr)
        return required;
    void* arguments[] = {mono_type_get_object(mono_domain_get(), mono_class_get_type(scriptClass))};
    MonoObject* exception = nullptr;
    auto* types = reinterpret_cast<MonoArray*>(InvokeStaticScriptingMethod(method, arguments, &exception));
    if (types == nullptr)
        return required;
    for (uintptr_t i = 0; i < mono_array_length(types); ++i)
    {
        auto* type = mono_array_get(types, MonoReflectionType*, i);
        if (type != nullptr)
            required.push_back(mono_class_from_mono_type(mono_reflection_type_get_type(type)));
    }
    return required;
}

MonoClass* MonoComponentBridge::GetComponentClass(Zorvo::Component& component)
{
    if (MonoBehaviour* behaviour = CastObject<MonoBehaviour>(&component))
        return behaviour->GetClass();
    return ClassIDToScriptingClass(component.GetClassID());
}

bool MonoComponentBridge::IsSameOrSubclass(MonoClass* klass, MonoClass* baseClass)
{
    return klass != nullptr && baseClass != nullptr &&
           (klass == baseClass || mono_class_is_subclass_of(klass, baseClass, false));
}

std::string MonoComponentBridge::GetClassName(MonoClass* klass)
{
    return ScriptingClassGetName(klass);
}

std::string MonoComponentBridge::GetClassNamespace(MonoClass* klass)
{
    return ScriptingClassGetNamespace(klass);
}

Object* MonoComponentBridge::FindScriptWithClass(MonoClass* klass)
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->FindMonoScriptWithClass(klass) : nullptr;
}

Object* MonoComponentBridge::FindScriptByClassName(const std::string& className)
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->FindMonoScriptByClassName(className) : nullptr;
}

Object* MonoComponentBridge::FindOrCreateScriptForClass(MonoClass* klass)
{
    if (Object* script = FindScriptWithClass(klass))
        return script;
    return klass != nullptr ? CreateMonoScriptForScriptingClass(klass) : nullptr;
}

std::string MonoComponentBridge::GetScriptFullClassName(Object& script)
{
    MonoScript* monoScript = CastObject<MonoScript>(&script);
    return monoScript != nullptr ? monoScript->GetScriptFullClassName() : std::string();
}

Object* MonoComponentBridge::GetScriptOfComponent(Zorvo::Component& component)
{
    MonoBehaviour* behaviour = CastObject<MonoBehaviour>(&component);
    return behaviour != nullptr ? static_cast<MonoScript*>(behaviour->GetScript()) : nullptr;
}

void MonoComponentBridge::SetScript(Zorvo::Component& component, int scriptInstanceID)
{
    if (MonoBehaviour* behaviour = CastObject<MonoBehaviour>(&component))
        behaviour->SetScript(PPtr<MonoScript>(scriptInstanceID));
}

bool MonoComponentBridge::HasReceivedDestroyNotice(Zorvo::Component& component)
{
    MonoBehaviour* behaviour = CastObject<MonoBehaviour>(&component);
    return behaviour != nullptr && behaviour->IsDestroying();
}

MonoClass* MonoComponentBridge::GetManagedObjectClass(Zorvo::Component& component)
{
    MonoObject* instance = component.GetCachedScriptingObject();
    return instance != nullptr ? mono_object_get_class(instance) : nullptr;
}

bool MonoComponentBridge::CallOnDisable(Zorvo::Component& component)
{
    MonoBehaviour* behaviour = CastObject<MonoBehaviour>(&component);
    return behaviour == nullptr || behaviour->GetInstance() == nullptr || behaviour->CallOnDisable();
}

void MonoComponentBridge::RecreateScriptInstance(Zorvo::Component& component)
{
    if (MonoBehaviour* behaviour = CastObject<MonoBehaviour>(&component))
        behaviour->RecreateScriptInstance(nullptr);
}

MonoClass* MonoComponentBridge::GetClassOfType(MonoObject* systemType)
{
    return GetScriptingClassFromSystemType(reinterpret_cast<MonoReflectionType*>(systemType));
}

bool MonoComponentBridge::IsNativeEngineClass(MonoClass* klass)
{
    return ScriptingClassIsNativeEngineClass(klass);
}

MonoObject* MonoComponentBridge::GetOrCreateScriptingObject(Object& object)
{
    return ObjectToScriptingObject(&object);
}
