#include "Runtime/Allocator/IphoneNewLabelAllocator.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "Runtime/Allocator/PointerRegistry.h"

IphoneNewLabelAllocator::IphoneNewLabelAllocator()
    : BaseAllocator("IOS new_delete")
{
}

IphoneNewLabelAllocator::~IphoneNewLabelAllocator()
{
    ThreadBlockCache::Flush(m_Statistics.GetSlot(), m_AllocatorID);
}

void* IphoneNewLabelAllocator::Reallocate(void* pointer, size_t size, size_t alignment)
{
    if (pointer == nullptr)
        return Allocate(size, alignment);

    if (alignment > kPlatformAlignment)
    {
        // realloc keeps only the platform's own alignment: move by hand.
        void* moved = Allocate(size, alignment);
        if (moved == nullptr)
            return nullptr;
        const size_t oldSize = malloc_usable_size(pointer);
        std::memcpy(moved, pointer, oldSize < size ? oldSize : size);
        Deallocate(pointer);
        return moved;
    }

    // Unregistered before realloc lets the old address go, since another
    // thread's malloc may take and register it at once. An unowned block
    // would corrupt the heap on its free, so a failed registration ends the
    // process.
    PointerRegistry& registry = GetPointerRegistry();
    if (!registry.Erase(pointer, m_Statistics.GetSlot()))
        return nullptr;
    // realloc to 0 bytes would free the block and still answer null.
    void* moved = std::realloc(pointer, size != 0 ? size : 1);
    void* kept = moved != nullptr ? moved : pointer;
    if (!registry.InsertWithClass(kept, m_Statistics.GetSlot(), uint8_t(UsableSizeClass(kept))))
        std::abort();
    return moved;
}

bool IphoneNewLabelAllocator::Contains(const void* pointer)
{
    return GetPointerRegistry().Contains(pointer, m_Statistics.GetSlot());
}

void IphoneNewLabelAllocator::KeepOrRelease(void* pointer, int slot, int32_t allocatorID, size_t sizeClass,
                                            PointerRegistry::Entry entry)
{
    ThreadBlockCache::Lists* lists = ThreadBlockCache::OwnListsForPush(slot, allocatorID, &ReleaseCachedBlock);
    if (lists == nullptr || lists->classes[sizeClass].room == 0)
        return std::free(pointer);
    ThreadBlockCache::PushNotedTo(*lists, sizeClass, pointer, entry);
}

// Rounded down: every block of a class holds at least its capacity.
size_t IphoneNewLabelAllocator::UsableSizeClass(void* pointer)
{
    if constexpr (!ThreadBlockCache::kEnabled)
        return 0;
    const size_t sizeClass = malloc_usable_size(pointer) / ThreadBlockCache::kGranule;
    return sizeClass <= size_t(ThreadBlockCache::kClassCount) ? sizeClass : 0;
}

size_t IphoneNewLabelAllocator::GetBlockSize(const void* pointer) const
{
    return malloc_usable_size(const_cast<void*>(pointer));
}
