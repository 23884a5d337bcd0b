#include "Runtime/Allocator/MemoryMacros.h"

#include <cstdlib>
#include <new>

#include "Runtime/Allocator/MemoryManager.h"

void* MallocInternal(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line)
{
    return AllocateThroughMemoryManager(size, alignment, label, options, file, line);
}

void* MallocWithLabel(size_t size, MemoryLabel label, const char* file, int line)
{
    return AllocateThroughMemoryManager(size, 16, label, kAllocateOptionNone, file, line);
}

void* ReallocInternal(void* pointer, size_t size, size_t alignment, MemoryLabel label, int options, const char* file,
                      int line)
{
    return GetMemoryManager().Reallocate(pointer, size, alignment, label, options, file, line);
}

void FreeWithLabel(void* pointer, MemoryLabel label)
{
    DeallocateThroughMemoryManager(pointer, label);
}

void FreeInternal(void* pointer, MemoryLabel label, const char*, int)
{
    DeallocateThroughMemoryManager(pointer, label);
}

// The global operators. Every form routes to the same manager so that any
// pairing of new and delete forms meets the same owner.
// The helpers are noexcept like the operators, so that an operator can
// end in a jump to them.
namespace
{
constexpr size_t kNewDeleteAlignment = 16;

void* NewWithLabel(size_t size, size_t alignment, const char* file) noexcept
{
    if (size == 0)
        size = 4;
    return AllocateThroughMemoryManager(size, alignment < kNewDeleteAlignment ? kNewDeleteAlignment : alignment,
                                        kMemNewDelete, kAllocateOptionNone, file, 0);
}

// The throwing forms may not return null and the engine throws nothing:
// after the out-of-memory report the process ends.
void* NewOrDie(size_t size, size_t alignment, const char* file) noexcept
{
    void* pointer = NewWithLabel(size, alignment, file);
    if (pointer == nullptr)
        std::abort();
    return pointer;
}

void DeleteWithLabel(void* pointer) noexcept
{
    DeallocateThroughMemoryManager(pointer, kMemNewDelete);
}
}

void* operator new(size_t size)
{
    return NewOrDie(size, kNewDeleteAlignment, "Overloaded New");
}

void* operator new[](size_t size)
{
    return NewOrDie(size, kNewDeleteAlignment, "Overloaded New[]");
}

void* operator new(size_t size, std::align_val_t alignment)
{
    return NewOrDie(size, size_t(alignment), "Overloaded New");
}

void* operator new[](size_t size, std::align_val_t alignment)
{
    return NewOrDie(size, size_t(alignment), "Overloaded New[]");
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return NewWithLabel(size, kNewDeleteAlignment, "Overloaded New");
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return NewWithLabel(size, kNewDeleteAlignment, "Overloaded New[]");
}

void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewWithLabel(size, size_t(alignment), "Overloaded New");
}

void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewWithLabel(size, size_t(alignment), "Overloaded New[]");
}

void operator delete(void* pointer) noexcept
{
    DeleteWithLabel(pointer);
}

void operator delete[](void* pointer) noexcept
{
    DeleteWithLabel(pointer);
}

void operator delete(void* pointer, size_t) noexcept
{
    DeleteWithLabel(pointer);
}

void operator delete[](void* pointer, size_t) noexcept
{
    DeleteWithLabel(pointer);
}

void operator delete(void* pointer, std::align_val_t) noexcept
{
    DeleteWithLabel(pointer);
}

void operator delete[](void* pointer, std::align_val_t) noexcept
{
    DeleteWithLabel(pointer);
}

void operator delete(void* pointer, size_t, std::align_val_t) noexcept
{
    DeleteWithLabel(pointer);
}

void operator delete[](void* pointer, size_t, std::align_val_t) noexcept
{
    DeleteWithLabel(pointer);
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    DeleteWithLabel(pointer);
}

void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    DeleteWithLabel(pointer);
}

void operator delete(void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    DeleteWithLabel(pointer);
}

void operator delete[](void* pointer, std::align_val_t, const std::nothrow_t&) noexcept
{
    DeleteWithLabel(pointer);
}
