#include "Runtime/Bindings/RigidbodyForceBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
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
