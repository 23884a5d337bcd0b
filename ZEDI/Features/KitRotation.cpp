#include "ZEDI/Features/KitRotation.h"

#include "ZEDI/Features/MotionMath.h"

#include <cmath>

namespace
{

void SetIdentity3(float* m)
{
    for (int i = 0; i < 9; ++i)
        m[i] = (i % 4 == 0) ? 1.0f : 0.0f;
}

inline float Dot3(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline void Normalise3(float* a)
{
    const float length = std::sqrt(Dot3(a, a));
    for (int i = 0; i < 3; ++i)
        a[i] /= length;
}

inline void SubtractProjection(float* a, const float* unit)
{
    const float d = Dot3(unit, a);
    for (int i = 0; i < 3; ++i)
        a[i] -= d * unit[i];
}

} // namespace

void KitMat3f::SetIdentity()
{
    SetIdentity3(m);
}

float KitMat3f::Determinant() const
{
    return m[0] * m[4] * m[8] - m[0] * m[5] * m[7] - m[8] * m[1] * m[3] + m[6] * m[5] * m[1] + m[7] * m[3] * m[2] -
           m[6] * m[4] * m[2];
}

KitQuatf* KitQuatf::Multiply(KitQuatf* out, const KitQuatf& a, const KitQuatf& b)
{
    // Copies first, so out may be either operand.
    const KitQuatf p = a;
    const KitQuatf q = b;
    out->x = p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y;
    out->y = p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x;
    out->z = p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w;
    out->w = p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z;
    return out;
}

bool KitQuatf::FromAxisAngle(KitQuatf* out, const KitVec3f& axis, float angle)
{
    const float length2 = axis.x * axis.x + axis.y * axis.y + axis.z * axis.z;
    if (!(length2 > 0.0f) || !std::isfinite(length2) || !std::isfinite(angle))
        return false;
    const float inverseLength = 1.0f / std::sqrt(length2);
    const float half = angle * 0.5f;
    const float s = std::sin(half);
    out->x = s * axis.x * inverseLength;
    out->y = s * axis.y * inverseLength;
    out->z = s * axis.z * inverseLength;
    out->w = std::cos(half);
    return true;
}

KitQuatf* KitQuatf::FromRotationMatrix(KitQuatf* out, const KitMat3f& rotation)
{
    // Shepperd's choice: the formula whose square root is largest, the trace
    // included, so no division by a vanishing s (the identity and rotations
    // near it take the trace branch).
    const float* m = rotation.m;
    const float trace = m[0] + m[4] + m[8];
    if (trace > m[0] && trace > m[4] && trace > m[8])
    {
        const float s = 2.0f * std::sqrt(trace + 1.0f);
        out->w = s * 0.25f;
        out->x = (m[7] - m[5]) / s;
        out->y = (m[2] - m[6]) / s;
        out->z = (m[3] - m[1]) / s;
    }
    else if (m[0] > m[4] && m[0] > m[8])
    {
        const float s = 2.0f * std::sqrt(m[0] + 1.0f - m[4] - m[8]);
        out->x = s * 0.25f;
        out->y = (m[3] + m[1]) / s;
        out->z = (m[2] + m[6]) / s;
        out->w = (m[7] - m[5]) / s;
    }
    else if (m[4] > m[8])
    {
        const float s = 2.0f * std::sqrt(m[4] + 1.0f - m[0] - m[8]);
        out->y = s * 0.25f;
        out->x = (m[1] + m[3]) / s;
        out->z = (m[7] + m[5]) / s;
        out->w = (m[2] - m[6]) / s;
    }
    else
    {
        const float s = 2.0f * std::sqrt(m[8] + 1.0f - m[0] - m[4]);
        out->z = s * 0.25f;
        out->x = (m[2] + m[6]) / s;
        out->y = (m[7] + m[5]) / s;
        out->w = (m[3] - m[1]) / s;
    }
    return out;
}

void KitPose34f::SetIdentity()
{
    SetIdentity3(r);
    t[0] = t[1] = t[2] = 0.0f;
}

KitPose34f* KitPose34f::Compose(KitPose34f* out, const KitPose34f& a, const KitPose34f& b)
{
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
            out->r[3 * i + j] = a.r[3 * i] * b.r[j] + a.r[3 * i + 1] * b.r[3 + j] + a.r[3 * i + 2] * b.r[6 + j];
        out->t[i] = a.r[3 * i] * b.t[0] + a.r[3 * i + 1] * b.t[1] + a.r[3 * i + 2] * b.t[2] + a.t[i];
    }
    return out;
}

void QuaternionToRotationMatrix(const float q[4], float r[9])
{
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    r[0] = 1 - 2 * (y * y + z * z);
    r[1] = 2 * (x * y - z * w);
    r[2] = 2 * (x * z + y * w);
    r[3] = 2 * (x * y + z * w);
    r[4] = 1 - 2 * (x * x + z * z);
    r[5] = 2 * (y * z - x * w);
    r[6] = 2 * (x * z - y * w);
    r[7] = 2 * (y * z + x * w);
    r[8] = 1 - 2 * (x * x + y * y);
}

void OrthonormalizeRotationRows(float r[9])
{
    Normalise3(r);
    SubtractProjection(r + 3, r);
    Normalise3(r + 3);
    SubtractProjection(r + 6, r);
    SubtractProjection(r + 6, r + 3);
    Normalise3(r + 6);
}


void AxisAngleToRotationMatrix(const float axisAngle[4], KitMat3f* rotation)
{
    // Only the axis's direction counts; the zero axis is the zero rotation vector.
    const double axis[3] = {axisAngle[0], axisAngle[1], axisAngle[2]};
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    double vector[3] = {0.0, 0.0, 0.0};
    if (length > 0.0)
    {
        for (int i = 0; i < 3; ++i)
            vector[i] = axis[i] / length * axisAngle[3];
    }
    double wide[9];
    ZEDI::Kit::AxisAngleToRotationD(vector, wide);
    for (int i = 0; i < 9; ++i)
        rotation->m[i] = static_cast<float>(wide[i]);
}

float RotationAngleBetween(const KitPose34f& a, const KitPose34f& b)
{
    float relative[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            relative[3 * i + j] = a.r[3 * i] * b.r[3 * j] + a.r[3 * i + 1] * b.r[3 * j + 1] + a.r[3 * i + 2] * b.r[3 * j + 2];
    float axis[3];
    float angle;
    ZEDI::Kit::RotationMatrixToAxisAngle(relative, axis, &angle);
    return angle;
}
