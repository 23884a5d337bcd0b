#pragma once

// Every internal call the engine binds: X(managed name, native body). The
// registration table and the check against ZorvoEngine.dll derive from it.

#include "Runtime/Mono/GameObjectBindings.h"
#include "Runtime/Mono/MathBindings.h"
#include "Runtime/Mono/MonoBehaviourBindings.h"
#include "Runtime/Mono/ObjectBindings.h"
#include "Runtime/Mono/TransformBindings.h"

#define ZORVO_SCRIPTING_CALLS(X)                                                                    \
    X("ZorvoEngine.Object::CompareBaseObjects", Object_CompareBaseObjects)                         \
    X("ZorvoEngine.Object::get_name", Object_Get_Name) \
    X("ZorvoEngine.Object::set_name", Object_Set_Name) \
    X("ZorvoEngine.Object::ToString", Object_ToString) \
    X("ZorvoEngine.Object::Destroy", Object_Destroy) \
    X("ZorvoEngine.Object::DestroyObject", Object_Destroy) \
    X("ZorvoEngine.Object::DestroyImmediate", Object_DestroyImmediate) \
    X("ZorvoEngine.Component::get_gameObject", Component_Get_GameObject) \
    X("ZorvoEngine.Component::get_transform", Component_Get_Transform) \
    X("ZorvoEngine.Component::GetComponent", Component_GetComponent) \
    X("ZorvoEngine.Component::get_active", Component_Get_Active) \
    X("ZorvoEngine.Component::set_active", Component_Set_Active) \
    X("ZorvoEngine.GameObject::Internal_CreateGameObject", GameObject_Internal_CreateGameObject) \
    X("ZorvoEngine.GameObject::get_transform", GameObject_Get_Transform) \
    X("ZorvoEngine.GameObject::GetComponent", GameObject_GetComponent) \
    X("ZorvoEngine.GameObject::Internal_AddComponentWithType", GameObject_Internal_AddComponentWithType) \
    X("ZorvoEngine.GameObject::get_active", GameObject_Get_Active) \
    X("ZorvoEngine.GameObject::set_active", GameObject_Set_Active) \
    X("ZorvoEngine.GameObject::get_layer", GameObject_Get_Layer) \
    X("ZorvoEngine.GameObject::set_layer", GameObject_Set_Layer) \
    X("ZorvoEngine.Transform::INTERNAL_get_position", Transform_Get_Position) \
    X("ZorvoEngine.Transform::INTERNAL_set_position", Transform_Set_Position) \
    X("ZorvoEngine.Transform::INTERNAL_get_localPosition", Transform_Get_LocalPosition) \
    X("ZorvoEngine.Transform::INTERNAL_set_localPosition", Transform_Set_LocalPosition) \
    X("ZorvoEngine.Transform::INTERNAL_get_rotation", Transform_Get_Rotation) \
    X("ZorvoEngine.Transform::INTERNAL_set_rotation", Transform_Set_Rotation) \
    X("ZorvoEngine.Transform::INTERNAL_get_localRotation", Transform_Get_LocalRotation) \
    X("ZorvoEngine.Transform::INTERNAL_set_localRotation", Transform_Set_LocalRotation) \
    X("ZorvoEngine.Transform::INTERNAL_get_localEulerAngles", Transform_Get_LocalEulerAngles) \
    X("ZorvoEngine.Transform::INTERNAL_set_localEulerAngles", Transform_Set_LocalEulerAngles) \
    X("ZorvoEngine.Transform::INTERNAL_get_localScale", Transform_Get_LocalScale) \
    X("ZorvoEngine.Transform::INTERNAL_set_localScale", Transform_Set_LocalScale) \
    X("ZorvoEngine.Transform::INTERNAL_get_lossyScale", Transform_Get_LossyScale) \
    X("ZorvoEngine.Transform::INTERNAL_get_localToWorldMatrix", Transform_Get_LocalToWorldMatrix) \
    X("ZorvoEngine.Transform::INTERNAL_get_worldToLocalMatrix", Transform_Get_WorldToLocalMatrix) \
    X("ZorvoEngine.Transform::INTERNAL_CALL_TransformPoint", Transform_INTERNAL_CALL_TransformPoint) \
    X("ZorvoEngine.Transform::INTERNAL_CALL_InverseTransformPoint", Transform_INTERNAL_CALL_InverseTransformPoint) \
    X("ZorvoEngine.Transform::INTERNAL_CALL_TransformDirection", Transform_INTERNAL_CALL_TransformDirection) \
    X("ZorvoEngine.Transform::INTERNAL_CALL_InverseTransformDirection", Transform_INTERNAL_CALL_InverseTransformDirection) \
    X("ZorvoEngine.Transform::INTERNAL_CALL_RotateAround", Transform_INTERNAL_CALL_RotateAround) \
    X("ZorvoEngine.Transform::INTERNAL_CALL_RotateAroundLocal", Transform_INTERNAL_CALL_RotateAroundLocal) \
    X("ZorvoEngine.Transform::INTERNAL_CALL_LookAt", Transform_INTERNAL_CALL_LookAt) \
    X("ZorvoEngine.Transform::get_parent", Transform_Get_Parent) \
    X("ZorvoEngine.Transform::set_parent", Transform_Set_Parent) \
    X("ZorvoEngine.Transform::get_root", Transform_Get_Root) \
    X("ZorvoEngine.Transform::get_childCount", Transform_Get_ChildCount) \
    X("ZorvoEngine.Transform::GetChildCount", Transform_Get_ChildCount) \
    X("ZorvoEngine.Transform::GetChild", Transform_GetChild) \
    X("ZorvoEngine.Transform::Find", Transform_Find) \
    X("ZorvoEngine.Transform::IsChildOf", Transform_IsChildOf) \
    X("ZorvoEngine.Transform::DetachChildren", Transform_DetachChildren) \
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
