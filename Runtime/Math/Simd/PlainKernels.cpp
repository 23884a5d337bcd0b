// The plain-loop bodies. Each sums its products in the same order as the
// vector bodies, so both give bit-identical results.

#include "Runtime/Math/Simd/KernelSet.h"

#include "Runtime/Math/Matrix4x4.h"

#include <cstring>

namespace
{
// Rows 0 to 2 of a 4x4 matrix, column-major, as a skin or batch vertex
// needs them.
struct AffineColumns
{
    float c[4][3];
};

struct PlainIsa
{
    static AffineColumns LoadColumns(const Matrix4x4f& m)
    {
        AffineColumns a;
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 3; ++row)
                a.c[column][row] = m.m_Data[column * 4 + row];
        return a;
    }

    static AffineColumns BlendBones(const Matrix4x4f* bones, int32_t index)
    {
        return LoadColumns(bones[index]);
    }

    static AffineColumns BlendBones(const Matrix4x4f* bones, const BoneInfluence2& influence)
    {
        const float* b0 = bones[influence.boneIndex[0]].m_Data;
        const float* b1 = bones[influence.boneIndex[1]].m_Data;
        const float w0 = influence.weight[0], w1 = influence.weight[1];
        AffineColumns a;
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 3; ++row)
            {
                const int i = column * 4 + row;
                a.c[column][row] = b0[i] * w0 + b1[i] * w1;
            }
        return a;
    }

    static AffineColumns BlendBones(const Matrix4x4f* bones, const BoneInfluence& influence)
    {
        const float* b0 = bones[influence.boneIndex[0]].m_Data;
        const float* b1 = bones[influence.boneIndex[1]].m_Data;
        const float* b2 = bones[influence.boneIndex[2]].m_Data;
        const float* b3 = bones[influence.boneIndex[3]].m_Data;
        const float w0 = influence.weight[0], w1 = influence.weight[1], w2 = influence.weight[2], w3 = influence.weight[3];
        AffineColumns a;
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 3; ++row)
            {
                const int i = column * 4 + row;
                a.c[column][row] = b0[i] * w0 + b1[i] * w1 + b2[i] * w2 + b3[i] * w3;
            }
        return a;
    }

    static void TransformPoint(const AffineColumns& m, const uint8_t* in, uint8_t* out)
    {
        float v[3];
        std::memcpy(v, in, sizeof(v));
        float r[3];
        for (int row = 0; row < 3; ++row)
            r[row] = m.c[0][row] * v[0] + m.c[1][row] * v[1] + m.c[2][row] * v[2] + m.c[3][row];
        std::memcpy(out, r, sizeof(r));
    }

    static void TransformDirection(const AffineColumns& m, const uint8_t* in, uint8_t* out)
    {
        float v[3];
        std::memcpy(v, in, sizeof(v));
        float r[3];
        for (int row = 0; row < 3; ++row)
            r[row] = m.c[0][row] * v[0] + m.c[1][row] * v[1] + m.c[2][row] * v[2];
        std::memcpy(out, r, sizeof(r));
    }

    // xyz as a direction, w copied.
    static void TransformTangent(const AffineColumns& m, const uint8_t* in, uint8_t* out)
    {
        TransformDirection(m, in, out);
        std::memcpy(out + 12, in + 12, 4);
    }

    // Prefetching is left to the hardware here.
    template<int Bones, class Influence>
    static void PrefetchSkinInput(const uint8_t*, const Influence*) {}
    static void PrefetchBatchInput(const uint8_t*) {}

    static void CopyMatrix(const float* src, float* dst)
    {
        float copy[16];
        std::memcpy(copy, src, sizeof(copy));
        std::memcpy(dst, copy, sizeof(copy));
    }

    static void TransposeMatrix4x4(const Matrix4x4f* src, Matrix4x4f* dst)
    {
        Matrix4x4f result;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                result.Get(row, column) = src->Get(column, row);
        *dst = result;
    }

    static void MultiplyMatrices4x4(const Matrix4x4f* lhs, const Matrix4x4f* rhs, Matrix4x4f* out)
    {
        Matrix4x4f result;
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                result.Get(row, column) = lhs->Get(row, 0) * rhs->Get(0, column) + lhs->Get(row, 1) * rhs->Get(1, column)
                                        + lhs->Get(row, 2) * rhs->Get(2, column) + lhs->Get(row, 3) * rhs->Get(3, column);
        *out = result;
    }

    static void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
        {
            Matrix4x4f product;
            MultiplyMatrices4x4(&a[i], &b[i], &product);
            MultiplyMatrices4x4(base, &product, &out[i]);
        }
    }
};
}

constinit const KernelSet kPlainKernels = MakeKernelSet<PlainIsa>();
