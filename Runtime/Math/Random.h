#pragma once

// The xorshift-128 generator: four 32-bit words of state.

#include <cstdint>

class Rand
{
public:
    explicit Rand(uint32_t seed = 0) { SetSeed(seed); }

    void SetSeed(uint32_t seed);
    uint32_t Get();
    // The state word x: the seed until the first draw shifts it out.
    uint32_t GetFirstWord() const { return x; }

private:
    uint32_t x, y, z, w;
};
