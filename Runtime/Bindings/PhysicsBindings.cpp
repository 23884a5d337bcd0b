#include "Runtime/Bindings/PhysicsBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"

void Physics_INTERNAL_Get_Gravity(Vector3f* value)
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    *value = manager != nullptr ? manager->GetGravity() : Vector3f::zero;
}

void Physics_INTERNAL_Set_Gravity(const Vector3f* value)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->SetGravity(*value);
}

void Physics_IgnoreLayerCollision(int layer1, int layer2, MonoBoolean ignore)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->IgnoreLayerCollision(layer1, layer2, ignore != 0);
}

MonoBoolean Physics_GetIgnoreLayerCollision(int layer1, int layer2)
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    return manager != nullptr && manager->GetIgnoreLayerCollision(layer1, layer2);
}

void Rigidbody_INTERNAL_Get_Velocity(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetVelocity(); });
}

void Rigidbody_INTERNAL_Set_Velocity(MonoObject* self, const Vector3f* value)
{
    WriteSelf<Rigidbody>(self, [value](Rigidbody& native) { native.SetVelocity(*value); });
}

void Rigidbody_INTERNAL_Get_AngularVelocity(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetAngularVelocity(); });
}

void Rigidbody_INTERNAL_Set_AngularVelocity(MonoObject* self, const Vector3f* value)
{
    WriteSelf<Rigidbody>(self, [value](Rigidbody& native) { native.SetAngularVelocity(*value); });
}

void Rigidbody_INTERNAL_Get_Position(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetPosition(); });
}

void Rigidbody_INTERNAL_Set_Position(MonoObject* self, const Vector3f* value)
{
    WriteSelf<Rigidbody>(self, [value](Rigidbody& native) { native.SetPosition(*value); });
}

float Rigidbody_Get_Drag(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetDrag(); });
}

void Rigidbody_Set_Drag(MonoObject* self, float drag)
{
    CallOnSelf(self, &Rigidbody::SetDrag, drag);
}

float Rigidbody_Get_AngularDrag(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetAngularDrag(); });
}

void Rigidbody_Set_AngularDrag(MonoObject* self, float drag)
{
    CallOnSelf(self, &Rigidbody::SetAngularDrag, drag);
}

float Rigidbody_Get_Mass(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetMass(); });
}

void Rigidbody_Set_Mass(MonoObject* self, float mass)
{
    CallOnSelf(self, &Rigidbody::SetMass, mass);
}

MonoBoolean Rigidbody_Get_UseGravity(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return static_cast<MonoBoolean>(native.GetUseGravity()); });
}

void Rigidbody_Set_UseGravity(MonoObject* self, MonoBoolean use)
{
    CallOnSelf(self, &Rigidbody::SetUseGravity, use != 0);
}

MonoBoolean Rigidbody_Get_IsKinematic(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return static_cast<MonoBoolean>(native.GetIsKinematic()); });
}

void Rigidbody_Set_IsKinematic(MonoObject* self, MonoBoolean kinematic)
{
    CallOnSelf(self, &Rigidbody::SetIsKinematic, kinematic != 0);
}

int Rigidbody_Get_Constraints(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetConstraints(); });
}

void Rigidbody_Set_Constraints(MonoObject* self, int constraints)
{
    CallOnSelf(self, &Rigidbody::SetConstraints, constraints);
}

MonoBoolean Rigidbody_Get_FreezeRotation(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return static_cast<MonoBoolean>(native.GetFreezeRotation()); });
}

void Rigidbody_Set_FreezeRotation(MonoObject* self, MonoBoolean freeze)
{
    CallOnSelf(self, &Rigidbody::SetFreezeRotation, freeze != 0);
}

int Rigidbody_Get_Interpolation(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return native.GetInterpolation(); });
}

void Rigidbody_Set_Interpolation(MonoObject* self, int interpolation)
{
    CallOnSelf(self, &Rigidbody::SetInterpolation, interpolation);
}

void Rigidbody_INTERNAL_CALL_Sleep(MonoObject* self)
{
    WriteSelf<Rigidbody>(self, [](Rigidbody& native) { native.Sleep(); });
}

MonoBoolean Rigidbody_INTERNAL_CALL_IsSleeping(MonoObject* self)
{
    return ReadSelf<Rigidbody>(self, [](const Rigidbody& native) { return static_cast<MonoBoolean>(native.IsSleeping()); });
}

void Rigidbody_INTERNAL_CALL_WakeUp(MonoObject* self)
{
    WriteSelf<Rigidbody>(self, [](Rigidbody& native) { native.WakeUp(); });
}

void Rigidbody_INTERNAL_CALL_AddForce(MonoObject* self, const Vector3f* force, int mode)
{
    WriteSelf<Rigidbody>(self, [force, mode](Rigidbody& body) { body.AddForce(*force, mode); });
}

MonoBoolean Collider_Get_Enabled(MonoObject* self)
{
    return ReadSelf<Collider>(self, [](const Collider& native) { return static_cast<MonoBoolean>(native.GetEnabled()); });
}

