#include "Runtime/Bindings/AsyncOperationBindings.h"

#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
AsyncOperation* OperationOf(MonoObject* self)
{
    return static_cast<AsyncOperation*>(reinterpret_cast<ScriptingNativeRecordHolder*>(self)->nativePointer);
}
}

MonoObject* AsyncOperationToScripting(AsyncOperation* operation, CommonScriptingEntry handleClass)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* klass = manager != nullptr ? manager->GetCommonClasses().GetClass(handleClass) : nullptr;
    MonoObject* handle = manager != nullptr ? manager->CreateScriptingObject(klass) : nullptr;
    if (handle == nullptr)
    {
        operation->Release();
        return nullptr;
    }
    reinterpret_cast<ScriptingNativeRecordHolder*>(handle)->nativePointer = operation;
    return handle;
}

MonoBoolean AsyncOperation_Get_IsDone(MonoObject* self)
{
    AsyncOperation* operation = OperationOf(self);
    return operation != nullptr && operation->IsDone();
}

float AsyncOperation_Get_Progress(MonoObject* self)
{
    AsyncOperation* operation = OperationOf(self);
    return operation != nullptr ? operation->GetProgress() : 0.0f;
}

int AsyncOperation_Get_Priority(MonoObject* self)
{
    AsyncOperation* operation = OperationOf(self);
    return operation != nullptr ? operation->GetPriority() : 0;
}

void AsyncOperation_Set_Priority(MonoObject* self, int priority)
{
    if (AsyncOperation* operation = OperationOf(self))
        operation->SetPriority(priority);
}

void AsyncOperation_InternalDestroy(MonoObject* self)
{
    ScriptingNativeRecordHolder* holder = reinterpret_cast<ScriptingNativeRecordHolder*>(self);
    AsyncOperation* operation = static_cast<AsyncOperation*>(holder->nativePointer);
    holder->nativePointer = nullptr;
    if (operation != nullptr)
        operation->Release();
}
