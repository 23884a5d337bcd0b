#include "Runtime/Math/Random.h"

// Unsigned arithmetic wraps around, as the seeding expects.
void Rand::SetSeed(uint32_t seed)
{
    x = seed;
    y = seed * 1812433253u + 1u;
    z = seed * 88293849u + 1812433254u;
    w = seed * 1790253981u + 1900727103u;
}

uint32_t Rand::Get()
{
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}
