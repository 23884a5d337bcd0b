#pragma once

// Native bodies of the ZorvoEngine.WheelCollider internal calls: the wheel's
// settings, its torques and steering, and where it stands; and those of the
// old-style wheel, ZorvoEngine.RaycastCollider: its centre and ray length.

#include <mono/metadata/object.h>

#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Math/Vector3.h"

// ZorvoEngine.WheelHit as the managed side lays it out.
struct ScriptWheelHit
{
    Vector3f point;
    Vector3f normal;
    Vector3f forwardDir;
    Vector3f sidewaysDir;
    float force;
    float forwardSlip;
    float sidewaysSlip;
    MonoObject* collider;
};

void WheelCollider_INTERNAL_Get_Center(MonoObject* self, Vector3f* value);
void WheelCollider_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value);
void WheelCollider_INTERNAL_Get_SuspensionSpring(MonoObject* self, JointSpring* value);
void WheelCollider_INTERNAL_Set_SuspensionSpring(MonoObject* self, const JointSpring* value);
void WheelCollider_INTERNAL_Get_ForwardFriction(MonoObject* self, WheelFrictionCurve* value);
void WheelCollider_INTERNAL_Set_ForwardFriction(MonoObject* self, const WheelFrictionCurve* value);
void WheelCollider_INTERNAL_Get_SidewaysFriction(MonoObject* self, WheelFrictionCurve* value);
void WheelCollider_INTERNAL_Set_SidewaysFriction(MonoObject* self, const WheelFrictionCurve* value);
float WheelCollider_Get_Radius(MonoObject* self);
void WheelCollider_Set_Radius(MonoObject* self, float value);
float WheelCollider_Get_SuspensionDistance(MonoObject* self);
void WheelCollider_Set_SuspensionDistance(MonoObject* self, float value);
float WheelCollider_Get_Mass(MonoObject* self);
void WheelCollider_Set_Mass(MonoObject* self, float value);
float WheelCollider_Get_MotorTorque(MonoObject* self);
void WheelCollider_Set_MotorTorque(MonoObject* self, float value);
float WheelCollider_Get_BrakeTorque(MonoObject* self);
void WheelCollider_Set_BrakeTorque(MonoObject* self, float value);
float WheelCollider_Get_SteerAngle(MonoObject* self);
void WheelCollider_Set_SteerAngle(MonoObject* self, float value);
MonoBoolean WheelCollider_Get_IsGrounded(MonoObject* self);
float WheelCollider_Get_Rpm(MonoObject* self);
// False, with the record cleared, without a wheel on the ground.
MonoBoolean WheelCollider_GetGroundHit(MonoObject* self, ScriptWheelHit* hit);

// The internal calls this file binds: X(managed name, native body).
void RaycastCollider_INTERNAL_Get_Center(MonoObject* self, Vector3f* value);
void RaycastCollider_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value);
float RaycastCollider_Get_Length(MonoObject* self);
void RaycastCollider_Set_Length(MonoObject* self, float value);

#define ZORVO_WHEEL_COLLIDER_CALLS(X) \
    X("ZorvoEngine.WheelCollider::INTERNAL_get_center", WheelCollider_INTERNAL_Get_Center) \
    X("ZorvoEngine.WheelCollider::INTERNAL_set_center", WheelCollider_INTERNAL_Set_Center) \
    X("ZorvoEngine.WheelCollider::INTERNAL_get_suspensionSpring", WheelCollider_INTERNAL_Get_SuspensionSpring) \
    X("ZorvoEngine.WheelCollider::INTERNAL_set_suspensionSpring", WheelCollider_INTERNAL_Set_SuspensionSpring) \
    X("ZorvoEngine.WheelCollider::INTERNAL_get_forwardFriction", WheelCollider_INTERNAL_Get_ForwardFriction) \
    X("ZorvoEngine.WheelCollider::INTERNAL_set_forwardFriction", WheelCollider_INTERNAL_Set_ForwardFriction) \
    X("ZorvoEngine.WheelCollider::INTERNAL_get_sidewaysFriction", WheelCollider_INTERNAL_Get_SidewaysFriction) \
    X("ZorvoEngine.WheelCollider::INTERNAL_set_sidewaysFriction", WheelCollider_INTERNAL_Set_SidewaysFriction) \
    X("ZorvoEngine.WheelCollider::get_radius", WheelCollider_Get_Radius) \
    X("ZorvoEngine.WheelCollider::set_radius", WheelCollider_Set_Radius) \
    X("ZorvoEngine.WheelCollider::get_suspensionDistance", WheelCollider_Get_SuspensionDistance) \
    X("ZorvoEngine.WheelCollider::set_suspensionDistance", WheelCollider_Set_SuspensionDistance) \
    X("ZorvoEngine.WheelCollider::get_mass", WheelCollider_Get_Mass) \
    X("ZorvoEngine.WheelCollider::set_mass", WheelCollider_Set_Mass) \
    X("ZorvoEngine.WheelCollider::get_motorTorque", WheelCollider_Get_MotorTorque) \
    X("ZorvoEngine.WheelCollider::set_motorTorque", WheelCollider_Set_MotorTorque) \
    X("ZorvoEngine.WheelCollider::get_brakeTorque", WheelCollider_Get_BrakeTorque) \
    X("ZorvoEngine.WheelCollider::set_brakeTorque", WheelCollider_Set_BrakeTorque) \
    X("ZorvoEngine.WheelCollider::get_steerAngle", WheelCollider_Get_SteerAngle) \
    X("ZorvoEngine.WheelCollider::set_steerAngle", WheelCollider_Set_SteerAngle) \
    X("ZorvoEngine.WheelCollider::get_isGrounded", WheelCollider_Get_IsGrounded) \
    X("ZorvoEngine.WheelCollider::get_rpm", WheelCollider_Get_Rpm) \
    X("ZorvoEngine.WheelCollider::GetGroundHit", WheelCollider_GetGroundHit) \
    X("ZorvoEngine.RaycastCollider::INTERNAL_get_center", RaycastCollider_INTERNAL_Get_Center) \
    X("ZorvoEngine.RaycastCollider::INTERNAL_set_center", RaycastCollider_INTERNAL_Set_Center) \
    X("ZorvoEngine.RaycastCollider::get_length", RaycastCollider_Get_Length) \
    X("ZorvoEngine.RaycastCollider::set_length", RaycastCollider_Set_Length)
