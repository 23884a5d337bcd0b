#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// Four-level integer wavelet denoising (Haar, then three LeGall 5/3 levels) of
// up to three 8-bit planes with a common input stride; a plane is processed
// when it and its output are both non-null. Outputs are packed.
void DenoiseWavelet3(const uint8_t* plane1, const uint8_t* plane2, const uint8_t* plane3, int32_t width,
                     int32_t height, int32_t stride, uint8_t* out1, uint8_t* out2, uint8_t* out3);

// One plane into a width x height work image (floor gain a, threshold scale s
// and smoothing limit e in Q15 / grey levels).
void DenoisePlane(const uint8_t* src, int32_t width, int32_t height, int32_t stride, int32_t a, int32_t s, int32_t e,
                  int32_t* work);

} // namespace ZEDI::Kit
