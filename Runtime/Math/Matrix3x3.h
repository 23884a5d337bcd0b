#pragma once

// Column-major 3x3: element (row r, column c) is m_Data[c * 3 + r].

#include "Runtime/Math/Vector3.h"

struct Matrix4x4f;

struct Matrix3x3f
{
    float m_Data[9];

    Matrix3x3f() = default;
    // Arguments in reading order, row by row; stored column-major.
    constexpr Matrix3x3f(float m00, float m01, float m02,
                         float m10, float m11, float m12,
                         float m20, float m21, float m22)
        : m_Data{m00, m10, m20, m01, m11, m21, m02, m12, m22} {}
    explicit Matrix3x3f(const Matrix4x4f& other);
    Matrix3x3f& operator=(const Matrix4x4f& other);

    float& Get(int row, int column) { return m_Data[row + column * 3]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 3]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    Matrix3x3f& SetAxes(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix3x3f& SetBasisRows(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    Matrix3x3f& SetScale(const Vector3f& scale);
    // The axis is used as given: callers pass a unit axis.
    Matrix3x3f& SetAxisAngle(const Vector3f& unitAxis, float radians);
    Matrix3x3f& SetFromToRotation(const Vector3f& unitFrom, const Vector3f& unitTo);

    Vector3f GetColumn(int column) const { return Vector3f(m_Data + column * 3); }

    Matrix3x3f& Transpose();
    Matrix3x3f& operator*=(const Matrix3x3f& other);
    // On a singular matrix it becomes all zeros and returns false.
    bool Invert();
    Matrix3x3f& InvertTranspose();

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }
    Vector3f MultiplyPoint3(const Vector3f& v) const { return MultiplyVector3(v); }

    static const Matrix3x3f identity;
};

// Serialized and marshalled as raw bytes.
static_assert(sizeof(Matrix3x3f) == 36 && std::is_trivially_copyable_v<Matrix3x3f> && std::is_standard_layout_v<Matrix3x3f>);

inline constexpr Matrix3x3f Matrix3x3f::identity{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

Matrix3x3f operator*(const Matrix3x3f& lhs, const Matrix3x3f& rhs);

// False in the two gimbal cases; the angles are still usable then.
bool MatrixToEuler(const Matrix3x3f& matrix, Vector3f& euler);

// False, with the matrix untouched, for zero-length or parallel inputs.
bool LookRotationToMatrix(const Vector3f& viewVec, const Vector3f& upVec, Matrix3x3f* m);
