#pragma once

// Vector bodies of the patch kernels.

#include <cstdint>

namespace ZEDI::Kit
{

// The 17 x 17 patch sampled from the 25 x 25 one along the Q14 rotation
// (cosine, sine), with the scalar form's fixed-point steps and truncations.
void RotatedPatch17x17Avx2(const uint8_t* patch25, uint8_t* patch17, int32_t cosine, int32_t sine);

} // namespace ZEDI::Kit
