#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Runtime/Allocator/PointerRegistry.h"
#include "Runtime/Utilities/SanitizerBuild.h"

// Freed small blocks kept by the thread that freed them, per allocator and
// by size class, for that thread's next allocations of the same class: a
// reuse is a pop from a thread-local list instead of a trip through the
// platform heap. Blocks of class c hold c * 16 bytes; classes 1 to 64 cover
// requests up to 1024 bytes. Each list is bounded (about 4 KB of blocks, at
// least 4 and at most 32), a thread's lists go back to the platform when it
// exits, and an allocator's when it is destroyed on that thread.
//
// The lists of an allocator are found by its registry slot and claimed by
// its allocator ID, which is never reused: an allocator that takes a
// destroyed one's slot first gives the old blocks back. A cached block is
// linked through its first 8 bytes; each list's room left is counted
// beside its head, so a push reads nothing of the blocks. What else a
// block keeps (registration, header) is up to the allocator, which also
// says how to free it. An allocator may keep a note with each block (a
// word, in the block's second): the head's note is kept beside the head,
// so a pop has the note of the block it takes from the thread's lists
// without waiting for the block.
//
// Under AddressSanitizer nothing is cached and blocks keep their exact
// sizes, so the sanitizer sees every free, every reuse and every overflow.
class ThreadBlockCache
{
public:
#if defined(ZORVO_ADDRESS_SANITIZER)
    static constexpr bool kEnabled = false;
#else
    static constexpr bool kEnabled = true;
#endif
    static constexpr size_t kGranule = 16;
    static constexpr int kClassCount = 64;
    static constexpr size_t kMaxBlockSize = kGranule * kClassCount;
    static constexpr int kSlotCount = PointerRegistry::kMaxOwnerTag + 1;

    // Gives a cached block of the allocator in slot back to the platform.
    using ReleaseFunction = void (*)(void* block, int slot);

    // The class of a request of 1 to kMaxBlockSize bytes.
    // Classes are unsigned: the fast paths index with them as they are.
    static constexpr size_t ClassOf(size_t size) { return (size + kGranule - 1) / kGranule; }
    static constexpr size_t CapacityOf(size_t sizeClass) { return sizeClass * kGranule; }
    static int LimitOf(size_t sizeClass);

    // A block of the class cached by this thread for ownerID, and the note
    // it was pushed with; null when none.
    static void* PopNoted(int slot, int32_t ownerID, size_t sizeClass, void*& note);
    // Pop for a caller that knows the thread's lists of the slot are its
    // own (it has claimed them since the slot changed hands), in two steps:
    // the lists are read first, so a caller that counts before it pops
    // needs the slot no longer by the time of the pop.
    struct Lists;
    static Lists* ClaimedLists(int slot);
    static void* PopClaimedFrom(Lists* lists, size_t sizeClass);
    // Push without a call, for such a caller: the thread's lists of the
    // slot when the class's list has room, null when Push would do more (or
    // the cache is off); PushTo then keeps the block.
    static Lists* ClaimedListsWithRoom(size_t slot, size_t sizeClass);
    // The same for a caller that does not know: ownerID's lists only.
    static Lists* OwnListsWithRoom(int slot, int32_t ownerID, size_t sizeClass);
    // The thread's lists of the slot made or taken over for ownerID, as a
    // push needs them; null when the thread is exiting, the cache is off or
    // the lists could not be made.
    static Lists* OwnListsForPush(int slot, int32_t ownerID, ReleaseFunction release);
    // Makes the thread's lists of the slot, if any, ownerID's: another
    // owner's blocks there go back first.
    static void Claim(int slot, int32_t ownerID, ReleaseFunction release);
    // Keeps the block for this thread; false, and nothing done, when the
    // list is full, the thread is exiting or the cache is off: the caller
    // then frees it.
    static bool Push(int slot, int32_t ownerID, ReleaseFunction release, size_t sizeClass, void* block);
    // Keeps the block in lists ClaimedListsWithRoom returned.
    static void PushTo(Lists& lists, size_t sizeClass, void* block);
    // PushTo for lists whose blocks carry notes (PopNoted takes them).
    static void PushNotedTo(Lists& lists, size_t sizeClass, void* block, void* note);
    // Gives back the calling thread's blocks of ownerID.
    static void Flush(int slot, int32_t ownerID);

    // One class's list. Head, note and room side by side: a pop or push
    // reaches them all from one address, so the quick paths keep neither
    // the lists nor the class in a register once they have it, and the
    // allocation then saves none of its caller's.
    struct alignas(32) ClassList
    {
        void* head;
        // The head's note, for allocators that keep notes.
        void* headNote;
        // How many more blocks the list takes: LimitOf less its length.
        uint8_t room;
    };
    // The cached blocks of one allocator on one thread.
    struct Lists
    {
        ClassList classes[kClassCount + 1];
        int32_t ownerID;
        ReleaseFunction release;
    };

private:
    struct CachedBlock
    {
        CachedBlock* next;
        // Only where the allocator keeps notes: that of the block below.
        void* noteOfNext;
    };
    // Empty lists, each with its whole limit as room.
    static void ResetLists(Lists& lists);

