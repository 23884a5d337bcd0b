#include "Runtime/Bindings/WheelColliderBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"

void WheelCollider_INTERNAL_Get_Center(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<WheelCollider>(self, [](const WheelCollider& native) { return native.GetCenter(); });
}

void WheelCollider_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value)
{
    WriteSelf<WheelCollider>(self, [value](WheelCollider& native) { native.SetCenter(*value); });
}

void WheelCollider_INTERNAL_Get_SuspensionSpring(MonoObject* self, JointSpring* value)
{
    *value = ReadSelf<WheelCollider>(self, [](const WheelCollider& native) { return native.GetSuspensionSpring(); });
}

void WheelCollider_INTERNAL_Set_SuspensionSpring(MonoObject* self, const JointSpring* value)
{
    WriteSelf<WheelCollider>(self, [value](WheelCollider& native) { native.SetSuspensionSpring(*value); });
}

void WheelCollider_INTERNAL_Get_ForwardFriction(MonoObject* self, WheelFrictionCurve* value)
{
    *value = ReadSelf<WheelCollider>(self, [](const WheelCollider& native) { return native.GetForwardFriction(); });
}

void WheelCollider_INTERNAL_Set_ForwardFriction(MonoObject* self, const WheelFrictionCurve* value)
{
    WriteSelf<WheelCollider>(self, [value](WheelCollider& native) { native.SetForwardFriction(*value); });
}

void WheelCollider_INTERNAL_Get_SidewaysFriction(MonoObject* self, WheelFrictionCurve* value)
{
    *value = ReadSelf<WheelCollider>(self, [](const WheelCollider& native) { return native.GetSidewaysFriction(); });
}

void WheelCollider_INTERNAL_Set_SidewaysFriction(MonoObject* self, const WheelFrictionCurve* value)
{
    WriteSelf<WheelCollider>(self, [value](WheelCollider& native) { native.SetSidewaysFriction(*value); });
}

float WheelCollider_Get_Radius(MonoObject* self)
{
    return ReadSelf<WheelCollider>(self, [](const WheelCollider& native) { return native.GetRadius(); });
}

void WheelCollider_Set_Radius(MonoObject* self, float value)
{
    CallOnSelf(self, &WheelCollider::SetRadius, value);
}

float WheelCollider_Get_SuspensionDistance(MonoObject* self)
{
    return ReadSelf<WheelCollider>(self, [](const WheelCollider& native) { return native.GetSuspensionDistance(); });
}

void WheelCollider_Set_SuspensionDistance(MonoObject* self, float value)
{
    CallOnSelf(self, &WheelCollider::SetSuspensionDistance, value);
}

float WheelCollider_Get_Mass(MonoObject* self)
{
    return ReadSelf<WheelCollider>(self, [](const WheelCollider& native) { return native.GetMass(); });
}

void WheelCollider_Set_Mass(MonoObject* self, float value)
{
    CallOnSelf(self, &WheelCollider::SetMass, value);
}

float WheelCollider_Get_MotorTorque(MonoObject* self)
{
    return ReadSelf<WheelCollider>(self, [](const WheelCollider& native) { return native.GetMotorTorque(); });
}

void WheelCollider_Set_MotorTorque(MonoObject* self, float value)
{
    CallOnSelf(self, &WheelCollider::SetMotorTorque, value);
}

float WheelCollider_Get_BrakeTorque(MonoObject* self)
{
    return ReadSelf<WheelCollider>(self, [](const WheelCollider& native) { return native.GetBrakeTorque(); });
}

void WheelCollider_Set_BrakeTorque(MonoObject* self, float value)
{
    CallOnSelf(self, &WheelCollider::SetBrakeTorque, value);
}

float WheelCollider_Get_SteerAngle(MonoObject* self)
{
    return ReadSelf<WheelCollider>(self, [](const WheelCollider& native) { return native.GetSteerAngle(); });
}

void WheelCollider_Set_SteerAngle(MonoObject* self, float value)
{
    CallOnSelf(self, &WheelCollider::SetSteerAngle, value);
}

MonoBoolean WheelCollider_Get_IsGrounded(MonoObject* self)
{
    return ReadSelf<WheelCollider>(self, [](const WheelCollider& native) { return native.IsGrounded(); });
}

float WheelCollider_Get_Rpm(MonoObject* self)
{
    return ReadSelf<WheelCollider>(self, [](const WheelCollider& native) { return native.GetRpm(); });
}

MonoBoolean WheelCollider_GetGroundHit(MonoObject* self, ScriptWheelHit* hit)
{
    *hit = ScriptWheelHit{};
    WheelHitRecord record;
    WheelCollider* wheel = ResolveSelf<WheelCollider>(self);
    if (wheel == nullptr || !wheel->GetGroundHit(record))
        return false;
    *hit = ScriptWheelHit{record.point,       record.normal,      record.forwardDir,   record.sidewaysDir, record.force,
                          record.forwardSlip, record.sidewaysSlip, ObjectToScriptingObject(record.collider)};
    return true;
}

void RaycastCollider_INTERNAL_Get_Center(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<RaycastCollider>(self, [](const RaycastCollider& native) { return native.GetCenter(); });
}

void RaycastCollider_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value)
{
    WriteSelf<RaycastCollider>(self, [value](RaycastCollider& native) { native.SetCenter(*value); });
}

float RaycastCollider_Get_Length(MonoObject* self)
{
    return ReadSelf<RaycastCollider>(self, [](const RaycastCollider& native) { return native.GetLength(); });
}

void RaycastCollider_Set_Length(MonoObject* self, float value)
{
    CallOnSelf(self, &RaycastCollider::SetLength, value);
}
