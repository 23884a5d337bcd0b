#include "Runtime/Bindings/JointBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SimpleJoints.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"

using Zorvo::HingeJoint;
using Zorvo::Joint;
using Zorvo::SpringJoint;

void Joint_INTERNAL_Get_Anchor(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<Joint>(self, [](const Joint& native) { return native.GetAnchor(); });
}

void Joint_INTERNAL_Set_Anchor(MonoObject* self, const Vector3f* value)
{
    WriteSelf<Joint>(self, [value](Joint& native) { native.SetAnchor(*value); });
}

void Joint_INTERNAL_Get_Axis(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<Joint>(self, [](const Joint& native) { return native.GetAxis(); });
}

void Joint_INTERNAL_Set_Axis(MonoObject* self, const Vector3f* value)
{
    WriteSelf<Joint>(self, [value](Joint& native) { native.SetAxis(*value); });
}

float Joint_Get_BreakForce(MonoObject* self)
{
    return ReadSelf<Joint>(self, [](const Joint& native) { return native.GetBreakForce(); });
}

void Joint_Set_BreakForce(MonoObject* self, float force)
{
    CallOnSelf(self, &Joint::SetBreakForce, force);
}

float Joint_Get_BreakTorque(MonoObject* self)
{
    return ReadSelf<Joint>(self, [](const Joint& native) { return native.GetBreakTorque(); });
}

void Joint_Set_BreakTorque(MonoObject* self, float torque)
{
    CallOnSelf(self, &Joint::SetBreakTorque, torque);
}

MonoObject* Joint_Get_ConnectedBody(MonoObject* self)
{
    const Joint* joint = ResolveSelf<Joint>(self);
    return joint != nullptr ? ObjectToScriptingObject(static_cast<Rigidbody*>(joint->GetConnectedBody())) : nullptr;
}

void Joint_Set_ConnectedBody(MonoObject* self, MonoObject* body)
{
    WriteSelf<Joint>(self, [body](Joint& native) {
        native.SetConnectedBody(PPtr<Rigidbody>(body != nullptr ? ScriptingObjectToNative<Rigidbody>(body) : nullptr));
    });
}

void HingeJoint_INTERNAL_Get_Motor(MonoObject* self, ScriptingJointMotor* value)
{
    const JointMotor motor = ReadSelf<HingeJoint>(self, [](const HingeJoint& native) { return native.GetMotor(); });
    value->targetVelocity = motor.targetVelocity;
    value->force = motor.force;
    value->freeSpin = static_cast<int16_t>(motor.freeSpin);
}

void HingeJoint_INTERNAL_Set_Motor(MonoObject* self, const ScriptingJointMotor* value)
{
    WriteSelf<HingeJoint>(self, [value](HingeJoint& native) {
        native.SetMotor(JointMotor{value->targetVelocity, value->force, value->freeSpin});
    });
}

void HingeJoint_INTERNAL_Get_Limits(MonoObject* self, JointLimits* value)
{
    *value = ReadSelf<HingeJoint>(self, [](const HingeJoint& native) { return native.GetLimits(); });
}

void HingeJoint_INTERNAL_Set_Limits(MonoObject* self, const JointLimits* value)
{
    WriteSelf<HingeJoint>(self, [value](HingeJoint& native) { native.SetLimits(*value); });
}

void HingeJoint_INTERNAL_Get_Spring(MonoObject* self, JointSpring* value)
{
    *value = ReadSelf<HingeJoint>(self, [](const HingeJoint& native) { return native.GetSpring(); });
}

void HingeJoint_INTERNAL_Set_Spring(MonoObject* self, const JointSpring* value)
{
    WriteSelf<HingeJoint>(self, [value](HingeJoint& native) { native.SetSpring(*value); });
}

MonoBoolean HingeJoint_Get_UseMotor(MonoObject* self)
{
    return ReadSelf<HingeJoint>(self, [](const HingeJoint& native) { return native.GetUseMotor(); });
}

void HingeJoint_Set_UseMotor(MonoObject* self, MonoBoolean use)
{
    CallOnSelf(self, &HingeJoint::SetUseMotor, use != 0);
}

MonoBoolean HingeJoint_Get_UseLimits(MonoObject* self)
{
    return ReadSelf<HingeJoint>(self, [](const HingeJoint& native) { return native.GetUseLimits(); });
}

void HingeJoint_Set_UseLimits(MonoObject* self, MonoBoolean use)
{
    CallOnSelf(self, &HingeJoint::SetUseLimits, use != 0);
}

MonoBoolean HingeJoint_Get_UseSpring(MonoObject* self)
{
    return ReadSelf<HingeJoint>(self, [](const HingeJoint& native) { return native.GetUseSpring(); });
}

void HingeJoint_Set_UseSpring(MonoObject* self, MonoBoolean use)
{
    CallOnSelf(self, &HingeJoint::SetUseSpring, use != 0);
}

float HingeJoint_Get_Velocity(MonoObject* self)
{
    return ReadSelf<HingeJoint>(self, [](const HingeJoint& native) { return native.GetVelocity(); });
}

float HingeJoint_Get_Angle(MonoObject* self)
{
    return ReadSelf<HingeJoint>(self, [](const HingeJoint& native) { return native.GetAngle(); });
}

float SpringJoint_Get_Spring(MonoObject* self)
{
    return ReadSelf<SpringJoint>(self, [](const SpringJoint& native) { return native.GetSpring(); });
}

void SpringJoint_Set_Spring(MonoObject* self, float spring)
{
    CallOnSelf(self, &SpringJoint::SetSpring, spring);
}

float SpringJoint_Get_Damper(MonoObject* self)
{
    return ReadSelf<SpringJoint>(self, [](const SpringJoint& native) { return native.GetDamper(); });
}

void SpringJoint_Set_Damper(MonoObject* self, float damper)
{
    CallOnSelf(self, &SpringJoint::SetDamper, damper);
}

float SpringJoint_Get_MinDistance(MonoObject* self)
{
    return ReadSelf<SpringJoint>(self, [](const SpringJoint& native) { return native.GetMinDistance(); });
}

void SpringJoint_Set_MinDistance(MonoObject* self, float distance)
{
    CallOnSelf(self, &SpringJoint::SetMinDistance, distance);
}

float SpringJoint_Get_MaxDistance(MonoObject* self)
{
    return ReadSelf<SpringJoint>(self, [](const SpringJoint& native) { return native.GetMaxDistance(); });
}

void SpringJoint_Set_MaxDistance(MonoObject* self, float distance)
{
    CallOnSelf(self, &SpringJoint::SetMaxDistance, distance);
}
