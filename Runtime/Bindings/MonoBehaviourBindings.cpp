#include "Runtime/Bindings/MonoBehaviourBindings.h"

#include <string>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

MonoBoolean Behaviour_Get_Enabled(MonoObject* self)
{
    Behaviour* behaviour = ResolveSelf<Behaviour>(self);
    return behaviour != nullptr && behaviour->GetEnabled();
}

void Behaviour_Set_Enabled(MonoObject* self, MonoBoolean value)
{
    if (Behaviour* behaviour = ResolveSelf<Behaviour>(self))
        behaviour->SetEnabled(value != 0);
}

void MonoBehaviour_Constructor(MonoObject*)
{
}

void MonoBehaviour_Invoke(MonoObject* self, MonoString* methodName, float time)
{
    if (MonoBehaviour* behaviour = ResolveSelf<MonoBehaviour>(self))
        behaviour->InvokeRepeating(ScriptingStringToCpp(methodName).c_str(), time, 0.0f);
}

// A repeat rate of 0 is the one call of Invoke, which is said: a repeating call was asked for.
void MonoBehaviour_InvokeRepeating(MonoObject* self, MonoString* methodName, float time, float repeatRate)
{
    if (MonoBehaviour* behaviour = ResolveSelf<MonoBehaviour>(self))
    {
        const std::string name = ScriptingStringToCpp(methodName);
        if (repeatRate == 0.0f)
            WarningStringObject(FormatString("MonoBehaviour.InvokeRepeating of '%s' was given a repeat rate of 0; it is "
                                             "called once.",
                                             name.c_str()),
                                behaviour->GetInstanceID());
        behaviour->InvokeRepeating(name.c_str(), time, repeatRate);
    }
}

void MonoBehaviour_CancelInvoke(MonoObject* self, MonoString* methodName)
{
    if (MonoBehaviour* behaviour = ResolveSelf<MonoBehaviour>(self))
        behaviour->CancelInvoke(ScriptingStringToCpp(methodName).c_str());
}

void MonoBehaviour_Internal_CancelInvokeAll(MonoObject* self)
{
    if (MonoBehaviour* behaviour = ResolveSelf<MonoBehaviour>(self))
        behaviour->CancelInvokeAll();
}

MonoBoolean MonoBehaviour_IsInvoking(MonoObject* self, MonoString* methodName)
{
    MonoBehaviour* behaviour = ResolveSelf<MonoBehaviour>(self);
    return behaviour != nullptr && behaviour->IsInvoking(ScriptingStringToCpp(methodName).c_str());
}

MonoBoolean MonoBehaviour_Internal_IsInvokingAll(MonoObject* self)
{
    MonoBehaviour* behaviour = ResolveSelf<MonoBehaviour>(self);
    return behaviour != nullptr && behaviour->IsInvokingAll();
}

MonoObject* MonoBehaviour_StartCoroutine_Auto(MonoObject* self, MonoObject* routine)
{
    if (routine == nullptr)
    {
        RaiseNullExceptionWithMessage("(null)");
        return nullptr;
    }
    MonoBehaviour* behaviour = ResolveSelf<MonoBehaviour>(self);
    return behaviour != nullptr ? behaviour->StartCoroutineManaged(routine) : nullptr;
}

MonoObject* MonoBehaviour_StartCoroutine(MonoObject* self, MonoString* methodName, MonoObject* value)
{
    MonoBehaviour* behaviour = ResolveSelf<MonoBehaviour>(self);
    return behaviour != nullptr ? behaviour->StartCoroutine(ScriptingStringToCpp(methodName).c_str(), value) : nullptr;
}

void MonoBehaviour_StopCoroutine(MonoObject* self, MonoString* methodName)
{
    if (MonoBehaviour* behaviour = ResolveSelf<MonoBehaviour>(self))
        behaviour->StopCoroutine(ScriptingStringToCpp(methodName).c_str());
}

void MonoBehaviour_StopAllCoroutines(MonoObject* self)
{
    if (MonoBehaviour* behaviour = ResolveSelf<MonoBehaviour>(self))
        behaviour->StopAllCoroutines();
}

MonoBoolean MonoBehaviour_Get_UseGUILayout(MonoObject* self)
{
    MonoBehaviour* behaviour = ResolveSelf<MonoBehaviour>(self);
    return behaviour != nullptr && behaviour->GetUseGUILayout();
}

void MonoBehaviour_Set_UseGUILayout(MonoObject* self, MonoBoolean value)
{
    if (MonoBehaviour* behaviour = ResolveSelf<MonoBehaviour>(self))
        behaviour->SetUseGUILayout(value != 0);
}

void ScriptableObject_Constructor(MonoObject* self)
{
    CreateNativeScriptableObject(self);
}

void ScriptableObject_SetDirty(MonoObject* self)
{
    ResolveSelf<MonoBehaviour>(self);
}

MonoObject* ScriptableObject_CreateInstance(MonoString* className)
{
    return CreateScriptableObject(ScriptingStringToCpp(className));
}

MonoObject* ScriptableObject_CreateInstanceFromType(MonoReflectionType* type)
{
    return CreateScriptableObjectFromType(type);
}

void Coroutine_ReleaseCoroutine(MonoObject* self)
{
    if (self != nullptr)
        Coroutine::CleanupCoroutine(static_cast<Coroutine*>(reinterpret_cast<ScriptingNativeRecordHolder*>(self)->nativePointer));
}
