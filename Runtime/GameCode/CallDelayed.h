#pragma once

// Calls on objects at a later time: due by time (the time manager's active
// time) and run only in the phases whose bits the call's mode shares with
// the mask the player loop passes. Each call is tied to its object by
// instance ID and dropped when the object no longer exists.

#include <cstdint>
#include <set>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"

using DelayedCallFunction = void (*)(Object* object, void* userData);
using DelayedCallCleanupFunction = void (*)(void* userData);
using DelayedCallMatchFunction = bool (*)(void* callUserData, void* matchData);

// Mode bits of a delayed call.
enum DelayedCallMode
{
    kRunFixedFrameRate = 1,
    kRunDynamicFrameRate = 2,
    kRunStartupFrame = 4,
    kWaitForNextFrame = 8,
    kAfterLoadingCompleted = 16,
    kEndOfFrame = 32
};

// What the delayed calls read of the time manager, which installs itself.
class DelayedCallTimeSource
{
public:
    virtual ~DelayedCallTimeSource() = default;
    virtual double GetActiveTime() const = 0;
    virtual int GetFrameCount() const = 0;
};

// Null uninstalls; without a source the time is 0 and the frame count 0.
void SetDelayedCallTimeSource(const DelayedCallTimeSource* source);

// Multiset nodes come from the process-wide block pool; larger requests
// from the general allocator.
template<class T>
class DelayedCallNodeAllocator
{
public:
    using value_type = T;

    DelayedCallNodeAllocator() = default;
    template<class U>
    DelayedCallNodeAllocator(const DelayedCallNodeAllocator<U>&)
    {
    }

    T* allocate(size_t count)
    {
        if (count == 1)
            return static_cast<T*>(GetMemoryPool<sizeof(T)>().Allocate(sizeof(T)));
        return static_cast<T*>(
            MallocInternal(count * sizeof(T), 16, kMemPoolAlloc, 0, "Runtime/GameCode/CallDelayed", __LINE__));
    }
    void deallocate(T* pointer, size_t count)
    {
        if (count == 1)
            GetMemoryPool<sizeof(T)>().Deallocate(pointer);
        else
            FreeWithLabel(pointer, kMemPoolAlloc);
    }

    template<class U>
    bool operator==(const DelayedCallNodeAllocator<U>&) const
    {
        return true;
    }
};

class DelayedCallManager : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(DelayedCallManager, GlobalGameManager, 98, false)
public:
    explicit DelayedCallManager(MemoryLabel label);
    ~DelayedCallManager() override;

    // Runs the due calls whose mode shares a bit with the mask.
    virtual void Update(int mask);

    void CallDelayed(DelayedCallFunction callback, PPtr<Object> object, float delay, void* userData, float repeatRate,
                     DelayedCallCleanupFunction cleanup, int mode);
    void CancelCallDelayed(PPtr<Object> object, DelayedCallFunction callback, DelayedCallMatchFunction match,
                           void* matchData);
    void CancelCallDelayedAny(PPtr<Object> object, DelayedCallFunction callbackA, DelayedCallFunction callbackB);
    void CancelAllCallDelayed(PPtr<Object> object);
    bool HasDelayedCall(PPtr<Object> object, DelayedCallFunction callback, DelayedCallMatchFunction match,
                        void* matchData) const;
    void ClearAll();

    size_t GetPendingCallCount() const { return m_CallObjects.size(); }

private:
    struct Callback
    {
        float time;
        int earliestFrame;
        float repeatRate;
        bool repeat;
        void* userData;
        DelayedCallFunction call;
        DelayedCallCleanupFunction cleanup;
        int objectInstanceID;
        int mode;
        int timeStamp;

        bool operator<(const Callback& other) const { return time < other.time; }
    };
    using Container = std::multiset<Callback, std::less<Callback>, DelayedCallNodeAllocator<Callback>>;

    // Every erase goes through here so that the running pass never holds a
    // position that was erased.
    Container::iterator Erase(Container::iterator position);
    Container::iterator EraseWithCleanup(Container::iterator position);
    template<class Predicate>
    void CancelMatching(Predicate shouldRemove);

    Container m_CallObjects;
    Container::iterator m_NextIterator;
    int m_TimeStamp;
};

DelayedCallManager& GetDelayedCallManager();

// Schedules on the manager of the context.
void CallDelayed(DelayedCallFunction callback, PPtr<Object> object, float delay, void* userData, float repeatRate,
                 DelayedCallCleanupFunction cleanup, int mode);

ZORVO_DECLARE_CLASS_REGISTRATION(DelayedCallManager);
