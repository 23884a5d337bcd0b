#include "Runtime/Bindings/RigidbodyForceBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/Rigidbody.h"

void Rigidbody_INTERNAL_CALL_AddRelativeForce(MonoObject* self, const Vector3f* force, int mode)
{
    WriteSelf<Rigidbody>(self, [force, mode](Rigidbody& body) { body.AddRelativeForce(*force, mode); });
}

void Rigidbody_INTERNAL_CALL_AddTorque(MonoObject* self, const Vector3f* torque, int mode)
{
    WriteSelf<Rigidbody>(self, [torque, mode](Rigidbody& body) { body.AddTorque(*torque, mode); });
}

void Rigidbody_INTERNAL_CALL_AddRelativeTorque(MonoObject* self, const Vector3f* torque, int mode)
{
    WriteSelf<Rigidbody>(self, [torque, mode](Rigidbody& body) { body.AddRelativeTorque(*torque, mode); });
}

void Rigidbody_INTERNAL_CALL_AddForceAtPosition(MonoObject* self, const Vector3f* force, const Vector3f* position,
                                                int mode)
{
    WriteSelf<Rigidbody>(self, [=](Rigidbody& body) { body.AddForceAtPosition(*force, *position, mode); });
}

void Rigidbody_INTERNAL_CALL_AddExplosionForce(MonoObject* self, float force, const Vector3f* position, float radius,
                                               float upwardsModifier, int mode)
{
    WriteSelf<Rigidbody>(self, [=](Rigidbody& body) { body.AddExplosionForce(force, *position, radius, upwardsModifier, mode); });
}

Vector3f Rigidbody_INTERNAL_CALL_ClosestPointOnBounds(MonoObject* self, const Vector3f* position)
{
    return ReadSelf<Rigidbody>(self, [position](const Rigidbody& body) {
        float sqrDistance = 0.0f;
        return body.ClosestPointOnBounds(*position, sqrDistance);
    });
}

void Rigidbody_INTERNAL_CALL_MovePosition(MonoObject* self, const Vector3f* position)
{
    WriteSelf<Rigidbody>(self, [position](Rigidbody& body) { body.MovePosition(*position); });
}

void Rigidbody_INTERNAL_CALL_MoveRotation(MonoObject* self, const Quaternionf* rotation)
{
    WriteSelf<Rigidbody>(self, [rotation](Rigidbody& body) { body.MoveRotation(*rotation); });
}

namespace
{
// The four vectors are read and written as they are: a change is seen at the next fixed step.
template<const Vector3f& (ConstantForce::*get)() const>
void ReadVector(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<ConstantForce>(self, [](const ConstantForce& native) { return (native.*get)(); });
}

template<void (ConstantForce::*set)(const Vector3f&)>
void WriteVector(MonoObject* self, const Vector3f* value)
{
    WriteSelf<ConstantForce>(self, [value](ConstantForce& native) { (native.*set)(*value); });
}
} // namespace

void ConstantForce_INTERNAL_Get_Force(MonoObject* self, Vector3f* value)
{
    ReadVector<&ConstantForce::GetForce>(self, value);
}

void ConstantForce_INTERNAL_Set_Force(MonoObject* self, const Vector3f* value)
{
    WriteVector<&ConstantForce::SetForce>(self, value);
}

void ConstantForce_INTERNAL_Get_RelativeForce(MonoObject* self, Vector3f* value)
{
    ReadVector<&ConstantForce::GetRelativeForce>(self, value);
}

void ConstantForce_INTERNAL_Set_RelativeForce(MonoObject* self, const Vector3f* value)
{
    WriteVector<&ConstantForce::SetRelativeForce>(self, value);
}

void ConstantForce_INTERNAL_Get_Torque(MonoObject* self, Vector3f* value)
{
    ReadVector<&ConstantForce::GetTorque>(self, value);
}

void ConstantForce_INTERNAL_Set_Torque(MonoObject* self, const Vector3f* value)
{
    WriteVector<&ConstantForce::SetTorque>(self, value);
}

void ConstantForce_INTERNAL_Get_RelativeTorque(MonoObject* self, Vector3f* value)
{
    ReadVector<&ConstantForce::GetRelativeTorque>(self, value);
}

void ConstantForce_INTERNAL_Set_RelativeTorque(MonoObject* self, const Vector3f* value)
{
    WriteVector<&ConstantForce::SetRelativeTorque>(self, value);
}
