#pragma once
// Test data with no pattern a codec or blitter could lean on, the same on every run.

#include <cstddef>
#include <cstdint>
#include <vector>

// The low bytes of a 32-bit xorshift stream from the seed.
inline std::vector<uint8_t> NoiseBytes(size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
    {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        byte = static_cast<uint8_t>(seed);
    }
    return bytes;
}
