#pragma once

// Vector bodies of the float window sums. Each returns the lanes' totals of
// the first values it took and, through `done`, how many that was; the
// caller adds the rest in order.

#include "ZEDI/Kernels/WindowSums.h"

namespace ZEDI::Kit
{

TensorSums WindowTensorSumsSse2(const float* gx, const float* gy, size_t n, size_t& done);
TensorSums WindowTensorSumsAvx2(const float* gx, const float* gy, size_t n, size_t& done);
MismatchSums WindowMismatchSumsSse2(const float* d, const float* gx, const float* gy, size_t n, size_t& done);
MismatchSums WindowMismatchSumsAvx2(const float* d, const float* gx, const float* gy, size_t n, size_t& done);
float WindowAbsoluteSumSse2(const float* d, size_t n, size_t& done);
float WindowAbsoluteSumAvx2(const float* d, size_t n, size_t& done);

} // namespace ZEDI::Kit
