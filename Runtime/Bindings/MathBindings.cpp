#include "Runtime/Bindings/MathBindings.h"

#include <cmath>
#include <cstdint>

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/NextPowerOfTwo.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix3x3.h"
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

// Ken Perlin's improved noise (2002 reference) with the third coordinate 0.
constexpr uint8_t kPermutation[256] = {
    151, 160, 137, 91, 90, 15, 131, 13, 201, 95, 96, 53, 194, 233, 7, 225, 140, 36, 103, 30, 69, 142, 8, 99, 37, 240,
    21, 10, 23, 190, 6, 148, 247, 120, 234, 75, 0, 26, 197, 62, 94, 252, 219, 203, 117, 35, 11, 32, 57, 177, 33, 88,
    237, 149, 56, 87, 174, 20, 125, 136, 171, 168, 68, 175, 74, 165, 71, 134, 139, 48, 27, 166, 77, 146, 158, 231, 83,
    111, 229, 122, 60, 211, 133, 230, 220, 105, 92, 41, 55, 46, 245, 40, 244, 102, 143, 54, 65, 25, 63, 161, 1, 216, 80,
    73, 209, 76, 132, 187, 208, 89, 18, 169, 200, 196, 135, 130, 116, 188, 159, 86, 164, 100, 109, 198, 173, 186, 3, 64,
    52, 217, 226, 250, 124, 123, 5, 202, 38, 147, 118, 126, 255, 82, 85, 212, 207, 206, 59, 227, 47, 16, 58, 17, 182,
    189, 28, 42, 223, 183, 170, 213, 119, 248, 152, 2, 44, 154, 163, 70, 221, 153, 101, 155, 167, 43, 172, 9, 129, 22,
    39, 253, 19, 98, 108, 110, 79, 113, 224, 232, 178, 185, 112, 104, 218, 246, 97, 228, 251, 34, 242, 193, 238, 210,
    144, 12, 191, 179, 162, 241, 81, 51, 145, 235, 249, 14, 239, 107, 49, 192, 214, 31, 181, 199, 106, 157, 184, 84,
    204, 176, 115, 121, 50, 45, 127, 4, 150, 254, 138, 236, 205, 93, 222, 114, 67, 29, 24, 72, 243, 141, 128, 195, 78,
    66, 215, 61, 156, 180};

// The reference repeats the table to 512 entries; masking the index reads the same values.
int Permutation(int index)
{
    return kPermutation[index & 255];
}

float Fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float NoiseLerp(float t, float a, float b)
{
    return a + t * (b - a);
}

float Gradient(int hash, float x, float y)
{
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0f);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

float ImprovedNoise(float x, float y)
{
    const float floorX = std::floor(x);
    const float floorY = std::floor(y);
    const int cellX = static_cast<int>(floorX) & 255;
    const int cellY = static_cast<int>(floorY) & 255;
    x -= floorX;
    y -= floorY;
    const float u = Fade(x);
    const float v = Fade(y);
    const int a = Permutation(cellX) + cellY;
    const int aa = Permutation(a);
    const int ab = Permutation(a + 1);
    const int b = Permutation(cellX + 1) + cellY;
    const int ba = Permutation(b);
    const int bb = Permutation(b + 1);
    return NoiseLerp(v, NoiseLerp(u, Gradient(Permutation(aa), x, y), Gradient(Permutation(ba), x - 1.0f, y)),
                     NoiseLerp(u, Gradient(Permutation(ab), x, y - 1.0f), Gradient(Permutation(bb), x - 1.0f, y - 1.0f)));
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
    return (ImprovedNoise(Abs(x), Abs(y)) + 0.69f) / 1.483f;
}

float Mathf_LinearToGammaSpace(float value)
{
    return LinearToGammaSpace(value);
}

float Mathf_GammaToLinearSpace(float value)
{
    return GammaToLinearSpace(value);
}
