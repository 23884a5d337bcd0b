#include "Runtime/Math/Matrix4x4.h"

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Simd/MatrixKernels.h"

#include <algorithm>
#include <cstring>
#include <utility>

Matrix4x4f::Matrix4x4f(const Matrix3x3f& other)
{
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
            Get(row, column) = other.Get(row, column);
        Get(3, column) = 0.0f;
        Get(column, 3) = 0.0f;
    }
    Get(3, 3) = 1.0f;
}

Matrix4x4f::Matrix4x4f(const float* data)
{
    std::memcpy(m_Data, data, sizeof(m_Data));
}

Matrix4x4f& Matrix4x4f::operator*=(const Matrix4x4f& other)
{
    Matrix4x4f product;
    MultiplyMatrices4x4(this, &other, &product);
    return *this = product;
}

Matrix4x4f operator*(const Matrix4x4f& lhs, const Matrix4x4f& rhs)
{
    Matrix4x4f product;
    MultiplyMatrices4x4(&lhs, &rhs, &product);
    return product;
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    return *this = identity;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    std::fill(m_Data, m_Data + 16, 0.0f);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& t)
{
    SetIdentity();
    SetPosition(t);
    return *this;
}

Matrix4x4f& Matrix4x4f::Translate(const Vector3f& t)
{
    for (int row = 0; row < 4; ++row)
        Get(row, 3) += Get(row, 0) * t.x + Get(row, 1) * t.y + Get(row, 2) * t.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& s)
{
    SetIdentity();
    m_Data[0] = s.x;
    m_Data[5] = s.y;
    m_Data[10] = s.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::Scale(const Vector3f& s)
{
    for (int row = 0; row < 4; ++row)
    {
        Get(row, 0) *= s.x;
        Get(row, 1) *= s.y;
        Get(row, 2) *= s.z;
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& position, const Quaternionf& rotation)
{
    QuaternionToMatrix(rotation, *this);
    SetPosition(position);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    QuaternionToMatrix(rotation, *this);
    for (int row = 0; row < 3; ++row)
    {
        Get(row, 0) *= scale.x;
        Get(row, 1) *= scale.y;
        Get(row, 2) *= scale.z;
    }
    SetPosition(position);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetInverseTR(const Vector3f& position, const Quaternionf& rotation)
{
    QuaternionToMatrix(Conjugate(rotation), *this);
    SetPosition(MultiplyVector3(-position));
    return *this;
}

Matrix4x4f& Matrix4x4f::SetBasisRows(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    SetIdentity();
    for (int column = 0; column < 3; ++column)
    {
        Get(0, column) = a[column];
        Get(1, column) = b[column];
        Get(2, column) = c[column];
    }
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    SetIdentity();
    const float deltaX = right - left;
    const float deltaY = top - bottom;
    const float deltaZ = zFar - zNear;
    m_Data[0] = 2.0f / deltaX;
    m_Data[12] = -(left + right) / deltaX;
    m_Data[5] = 2.0f / deltaY;
    m_Data[13] = -(bottom + top) / deltaY;
    m_Data[10] = -2.0f / deltaZ;
    m_Data[14] = -(zNear + zFar) / deltaZ;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveFromCotangent(float cotangent, float zNear, float zFar)
{
    SetZero();
    m_Data[0] = cotangent;
    m_Data[5] = cotangent;
    m_Data[10] = (zNear + zFar) / (zNear - zFar);
    m_Data[14] = 2.0f * zNear * zFar / (zNear - zFar);
    m_Data[11] = -1.0f;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar)
{
    const float halfAngle = (fovyDegrees * 0.5f / 360.0f) * 2.0f * kPI;
    const float cotangent = std::cos(halfAngle) / std::sin(halfAngle);
    SetPerspectiveFromCotangent(cotangent, zNear, zFar);
    m_Data[0] = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    for (int row = 0; row < 4; ++row)
        for (int column = row + 1; column < 4; ++column)
            std::swap(Get(row, column), Get(column, row));
    return *this;
}

bool Matrix4x4f::IsIdentity(float epsilon) const
{
    for (int i = 0; i < 16; ++i)
    {
        const float expected = (i % 5 == 0) ? 1.0f : 0.0f;
        if (!(Abs(m_Data[i] - expected) < epsilon))
            return false;
    }
    return true;
}

// Gauss-Jordan elimination with partial pivoting on a 4 x 8 array. Only a
// strictly larger pivot swaps rows, so ties keep the upper row.
bool Matrix4x4f::InvertWithPivoting(const Matrix4x4f& in, Matrix4x4f& out)
{
    float work[4][8];
    float* r[4] = {work[0], work[1], work[2], work[3]};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            r[row][column] = in.Get(row, column);
            r[row][column + 4] = row == column ? 1.0f : 0.0f;
        }

    auto fail = [&out]() {
        out.SetZero();
        return false;
    };
    auto pivot = [&r](int column, int firstRow) {
        for (int row = 3; row > firstRow; --row)
            if (Abs(r[row][column]) > Abs(r[row - 1][column]))
                std::swap(r[row], r[row - 1]);
    };
    // Removes column `column` from the rows below; the right half only
    // where the pivot row has a non-zero entry.
    auto eliminate = [&r](int column, bool fullRightHalf) {
        for (int row = column + 1; row < 4; ++row)
        {
            const float factor = r[row][column] / r[column][column];
            for (int c = column + 1; c < 4; ++c)
                r[row][c] -= factor * r[column][c];
            for (int c = 4; c < 8; ++c)
                if (fullRightHalf || r[column][c] != 0.0f)
                    r[row][c] -= factor * r[column][c];
        }
    };

    pivot(0, 0);
    if (r[0][0] == 0.0f)
        return fail();
    eliminate(0, false);

    pivot(1, 1);
    if (r[1][1] == 0.0f)
        return fail();
    eliminate(1, false);

    pivot(2, 2);
    if (r[2][2] == 0.0f)
        return fail();
    eliminate(2, true);

    if (r[3][3] == 0.0f)
        return fail();

    // Back substitution: each row reduced against the rows below it, then
    // divided by its pivot.
    for (int row = 3; row >= 0; --row)
    {
        for (int c = 4; c < 8; ++c)
        {
            float value = r[row][c];
            for (int below = row + 1; below < 4; ++below)
                value -= r[row][below] * r[below][c];
            r[row][c] = value / r[row][row];
        }
    }

    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out.Get(row, column) = r[row][column + 4];
    return true;
}

bool Matrix4x4f::InvertAffine(const Matrix4x4f& in, Matrix4x4f& out)
{
    const float m00 = in.Get(0, 0), m01 = in.Get(0, 1), m02 = in.Get(0, 2), m03 = in.Get(0, 3);
    const float m10 = in.Get(1, 0), m11 = in.Get(1, 1), m12 = in.Get(1, 2), m13 = in.Get(1, 3);
    const float m20 = in.Get(2, 0), m21 = in.Get(2, 1), m22 = in.Get(2, 2), m23 = in.Get(2, 3);

    // The non-negative and the negative products are summed apart, then added.
    float positive = 0.0f;
    float negative = 0.0f;
    auto accumulate = [&](float term) {
        if (term >= 0.0f)
            positive += term;
        else
            negative += term;
    };
    accumulate(m00 * m11 * m22);
    accumulate(m10 * m21 * m02);
    accumulate(m20 * m01 * m12);
    accumulate(-m20 * m11 * m02);
    accumulate(-m10 * m01 * m22);
    accumulate(-m00 * m21 * m12);
    const float det = positive + negative;

    if (static_cast<double>(det) * static_cast<double>(det) < 1e-25)
    {
        out.SetZero();
        return false;
    }

    const float invDet = 1.0f / det;
    const float i00 = (m11 * m22 - m21 * m12) * invDet;
    const float i01 = -(m01 * m22 - m21 * m02) * invDet;
    const float i02 = (m01 * m12 - m11 * m02) * invDet;
    const float i10 = -(m10 * m22 - m20 * m12) * invDet;
    const float i11 = (m00 * m22 - m20 * m02) * invDet;
    const float i12 = -(m00 * m12 - m10 * m02) * invDet;
    const float i20 = (m10 * m21 - m20 * m11) * invDet;
    const float i21 = -(m00 * m21 - m20 * m01) * invDet;
    const float i22 = (m00 * m11 - m10 * m01) * invDet;

    out = Matrix4x4f(i00, i01, i02, -(i00 * m03 + i01 * m13 + i02 * m23),
                     i10, i11, i12, -(i10 * m03 + i11 * m13 + i12 * m23),
                     i20, i21, i22, -(i20 * m03 + i21 * m13 + i22 * m23),
                     0.0f, 0.0f, 0.0f, 1.0f);
    return true;
}

void MultiplyAffineMatrices(const Matrix4x4f& lhs, const Matrix4x4f& rhs, Matrix4x4f& out)
{
    Matrix4x4f result;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            result.Get(row, column) = lhs.Get(row, 0) * rhs.Get(0, column) + lhs.Get(row, 1) * rhs.Get(1, column) + lhs.Get(row, 2) * rhs.Get(2, column);
        result.Get(row, 3) = lhs.Get(row, 0) * rhs.Get(0, 3) + lhs.Get(row, 1) * rhs.Get(1, 3) + lhs.Get(row, 2) * rhs.Get(2, 3) + lhs.Get(row, 3);
    }
    result.Get(3, 0) = 0.0f;
    result.Get(3, 1) = 0.0f;
    result.Get(3, 2) = 0.0f;
    result.Get(3, 3) = 1.0f;
    out = result;
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon)
{
    for (int i = 0; i < 16; ++i)
        if (!(Abs(a[i] - b[i]) < epsilon))
            return false;
    return true;
}

int ComputeTransformType(const Matrix4x4f& matrix, float& uniformScale, float epsilon)
{
    const float lengthX = Magnitude(matrix.GetAxisX());
    const float lengthY = Magnitude(matrix.GetAxisY());
    const float lengthZ = Magnitude(matrix.GetAxisZ());
    const float minLength = std::min({lengthX, lengthY, lengthZ});
    const float maxLength = std::max({lengthX, lengthY, lengthZ});
    const double eps = epsilon;

    uniformScale = 1.0f;
    if (minLength >= 1.0 - eps && maxLength <= 1.0 + eps)
        return kNoScaleTransform;
    if (minLength != 0.0f && static_cast<double>(maxLength / minLength) < 1.0 + eps)
    {
        uniformScale = minLength;
        return kUniformScaleTransform;
    }
    return kNonUniformScaleTransform;
}

namespace
{
template<class Transform>
void TransformStrided(const Vector3f* in, int inStride, Vector3f* out, int outStride, int count, Transform transform)
{
    const char* source = reinterpret_cast<const char*>(in);
    char* destination = reinterpret_cast<char*>(out);
    for (int i = 0; i < count; ++i, source += inStride, destination += outStride)
    {
        Vector3f v;
        std::memcpy(&v, source, sizeof(v));
        v = transform(v);
        std::memcpy(destination, &v, sizeof(v));
    }
}
}

void TransformPointsAffine(const Matrix4x4f& matrix, const Vector3f* in, Vector3f* out, int count)
{
    TransformPointsAffineStrided(matrix, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void TransformPointsAffineStrided(const Matrix4x4f& matrix, const Vector3f* in, int inStride, Vector3f* out, int outStride, int count)
{
    TransformStrided(in, inStride, out, outStride, count, [&matrix](const Vector3f& v) { return matrix.MultiplyPoint3(v); });
}

void TransformDirections(const Matrix4x4f& matrix, const Vector3f* in, Vector3f* out, int count)
{
    TransformDirectionsStrided(matrix, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void TransformDirectionsStrided(const Matrix4x4f& matrix, const Vector3f* in, int inStride, Vector3f* out, int outStride, int count)
{
    TransformStrided(in, inStride, out, outStride, count, [&matrix](const Vector3f& v) { return matrix.MultiplyVector3(v); });
}
