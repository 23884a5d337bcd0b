#include "External/NavMeshLib/Core/Include/NavAlloc.h"

#include <cstddef>

#include "Runtime/Allocator/MemoryMacros.h"

namespace
{
// Tile blocks and library objects hold pointers, so the block alignment is that of any object.
constexpr size_t kNavAllocAlignment = alignof(std::max_align_t);

void* dtAllocDefault(size_t size)
{
    return MallocInternal(size, kNavAllocAlignment, kMemNavigation, kAllowAllocationFailure,
                          "External/NavMeshLib/Core/Source/NavAlloc", __LINE__);
}

void dtFreeDefault(void* pointer)
{
    FreeWithLabel(pointer, kMemNavigation);
}
} // namespace

void* dtAlloc(size_t size)
{
    return dtAllocDefault(size);
}

void dtFree(void* pointer)
{
    if (pointer != nullptr)
        dtFreeDefault(pointer);
}
