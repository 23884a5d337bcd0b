#pragma once

// Native bodies of the ZorvoEngine.Rigidbody internal calls that push and
// move a body: forces and torques in world and body space, at a point and
// from an explosion, the nearest point of its bounds, and the moves of a
// kinematic body; and of ZorvoEngine.ConstantForce, which pushes every step.

#include <mono/metadata/object.h>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

void Rigidbody_INTERNAL_CALL_AddRelativeForce(MonoObject* self, const Vector3f* force, int mode);
void Rigidbody_INTERNAL_CALL_AddTorque(MonoObject* self, const Vector3f* torque, int mode);
void Rigidbody_INTERNAL_CALL_AddRelativeTorque(MonoObject* self, const Vector3f* torque, int mode);
void Rigidbody_INTERNAL_CALL_AddForceAtPosition(MonoObject* self, const Vector3f* force, const Vector3f* position,
                                                int mode);
void Rigidbody_INTERNAL_CALL_AddExplosionForce(MonoObject* self, float force, const Vector3f* position, float radius,
                                               float upwardsModifier, int mode);
Vector3f Rigidbody_INTERNAL_CALL_ClosestPointOnBounds(MonoObject* self, const Vector3f* position);
void Rigidbody_INTERNAL_CALL_MovePosition(MonoObject* self, const Vector3f* position);
void Rigidbody_INTERNAL_CALL_MoveRotation(MonoObject* self, const Quaternionf* rotation);

void ConstantForce_INTERNAL_Get_Force(MonoObject* self, Vector3f* value);
void ConstantForce_INTERNAL_Set_Force(MonoObject* self, const Vector3f* value);
void ConstantForce_INTERNAL_Get_RelativeForce(MonoObject* self, Vector3f* value);
void ConstantForce_INTERNAL_Set_RelativeForce(MonoObject* self, const Vector3f* value);
void ConstantForce_INTERNAL_Get_Torque(MonoObject* self, Vector3f* value);
void ConstantForce_INTERNAL_Set_Torque(MonoObject* self, const Vector3f* value);
void ConstantForce_INTERNAL_Get_RelativeTorque(MonoObject* self, Vector3f* value);
void ConstantForce_INTERNAL_Set_RelativeTorque(MonoObject* self, const Vector3f* value);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_RIGIDBODY_FORCE_CALLS(X) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_AddRelativeForce", Rigidbody_INTERNAL_CALL_AddRelativeForce) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_AddTorque", Rigidbody_INTERNAL_CALL_AddTorque) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_AddRelativeTorque", Rigidbody_INTERNAL_CALL_AddRelativeTorque) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_AddForceAtPosition", Rigidbody_INTERNAL_CALL_AddForceAtPosition) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_AddExplosionForce", Rigidbody_INTERNAL_CALL_AddExplosionForce) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_ClosestPointOnBounds", Rigidbody_INTERNAL_CALL_ClosestPointOnBounds) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_MovePosition", Rigidbody_INTERNAL_CALL_MovePosition) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_MoveRotation", Rigidbody_INTERNAL_CALL_MoveRotation) \
    X("ZorvoEngine.ConstantForce::INTERNAL_get_force", ConstantForce_INTERNAL_Get_Force) \
    X("ZorvoEngine.ConstantForce::INTERNAL_set_force", ConstantForce_INTERNAL_Set_Force) \
    X("ZorvoEngine.ConstantForce::INTERNAL_get_relativeForce", ConstantForce_INTERNAL_Get_RelativeForce) \
    X("ZorvoEngine.ConstantForce::INTERNAL_set_relativeForce", ConstantForce_INTERNAL_Set_RelativeForce) \
    X("ZorvoEngine.ConstantForce::INTERNAL_get_torque", ConstantForce_INTERNAL_Get_Torque) \
    X("ZorvoEngine.ConstantForce::INTERNAL_set_torque", ConstantForce_INTERNAL_Set_Torque) \
    X("ZorvoEngine.ConstantForce::INTERNAL_get_relativeTorque", ConstantForce_INTERNAL_Get_RelativeTorque) \
    X("ZorvoEngine.ConstantForce::INTERNAL_set_relativeTorque", ConstantForce_INTERNAL_Set_RelativeTorque)
