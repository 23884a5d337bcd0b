#include "Runtime/Scripting/ScriptingThreadSlots.h"

#include <mutex>
#include <pthread.h>

#include <mono/metadata/threads.h>

namespace
{
struct ThreadAttachSlot
{
    bool used = false;
    pthread_t nativeThread{};
    MonoThread* runtimeThread = nullptr;
    int attachCount = 0;
};

std::mutex s_SlotMutex;
ThreadAttachSlot s_Slots[kScriptingThreadSlotCount];

ThreadAttachSlot* FindSlotOfCallingThread()
{
    const pthread_t self = pthread_self();
    for (ThreadAttachSlot& slot : s_Slots)
    {
        if (slot.used && pthread_equal(slot.nativeThread, self))
            return &slot;
    }
    return nullptr;
}
}

MonoThread* AcquireScriptingThreadSlot(MonoDomain* domain)
{
    std::lock_guard<std::mutex> lock(s_SlotMutex);
    if (ThreadAttachSlot* slot = FindSlotOfCallingThread())
    {
        ++slot->attachCount;
        return slot->runtimeThread;
    }
    for (ThreadAttachSlot& slot : s_Slots)
    {
        if (slot.used)
            continue;
        slot.used = true;
        slot.nativeThread = pthread_self();
        slot.runtimeThread = mono_thread_attach(domain);
        slot.attachCount = 1;
        return slot.runtimeThread;
    }
    return nullptr;
}

bool ReleaseScriptingThreadSlot()
{
    std::lock_guard<std::mutex> lock(s_SlotMutex);
    ThreadAttachSlot* slot = FindSlotOfCallingThread();
    if (slot == nullptr)
        return false;
    if (--slot->attachCount == 0)
    {
        mono_thread_detach(slot->runtimeThread);
        *slot = ThreadAttachSlot();
    }
    return true;
}
