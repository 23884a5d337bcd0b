#include "ZEDI/Kernels/AlignedBuffers.h"

#include <cstdlib>

namespace ZEDI::Kit
{

void* AlignedAlloc(size_t size, size_t alignment)
{
    uint8_t* raw = static_cast<uint8_t*>(std::malloc(size + alignment + 1));
    if (raw == nullptr)
        return nullptr;
    const uintptr_t base = reinterpret_cast<uintptr_t>(raw) + 2;
    const uintptr_t aligned = (base + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1);
    uint8_t* p = reinterpret_cast<uint8_t*>(aligned);
    p[-1] = static_cast<uint8_t>(p - raw);
    return p;
}

void AlignedFree(void* p)
{
    if (p == nullptr)
        return;
    uint8_t* bytes = static_cast<uint8_t*>(p);
    std::free(bytes - bytes[-1]);
}

int32_t LockedBuffer::Resize(LockedBuffer* buffer, size_t size, bool keep)
{
    if (!keep || buffer->capacity < size)
        Release(buffer);
    buffer->size = size;
    if (buffer->capacity >= size)
        return 1;
    void* raw = std::malloc(size + 15);
    if (raw == nullptr)
    {
        buffer->size = 0;
        return 0;
    }
    buffer->raw = raw;
    buffer->aligned = reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(raw) + 15) & ~static_cast<uintptr_t>(15));
    buffer->capacity = size;
    return 1;
}

void LockedBuffer::Release(LockedBuffer* buffer)
{
    if (buffer->raw == nullptr)
        return;
    std::free(buffer->raw);
    *buffer = LockedBuffer{0, 0, nullptr, nullptr};
}

} // namespace ZEDI::Kit
