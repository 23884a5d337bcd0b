#include "Runtime/Mono/Coroutine.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/Export/WWW.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Delayed-call modes of the continuations.
constexpr int kNextFrameMode = kRunDynamicFrameRate | kWaitForNextFrame;
constexpr int kFixedStepMode = kRunFixedFrameRate;
constexpr int kEndOfFrameMode = kEndOfFrame;

// The managed handle's release arrives on the finalizer thread: the decision
// whether the record stays for it or is freed is taken under this lock.
std::mutex& RecordLifetimeMutex()
{
    static std::mutex mutex;
    return mutex;
}

struct ManagedWaitForSeconds
{
    MonoObject header;
    float seconds;
};

bool IsInstanceOf(MonoObject* object, MonoClass* klass)
{
    return klass != nullptr && mono_class_is_subclass_of(mono_object_get_class(object), klass, false);
}

bool InvokeReturnedTrue(MonoObject* result)
{
    return result != nullptr && *static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0;
}
}

Coroutine::Coroutine() : node(this)
{
}

Coroutine::~Coroutine() = default;

int Coroutine::OwnerInstanceID() const
{
    return owner != nullptr ? owner->GetInstanceID() : 0;
}

void Coroutine::Run(Coroutine* coroutine)
{
    ++coroutine->refCount;
    MonoObject* exception = nullptr;
    // Direct entry points are never handed out on this host: every call goes through the runtime.
    MonoObject* result = mono_runtime_invoke(coroutine->moveNext, coroutine->enumerator, nullptr, &exception);
    const bool hasNext = exception == nullptr && InvokeReturnedTrue(result);

    // Stopped while MoveNext ran: this step held the last reference.
    if (coroutine->refCount == 1)
    {
        Release(coroutine);
        return;
    }
    Release(coroutine);

    if (exception != nullptr)
    {
        LogException(exception, coroutine->OwnerInstanceID(), "");
        return;
    }
    if (!hasNext)
    {
        if (Coroutine* waiter = coroutine->waiter)
        {
            waiter->waitingFor = nullptr;
            coroutine->waiter = nullptr;
            if (waiter->owner != nullptr)
                Run(waiter);
            Release(waiter);
        }
        return;
    }
    if (coroutine->owner == nullptr)
        return;

    MonoObject* yielded = mono_runtime_invoke(coroutine->current, coroutine->enumerator, nullptr, &exception);
    if (exception != nullptr)
    {
        LogException(exception, coroutine->OwnerInstanceID(), "");
        return;
    }
    coroutine->ContinueAfterYield(yielded);
}

void Coroutine::ScheduleContinuation(float time, int mode)
{
    ++refCount;
    CallDelayed(&Coroutine::Continue, PPtr<Object>(owner), time, this, 0.0f, &Coroutine::Release, mode);
}

void Coroutine::ContinueAfterYield(MonoObject* yielded)
{
    if (yielded == nullptr)
    {
        ScheduleContinuation(0.0f, kNextFrameMode);
        return;
    }
    const CommonScriptingClasses& common = GetMonoManager().GetCommonClasses();
    if (IsInstanceOf(yielded, common.GetClass(kCommonWaitForSeconds)))
    {
        float seconds = reinterpret_cast<ManagedWaitForSeconds*>(yielded)->seconds;
        if (std::isnan(seconds))
        {
            ErrorString("WaitForSeconds was given a time that is not a number; the coroutine resumes next frame.");
            seconds = 0.0f;
        }
        ScheduleContinuation(seconds, kNextFrameMode);
        return;
    }
    if (IsInstanceOf(yielded, common.GetClass(kCommonWaitForFixedUpdate)))
    {
        ScheduleContinuation(0.0f, kFixedStepMode);
        return;
    }
    if (IsInstanceOf(yielded, common.GetClass(kCommonWaitForEndOfFrame)))
    {
        ScheduleContinuation(0.0f, kEndOfFrameMode);
        return;
    }
    if (IsInstanceOf(yielded, common.GetClass(kCommonCoroutine)))
    {
        // A handle made by script code has no native coroutine: it counts as any other value.
        if (Coroutine* awaited = static_cast<Coroutine*>(reinterpret_cast<ScriptingNativeRecordHolder*>(yielded)->nativePointer))
        {
            WaitForCoroutine(awaited);
            return;
        }
    }
    if (IsInstanceOf(yielded, common.GetClass(kCommonWWW)))
    {
        // The reference the download's wait holds; its clean-up releases it.
        ++refCount;
        WWW::CallWhenDone(static_cast<WWW*>(reinterpret_cast<ScriptingNativeRecordHolder*>(yielded)->nativePointer),
                          &Coroutine::Continue, owner, this, &Coroutine::Release);
        return;
    }
    if (IsInstanceOf(yielded, common.GetClass(kCommonAsyncOperation)))
    {
        if (AsyncOperation* waited = static_cast<AsyncOperation*>(reinterpret_cast<ScriptingNativeRecordHolder*>(yielded)->nativePointer))
        {
            WaitForOperation(waited);
            return;
        }
    }
    ScheduleContinuation(0.0f, kNextFrameMode);
}

