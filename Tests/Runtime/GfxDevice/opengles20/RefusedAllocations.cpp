#include "Tests/Runtime/GfxDevice/opengles20/RefusedAllocations.h"

#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORVO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZORVO_ADDRESS_SANITIZER 1
#endif

namespace
{
// Static thread storage: reading it never calls the allocator.
__attribute__((tls_model("initial-exec"))) thread_local size_t tLimit = SIZE_MAX;
} // namespace

#ifndef ZORVO_ADDRESS_SANITIZER
extern "C" void* __libc_malloc(size_t bytes);

// The program's own malloc comes before the C library's; every request it
// does not refuse is passed on, so free and realloc stay the library's.
extern "C" void* malloc(size_t bytes)
{
    return bytes > tLimit ? nullptr : __libc_malloc(bytes);
}

bool RefusedAllocations::Available()
{
    return true;
}
#else
bool RefusedAllocations::Available()
{
    return false;
}
#endif

RefusedAllocations::RefusedAllocations(size_t limit) : m_Previous(tLimit)
{
    tLimit = limit;
}

RefusedAllocations::~RefusedAllocations()
{
    tLimit = m_Previous;
}
