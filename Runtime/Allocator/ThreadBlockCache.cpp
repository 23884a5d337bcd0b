#include "Runtime/Allocator/ThreadBlockCache.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cstdlib>

// Linked into executables only, as the statistics' records: the lists'
// offset from the thread pointer is fixed when linking.
constinit const ThreadBlockCache::Lists ThreadBlockCache::s_NoLists{};
constinit thread_local std::array<ThreadBlockCache::Lists*, ThreadBlockCache::kSlotCount> ThreadBlockCache::t_Lists
    __attribute__((tls_model("local-exec"))) = [] {
        std::array<Lists*, kSlotCount> lists;
        lists.fill(NoLists());
        return lists;
    }();

namespace
{
enum class ThreadState : uint8_t
{
    NoHook,
    Hooked,
    Exited
};
constinit thread_local ThreadState t_State __attribute__((tls_model("initial-exec"))) = ThreadState::NoHook;

// The tests' allocation counter, preloaded into a player, sees the calls
// that reach the platform heap: while it is there no thread keeps blocks,
// so that every allocation is one it counts. Asked here, where a thread's
// lists are made, the question costs the cached paths nothing.
bool PlatformHeapIsCounted()
{
    static const bool counted = dlsym(RTLD_DEFAULT, "ZorvoMainThreadAllocations") != nullptr;
    return counted;
}
}

ThreadBlockCache::Lists* ThreadBlockCache::MakeOwnLists(int slot, int32_t ownerID, ReleaseFunction release)
{
    if (t_State == ThreadState::Exited || PlatformHeapIsCounted())
        return nullptr;
    if (t_State == ThreadState::NoHook)
    {
        static const pthread_key_t exitKey = [] {
            pthread_key_t key;
            pthread_key_create(&key, ReleaseThread);
            return key;
        }();
        // Any non-null value makes the hook run.
        if (pthread_setspecific(exitKey, &t_Lists) != 0)
            return nullptr;
        t_State = ThreadState::Hooked;
    }
    Lists*& lists = t_Lists[slot];
    if (!IsMade(lists))
    {
        // The platform heap, not ours: this runs inside our own frees. Lines
        // of their own, apart from other threads' lists.
        constexpr size_t kLine = 64;
        Lists* made = static_cast<Lists*>(std::aligned_alloc(kLine, (sizeof(Lists) + kLine - 1) / kLine * kLine));
        if (made == nullptr)
            return nullptr;
        *made = Lists{};
        ResetLists(*made);
        made->ownerID = ownerID;
        made->release = release;
        lists = made;
    }
    else
    {
        // Left by a destroyed allocator whose slot ownerID has taken over.
        TakeOver(*lists, slot, ownerID, release);
    }
    return lists;
}

void ThreadBlockCache::TakeOver(Lists& lists, int slot, int32_t ownerID, ReleaseFunction release)
{
    ReleaseAll(lists, slot);
    lists.ownerID = ownerID;
    lists.release = release;
}

void ThreadBlockCache::Flush(int slot, int32_t ownerID)
{
    if constexpr (!kEnabled)
        return;
    // No lists are nobody's: ID 0 is no allocator's.
    Lists* lists = t_Lists[slot];
    if (lists->ownerID == ownerID)
        ReleaseAll(*lists, slot);
}

void ThreadBlockCache::ResetLists(Lists& lists)
{
    for (size_t sizeClass = 1; sizeClass <= kClassCount; ++sizeClass)
    {
        lists.classes[sizeClass] = {nullptr, nullptr, uint8_t(LimitOf(sizeClass))};
    }
}

void ThreadBlockCache::ReleaseAll(Lists& lists, int slot)
{
    for (size_t sizeClass = 1; sizeClass <= kClassCount; ++sizeClass)
    {
        for (void* block = lists.classes[sizeClass].head; block != nullptr;)
        {
            void* next = *static_cast<void**>(block);
            lists.release(block, slot);
            block = next;
        }
    }
    ResetLists(lists);
}

void ThreadBlockCache::ReleaseThread(void*)
{
    t_State = ThreadState::Exited;
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        if (!IsMade(t_Lists[slot]))
            continue;
        ReleaseAll(*t_Lists[slot], slot);
        std::free(t_Lists[slot]);
        t_Lists[slot] = NoLists();
    }
}
