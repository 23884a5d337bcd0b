#include "Runtime/Bindings/RigidbodyMassBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Dynamics/Rigidbody.h"

void Rigidbody_INTERNAL_Get_CenterOfMass(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetCenterOfMass(); });
}

void Rigidbody_INTERNAL_Set_CenterOfMass(MonoObject* self, const Vector3f* value)
{
    WriteSelf<Rigidbody>(self, [value](Rigidbody& native) { native.SetCenterOfMass(*value); });
}

void Rigidbody_INTERNAL_Get_WorldCenterOfMass(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetWorldCenterOfMass(); });
}

void Rigidbody_INTERNAL_Get_InertiaTensor(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetInertiaTensor(); });
}

void Rigidbody_INTERNAL_Set_InertiaTensor(MonoObject* self, const Vector3f* value)
{
    WriteSelf<Rigidbody>(self, [value](Rigidbody& native) { native.SetInertiaTensor(*value); });
}

void Rigidbody_INTERNAL_Get_InertiaTensorRotation(MonoObject* self, Quaternionf* value)
{
    *value = ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetInertiaTensorRotation(); });
}

void Rigidbody_INTERNAL_Set_InertiaTensorRotation(MonoObject* self, const Quaternionf* value)
{
    WriteSelf<Rigidbody>(self, [value](Rigidbody& native) { native.SetInertiaTensorRotation(*value); });
}

void Rigidbody_INTERNAL_Get_Rotation(MonoObject* self, Quaternionf* value)
{
    *value = ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetRotation(); });
}

void Rigidbody_INTERNAL_Set_Rotation(MonoObject* self, const Quaternionf* value)
{
    WriteSelf<Rigidbody>(self, [value](Rigidbody& native) { native.SetRotation(*value); });
}

MonoBoolean Rigidbody_Get_DetectCollisions(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return static_cast<MonoBoolean>(native.GetDetectCollisions()); });
}

void Rigidbody_Set_DetectCollisions(MonoObject* self, MonoBoolean value)
{
    CallOnSelf(self, &Rigidbody::SetDetectCollisions, value != 0);
}

MonoBoolean Rigidbody_Get_UseConeFriction(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return static_cast<MonoBoolean>(native.GetUseConeFriction()); });
}

void Rigidbody_Set_UseConeFriction(MonoObject* self, MonoBoolean value)
{
    CallOnSelf(self, &Rigidbody::SetUseConeFriction, value != 0);
}

int Rigidbody_Get_SolverIterationCount(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetSolverIterationCount(); });
}

void Rigidbody_Set_SolverIterationCount(MonoObject* self, int value)
{
    CallOnSelf(self, &Rigidbody::SetSolverIterationCount, value);
}

float Rigidbody_Get_SleepVelocity(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetSleepVelocity(); });
}

void Rigidbody_Set_SleepVelocity(MonoObject* self, float value)
{
    CallOnSelf(self, &Rigidbody::SetSleepVelocity, value);
}

float Rigidbody_Get_SleepAngularVelocity(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetSleepAngularVelocity(); });
}

void Rigidbody_Set_SleepAngularVelocity(MonoObject* self, float value)
{
    CallOnSelf(self, &Rigidbody::SetSleepAngularVelocity, value);
}

float Rigidbody_Get_MaxAngularVelocity(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetMaxAngularVelocity(); });
}

void Rigidbody_Set_MaxAngularVelocity(MonoObject* self, float value)
{
    CallOnSelf(self, &Rigidbody::SetMaxAngularVelocity, value);
}

int Rigidbody_Get_CollisionDetectionMode(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetCollisionDetectionMode(); });
}

void Rigidbody_Set_CollisionDetectionMode(MonoObject* self, int mode)
{
    CallOnSelf(self, &Rigidbody::SetCollisionDetectionMode, mode);
}

void Rigidbody_INTERNAL_CALL_SetDensity(MonoObject* self, float density)
{
    CallOnSelf(self, &Rigidbody::SetDensity, density);
}

Vector3f Rigidbody_INTERNAL_CALL_GetPointVelocity(MonoObject* self, const Vector3f* worldPoint)
{
    return ReadSelf<Rigidbody>(self, [worldPoint](const Rigidbody& native) { return native.GetPointVelocity(*worldPoint); });
}

Vector3f Rigidbody_INTERNAL_CALL_GetRelativePointVelocity(MonoObject* self, const Vector3f* localPoint)
{
    return ReadSelf<Rigidbody>(self, [localPoint](const Rigidbody& native) { return native.GetRelativePointVelocity(*localPoint); });
}
