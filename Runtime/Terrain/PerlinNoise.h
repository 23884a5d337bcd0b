#pragma once

// Ken Perlin's improved noise (2002 reference) in two dimensions, evaluated
// at z = 0. Scripts, the tree sway and the detail variation share it.

#include <cstdint>

// The reference permutation table.
extern const uint8_t kPerlinPermutation[256];

namespace PerlinNoise
{
// The raw noise, about -0.7 to 0.8; mirrored at both axes, period 256.
float Noise2(float x, float y);
// The noise remapped to roughly [0, 1].
float Noise01(float x, float y);
}
