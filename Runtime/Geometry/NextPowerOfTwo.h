#pragma once

#include <cstdint>

// The smallest power of two >= v; 0 for 0 (and for values above 2^31, which wrap).
inline uint32_t NextPowerOfTwo(uint32_t v)
{
    v -= 1;
    v |= v >> 16;
    v |= v >> 8;
    v |= v >> 4;
    v |= v >> 2;
    v |= v >> 1;
    return v + 1;
}
