#pragma once

#include "Runtime/Misc/RefCounter.h"

class Object;

// Work a script starts and then polls or waits for. Shared by reference count
// between the native side doing the work and the script wrapper; the memory
// is freed only by the Release that drops the last reference.
class AsyncOperation
{
public:
    // Resumes a waiting coroutine on behalf of the waiting object.
    typedef void CoroutineCallback(Object* waitingObject, void* userData);
    // Frees what the user data holds; runs whether or not the callback ran.
    typedef void CoroutineCleanup(void* userData);
    // Finds a live object by instance ID; installed by the object model.
    typedef Object* InstanceIDResolver(int instanceID);

    AsyncOperation() : m_RefCounter(1) {}
    virtual ~AsyncOperation() = default;

    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual int GetPriority() { return 0; }
    virtual void SetPriority(int) {}

    void Retain() { m_RefCounter.Retain(); }
    // True when this dropped the last reference and the operation was deleted.
    bool Release();

    // The waiting object is kept by instance ID (0 for none) so that its
    // destruction before completion is noticed. All null clears the callback
    // without calling anything.
    void SetCoroutineCallback(CoroutineCallback* callback, int waitingInstanceID, void* userData,
                              CoroutineCleanup* cleanup);
    bool HasCoroutineCallback() const { return m_CoroutineCallback != nullptr; }
    // Main thread, once the operation has finished.
    void InvokeCoroutineCallback();
    // For an operation dropped without having run: cleanup only.
    void ClearCoroutineCallback();

    static void SetInstanceIDResolver(InstanceIDResolver* resolver);

private:
    RefCounter m_RefCounter;
    CoroutineCallback* m_CoroutineCallback = nullptr;
    CoroutineCleanup* m_CoroutineCleanup = nullptr;
    void* m_UserData = nullptr;
    int m_WaitingInstanceID = 0;
};
