#pragma once

// Vector body of the robust pose step's normal equations; it forms every
// entry as the portable form does, so the sums agree bit for bit.

#include <cstdint>

namespace ZEDI::Kit
{

// The six rows of J^T J with J^T e as a seventh column and a zero eighth,
// by rows of eight (block[8 * i + j]); see AccumulateTukeyNormalEquations.
void AccumulateTukeyRowsAvx2(const float* projections, const float* residuals, const float* inverseDepths,
                             const float* squaredErrors, int32_t n, float c2, float block[48]);

} // namespace ZEDI::Kit
