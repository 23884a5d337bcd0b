#pragma once

// Native bodies of the ZorvoEngine.Behaviour, ZorvoEngine.MonoBehaviour,
// ZorvoEngine.ScriptableObject and ZorvoEngine.Coroutine internal calls: the
// script component class (114) with and without a game object. A handle that
// does not resolve raises NullReferenceException in the calling script.

#include <mono/metadata/object.h>

MonoBoolean Behaviour_Get_Enabled(MonoObject* self);
void Behaviour_Set_Enabled(MonoObject* self, MonoBoolean value);

// The engine makes the native side of a script component, never the managed constructor.
void MonoBehaviour_Constructor(MonoObject* self);
void MonoBehaviour_Invoke(MonoObject* self, MonoString* methodName, float time);
void MonoBehaviour_InvokeRepeating(MonoObject* self, MonoString* methodName, float time, float repeatRate);
void MonoBehaviour_CancelInvoke(MonoObject* self, MonoString* methodName);
void MonoBehaviour_Internal_CancelInvokeAll(MonoObject* self);
MonoBoolean MonoBehaviour_IsInvoking(MonoObject* self, MonoString* methodName);
MonoBoolean MonoBehaviour_Internal_IsInvokingAll(MonoObject* self);
MonoObject* MonoBehaviour_StartCoroutine_Auto(MonoObject* self, MonoObject* routine);
MonoObject* MonoBehaviour_StartCoroutine(MonoObject* self, MonoString* methodName, MonoObject* value);
void MonoBehaviour_StopCoroutine(MonoObject* self, MonoString* methodName);
void MonoBehaviour_StopAllCoroutines(MonoObject* self);
MonoBoolean MonoBehaviour_Get_UseGUILayout(MonoObject* self);
void MonoBehaviour_Set_UseGUILayout(MonoObject* self, MonoBoolean value);

// Made with new: a warning, then a native object bound to this very instance.
void ScriptableObject_Constructor(MonoObject* self);
void ScriptableObject_SetDirty(MonoObject* self);
MonoObject* ScriptableObject_CreateInstance(MonoString* className);
MonoObject* ScriptableObject_CreateInstanceFromType(MonoReflectionType* type);

void Coroutine_ReleaseCoroutine(MonoObject* self);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_MONOBEHAVIOUR_CALLS(X) \
    X("ZorvoEngine.Behaviour::get_enabled", Behaviour_Get_Enabled) \
    X("ZorvoEngine.Behaviour::set_enabled", Behaviour_Set_Enabled) \
    X("ZorvoEngine.MonoBehaviour::.ctor", MonoBehaviour_Constructor) \
    X("ZorvoEngine.MonoBehaviour::Invoke", MonoBehaviour_Invoke) \
    X("ZorvoEngine.MonoBehaviour::InvokeRepeating", MonoBehaviour_InvokeRepeating) \
    X("ZorvoEngine.MonoBehaviour::CancelInvoke", MonoBehaviour_CancelInvoke) \
    X("ZorvoEngine.MonoBehaviour::Internal_CancelInvokeAll", MonoBehaviour_Internal_CancelInvokeAll) \
    X("ZorvoEngine.MonoBehaviour::IsInvoking", MonoBehaviour_IsInvoking) \
    X("ZorvoEngine.MonoBehaviour::Internal_IsInvokingAll", MonoBehaviour_Internal_IsInvokingAll) \
    X("ZorvoEngine.MonoBehaviour::StartCoroutine_Auto", MonoBehaviour_StartCoroutine_Auto) \
    X("ZorvoEngine.MonoBehaviour::StartCoroutine", MonoBehaviour_StartCoroutine) \
    X("ZorvoEngine.MonoBehaviour::StopCoroutine", MonoBehaviour_StopCoroutine) \
    X("ZorvoEngine.MonoBehaviour::StopAllCoroutines", MonoBehaviour_StopAllCoroutines) \
    X("ZorvoEngine.MonoBehaviour::get_useGUILayout", MonoBehaviour_Get_UseGUILayout) \
    X("ZorvoEngine.MonoBehaviour::set_useGUILayout", MonoBehaviour_Set_UseGUILayout) \
    X("ZorvoEngine.ScriptableObject::.ctor", ScriptableObject_Constructor) \
    X("ZorvoEngine.ScriptableObject::INTERNAL_CALL_SetDirty", ScriptableObject_SetDirty) \
    X("ZorvoEngine.ScriptableObject::CreateInstance", ScriptableObject_CreateInstance) \
    X("ZorvoEngine.ScriptableObject::CreateInstanceFromType", ScriptableObject_CreateInstanceFromType) \
    X("ZorvoEngine.Coroutine::ReleaseCoroutine", Coroutine_ReleaseCoroutine)
