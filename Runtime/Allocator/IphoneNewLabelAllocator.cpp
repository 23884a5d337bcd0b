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
    if (!registry.Insert(moved != nullptr ? moved : pointer, m_Statistics.GetSlot()))
        std::abort();
    return moved;
}

bool IphoneNewLabelAllocator::Contains(const void* pointer)
{
    return GetPointerRegistry().Contains(pointer, m_Statistics.GetSlot());
}

size_t IphoneNewLabelAllocator::GetBlockSize(const void* pointer) const
{
    return malloc_usable_size(const_cast<void*>(pointer));
}
