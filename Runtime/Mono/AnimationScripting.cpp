#include "Runtime/Mono/AnimationScripting.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/Animation/AnimationClipRecords.h"
#include "Runtime/Animation/AnimationScriptFunctions.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingAnimationRecords.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
enum class ArgumentKind
{
    kNone,
    kFloat,
    kInt,
    kString,
    kEvent,
    kObject,
    kUnsupported
};

ArgumentKind ArgumentKindOf(MonoMethod* method)
{
    MonoMethodSignature* signature = mono_method_signature(method);
    const uint32_t count = mono_signature_get_param_count(signature);
    if (count == 0)
        return ArgumentKind::kNone;
    if (count != 1)
        return ArgumentKind::kUnsupported;
    void* iterator = nullptr;
    MonoType* type = mono_signature_get_params(signature, &iterator);
    switch (mono_type_get_type(type))
    {
    case MONO_TYPE_R4:
        return ArgumentKind::kFloat;
    case MONO_TYPE_I4:
        return ArgumentKind::kInt;
    case MONO_TYPE_STRING:
        return ArgumentKind::kString;
    default:
        break;
    }
    MonoClass* klass = mono_class_from_mono_type(type);
    if (klass == nullptr)
        return ArgumentKind::kUnsupported;
    if (mono_class_is_enum(klass))
        return ArgumentKind::kInt;
    if (klass == GetMonoManager().GetCommonClasses().GetClass(kCommonAnimationEvent))
        return ArgumentKind::kEvent;
    MonoClass* objectClass = ClassIDToScriptingClass(Object::kClassID);
    if (objectClass != nullptr && mono_class_is_subclass_of(klass, objectClass, false))
        return ArgumentKind::kObject;
    return ArgumentKind::kUnsupported;
}

void DeliverToScript(MonoBehaviour& script, MonoMethod* method, AnimationEvent& event, AnimationState& state)
{
    const ArgumentKind kind = ArgumentKindOf(method);
    if (kind == ArgumentKind::kUnsupported)
    {
        ErrorStringObject(FormatString("Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 "
                                       "parameters and the parameter can only be: string, float, int, enum, Object and "
                                       "AnimationEvent.",
                                       event.functionName.c_str(), script.GetScriptClassName().c_str()),
                          script.GetInstanceID());
        return;
    }
    float floatValue = event.floatParameter;
    int intValue = event.intParameter;
    MonoObject* eventObject = nullptr;
    void* arguments[1] = {nullptr};
    switch (kind)
    {
    case ArgumentKind::kFloat:
        arguments[0] = &floatValue;
        break;
    case ArgumentKind::kInt:
        arguments[0] = &intValue;
        break;
    case ArgumentKind::kString:
        arguments[0] = StdStringToScripting(event.data);
        break;
    case ArgumentKind::kEvent:
        eventObject = NewDeliveredScriptingEvent(event);
        event.stateSender = &state;
        arguments[0] = eventObject;
        break;
    case ArgumentKind::kObject:
        arguments[0] = ObjectToScriptingObject(event.objectReferenceParameter);
        break;
    default:
        break;
    }
    MonoObject* exception = nullptr;
    MonoObject* returned =
        mono_runtime_invoke(method, script.GetInstance(), kind == ArgumentKind::kNone ? nullptr : arguments, &exception);
    if (exception != nullptr)
        LogException(exception, script.GetInstanceID(), "");
    else if (returned != nullptr)
        script.HandleCoroutineReturnValue(method, returned);
    if (eventObject != nullptr)
    {
        event.stateSender = nullptr;
        DetachScriptingEvent(eventObject);
    }
}

void DeliverEvent(AnimationEvent& event, AnimationState& state, Zorvo::GameObject& gameObject)
{
    ForEachScriptMethod(gameObject, event.functionName.c_str(), [&](MonoBehaviour& script, MonoMethod* method) {
        DeliverToScript(script, method, event, state);
    });
}

bool GetScriptInstance(Zorvo::Component& component, const char*& begin, size_t& size)
{
    MonoBehaviour* script = dynamic_cast<MonoBehaviour*>(&component);
    MonoObject* instance = script != nullptr ? script->GetInstance() : nullptr;
    if (instance == nullptr)
        return false;
    begin = reinterpret_cast<const char*>(instance);
    size = static_cast<size_t>(mono_class_instance_size(mono_object_get_class(instance)));
    return true;
}

const AnimationScriptFunctions kAnimationScriptFunctions = {&DeliverEvent, &GetScriptInstance, &DetachScriptingState};
} // namespace

void InstallAnimationScriptFunctions()
{
    SetAnimationScriptFunctions(&kAnimationScriptFunctions);
}
