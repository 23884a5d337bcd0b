#pragma once

// Column-major 4x4: element (row r, column c) is m_Data[c * 4 + r]; points
// are column vectors, so A * B applies B first. The translation of an affine
// matrix is in elements 12, 13, 14.

#include "Runtime/Math/Vector3.h"

struct Matrix3x3f;
struct Quaternionf;

// Scale classification of ComputeTransformType.
enum TransformType
{
    kNoScaleTransform = 1,
    kUniformScaleTransform = 3,
    kNonUniformScaleTransform = 5,
};

struct Matrix4x4f
{
    float m_Data[16];

    Matrix4x4f() = default;
    // Arguments in reading order, row by row; stored column-major.
    constexpr Matrix4x4f(float m00, float m01, float m02, float m03,
                         float m10, float m11, float m12, float m13,
                         float m20, float m21, float m22, float m23,
                         float m30, float m31, float m32, float m33)
        : m_Data{m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33} {}
    explicit Matrix4x4f(const Matrix3x3f& other);
    explicit Matrix4x4f(const float* data);

    float& Get(int row, int column) { return m_Data[row + column * 4]; }
    const float& Get(int row, int column) const { return m_Data[row + column * 4]; }
    float& operator[](int index) { return m_Data[index]; }
    const float& operator[](int index) const { return m_Data[index]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    // this = this * other.
    Matrix4x4f& operator*=(const Matrix4x4f& other);

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    Matrix4x4f& SetTranslate(const Vector3f& t);
    Matrix4x4f& Translate(const Vector3f& t);
    Matrix4x4f& SetScale(const Vector3f& s);
    Matrix4x4f& Scale(const Vector3f& s);
    Matrix4x4f& SetTR(const Vector3f& position, const Quaternionf& rotation);
    Matrix4x4f& SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    Matrix4x4f& SetInverseTR(const Vector3f& position, const Quaternionf& rotation);
    Matrix4x4f& SetBasisRows(const Vector3f& a, const Vector3f& b, const Vector3f& c);
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
    Matrix4x4f& SetPerspective(float fovyDegrees, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveFromCotangent(float cotangent, float zNear, float zFar);
    Matrix4x4f& Transpose();

    Vector3f GetAxisX() const { return Vector3f(m_Data + 0); }
    Vector3f GetAxisY() const { return Vector3f(m_Data + 4); }
    Vector3f GetAxisZ() const { return Vector3f(m_Data + 8); }
    Vector3f GetPosition() const { return Vector3f(m_Data + 12); }
    void SetPosition(const Vector3f& v) { m_Data[12] = v.x; m_Data[13] = v.y; m_Data[14] = v.z; }

    // The 3x4 part applied to (v, 1): no division by w.
    Vector3f MultiplyPoint3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z + m_Data[12],
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z + m_Data[13],
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z + m_Data[14]);
    }
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[4] * v.y + m_Data[8] * v.z,
                        m_Data[1] * v.x + m_Data[5] * v.y + m_Data[9] * v.z,
                        m_Data[2] * v.x + m_Data[6] * v.y + m_Data[10] * v.z);
    }
    // Inverse transforms for a rotation-translation matrix: subtract the
    // translation, then multiply by the transposed rotation.
    Vector3f InverseMultiplyPoint3Affine(const Vector3f& v) const { return InverseMultiplyVector3Affine(v - GetPosition()); }
    Vector3f InverseMultiplyVector3Affine(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[1] * v.y + m_Data[2] * v.z,
                        m_Data[4] * v.x + m_Data[5] * v.y + m_Data[6] * v.z,
                        m_Data[8] * v.x + m_Data[9] * v.y + m_Data[10] * v.z);
    }

    bool IsIdentity(float epsilon = kEpsilon) const;

    // Both accept in == out. On a singular input out becomes 16 zeros and
    // the result is false.
    static bool InvertWithPivoting(const Matrix4x4f& in, Matrix4x4f& out);
    static bool InvertAffine(const Matrix4x4f& in, Matrix4x4f& out);

    // Stored row by row, as "e00", "e01" ... "e33".
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static constexpr const char* kNames[16] = {
            "e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
            "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(Get(row, column), kNames[row * 4 + column]);
    }
    static const char* GetTypeString() { return "Matrix4x4f"; }

    static const Matrix4x4f identity;
};

// Serialized and marshalled as raw bytes.
static_assert(sizeof(Matrix4x4f) == 64 && std::is_trivially_copyable_v<Matrix4x4f> && std::is_standard_layout_v<Matrix4x4f>);

inline constexpr Matrix4x4f Matrix4x4f::identity{
    1.0f, 0.0f, 0.0f, 0.0f,
    0.0f, 1.0f, 0.0f, 0.0f,
    0.0f, 0.0f, 1.0f, 0.0f,
    0.0f, 0.0f, 0.0f, 1.0f};

Matrix4x4f operator*(const Matrix4x4f& lhs, const Matrix4x4f& rhs);

// The 3x4 parts only; the bottom row of out becomes (0, 0, 0, 1).
void MultiplyAffineMatrices(const Matrix4x4f& lhs, const Matrix4x4f& rhs, Matrix4x4f& out);

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon = kEpsilon);

// Returns a TransformType; uniformScale is the scale of a uniform one, else 1.
int ComputeTransformType(const Matrix4x4f& matrix, float& uniformScale, float epsilon = kEpsilon);

// Arrays of Vector3f; in and out may be the same array. Strides in bytes.
void TransformPointsAffine(const Matrix4x4f& matrix, const Vector3f* in, Vector3f* out, int count);
void TransformPointsAffineStrided(const Matrix4x4f& matrix, const Vector3f* in, int inStride, Vector3f* out, int outStride, int count);
void TransformDirections(const Matrix4x4f& matrix, const Vector3f* in, Vector3f* out, int count);
void TransformDirectionsStrided(const Matrix4x4f& matrix, const Vector3f* in, int inStride, Vector3f* out, int outStride, int count);
