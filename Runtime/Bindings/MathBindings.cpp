#include "Runtime/Bindings/MathBindings.h"

#include <cmath>
#include <cstdint>

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/NextPowerOfTwo.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Terrain/PerlinNoise.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The managed side converts with this rounded pi; keep it for identical results.
constexpr float kScriptPI = 3.1415927f;
constexpr float kAxisEpsilon = 0.000001f;

Quaternionf AxisAngleOrIdentity(const Vector3f& axis, float radians)
{
    const float length = Magnitude(axis);
    if (!(length > kAxisEpsilon))
        return Quaternionf::identity;
    return AxisAngleToQuaternion(axis / length, radians);
}
}

Quaternionf Quaternion_INTERNAL_CALL_Inverse(const Quaternionf* rotation)
{
    return Conjugate(*rotation);
}

Quaternionf Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler)
{
    return EulerToQuaternion(*euler);
}

Vector3f Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation)
{
    return QuaternionToEuler(NormalizeWithFallback(*rotation));
}

void Quaternion_INTERNAL_CALL_Internal_ToAxisAngleRad(const Quaternionf* q, Vector3f* axis, float* angle)
{
    const Quaternionf unit = NormalizeWithFallback(*q);
    *angle = 2.0f * std::acos(unit.w);
    if (Abs(*angle) < kAxisEpsilon)
        *axis = Vector3f::xAxis;
    else
        *axis = Vector3f(unit.x, unit.y, unit.z) * (1.0f / std::sqrt(1.0f - unit.w * unit.w));
}

Quaternionf Quaternion_INTERNAL_CALL_AxisAngle(const Vector3f* axis, float radians)
{
    return AxisAngleOrIdentity(*axis, radians);
}

Quaternionf Quaternion_INTERNAL_CALL_AngleAxis(float degrees, const Vector3f* axis)
{
    return AxisAngleOrIdentity(*axis, degrees / 360.0f * 2.0f * kScriptPI);
}

Quaternionf Quaternion_INTERNAL_CALL_FromToRotation(const Vector3f* from, const Vector3f* to)
{
    return FromToQuaternion(*from, *to);
}

Quaternionf Quaternion_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* upwards)
{
    Quaternionf result = Quaternionf::identity;
    if (LookRotationToQuaternion(*forward, *upwards, &result))
        return result;
    const float length = Magnitude(*forward);
    if (length > kEpsilon)
        return FromToRotationNormalized(Vector3f::zAxis, *forward / length);
    LogString("Look rotation viewing vector is zero");
    return Quaternionf::identity;
}

Quaternionf Quaternion_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t)
{
    return Slerp(*from, *to, Clamp01(t));
}

Quaternionf Quaternion_INTERNAL_CALL_UnclampedSlerp(const Quaternionf* from, const Quaternionf* to, float t)
{
    return Slerp(*from, *to, t);
}

Quaternionf Quaternion_INTERNAL_CALL_Lerp(const Quaternionf* from, const Quaternionf* to, float t)
{
    return Lerp(*from, *to, Clamp01(t));
}

MonoBoolean Matrix4x4_get_isIdentity(const Matrix4x4f* self)
{
    return self->IsIdentity(kEpsilon);
}

MonoBoolean Matrix4x4_INTERNAL_CALL_Invert(const Matrix4x4f* matrix, Matrix4x4f* result)
{
    // A copy first: the managed caller may pass the same value for both.
    const Matrix4x4f input = *matrix;
    return Matrix4x4f::InvertWithPivoting(input, *result);
}

Matrix4x4f Matrix4x4_INTERNAL_CALL_Inverse(const Matrix4x4f* matrix)
{
    Matrix4x4f result;
    Matrix4x4f::InvertWithPivoting(*matrix, result);
    return result;
}

Matrix4x4f Matrix4x4_INTERNAL_CALL_Transpose(const Matrix4x4f* matrix)
{
    Matrix4x4f result = *matrix;
    result.Transpose();
    return result;
}

Matrix4x4f Matrix4x4_INTERNAL_CALL_TRS(const Vector3f* position, const Quaternionf* rotation, const Vector3f* scale)
{
    Matrix4x4f result;
    result.SetTRS(*position, *rotation, *scale);
    return result;
}

Matrix4x4f Matrix4x4_Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4f result;
    result.SetOrtho(left, right, bottom, top, zNear, zFar);
    return result;
}

Matrix4x4f Matrix4x4_Perspective(float fovDegrees, float aspect, float zNear, float zFar)
{
    Matrix4x4f result;
    result.SetPerspective(fovDegrees, aspect, zNear, zFar);
    return result;
}

Vector3f Vector3_INTERNAL_CALL_Slerp(const Vector3f* from, const Vector3f* to, float t)
{
    return Slerp(*from, *to, Clamp01(t));
}

Vector3f Vector3_INTERNAL_CALL_RotateTowards(const Vector3f* current, const Vector3f* target, float maxRadiansDelta, float maxMagnitudeDelta)
{
    return RotateTowards(*current, *target, maxRadiansDelta, maxMagnitudeDelta);
}

void Vector3_INTERNAL_CALL_Internal_OrthoNormalize2(Vector3f* normal, Vector3f* tangent)
{
    OrthoNormalize(normal, tangent);
}

void Vector3_INTERNAL_CALL_Internal_OrthoNormalize3(Vector3f* normal, Vector3f* tangent, Vector3f* binormal)
{
    OrthoNormalize(normal, tangent, binormal);
}

MonoBoolean Bounds_INTERNAL_CALL_Internal_Contains(const AABB* box, const Vector3f* point)
{
    return box->IsInside(*point);
}

float Bounds_INTERNAL_CALL_Internal_SqrDistance(const AABB* box, const Vector3f* point)
{
    return SqrDistancePointToAABB(*point, *box);
}

MonoBoolean Bounds_INTERNAL_CALL_Internal_IntersectRay(const Ray* ray, const AABB* box, float* distance)
{
    return IntersectRayAABB(*ray, *box, *distance);
}

int Mathf_NextPowerOfTwo(int value)
{
    return static_cast<int>(NextPowerOfTwo(static_cast<uint32_t>(value)));
}

int Mathf_ClosestPowerOfTwo(int value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    const uint32_t next = NextPowerOfTwo(v);
    const uint32_t previous = next >> 1;
    return static_cast<int>(v - previous < next - v ? previous : next);
}

MonoBoolean Mathf_IsPowerOfTwo(int value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    return (v & (v - 1)) == 0;
}

float Mathf_PerlinNoise(float x, float y)
{
    return PerlinNoise::Noise01(x, y);
}

float Mathf_LinearToGammaSpace(float value)
{
    return LinearToGammaSpace(value);
}

float Mathf_GammaToLinearSpace(float value)
{
    return GammaToLinearSpace(value);
}
