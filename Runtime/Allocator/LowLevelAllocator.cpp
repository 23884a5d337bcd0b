#include "Runtime/Allocator/LowLevelAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
void* StoreSizeAndSkipPrefix(void* block, size_t size)
{
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, &size, sizeof(size));
    return static_cast<char*>(block) + LowLevelAllocator::kPrefixSize;
}

void* RealBlock(void* pointer)
{
    return static_cast<char*>(pointer) - LowLevelAllocator::kPrefixSize;
}

bool AddOverflows(size_t size)
{
    return size > SIZE_MAX - LowLevelAllocator::kPrefixSize;
}
}

void* LowLevelAllocator::Malloc(size_t size)
{
    if (AddOverflows(size))
        return nullptr;
    return StoreSizeAndSkipPrefix(std::malloc(size + kPrefixSize), size);
}

void* LowLevelAllocator::Realloc(void* pointer, size_t size)
{
    if (pointer == nullptr)
        return Malloc(size);
    if (AddOverflows(size))
        return nullptr;
    return StoreSizeAndSkipPrefix(std::realloc(RealBlock(pointer), size + kPrefixSize), size);
}

void LowLevelAllocator::Free(void* pointer)
{
    if (pointer != nullptr)
        std::free(RealBlock(pointer));
}

void* LowLevelAllocator::Calloc(size_t count, size_t size)
{
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    const size_t total = count * size;
    void* pointer = Malloc(total);
    if (pointer != nullptr)
        std::memset(RealBlock(pointer), 0, total + kPrefixSize);
    return pointer;
}
