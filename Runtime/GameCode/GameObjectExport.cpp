#include "Runtime/GameCode/GameObjectExport.h"

#include <string>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/ScriptingComponentBridge.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kMonoBehaviourClassID = 114;

MonoObject* WrapOrReport(Zorvo::GameObject& gameObject, Zorvo::Component* component, const std::string& error)
{
    if (component == nullptr)
    {
        ReportMessageString(error, 0, "Runtime/GameCode/GameObjectExport", __LINE__, kLogFlagLog,
                            gameObject.GetInstanceID());
        return nullptr;
    }
    ScriptingComponentBridge* bridge = GetScriptingComponentBridge();
    return bridge != nullptr ? bridge->GetOrCreateScriptingObject(*component) : nullptr;
}

void DestroyWhenDue(Object* object, void*)
{
    DestroyObjectImmediate(object, false);
}
} // namespace

Zorvo::GameObject* ScriptingCreateGameObject(const char* name)
{
    return CreateGameObjectWithComponents(name != nullptr ? name : "New Game Object", {"Transform"});
}

MonoObject* ScriptingAddComponentWithType(Zorvo::GameObject& gameObject, MonoObject* systemType)
{
    if (systemType == nullptr)
    {
        ErrorStringObject(FormatString("AddComponent was given no type; '%s' gets no component.", gameObject.GetName().c_str()),
                          gameObject.GetInstanceID());
        return nullptr;
    }
    ScriptingComponentBridge* bridge = GetScriptingComponentBridge();
    MonoClass* klass = bridge != nullptr ? bridge->GetClassOfType(systemType) : nullptr;
    if (klass == nullptr)
        return nullptr;
    std::string error;
    Zorvo::Component* component = nullptr;
    if (bridge->IsNativeEngineClass(klass))
        component = AddComponent(gameObject, Object::StringToClassID(bridge->GetClassName(klass)), nullptr, &error);
    else if (Object* script = bridge->FindOrCreateScriptForClass(klass))
        component = AddComponent(gameObject, kMonoBehaviourClassID, script, &error);
    return WrapOrReport(gameObject, component, error);
}

MonoObject* ScriptingAddComponentByName(Zorvo::GameObject& gameObject, const char* className)
{
    std::string error;
    Zorvo::Component* component = AddComponentByName(gameObject, className != nullptr ? className : "", &error);
    return WrapOrReport(gameObject, component, error);
}

void DestroyObjectDelayed(Object* object, float delay)
{
    CallDelayed(&DestroyWhenDue, PPtr<Object>(object), delay, nullptr, 0.0f, nullptr,
                kRunFixedFrameRate | kRunDynamicFrameRate);
}