void Collider_Set_Enabled(MonoObject* self, MonoBoolean enabled)
{
    CallOnSelf(self, &Collider::SetEnabled, enabled != 0);
}

MonoBoolean Collider_Get_IsTrigger(MonoObject* self)
{
    return ReadSelf<Collider>(self, [](const Collider& native) { return static_cast<MonoBoolean>(native.GetIsTrigger()); });
}

void Collider_Set_IsTrigger(MonoObject* self, MonoBoolean trigger)
{
    CallOnSelf(self, &Collider::SetIsTrigger, trigger != 0);
}

MonoObject* Collider_Get_AttachedRigidbody(MonoObject* self)
{
    const Collider* collider = ResolveSelf<Collider>(self);
    return collider != nullptr ? ObjectToScriptingObject(collider->GetRigidbody()) : nullptr;
}

void BoxCollider_INTERNAL_Get_Center(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<BoxCollider>(self, [](const BoxCollider& native) { return native.GetCenter(); });
}

void BoxCollider_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value)
{
    WriteSelf<BoxCollider>(self, [value](BoxCollider& native) { native.SetCenter(*value); });
}

void BoxCollider_INTERNAL_Get_Size(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<BoxCollider>(self, [](const BoxCollider& native) { return native.GetSize(); });
}

void BoxCollider_INTERNAL_Set_Size(MonoObject* self, const Vector3f* value)
{
    WriteSelf<BoxCollider>(self, [value](BoxCollider& native) { native.SetSize(*value); });
}

void SphereCollider_INTERNAL_Get_Center(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<SphereCollider>(self, [](const SphereCollider& native) { return native.GetCenter(); });
}

void SphereCollider_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value)
{
    WriteSelf<SphereCollider>(self, [value](SphereCollider& native) { native.SetCenter(*value); });
}

float SphereCollider_Get_Radius(MonoObject* self)
{
    return ReadSelf<SphereCollider>(self, [](const SphereCollider& native) { return native.GetRadius(); });
}

void SphereCollider_Set_Radius(MonoObject* self, float radius)
{
    CallOnSelf(self, &SphereCollider::SetRadius, radius);
}

void CapsuleCollider_INTERNAL_Get_Center(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<CapsuleCollider>(self, [](const CapsuleCollider& native) { return native.GetCenter(); });
}

void CapsuleCollider_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value)
{
    WriteSelf<CapsuleCollider>(self, [value](CapsuleCollider& native) { native.SetCenter(*value); });
}

float CapsuleCollider_Get_Radius(MonoObject* self)
{
    return ReadSelf<CapsuleCollider>(self, [](const CapsuleCollider& native) { return native.GetRadius(); });
}

void CapsuleCollider_Set_Radius(MonoObject* self, float radius)
{
    CallOnSelf(self, &CapsuleCollider::SetRadius, radius);
}

float CapsuleCollider_Get_Height(MonoObject* self)
{
    return ReadSelf<CapsuleCollider>(self, [](const CapsuleCollider& native) { return native.GetHeight(); });
}

void CapsuleCollider_Set_Height(MonoObject* self, float height)
{
    CallOnSelf(self, &CapsuleCollider::SetHeight, height);
}

int CapsuleCollider_Get_Direction(MonoObject* self)
{
    return ReadSelf<CapsuleCollider>(self, [](const CapsuleCollider& native) { return native.GetDirection(); });
}

void CapsuleCollider_Set_Direction(MonoObject* self, int direction)
{
    CallOnSelf(self, &CapsuleCollider::SetDirection, direction);
}

MonoObject* MeshCollider_Get_SharedMesh(MonoObject* self)
{
    const MeshCollider* collider = ResolveSelf<MeshCollider>(self);
    if (collider == nullptr)
        return nullptr;
    Mesh* mesh = collider->GetSharedMesh();
    return ObjectToScriptingObject(mesh);
}

void MeshCollider_Set_SharedMesh(MonoObject* self, MonoObject* mesh)
{
    if (MeshCollider* collider = ResolveSelf<MeshCollider>(self))
        collider->SetSharedMesh(PPtr<Mesh>(ScriptingObjectToNative<Mesh>(mesh)));
}

MonoBoolean MeshCollider_Get_Convex(MonoObject* self)
{
    return ReadSelf<MeshCollider>(self, [](const MeshCollider& native) { return native.GetConvex(); });
}

void MeshCollider_Set_Convex(MonoObject* self, MonoBoolean convex)
{
    CallOnSelf(self, &MeshCollider::SetConvex, convex != 0);
}

MonoBoolean MeshCollider_Get_SmoothSphereCollisions(MonoObject* self)
{
    return ReadSelf<MeshCollider>(self, [](const MeshCollider& native) { return native.GetSmoothSphereCollisions(); });
}

void MeshCollider_Set_SmoothSphereCollisions(MonoObject* self, MonoBoolean smooth)
{
    CallOnSelf(self, &MeshCollider::SetSmoothSphereCollisions, smooth != 0);
}
