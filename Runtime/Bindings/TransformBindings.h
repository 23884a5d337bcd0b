#pragma once

// Native bodies of the ZorvoEngine.Transform internal calls. Vectors,
// rotations and matrices arrive as pointers to the managed structs, which
// share the engine records' layouts; angles are in radians.

#include <mono/metadata/object.h>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

void Transform_Get_Position(MonoObject* self, Vector3f* value);
void Transform_Set_Position(MonoObject* self, const Vector3f* value);
void Transform_Get_LocalPosition(MonoObject* self, Vector3f* value);
void Transform_Set_LocalPosition(MonoObject* self, const Vector3f* value);
void Transform_Get_Rotation(MonoObject* self, Quaternionf* value);
void Transform_Set_Rotation(MonoObject* self, const Quaternionf* value);
void Transform_Get_LocalRotation(MonoObject* self, Quaternionf* value);
void Transform_Set_LocalRotation(MonoObject* self, const Quaternionf* value);
void Transform_Get_LocalEulerAngles(MonoObject* self, Vector3f* value);
void Transform_Set_LocalEulerAngles(MonoObject* self, const Vector3f* value);
void Transform_Get_LocalScale(MonoObject* self, Vector3f* value);
void Transform_Set_LocalScale(MonoObject* self, const Vector3f* value);
void Transform_Get_LossyScale(MonoObject* self, Vector3f* value);
void Transform_Get_LocalToWorldMatrix(MonoObject* self, Matrix4x4f* value);
void Transform_Get_WorldToLocalMatrix(MonoObject* self, Matrix4x4f* value);

Vector3f Transform_INTERNAL_CALL_TransformPoint(MonoObject* self, const Vector3f* position);
Vector3f Transform_INTERNAL_CALL_InverseTransformPoint(MonoObject* self, const Vector3f* position);
Vector3f Transform_INTERNAL_CALL_TransformDirection(MonoObject* self, const Vector3f* direction);
Vector3f Transform_INTERNAL_CALL_InverseTransformDirection(MonoObject* self, const Vector3f* direction);
void Transform_INTERNAL_CALL_RotateAround(MonoObject* self, const Vector3f* axis, float angle);
void Transform_INTERNAL_CALL_RotateAroundLocal(MonoObject* self, const Vector3f* axis, float angle);
void Transform_INTERNAL_CALL_LookAt(MonoObject* self, const Vector3f* worldPosition, const Vector3f* worldUp);

MonoObject* Transform_Get_Parent(MonoObject* self);
// A parent that does not resolve makes the transform a root.
void Transform_Set_Parent(MonoObject* self, MonoObject* parent);
MonoObject* Transform_Get_Root(MonoObject* self);
int Transform_Get_ChildCount(MonoObject* self);
MonoObject* Transform_GetChild(MonoObject* self, int index);
MonoObject* Transform_Find(MonoObject* self, MonoString* path);
MonoBoolean Transform_IsChildOf(MonoObject* self, MonoObject* parent);
void Transform_DetachChildren(MonoObject* self);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_TRANSFORM_CALLS(X) \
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
    X("ZorvoEngine.Transform::DetachChildren", Transform_DetachChildren)
