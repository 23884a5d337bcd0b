#pragma once

// Native bodies of the ZorvoEngine.AsyncOperation internal calls, and the
// wrapping of an engine operation in its managed handle. The handle's first
// field is the operation; it owns one reference, dropped by InternalDestroy.
// A handle a script made itself holds no operation and answers defaults.

#include <mono/metadata/object.h>

#include "Runtime/Scripting/CommonScriptingClasses.h"

class AsyncOperation;

// A new managed handle of the given class (AsyncOperation or a class derived
// from it) taking over the caller's reference. Without the class the
// reference is released and the result is null.
MonoObject* AsyncOperationToScripting(AsyncOperation* operation, CommonScriptingEntry handleClass = kCommonAsyncOperation);

MonoBoolean AsyncOperation_Get_IsDone(MonoObject* self);
float AsyncOperation_Get_Progress(MonoObject* self);
int AsyncOperation_Get_Priority(MonoObject* self);
void AsyncOperation_Set_Priority(MonoObject* self, int priority);
// Releases the handle's reference once; later calls find no operation.
void AsyncOperation_InternalDestroy(MonoObject* self);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_ASYNCOPERATION_CALLS(X) \
    X("ZorvoEngine.AsyncOperation::get_isDone", AsyncOperation_Get_IsDone) \
    X("ZorvoEngine.AsyncOperation::get_progress", AsyncOperation_Get_Progress) \
    X("ZorvoEngine.AsyncOperation::get_priority", AsyncOperation_Get_Priority) \
    X("ZorvoEngine.AsyncOperation::set_priority", AsyncOperation_Set_Priority) \
    X("ZorvoEngine.AsyncOperation::InternalDestroy", AsyncOperation_InternalDestroy)
