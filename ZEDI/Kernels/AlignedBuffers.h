#pragma once

#include <cstddef>
#include <cstdint>

namespace ZEDI::Kit
{

// Aligned block from the C allocator; the byte before the returned address
// holds the distance back to the allocator's address. Alignment: a power of
// two up to 128. Null when the allocator fails.
void* AlignedAlloc(size_t size, size_t alignment);
void AlignedFree(void* p);

// A growable 16-byte-aligned buffer for the detectors' per-call scratch. Its
// pages are not locked: on this host locking and unlocking the megabyte a
// frame needs took a tenth of the oriented-FAST time, needs locked-memory
// headroom, and a desktop does not page such a buffer out anyway.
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

} // namespace ZEDI::Kit
