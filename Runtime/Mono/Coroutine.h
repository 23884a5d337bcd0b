#pragma once

// One running coroutine of a script component: the managed enumerator it
// steps, the reference count of its pending continuations, and the links to
// the coroutine or operation it waits for. Stepped on the main thread; the
// waiting is done by the delayed-call manager or by the waited-for object.

#include <cstdint>

#include <mono/metadata/object-forward.h>

#include "Runtime/Utilities/LinkedList.h"

class AsyncOperation;
class MonoBehaviour;
class Object;

struct Coroutine
{
    Coroutine();
    ~Coroutine();
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    MonoObject* enumerator = nullptr;
    uint32_t enumeratorHandle = 0;
    MonoMethod* startMethod = nullptr;
    MonoMethod* moveNext = nullptr;
    MonoMethod* current = nullptr;
    void* moveNextEntryPoint = nullptr;
    void* currentEntryPoint = nullptr;
    MonoBehaviour* owner = nullptr;
    int refCount = 1;
    bool referencedFromScript = false;
    bool done = false;
    Coroutine* waiter = nullptr;
    Coroutine* waitingFor = nullptr;
    AsyncOperation* operation = nullptr;
    ListNode<Coroutine> node;

    // One step: MoveNext, then the continuation its yielded value asks for.
    static void Run(Coroutine* coroutine);
    // The callback of every continuation.
    static void Continue(Object* object, void* userData);
    // Drops one reference; the last one ends the coroutine.
    static void Release(void* userData);
    // The managed handle's release: frees a finished record, else lets the last release free it.
    static void CleanupCoroutine(Coroutine* coroutine);
    // Delayed-call match: the coroutine was started from a method of that name.
    static bool IsStartedFromMethod(void* callUserData, void* methodName);

private:
    void ContinueAfterYield(MonoObject* yielded);
    void WaitForCoroutine(Coroutine* awaited);
    void WaitForOperation(AsyncOperation* waitedOperation);
    void ScheduleContinuation(float time, int mode);
    int OwnerInstanceID() const;
};

// A new managed Coroutine whose native-pointer field is the record; null for null.
MonoObject* CoroutineToScriptingObject(Coroutine* coroutine);
