#pragma once

#include <cstddef>
#include <cstdint>

namespace ZEDI::Kit
{

// Sums over the n values of a tracking window. The float vector forms add in
// lanes and so differ from the in-order scalar sums by float rounding only;
// the 8-bit forms add in order.

// Structure tensor: sxx = sum gx^2, sxy = sum gx gy, syy = sum gy^2.
struct TensorSums
{
    float xx, xy, yy;
};
TensorSums WindowTensorSums(const float* gx, const float* gy, size_t n);
TensorSums WindowTensorSums(const int8_t* gx, const int8_t* gy, size_t n);

// Mismatch vector: x = sum d gx, y = sum d gy.
struct MismatchSums
{
    float x, y;
};
MismatchSums WindowMismatchSums(const float* d, const float* gx, const float* gy, size_t n);
MismatchSums WindowMismatchSums(const int8_t* d, const int8_t* gx, const int8_t* gy, size_t n);

// sum |d|.
float WindowAbsoluteSum(const float* d, size_t n);
float WindowAbsoluteSum(const int8_t* d, size_t n);

} // namespace ZEDI::Kit
