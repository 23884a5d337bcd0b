#pragma once

// Native bodies of the ZorvoEngine.Joint, HingeJoint and SpringJoint internal
// calls: the shared anchor, axis, break limits and connected body, the
// hinge's limits, motor, spring, switches and state, and the spring joint's
// spring and distances.

#include <mono/metadata/object.h>

#include "Runtime/Dynamics/JointRecords.h"
#include "Runtime/Math/Vector3.h"

// The managed JointMotor: its free-spin switch is a 16-bit value in the first half of the third word.
struct ScriptingJointMotor
{
    float targetVelocity;
    float force;
    int16_t freeSpin;
};

void Joint_INTERNAL_Get_Anchor(MonoObject* self, Vector3f* value);
void Joint_INTERNAL_Set_Anchor(MonoObject* self, const Vector3f* value);
void Joint_INTERNAL_Get_Axis(MonoObject* self, Vector3f* value);
void Joint_INTERNAL_Set_Axis(MonoObject* self, const Vector3f* value);
float Joint_Get_BreakForce(MonoObject* self);
void Joint_Set_BreakForce(MonoObject* self, float force);
float Joint_Get_BreakTorque(MonoObject* self);
void Joint_Set_BreakTorque(MonoObject* self, float torque);
MonoObject* Joint_Get_ConnectedBody(MonoObject* self);
void Joint_Set_ConnectedBody(MonoObject* self, MonoObject* body);

void HingeJoint_INTERNAL_Get_Motor(MonoObject* self, ScriptingJointMotor* value);
void HingeJoint_INTERNAL_Set_Motor(MonoObject* self, const ScriptingJointMotor* value);
void HingeJoint_INTERNAL_Get_Limits(MonoObject* self, JointLimits* value);
void HingeJoint_INTERNAL_Set_Limits(MonoObject* self, const JointLimits* value);
void HingeJoint_INTERNAL_Get_Spring(MonoObject* self, JointSpring* value);
void HingeJoint_INTERNAL_Set_Spring(MonoObject* self, const JointSpring* value);
MonoBoolean HingeJoint_Get_UseMotor(MonoObject* self);
void HingeJoint_Set_UseMotor(MonoObject* self, MonoBoolean use);
MonoBoolean HingeJoint_Get_UseLimits(MonoObject* self);
void HingeJoint_Set_UseLimits(MonoObject* self, MonoBoolean use);
MonoBoolean HingeJoint_Get_UseSpring(MonoObject* self);
void HingeJoint_Set_UseSpring(MonoObject* self, MonoBoolean use);
float HingeJoint_Get_Velocity(MonoObject* self);
float HingeJoint_Get_Angle(MonoObject* self);

float SpringJoint_Get_Spring(MonoObject* self);
void SpringJoint_Set_Spring(MonoObject* self, float spring);
float SpringJoint_Get_Damper(MonoObject* self);
void SpringJoint_Set_Damper(MonoObject* self, float damper);
float SpringJoint_Get_MinDistance(MonoObject* self);
void SpringJoint_Set_MinDistance(MonoObject* self, float distance);
float SpringJoint_Get_MaxDistance(MonoObject* self);
void SpringJoint_Set_MaxDistance(MonoObject* self, float distance);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_JOINT_CALLS(X) \
    X("ZorvoEngine.Joint::INTERNAL_get_anchor", Joint_INTERNAL_Get_Anchor) \
    X("ZorvoEngine.Joint::INTERNAL_set_anchor", Joint_INTERNAL_Set_Anchor) \
    X("ZorvoEngine.Joint::INTERNAL_get_axis", Joint_INTERNAL_Get_Axis) \
    X("ZorvoEngine.Joint::INTERNAL_set_axis", Joint_INTERNAL_Set_Axis) \
    X("ZorvoEngine.Joint::get_breakForce", Joint_Get_BreakForce) \
    X("ZorvoEngine.Joint::set_breakForce", Joint_Set_BreakForce) \
    X("ZorvoEngine.Joint::get_breakTorque", Joint_Get_BreakTorque) \
    X("ZorvoEngine.Joint::set_breakTorque", Joint_Set_BreakTorque) \
    X("ZorvoEngine.Joint::get_connectedBody", Joint_Get_ConnectedBody) \
    X("ZorvoEngine.Joint::set_connectedBody", Joint_Set_ConnectedBody) \
    X("ZorvoEngine.HingeJoint::INTERNAL_get_motor", HingeJoint_INTERNAL_Get_Motor) \
    X("ZorvoEngine.HingeJoint::INTERNAL_set_motor", HingeJoint_INTERNAL_Set_Motor) \
    X("ZorvoEngine.HingeJoint::INTERNAL_get_limits", HingeJoint_INTERNAL_Get_Limits) \
    X("ZorvoEngine.HingeJoint::INTERNAL_set_limits", HingeJoint_INTERNAL_Set_Limits) \
    X("ZorvoEngine.HingeJoint::INTERNAL_get_spring", HingeJoint_INTERNAL_Get_Spring) \
    X("ZorvoEngine.HingeJoint::INTERNAL_set_spring", HingeJoint_INTERNAL_Set_Spring) \
    X("ZorvoEngine.HingeJoint::get_useMotor", HingeJoint_Get_UseMotor) \
    X("ZorvoEngine.HingeJoint::set_useMotor", HingeJoint_Set_UseMotor) \
    X("ZorvoEngine.HingeJoint::get_useLimits", HingeJoint_Get_UseLimits) \
    X("ZorvoEngine.HingeJoint::set_useLimits", HingeJoint_Set_UseLimits) \
    X("ZorvoEngine.HingeJoint::get_useSpring", HingeJoint_Get_UseSpring) \
    X("ZorvoEngine.HingeJoint::set_useSpring", HingeJoint_Set_UseSpring) \
    X("ZorvoEngine.HingeJoint::get_velocity", HingeJoint_Get_Velocity) \
    X("ZorvoEngine.HingeJoint::get_angle", HingeJoint_Get_Angle) \
    X("ZorvoEngine.SpringJoint::get_spring", SpringJoint_Get_Spring) \
    X("ZorvoEngine.SpringJoint::set_spring", SpringJoint_Set_Spring) \
    X("ZorvoEngine.SpringJoint::get_damper", SpringJoint_Get_Damper) \
    X("ZorvoEngine.SpringJoint::set_damper", SpringJoint_Set_Damper) \
    X("ZorvoEngine.SpringJoint::get_minDistance", SpringJoint_Get_MinDistance) \
    X("ZorvoEngine.SpringJoint::set_minDistance", SpringJoint_Set_MinDistance) \
    X("ZorvoEngine.SpringJoint::get_maxDistance", SpringJoint_Get_MaxDistance) \
    X("ZorvoEngine.SpringJoint::set_maxDistance", SpringJoint_Set_MaxDistance)
