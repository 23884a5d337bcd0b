#pragma once

#include <cstdint>

namespace ZEDI::Kit
{

// Solves A x = b for a symmetric n x n system (n <= 8) given by its upper
// triangle (a[i * n + j], j >= i), in single precision: the Cholesky factor
// (each entry's sums in ascending order, then its division by the pivot),
// then forward and back substitution. False when a pivot is not positive.
bool CholeskySolve(const float* a, const float* b, int32_t n, float* x);

} // namespace ZEDI::Kit
