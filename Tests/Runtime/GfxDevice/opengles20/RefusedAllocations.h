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

private:
    size_t m_Previous;
};
