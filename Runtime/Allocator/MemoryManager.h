#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <new>

#include "Runtime/Allocator/DefaultAllocator.h"
#include "Runtime/Allocator/DefaultAllocatorImpl.h"
#include "Runtime/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Allocator/LowLevelAllocator.h"
#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Allocator/PointerRegistry.h"
#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Allocator/TLSAllocator.h"

// The one router of every heap allocation: picks the allocator that serves
// a label, reports an exhausted heap with a memory overview, and frees a
// block through whichever allocator owns it, so a wrong label on free does
// no harm. Built on the first allocation of the process in static storage
// of its own and never destroyed, so it outlives every static object.
class MemoryManager
{
public:
    static constexpr int kMaxAllocators = 16;

    MemoryManager();
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    void* Allocate(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
    // Allocate's two halves: null from the first when it would take more
    // than a pop from the thread's cache (or the manager is not built yet);
    // the second does all the rest.
    static void* AllocateFromThreadCache(size_t size, size_t alignment, MemoryLabel label);
    void* AllocateUncached(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
    // The new/delete allocator's pop from the thread's cache, null when it
    // takes more (or the manager is not built yet).
    static void* AllocateNewDeleteFromThreadCache(size_t size, size_t alignment);
    // The new/delete allocator's free of its own block, false (and nothing
    // done) for any other pointer or before the manager is built.
    static bool DeallocateNewDelete(void* pointer);
    // A temporary label's halves for the thread's own block: no call but
    // the jump to the uncached half for the rest (overflow, no stack).
    void* AllocateTemporary(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);
    void* Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label, int options, const char* file,
                     int line);
    void Deallocate(void* pointer, MemoryLabel label);
    // Its two halves, as for Allocate: a small heap block to the thread's
    // cache with no call (false, and nothing done, when it takes more), and
    // all the rest.
    static bool DeallocateToThreadCache(void* pointer, MemoryLabel label);
    // The same for a block freed under another label than its heap
    // allocator's, which the first does not take: to the thread's cache of
    // the owner the registry names. False, and nothing done, when that is
    // not a heap allocator or the label's own.
    static bool DeallocateToOwnersThreadCache(void* pointer, MemoryLabel label);
    void DeallocateUncached(void* pointer, MemoryLabel label);
    void DeallocateTemporary(void* pointer, MemoryLabel label);

    // Null for labels without an allocator (147 and above, or negative).
    // Temporary labels on a thread without a stack allocator are served by
    // the allocator of label 0.
    BaseAllocator* GetAllocatorForLabel(MemoryLabel label);
    BaseAllocator* FindOwningAllocator(const void* pointer);

    // Gives the calling thread a stack allocator of size bytes unless it
    // already has one.
    void CreateThreadTempAllocator(size_t size);
    // Deletes the calling thread's stack allocator, if any.
    void DestroyThreadTempAllocator();
    // Once per frame from the player loop; reads the temporary usage only.
    void FrameMaintenance();

    void AppendMemoryOverview(LabelledString& text, MemoryLabel label);
    void OutOfMemoryError(size_t size, size_t alignment, MemoryLabel label, int line, const char* file);

    // Heap allocations made so far by every allocator but the per-thread
    // temporary stacks; the difference over a span counts what it allocated.
    uint64_t GetHeapAllocationTotal() const;

    int GetAllocatorCount() const { return m_AllocatorCount; }
    BaseAllocator* GetAllocator(int index) const { return m_Allocators[index]; }

private:
    using HeapAllocator = ZorvoDefaultAllocator<LowLevelAllocator>;

    void AddAllocator(BaseAllocator* allocator);
    // Frees a block through whichever allocator owns it, or the platform.
    void DeallocateUnderAnyLabel(void* pointer);

    // Members are built in list order, which is also allocator-ID order.
    TLSAllocator<StackAllocator> m_TempAllocator;
    HeapAllocator m_DefaultAllocator;
    IphoneNewLabelAllocator m_NewDeleteAllocator;
    HeapAllocator m_GameObjectAllocator;
    HeapAllocator m_GfxAllocator;
    HeapAllocator m_ProfilerAllocator;

    BaseAllocator* m_Allocators[kMaxAllocators] = {};
    int m_AllocatorCount = 0;
    // The ownership search: the registry's owner tag of a block names the
    // allocators that register theirs, then those that do not, in list order.
    // Every tagged allocator is the new/delete one or a heap allocator.
    BaseAllocator* m_UntaggedAllocators[kMaxAllocators] = {};
    int m_UntaggedAllocatorCount = 0;
    BaseAllocator* m_TaggedAllocators[PointerRegistry::kMaxOwnerTag + 1] = {};
    BaseAllocator* m_LabelAllocators[kMemLabelCount] = {};
};

// What the entry points' common case needs of the manager, in static
// storage of its own that reads as nobody's until the manager is built:
// every quick way then fails (slot 0 has no cache, ID 0 and kNoOwnerKey are
// nobody's) and the slow ways build it, so the common case asks nothing
// about the manager.
struct ThreadCacheRoutes
{
    // The owner tag of each permanent label's heap allocator, 0 for
    // NewDelete: its thread cache is found without a load from the
    // allocator.
    int32_t labelSlots[kMemLabelSeperator];
    // The owner tag and allocator ID of the new/delete allocator.
    struct Owner
    {
        int32_t allocatorID;
        int32_t slot;
    };
    Owner newDeleteOwner;
    // Whether a registry owner key is a heap allocator's, for a block freed
    // under another label than its allocator's.
    bool heapOwnerKeys[PointerRegistry::kOwnerKeyCount];
    // Each permanent label's heap allocator as the registry's owner key, so
    // that a free asks whether the block is its own with one comparison;
    // no owner's key for NewDelete and until the manager is built.
    std::array<uint32_t, kMemLabelSeperator> labelOwnerKeys = [] {
        std::array<uint32_t, kMemLabelSeperator> keys{};
        keys.fill(uint32_t(PointerRegistry::kNoOwnerKey));
        return keys;
    }();
};
extern constinit ThreadCacheRoutes g_ThreadCacheRoutes;

// Builds the manager on the first call.
MemoryManager& BuildMemoryManager();
extern std::atomic<bool> g_MemoryManagerBuilt;
// The manager's own storage: its address is known when linking, so every
// access through it starts one dependent load sooner than through a pointer.
alignas(MemoryManager) extern unsigned char g_MemoryManagerStorage[sizeof(MemoryManager)];

// Null before the first call of GetMemoryManager.
inline MemoryManager* GetBuiltMemoryManager()
{
    if (!g_MemoryManagerBuilt.load(std::memory_order_acquire)) [[unlikely]]
        return nullptr;
    return std::launder(reinterpret_cast<MemoryManager*>(g_MemoryManagerStorage));
}

inline MemoryManager& GetMemoryManager()
{
    MemoryManager* manager = GetBuiltMemoryManager();
    return manager != nullptr ? *manager : BuildMemoryManager();
}

// MemoryManager::Allocate and Deallocate for the engine's entry points,
// which may come first in the process: the common case makes no call at
// all, so the compiler gives it no stack frame, and the rest is one jump
// away. The functions below build the manager on the way.
// What the thread's cache could not serve, with the entry points' own
// arguments: their miss is a jump here, with nothing to move. Never
// inlined: the registers its ways need would be saved on the quick ways of
// its callers too.
[[gnu::noinline]] void* AllocateBeyondThreadCache(size_t size, size_t alignment, MemoryLabel label, int options,
                                                  const char* file, int line);
// The same for a free: never inlined, as the new/delete free, whose own
// file it shares, would otherwise save a register on its quick way too. A
// heap block freed under another label than its allocator's still goes to
// the owner's thread cache from here, without the manager.
[[gnu::noinline]] void DeallocateWithoutThreadCache(void* pointer, MemoryLabel label);
// A temporary label's free, once past the thread's cache.
void DeallocateTemporaryLabel(void* pointer, MemoryLabel label);
// A NewDelete label's free whole, a jump away from the entry points as its
// allocation is.
void DeallocateNewDeleteLabel(void* pointer);
// A NewDelete allocation whole, a jump away from the entry points: its
// registers would otherwise be saved on every other label's way too.
void* AllocateNewDeleteLabel(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line);

[[gnu::always_inline]] inline void DeallocateThroughMemoryManager(void* pointer, MemoryLabel label)
{
    if (label == kMemNewDelete)
        return DeallocateNewDeleteLabel(pointer);
    if (MemoryManager::DeallocateToThreadCache(pointer, label))
        return;
    if (IsTemporaryLabel(label))
        return DeallocateTemporaryLabel(pointer, label);
    DeallocateWithoutThreadCache(pointer, label);
}

[[gnu::always_inline]] inline void* AllocateThroughMemoryManager(size_t size, size_t alignment, MemoryLabel label,
                                                                 int options, const char* file, int line)
{
    if (label == kMemNewDelete)
        return AllocateNewDeleteLabel(size, alignment, label, options, file, line);
    if (void* pointer = MemoryManager::AllocateFromThreadCache(size, alignment, label)) [[likely]]
        return pointer;
    return AllocateBeyondThreadCache(size, alignment, label, options, file, line);
}

// Inline: every allocation of the engine passes through these.
inline BaseAllocator* MemoryManager::GetAllocatorForLabel(MemoryLabel label)
{
    if (label < 0 || label >= kMemLabelCount)
        return nullptr;
    BaseAllocator* allocator = m_LabelAllocators[label];
    if (allocator != &m_TempAllocator)
        return allocator;
    const StackAllocator* stack = m_TempAllocator.GetThreadAllocator();
    return stack != nullptr && stack->GetReservedBytes() != 0 ? allocator : m_LabelAllocators[kMemDefault];
}

// The common case alone, a small block from the calling thread's cache for
// a heap label: no call, so the compiler keeps it lean. A temporary label,
// which the thread's stack may serve, leaves at the first test; NewDelete
// at the next, for the new/delete allocator's own Allocate, which tries its
// cache first. Every other permanent label
// is served by a heap allocator (the constructor maps no other): those
// calls are made on the concrete class, which the compiler inlines.
[[gnu::always_inline]] inline void* MemoryManager::AllocateFromThreadCache(size_t size, size_t alignment,
                                                                           MemoryLabel label)
{
    // An alignment of 0 is no alignment at all: it takes the uncached way.
    if (uint32_t(label) >= uint32_t(kMemLabelSeperator) || size - 1 >= ThreadBlockCache::kMaxBlockSize ||
        alignment - 1 >= ThreadBlockCache::kGranule)
        return nullptr;
    if (label == kMemNewDelete)
        return nullptr;
    return HeapAllocator::AllocateCached(size, alignment, g_ThreadCacheRoutes.labelSlots[label]);
}

[[gnu::always_inline]] inline void* MemoryManager::AllocateNewDeleteFromThreadCache(size_t size, size_t alignment)
{
    if (size - 1 >= ThreadBlockCache::kMaxBlockSize || alignment > ThreadBlockCache::kGranule)
        return nullptr;
    const ThreadCacheRoutes::Owner owner = g_ThreadCacheRoutes.newDeleteOwner;
    return IphoneNewLabelAllocator::AllocateCached(size, owner.slot, owner.allocatorID);
}

[[gnu::always_inline]] inline bool MemoryManager::DeallocateNewDelete(void* pointer)
{
    const ThreadCacheRoutes::Owner owner = g_ThreadCacheRoutes.newDeleteOwner;
    return IphoneNewLabelAllocator::TryDeallocate(pointer, owner.slot, owner.allocatorID);
}

[[gnu::always_inline]] inline void* MemoryManager::Allocate(size_t size, size_t alignment, MemoryLabel label,
                                                            int options, const char* file, int line)
{
    if (void* pointer = AllocateFromThreadCache(size, alignment, label)) [[likely]]
        return pointer;
    if (IsTemporaryLabel(label))
        return AllocateTemporary(size, alignment, label, options, file, line);
    return AllocateUncached(size, alignment, label, options, file, line);
}

[[gnu::always_inline]] inline bool MemoryManager::DeallocateToThreadCache(void* pointer, MemoryLabel label)
{
    // New/delete blocks have a way of their own: they go there at once when
    // their label says so, as temporary ones do.
    if (label == kMemNewDelete || uint32_t(label) >= uint32_t(kMemLabelSeperator))
        return false;
    // The label's allocator is asked whether the block is its own, and its
    // slot, from the label, finds the thread's lists and counters: they need
    // not wait for the registry's answer, which only confirms the branch.
    // Null needs no test of its own: no block lies at address 0, so no one
    // registered it.
    const size_t key = g_ThreadCacheRoutes.labelOwnerKeys[uint32_t(label)];
    if (!GetPointerRegistry().HasOwnerKey(pointer, key))
        return false;
    // A key the registry answers with for an owner is even: told so, the
    // compiler scales the key itself to index by tag instead of halving it.
    if ((key & 1) != 0)
        __builtin_unreachable();
    return HeapAllocator::DeallocateToThreadCache(pointer, PointerRegistry::OwnerIndexOfKey(key));
}

[[gnu::always_inline]] inline bool MemoryManager::DeallocateToOwnersThreadCache(void* pointer, MemoryLabel label)
{
    const size_t key = GetPointerRegistry().FindOwnerKey(pointer);
    if (!g_ThreadCacheRoutes.heapOwnerKeys[key])
        return false;
    // The label's own allocator was asked already.
    if (uint32_t(label) < uint32_t(kMemLabelSeperator) && g_ThreadCacheRoutes.labelOwnerKeys[uint32_t(label)] == key)
        return false;
    return HeapAllocator::DeallocateToThreadCache(pointer, PointerRegistry::OwnerIndexOfKey(key));
}

// The label only decides whether the thread's stack or the new/delete
// allocator is asked first; a heap block is freed by the owner the
// registry names, so a wrong label costs nothing more than the right one.
[[gnu::always_inline]] inline void MemoryManager::Deallocate(void* pointer, MemoryLabel label)
{
    if (pointer == nullptr)
        return;
    if (label == kMemNewDelete && m_NewDeleteAllocator.TryDeallocate(pointer))
        return;
    if (IsTemporaryLabel(label) && m_TempAllocator.TryDeallocate(pointer))
        return;
    BaseAllocator* owner = m_TaggedAllocators[GetPointerRegistry().FindOwner(pointer)];
    const bool freed = owner == &m_NewDeleteAllocator ? m_NewDeleteAllocator.TryDeallocate(pointer)
                       : owner != nullptr ? static_cast<HeapAllocator*>(owner)->DeallocateRegistered(pointer)
                                          : false;
    if (!freed) [[unlikely]]
        DeallocateUnderAnyLabel(pointer);
}
