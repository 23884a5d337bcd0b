#pragma once

// Native bodies of the internal calls of the managed math value types. The
// managed structs share the layouts of the engine's records, so they arrive
// as pointers to those records; angles are in radians unless a name says
// otherwise.

#include <mono/metadata/object.h>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

Quaternionf Quaternion_INTERNAL_CALL_Inverse(const Quaternionf* rotation);
Quaternionf Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler);
Vector3f Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation);
void Quaternion_INTERNAL_CALL_Internal_ToAxisAngleRad(const Quaternionf* q, Vector3f* axis, float* angle);
Quaternionf Quaternion_INTERNAL_CALL_AxisAngle(const Vector3f* axis, float radians);
Quaternionf Quaternion_INTERNAL_CALL_AngleAxis(float degrees, const Vector3f* axis);
Quaternionf Quaternion_INTERNAL_CALL_FromToRotation(const Vector3f* from, const Vector3f* to);
Quaternionf Quaternion_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* upwards);
Quaternionf Quaternion_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t);
Quaternionf Quaternion_INTERNAL_CALL_UnclampedSlerp(const Quaternionf* from, const Quaternionf* to, float t);
Quaternionf Quaternion_INTERNAL_CALL_Lerp(const Quaternionf* from, const Quaternionf* to, float t);

MonoBoolean Matrix4x4_get_isIdentity(const Matrix4x4f* self);
MonoBoolean Matrix4x4_INTERNAL_CALL_Invert(const Matrix4x4f* matrix, Matrix4x4f* result);
Matrix4x4f Matrix4x4_INTERNAL_CALL_Inverse(const Matrix4x4f* matrix);
Matrix4x4f Matrix4x4_INTERNAL_CALL_Transpose(const Matrix4x4f* matrix);
Matrix4x4f Matrix4x4_INTERNAL_CALL_TRS(const Vector3f* position, const Quaternionf* rotation, const Vector3f* scale);
Matrix4x4f Matrix4x4_Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
Matrix4x4f Matrix4x4_Perspective(float fovDegrees, float aspect, float zNear, float zFar);

Vector3f Vector3_INTERNAL_CALL_Slerp(const Vector3f* from, const Vector3f* to, float t);
Vector3f Vector3_INTERNAL_CALL_RotateTowards(const Vector3f* current, const Vector3f* target, float maxRadiansDelta, float maxMagnitudeDelta);
void Vector3_INTERNAL_CALL_Internal_OrthoNormalize2(Vector3f* normal, Vector3f* tangent);
void Vector3_INTERNAL_CALL_Internal_OrthoNormalize3(Vector3f* normal, Vector3f* tangent, Vector3f* binormal);

MonoBoolean Bounds_INTERNAL_CALL_Internal_Contains(const AABB* box, const Vector3f* point);
float Bounds_INTERNAL_CALL_Internal_SqrDistance(const AABB* box, const Vector3f* point);
MonoBoolean Bounds_INTERNAL_CALL_Internal_IntersectRay(const Ray* ray, const AABB* box, float* distance);

int Mathf_NextPowerOfTwo(int value);
int Mathf_ClosestPowerOfTwo(int value);
MonoBoolean Mathf_IsPowerOfTwo(int value);
float Mathf_PerlinNoise(float x, float y);
float Mathf_LinearToGammaSpace(float value);
float Mathf_GammaToLinearSpace(float value);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_MATH_CALLS(X) \
    X("ZorvoEngine.Quaternion::INTERNAL_CALL_Inverse", Quaternion_INTERNAL_CALL_Inverse) \
    X("ZorvoEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad", Quaternion_INTERNAL_CALL_Internal_FromEulerRad) \
    X("ZorvoEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad", Quaternion_INTERNAL_CALL_Internal_ToEulerRad) \
    X("ZorvoEngine.Quaternion::INTERNAL_CALL_Internal_ToAxisAngleRad", Quaternion_INTERNAL_CALL_Internal_ToAxisAngleRad) \
    X("ZorvoEngine.Quaternion::INTERNAL_CALL_AxisAngle", Quaternion_INTERNAL_CALL_AxisAngle) \
    X("ZorvoEngine.Quaternion::INTERNAL_CALL_AngleAxis", Quaternion_INTERNAL_CALL_AngleAxis) \
    X("ZorvoEngine.Quaternion::INTERNAL_CALL_FromToRotation", Quaternion_INTERNAL_CALL_FromToRotation) \
    X("ZorvoEngine.Quaternion::INTERNAL_CALL_LookRotation", Quaternion_INTERNAL_CALL_LookRotation) \
    X("ZorvoEngine.Quaternion::INTERNAL_CALL_Slerp", Quaternion_INTERNAL_CALL_Slerp) \
    X("ZorvoEngine.Quaternion::INTERNAL_CALL_UnclampedSlerp", Quaternion_INTERNAL_CALL_UnclampedSlerp) \
    X("ZorvoEngine.Quaternion::INTERNAL_CALL_Lerp", Quaternion_INTERNAL_CALL_Lerp) \
    X("ZorvoEngine.Matrix4x4::get_isIdentity", Matrix4x4_get_isIdentity) \
    X("ZorvoEngine.Matrix4x4::INTERNAL_CALL_Invert", Matrix4x4_INTERNAL_CALL_Invert) \
    X("ZorvoEngine.Matrix4x4::INTERNAL_CALL_Inverse", Matrix4x4_INTERNAL_CALL_Inverse) \
    X("ZorvoEngine.Matrix4x4::INTERNAL_CALL_Transpose", Matrix4x4_INTERNAL_CALL_Transpose) \
    X("ZorvoEngine.Matrix4x4::INTERNAL_CALL_TRS", Matrix4x4_INTERNAL_CALL_TRS) \
    X("ZorvoEngine.Matrix4x4::Ortho", Matrix4x4_Ortho) \
    X("ZorvoEngine.Matrix4x4::Perspective", Matrix4x4_Perspective) \
    X("ZorvoEngine.Vector3::INTERNAL_CALL_Slerp", Vector3_INTERNAL_CALL_Slerp) \
    X("ZorvoEngine.Vector3::INTERNAL_CALL_RotateTowards", Vector3_INTERNAL_CALL_RotateTowards) \
    X("ZorvoEngine.Vector3::INTERNAL_CALL_Internal_OrthoNormalize2", Vector3_INTERNAL_CALL_Internal_OrthoNormalize2) \
    X("ZorvoEngine.Vector3::INTERNAL_CALL_Internal_OrthoNormalize3", Vector3_INTERNAL_CALL_Internal_OrthoNormalize3) \
    X("ZorvoEngine.Bounds::INTERNAL_CALL_Internal_Contains", Bounds_INTERNAL_CALL_Internal_Contains) \
    X("ZorvoEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance", Bounds_INTERNAL_CALL_Internal_SqrDistance) \
    X("ZorvoEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay", Bounds_INTERNAL_CALL_Internal_IntersectRay) \
    X("ZorvoEngine.Mathf::NextPowerOfTwo", Mathf_NextPowerOfTwo) \
    X("ZorvoEngine.Mathf::ClosestPowerOfTwo", Mathf_ClosestPowerOfTwo) \
    X("ZorvoEngine.Mathf::IsPowerOfTwo", Mathf_IsPowerOfTwo) \
    X("ZorvoEngine.Mathf::PerlinNoise", Mathf_PerlinNoise) \
    X("ZorvoEngine.Mathf::LinearToGammaSpace", Mathf_LinearToGammaSpace) \
    X("ZorvoEngine.Mathf::GammaToLinearSpace", Mathf_GammaToLinearSpace)
