#pragma once

// 4x4 matrix kernels. CopyMatrix, TransposeMatrix4x4 and MultiplyMatrices4x4
// read all their input before writing, so out may be one of the inputs.

#include <cstddef>

struct Matrix4x4f;

void CopyMatrix(const float* src, float* dst);
void TransposeMatrix4x4(const Matrix4x4f* src, Matrix4x4f* dst);
// out = lhs * rhs.
void MultiplyMatrices4x4(const Matrix4x4f* lhs, const Matrix4x4f* rhs, Matrix4x4f* out);
// out[i] = base * (a[i] * b[i]); out must not overlap a or b.
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count);
