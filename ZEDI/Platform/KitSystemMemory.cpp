#include "ZEDI/Platform/KitPlatform.h"

#include <cstdlib>
#include <cstring>
#include <limits>

// Layout of an aligned block: the raw block holds size + alignment + one
// pointer - 1 bytes; the aligned address is (raw + alignment + pointer - 1)
// rounded down to the alignment, so a full pointer to the raw block fits just
// before it and the end stays inside the raw block.

void* KitSystemMalloc(size_t size)
{
    return std::malloc(size);
}

void KitSystemFree(void* block)
{
    std::free(block);
}

void* KitSystemAlignedAlloc(size_t size, size_t alignment)
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0) {
        KitSetError(kKitErrorInvalidArgument);
        return nullptr;
    }
    const size_t slack = alignment + sizeof(void*) - 1;
    if (size > std::numeric_limits<size_t>::max() - slack) {
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    void* raw = std::malloc(size + slack);
    if (raw == nullptr) {
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    const uintptr_t aligned = (reinterpret_cast<uintptr_t>(raw) + slack) & ~(uintptr_t(alignment) - 1);
    std::memcpy(reinterpret_cast<void*>(aligned - sizeof(void*)), &raw, sizeof(void*));
    return reinterpret_cast<void*>(aligned);
}

void KitSystemAlignedFree(void* address)
{
    if (address == nullptr) {
        return;
    }
    void* raw = nullptr;
    std::memcpy(&raw, static_cast<char*>(address) - sizeof(void*), sizeof(void*));
    std::free(raw);
}
