#include "Runtime/Allocator/IphoneNewLabelAllocator.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>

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
    bool registered;
    {
        Mutex::AutoLock lock(m_Mutex);
        registered = m_Registry.Insert(pointer);
        // The only statistic this allocator keeps: the frame-allocation checks read it.
        if (registered)
            ++m_TotalAllocationCount;
    }
    if (!registered)
    {
        std::free(pointer);
        return nullptr;
    }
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

    // Under the lock: once realloc has released the old address another
    // thread's malloc may take it and register it. An unowned block would
    // corrupt the heap on its free, so a failed registration ends the process.
    Mutex::AutoLock lock(m_Mutex);
    m_Registry.Erase(pointer);
    // realloc to 0 bytes would free the block and still answer null.
    void* moved = std::realloc(pointer, size != 0 ? size : 1);
    if (!m_Registry.Insert(moved != nullptr ? moved : pointer))
        std::abort();
    return moved;
}

void IphoneNewLabelAllocator::Deallocate(void* pointer)
{
    if (pointer == nullptr)
        return;
    {
        Mutex::AutoLock lock(m_Mutex);
        m_Registry.Erase(pointer);
    }
    std::free(pointer);
}

bool IphoneNewLabelAllocator::Contains(const void* pointer)
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Registry.Contains(pointer);
}

size_t IphoneNewLabelAllocator::GetBlockSize(const void* pointer) const
{
    return malloc_usable_size(const_cast<void*>(pointer));
}
