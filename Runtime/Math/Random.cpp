#include "Runtime/Math/Random.h"

#include <bit>

namespace
{
// Bit pattern 0x34000001: one ulp above 2^-23, so all-ones low bits give exactly 1.
constexpr float kUnitScale = std::bit_cast<float>(0x34000001u);
constexpr uint32_t kLow23Bits = 0x7FFFFFu;
} // namespace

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

float Random01(Rand& rand)
{
    return static_cast<float>(rand.Get() & kLow23Bits) * kUnitScale;
}

float RangedRandom(Rand& rand, float a, float b)
{
    const float t = Random01(rand);
    return t * a + (1.0f - t) * b;
}

Vector3f RandomPointInsideCube(Rand& rand, const Vector3f& extents)
{
    const float x = RangedRandom(rand, -extents.x, extents.x);
    const float y = RangedRandom(rand, -extents.y, extents.y);
    const float z = RangedRandom(rand, -extents.z, extents.z);
    return Vector3f(x, y, z);
}
