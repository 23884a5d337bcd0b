#pragma once

// Patch kernels of natural-feature matching: a rotated 17x17 patch out of a
// 25x25 one, the 36-value signed descriptor of a 17x17 patch, and whole-image
// resampling at a constant sub-pixel offset.

#include <cstdint>

namespace ZEDI::Kit
{

// `angle` in 1/1024 of a turn, taken modulo 1024 and rounded to 1/256.
void RotatedPatch17x17U8(const uint8_t* patch25, uint8_t* patch17, int32_t angle);

// 0 with the descriptor and its squared length written; -1 for a patch
// without gradient (outputs untouched).
int32_t PatchDescriptor36(const uint8_t* patch17, int8_t* descriptor, int32_t* squaredLength);

// Weights fx, fy in 1/128 (0..128). Reads one column and one row beyond the
// width x height destination: the caller provides them.
void ShiftBilinearU8(const uint8_t* source, int32_t width, int32_t stride, int32_t height, int32_t fx, int32_t fy,
                     uint8_t* destination);
void ShiftBilinearF32(const uint8_t* source, int32_t width, int32_t stride, int32_t height, float fx, float fy,
                      float* destination);

} // namespace ZEDI::Kit
