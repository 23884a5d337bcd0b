#include "Tests/Runtime/GfxDevice/opengles20/RefusedAllocations.h"

#include <cstdint>

extern "C" void* __libc_malloc(size_t bytes);

namespace
{
// Static thread storage: reading it never calls the allocator.
__attribute__((tls_model("initial-exec"))) thread_local size_t tLimit = SIZE_MAX;
} // namespace

// The program's own malloc comes before the C library's; every request it
// does not refuse is passed on, so free and realloc stay the library's.
extern "C" void* malloc(size_t bytes)
{
    return bytes > tLimit ? nullptr : __libc_malloc(bytes);
}

RefusedAllocations::RefusedAllocations(size_t limit) : m_Previous(tLimit)
{
    tLimit = limit;
}

RefusedAllocations::~RefusedAllocations()
{
    tLimit = m_Previous;
}
