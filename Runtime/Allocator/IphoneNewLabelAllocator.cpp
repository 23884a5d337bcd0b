#include "Runtime/Allocator/IphoneNewLabelAllocator.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "Runtime/Allocator/PointerRegistry.h"

namespace
{
// glibc's malloc alignment on x86-64.
constexpr size_t kPlatformAlignment = 16;

void* PlatformAllocate(size_t size, size_t alignment)
{
    if (alignment <= kPlatformAlignment)
        return std::malloc(size);
    void* pointer = nullptr;
    return posix_memalign(&pointer, alignment, size) == 0 ? pointer : nullptr;
}
}

IphoneNewLabelAllocator::IphoneNewLabelAllocator()
    : BaseAllocator("IOS new_delete")
{
}

void* IphoneNewLabelAllocator::Allocate(size_t size, size_t alignment)
{
    void* pointer = PlatformAllocate(size, alignment);
    if (pointer == nullptr)
        return nullptr;
    if (!GetPointerRegistry().Insert(pointer, m_Statistics.GetSlot()))
    {
        std::free(pointer);
        return nullptr;
    }
    // The only statistic this allocator keeps: the frame-allocation checks read it.
    m_Statistics.CountAllocation();
    return pointer;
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

bool IphoneNewLabelAllocator::TryDeallocate(void* pointer)
{
    if (pointer == nullptr || !GetPointerRegistry().Erase(pointer, m_Statistics.GetSlot()))
        return false;
    std::free(pointer);
    return true;
}

bool IphoneNewLabelAllocator::Contains(const void* pointer)
{
    return GetPointerRegistry().Contains(pointer, m_Statistics.GetSlot());
}

size_t IphoneNewLabelAllocator::GetBlockSize(const void* pointer) const
{
    return malloc_usable_size(const_cast<void*>(pointer));
}
