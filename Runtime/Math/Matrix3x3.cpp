#include "Runtime/Math/Matrix3x3.h"

#include "Runtime/Math/Matrix4x4.h"

#include <algorithm>

Matrix3x3f::Matrix3x3f(const Matrix4x4f& other)
{
    *this = other;
}

Matrix3x3f& Matrix3x3f::operator=(const Matrix4x4f& other)
{
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            Get(row, column) = other.Get(row, column);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    return *this = identity;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    std::fill(m_Data, m_Data + 9, 0.0f);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetAxes(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    for (int row = 0; row < 3; ++row)
    {
        Get(row, 0) = x[row];
        Get(row, 1) = y[row];
        Get(row, 2) = z[row];
    }
    return *this;
}

Matrix3x3f& Matrix3x3f::SetBasisRows(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    for (int column = 0; column < 3; ++column)
    {
        Get(0, column) = a[column];
        Get(1, column) = b[column];
        Get(2, column) = c[column];
    }
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& scale)
{
    SetZero();
    m_Data[0] = scale.x;
    m_Data[4] = scale.y;
    m_Data[8] = scale.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& unitAxis, float radians)
{
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    const float t = 1.0f - c;
    const float x = unitAxis.x, y = unitAxis.y, z = unitAxis.z;
    Get(0, 0) = c + t * x * x;
    Get(0, 1) = t * x * y - s * z;
    Get(0, 2) = t * x * z + s * y;
    Get(1, 0) = t * x * y + s * z;
    Get(1, 1) = c + t * y * y;
    Get(1, 2) = t * y * z - s * x;
    Get(2, 0) = t * x * z - s * y;
    Get(2, 1) = t * y * z + s * x;
    Get(2, 2) = c + t * z * z;
    return *this;
}

// Rotation of one unit vector onto another without trigonometry, after
// Moller and Hughes. The thresholds are compared in double precision.
Matrix3x3f& Matrix3x3f::SetFromToRotation(const Vector3f& from, const Vector3f& to)
{
    const float e = Dot(from, to);
    if (static_cast<double>(e) > 0.999999)
        return SetIdentity();

    if (static_cast<double>(e) < -0.999999)
    {
        // Nearly opposite: a half turn about an axis perpendicular to from.
        Vector3f left(0.0f, from.z, -from.y);
        if (static_cast<double>(Dot(left, left)) < 0.000001)
            left = Vector3f(-from.z, 0.0f, from.x);
        left = Normalize(left);
        const Vector3f up = Cross(left, from);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                Get(i, j) = -from[i] * from[j] + up[i] * up[j] - left[i] * left[j];
        return *this;
    }

    const Vector3f v = Cross(from, to);
    const float h = (1.0f - e) / Dot(v, v);
    const float hvx = h * v.x;
    const float hvz = h * v.z;
    const float hvxy = hvx * v.y;
    const float hvxz = hvx * v.z;
    const float hvyz = hvz * v.y;
    Get(0, 0) = e + hvx * v.x;
    Get(0, 1) = hvxy - v.z;
    Get(0, 2) = hvxz + v.y;
    Get(1, 0) = hvxy + v.z;
    Get(1, 1) = e + h * v.y * v.y;
    Get(1, 2) = hvyz - v.x;
    Get(2, 0) = hvxz - v.y;
    Get(2, 1) = hvyz + v.x;
    Get(2, 2) = e + hvz * v.z;
    return *this;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

Matrix3x3f operator*(const Matrix3x3f& lhs, const Matrix3x3f& rhs)
{
    Matrix3x3f result;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            result.Get(row, column) = lhs.Get(row, 0) * rhs.Get(0, column) + lhs.Get(row, 1) * rhs.Get(1, column) + lhs.Get(row, 2) * rhs.Get(2, column);
    return result;
}

Matrix3x3f& Matrix3x3f::operator*=(const Matrix3x3f& other)
{
    return *this = *this * other;
}

bool Matrix3x3f::Invert()
{
    Matrix4x4f extended(*this);
    const bool success = Matrix4x4f::InvertWithPivoting(extended, extended);
    *this = extended;
    return success;
}

Matrix3x3f& Matrix3x3f::InvertTranspose()
{
    Invert();
    return Transpose();
}

bool MatrixToEuler(const Matrix3x3f& matrix, Vector3f& euler)
{
    const float m12 = matrix.Get(1, 2);
    bool general = false;
    if (m12 < 0.999f && m12 > -0.999f)
    {
        euler.x = std::asin(-m12);
        euler.y = std::atan2(matrix.Get(0, 2), matrix.Get(2, 2));
        euler.z = std::atan2(matrix.Get(1, 0), matrix.Get(1, 1));
        general = true;
    }
    else if (m12 <= -0.999f)
    {
        euler.x = kPI * 0.5f;
        euler.y = std::atan2(matrix.Get(0, 1), matrix.Get(0, 0));
        euler.z = 0.0f;
    }
    else
    {
        euler.x = -kPI * 0.5f;
        euler.y = std::atan2(-matrix.Get(0, 1), matrix.Get(0, 0));
        euler.z = 0.0f;
    }

    // Angles come out in [-0.0001, 2 pi); tiny negatives are left alone.
    for (int i = 0; i < 3; ++i)
    {
        if (euler[i] < -0.0001f)
            euler[i] += kTwoPI;
        else if (euler[i] > 6.2830853f)
            euler[i] -= kTwoPI;
    }
    return general;
}

bool LookRotationToMatrix(const Vector3f& viewVec, const Vector3f& upVec, Matrix3x3f* m)
{
    Vector3f z = viewVec;
    const float zLength = Magnitude(z);
    if (zLength < kEpsilon)
        return false;
    z /= zLength;

    Vector3f x = Cross(upVec, z);
    const float xLength = Magnitude(x);
    if (xLength < kEpsilon)
        return false;
    x /= xLength;

    const Vector3f y = Cross(z, x);
    if (!(Abs(Dot(y, y) - 1.0f) < 0.000001f))
        return false;

    m->SetAxes(x, y, z);
    return true;
}
