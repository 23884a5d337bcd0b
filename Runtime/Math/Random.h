#pragma once

// The xorshift-128 generator: four 32-bit words of state.

#include <cstdint>

class Rand
{
public:
    explicit Rand(uint32_t seed = 0) { SetSeed(seed); }

    void SetSeed(uint32_t seed);
    uint32_t Get();

private:
    uint32_t x, y, z, w;
};