    // OwnListsForPush where the lists are missing or another owner's.
    static Lists* MakeOwnLists(int slot, int32_t ownerID, ReleaseFunction release);
    // Gives the lists' blocks back to their old owner and hands them to ownerID.
    static void TakeOver(Lists& lists, int slot, int32_t ownerID, ReleaseFunction release);
    static void ReleaseAll(Lists& lists, int slot);
    // The thread-exit hook: every list goes back, later frees go straight
    // to the platform.
    static void ReleaseThread(void*);

    // What a thread's entry for a slot holds until its lists are made and
    // after they went back: lists of nobody's (ID 0) with no block and no
    // room, which every quick way fails on by itself, so none tests the
    // entry for null. Never written: read-only storage.
    static const Lists s_NoLists;
    static constexpr Lists* NoLists() { return const_cast<Lists*>(&s_NoLists); }
    static bool IsMade(const Lists* lists) { return lists != &s_NoLists; }

    static constinit thread_local std::array<Lists*, kSlotCount> t_Lists __attribute__((tls_model("local-exec")));
};

// A table: a division would cost more than the rest of a free.
inline constexpr auto kThreadBlockCacheLimits = [] {
    std::array<uint8_t, ThreadBlockCache::kClassCount + 1> limits{};
    for (size_t sizeClass = 1; sizeClass <= ThreadBlockCache::kClassCount; ++sizeClass)
    {
        const size_t limit = 4096 / ThreadBlockCache::CapacityOf(sizeClass);
        limits[sizeClass] = uint8_t(limit < 4 ? 4 : limit > 32 ? 32 : limit);
    }
    return limits;
}();

inline int ThreadBlockCache::LimitOf(size_t sizeClass)
{
    return kThreadBlockCacheLimits[sizeClass];
}

inline void* ThreadBlockCache::PopNoted(int slot, int32_t ownerID, size_t sizeClass, void*& note)
{
    if constexpr (!kEnabled)
        return nullptr;
    Lists* lists = t_Lists[slot];
    if (lists->ownerID != ownerID)
        return nullptr;
    ClassList& list = lists->classes[sizeClass];
    CachedBlock* block = static_cast<CachedBlock*>(list.head);
    if (block == nullptr)
        return nullptr;
    note = list.headNote;
    list.head = block->next;
    list.headNote = block->noteOfNext;
    ++list.room;
    return block;
}

inline ThreadBlockCache::Lists* ThreadBlockCache::ClaimedLists(int slot)
{
    if constexpr (!kEnabled)
        return nullptr;
    return t_Lists[slot];
}

inline void* ThreadBlockCache::PopClaimedFrom(Lists* lists, size_t sizeClass)
{
    if constexpr (!kEnabled)
        return nullptr;
    ClassList& list = lists->classes[sizeClass];
    CachedBlock* block = static_cast<CachedBlock*>(list.head);
    if (block == nullptr)
        return nullptr;
    list.head = block->next;
    ++list.room;
    return block;
}

inline ThreadBlockCache::Lists* ThreadBlockCache::ClaimedListsWithRoom(size_t slot, size_t sizeClass)
{
    if constexpr (!kEnabled)
        return nullptr;
    Lists* lists = t_Lists[slot];
    return lists->classes[sizeClass].room != 0 ? lists : nullptr;
}

inline ThreadBlockCache::Lists* ThreadBlockCache::OwnListsWithRoom(int slot, int32_t ownerID, size_t sizeClass)
{
    if constexpr (!kEnabled)
        return nullptr;
    Lists* lists = t_Lists[slot];
    return lists->ownerID == ownerID && lists->classes[sizeClass].room != 0 ? lists : nullptr;
}

inline void ThreadBlockCache::Claim(int slot, int32_t ownerID, ReleaseFunction release)
{
    if constexpr (!kEnabled)
        return;
    Lists* lists = t_Lists[slot];
    if (IsMade(lists) && lists->ownerID != ownerID) [[unlikely]]
        TakeOver(*lists, slot, ownerID, release);
}

inline void ThreadBlockCache::PushTo(Lists& lists, size_t sizeClass, void* block)
{
    ClassList& list = lists.classes[sizeClass];
    CachedBlock* cached = static_cast<CachedBlock*>(block);
    cached->next = static_cast<CachedBlock*>(list.head);
    list.head = cached;
    --list.room;
}

inline void ThreadBlockCache::PushNotedTo(Lists& lists, size_t sizeClass, void* block, void* note)
{
    ClassList& list = lists.classes[sizeClass];
    CachedBlock* cached = static_cast<CachedBlock*>(block);
    cached->next = static_cast<CachedBlock*>(list.head);
    cached->noteOfNext = list.headNote;
    list.head = cached;
    list.headNote = note;
    --list.room;
}

inline ThreadBlockCache::Lists* ThreadBlockCache::OwnListsForPush(int slot, int32_t ownerID, ReleaseFunction release)
{
    if constexpr (!kEnabled)
        return nullptr;
    Lists* lists = t_Lists[slot];
    if (lists->ownerID != ownerID) [[unlikely]]
        return MakeOwnLists(slot, ownerID, release);
    return lists;
}

inline bool ThreadBlockCache::Push(int slot, int32_t ownerID, ReleaseFunction release, size_t sizeClass, void* block)
{
    Lists* lists = OwnListsForPush(slot, ownerID, release);
    if (lists == nullptr || lists->classes[sizeClass].room == 0)
        return false;
    PushTo(*lists, sizeClass, block);
    return true;
}
