#pragma once

#include <cstddef>

// While one lives, the C library's malloc refuses the calling thread's
// requests of more than limit bytes, as an exhausted heap would.
class RefusedAllocations
{
public:
    explicit RefusedAllocations(size_t limit);
    ~RefusedAllocations();
    RefusedAllocations(const RefusedAllocations&) = delete;
    RefusedAllocations& operator=(const RefusedAllocations&) = delete;

    // False under the address sanitizer, whose allocator stands where the
    // program's own malloc would: a block from the C library's would then be
    // freed into the sanitizer's.
    static bool Available();

private:
    size_t m_Previous;
};
