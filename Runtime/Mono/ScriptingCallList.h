#pragma once

// Every internal call the engine binds: X(managed name, native body). The
// registration table and the check against ZorvoEngine.dll derive from it.

#include "Runtime/Mono/MathBindings.h"
#include "Runtime/Mono/MonoBehaviourBindings.h"
#include "Runtime/Mono/ObjectBindings.h"

#define ZORVO_SCRIPTING_CALLS(X)                                                                    \
    X("ZorvoEngine.Object::CompareBaseObjects", Object_CompareBaseObjects)                         \
    X("ZorvoEngine.Behaviour::get_enabled", Behaviour_Get_Enabled)                                 \
    X("ZorvoEngine.Behaviour::set_enabled", Behaviour_Set_Enabled)                                 \
    X("ZorvoEngine.MonoBehaviour::Invoke", MonoBehaviour_Invoke)                                   \
    X("ZorvoEngine.MonoBehaviour::InvokeRepeating", MonoBehaviour_InvokeRepeating)                 \
    X("ZorvoEngine.MonoBehaviour::CancelInvoke", MonoBehaviour_CancelInvoke)                       \
    X("ZorvoEngine.MonoBehaviour::Internal_CancelInvokeAll", MonoBehaviour_Internal_CancelInvokeAll) \
    X("ZorvoEngine.MonoBehaviour::IsInvoking", MonoBehaviour_IsInvoking)                           \
    X("ZorvoEngine.MonoBehaviour::Internal_IsInvokingAll", MonoBehaviour_Internal_IsInvokingAll)   \
    X("ZorvoEngine.MonoBehaviour::StartCoroutine_Auto", MonoBehaviour_StartCoroutine_Auto)         \
    X("ZorvoEngine.MonoBehaviour::StartCoroutine", MonoBehaviour_StartCoroutine)                   \
    X("ZorvoEngine.MonoBehaviour::StopCoroutine", MonoBehaviour_StopCoroutine)                     \
    X("ZorvoEngine.MonoBehaviour::StopAllCoroutines", MonoBehaviour_StopAllCoroutines)             \
    X("ZorvoEngine.MonoBehaviour::get_useGUILayout", MonoBehaviour_Get_UseGUILayout)               \
    X("ZorvoEngine.MonoBehaviour::set_useGUILayout", MonoBehaviour_Set_UseGUILayout)               \
    X("ZorvoEngine.Coroutine::ReleaseCoroutine", Coroutine_ReleaseCoroutine) \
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
