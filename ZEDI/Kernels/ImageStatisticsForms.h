#pragma once

// Vector bodies of the integral tables and the narrow histograms.

#include <cstddef>
#include <cstdint>

namespace ZEDI::Kit
{

// Sum-table entries of one row, 16 pixels at a time: out[i] = (row[0] + ...
// + row[i]) + above[i], continuing `rowSum`, which ends as the running sum.
// Returns the first pixel left to the scalar loop.
int32_t IntegralRowSse2(const uint8_t* row, int32_t width, const int32_t* above, int32_t* out, int32_t& rowSum);
int32_t IntegralRowAvx2(const uint8_t* row, int32_t width, const int32_t* above, int32_t* out, int32_t& rowSum);
int32_t IntegralRowAvx512(const uint8_t* row, int32_t width, const int32_t* above, int32_t* out, int32_t& rowSum);
// The AVX-512 row's arithmetic in portable code.
int32_t IntegralRowAvx512Twin(const uint8_t* row, int32_t width, const int32_t* above, int32_t* out, int32_t& rowSum);

// AddNarrowRegionHistogram for rows of at least 32 pixels.
int32_t AddNarrowRegionHistogramAvx2(const uint8_t* image, size_t stride, int32_t width, int32_t height,
                                     uint32_t* counts);
// The same for a processor that has, beside AVX-512, its byte permutes, bit
// counts per byte and bit-matrix products (VBMI, BITALG, GFNI).
int32_t AddNarrowRegionHistogramAvx512(const uint8_t* image, size_t stride, int32_t width, int32_t height,
                                       uint32_t* counts);

// While set, the integral tables run the twin wherever a vector form would
// run, so that a processor without AVX-512 checks that form's arithmetic.
void ForceIntegralRowAvx512Twin(bool on);

} // namespace ZEDI::Kit
