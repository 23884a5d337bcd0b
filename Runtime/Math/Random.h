#pragma once

// The xorshift-128 generator: four 32-bit words of state.

#include <cstdint>

#include "Runtime/Math/Vector3.h"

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

// t from the low 23 bits, reaching exactly 1 for all ones.
float Random01(Rand& rand);
// t × a + (1 − t) × b: callers pass (minimum, maximum), and both ends can occur.
float RangedRandom(Rand& rand, float a, float b);
// Each axis between −extent and +extent, drawn x, y, z.
Vector3f RandomPointInsideCube(Rand& rand, const Vector3f& extents);
