#include "Runtime/Math/Simd/MatrixKernels.h"

#include "Runtime/Math/Simd/KernelSet.h"

void CopyMatrix(const float* src, float* dst)
{
    GetActiveKernels().copyMatrix(src, dst);
}

void TransposeMatrix4x4(const Matrix4x4f* src, Matrix4x4f* dst)
{
    GetActiveKernels().transposeMatrix4x4(src, dst);
}

void MultiplyMatrices4x4(const Matrix4x4f* lhs, const Matrix4x4f* rhs, Matrix4x4f* out)
{
    GetActiveKernels().multiplyMatrices4x4(lhs, rhs, out);
}

void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count)
{
    GetActiveKernels().multiplyMatrixArrayWithBase4x4(base, a, b, out, count);
}