void Coroutine::WaitForCoroutine(Coroutine* awaited)
{
    if (awaited->done)
    {
        Continue(owner, this);
        return;
    }
    if (awaited->waiter != nullptr)
    {
        LogStringObject("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait "
                        "for another coroutine!",
                        OwnerInstanceID());
        return;
    }
    awaited->waiter = this;
    waitingFor = awaited;
    ++refCount;
}

void Coroutine::WaitForOperation(AsyncOperation* waited)
{
    if (waited->IsDone())
    {
        ScheduleContinuation(0.0f, kNextFrameMode);
        return;
    }
    if (waited->HasCoroutineCallback())
    {
        ErrorStringObject("This asynchronous operation is already being yielded from another coroutine. An asynchronous "
                          "operation can only be yielded once.",
                          OwnerInstanceID());
        ScheduleContinuation(0.0f, kNextFrameMode);
        return;
    }
    // The reference the operation's callback holds; its clean-up releases it.
    ++refCount;
    waited->SetCoroutineCallback(&Coroutine::Continue, OwnerInstanceID(), this, &Coroutine::Release);
    operation = waited;
    waited->Retain();
}

void Coroutine::Continue(Object* object, void* userData)
{
    Coroutine* coroutine = static_cast<Coroutine*>(userData);
    if (object != nullptr && object == coroutine->owner)
        Run(coroutine);
    else
        ErrorString("Coroutine continue failure");
}

void Coroutine::Release(void* userData)
{
    Coroutine* coroutine = static_cast<Coroutine*>(userData);
    if (--coroutine->refCount >= 1)
        return;

    if (Coroutine* waiter = coroutine->waiter)
    {
        coroutine->waiter = nullptr;
        waiter->waitingFor = nullptr;
        Release(waiter);
    }
    if (coroutine->waitingFor != nullptr)
    {
        coroutine->waitingFor->waiter = nullptr;
        coroutine->waitingFor = nullptr;
    }
    coroutine->node.Unlink();
    if (AsyncOperation* waited = coroutine->operation)
    {
        coroutine->operation = nullptr;
        waited->SetCoroutineCallback(nullptr, 0, nullptr, nullptr);
        waited->Release();
    }
    if (coroutine->enumeratorHandle != 0)
        mono_gchandle_free(coroutine->enumeratorHandle);
    coroutine->enumeratorHandle = 0;
    coroutine->enumerator = nullptr;

    bool keep;
    {
        std::lock_guard<std::mutex> lock(RecordLifetimeMutex());
        coroutine->done = true;
        keep = coroutine->referencedFromScript;
    }
    if (!keep)
        delete coroutine;
}

void Coroutine::CleanupCoroutine(Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return;
    bool finished;
    {
        std::lock_guard<std::mutex> lock(RecordLifetimeMutex());
        finished = coroutine->done;
        if (!finished)
            coroutine->referencedFromScript = false;
    }
    if (!finished)
        return;
    if (coroutine->node.IsInList())
    {
        ErrorString("coroutine->m_Node.is_attached()");
        coroutine->node.Unlink();
    }
    delete coroutine;
}

bool Coroutine::IsStartedFromMethod(void* callUserData, void* methodName)
{
    const Coroutine* coroutine = static_cast<const Coroutine*>(callUserData);
    return coroutine->startMethod != nullptr &&
           std::strcmp(mono_method_get_name(coroutine->startMethod), static_cast<const char*>(methodName)) == 0;
}

MonoObject* CoroutineToScriptingObject(Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return nullptr;
    MonoClass* handleClass = GetMonoManager().GetCommonClasses().GetClass(kCommonCoroutine);
    MonoObject* handle = handleClass != nullptr ? mono_object_new(mono_domain_get(), handleClass) : nullptr;
    if (handle == nullptr)
        return nullptr;
    reinterpret_cast<ScriptingNativeRecordHolder*>(handle)->nativePointer = coroutine;
    coroutine->referencedFromScript = true;
    return handle;
}
