#pragma once

#include <cstddef>
#include <cstdint>

namespace ZEDI
{

// Aligned block from the C allocator; the byte before the returned address
// holds the distance back to the allocator's address. Alignment: a power of
// two up to 128. Null when the allocator fails.
void* AlignedAlloc(size_t size, size_t alignment);
void AlignedFree(void* p);

// A growable 16-byte-aligned buffer whose pages are locked while held. Locking
// is best effort: a process over its locked-memory limit still gets the buffer.
struct LockedBuffer
{
    size_t capacity;
    size_t size;
    void* raw;
    void* aligned;

    // 1 on success, 0 when the allocator fails (size becomes 0).
    static int32_t Resize(LockedBuffer* buffer, size_t size, bool keep);
    static void Release(LockedBuffer* buffer);
};

} // namespace ZEDI
