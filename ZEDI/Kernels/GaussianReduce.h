#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// 5x5 binomial reduce to (w/2) x (h/2); taps outside the image are dropped and
// the sum is divided by the weights that remain. Packed rows.
void ReduceGaussianU8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst);
void ReduceGaussianF32(const float* src, uint32_t width, uint32_t height, float* dst);

} // namespace ZEDI::Kit
