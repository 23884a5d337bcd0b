#pragma once

// Native bodies of the ZorvoEngine.Physics, Rigidbody, Collider, BoxCollider,
// SphereCollider, CapsuleCollider and MeshCollider internal calls that the physics world
// answers so far: gravity, the body's mass, drag, gravity and kinematic
// switches, velocities, position, interpolation, forces and sleeping, and
// the colliders' switches and dimensions.

#include <mono/metadata/object.h>

#include "Runtime/Math/Vector3.h"

void Physics_INTERNAL_Get_Gravity(Vector3f* value);
void Physics_INTERNAL_Set_Gravity(const Vector3f* value);
void Physics_IgnoreLayerCollision(int layer1, int layer2, MonoBoolean ignore);
MonoBoolean Physics_GetIgnoreLayerCollision(int layer1, int layer2);

void Rigidbody_INTERNAL_Get_Velocity(MonoObject* self, Vector3f* value);
void Rigidbody_INTERNAL_Set_Velocity(MonoObject* self, const Vector3f* value);
void Rigidbody_INTERNAL_Get_AngularVelocity(MonoObject* self, Vector3f* value);
void Rigidbody_INTERNAL_Set_AngularVelocity(MonoObject* self, const Vector3f* value);
void Rigidbody_INTERNAL_Get_Position(MonoObject* self, Vector3f* value);
void Rigidbody_INTERNAL_Set_Position(MonoObject* self, const Vector3f* value);
float Rigidbody_Get_Drag(MonoObject* self);
void Rigidbody_Set_Drag(MonoObject* self, float drag);
float Rigidbody_Get_AngularDrag(MonoObject* self);
void Rigidbody_Set_AngularDrag(MonoObject* self, float drag);
float Rigidbody_Get_Mass(MonoObject* self);
void Rigidbody_Set_Mass(MonoObject* self, float mass);
MonoBoolean Rigidbody_Get_UseGravity(MonoObject* self);
void Rigidbody_Set_UseGravity(MonoObject* self, MonoBoolean use);
MonoBoolean Rigidbody_Get_IsKinematic(MonoObject* self);
void Rigidbody_Set_IsKinematic(MonoObject* self, MonoBoolean kinematic);
int Rigidbody_Get_Constraints(MonoObject* self);
void Rigidbody_Set_Constraints(MonoObject* self, int constraints);
MonoBoolean Rigidbody_Get_FreezeRotation(MonoObject* self);
void Rigidbody_Set_FreezeRotation(MonoObject* self, MonoBoolean freeze);
int Rigidbody_Get_Interpolation(MonoObject* self);
void Rigidbody_Set_Interpolation(MonoObject* self, int interpolation);
void Rigidbody_INTERNAL_CALL_Sleep(MonoObject* self);
MonoBoolean Rigidbody_INTERNAL_CALL_IsSleeping(MonoObject* self);
void Rigidbody_INTERNAL_CALL_WakeUp(MonoObject* self);
void Rigidbody_INTERNAL_CALL_AddForce(MonoObject* self, const Vector3f* force, int mode);

MonoBoolean Collider_Get_Enabled(MonoObject* self);
void Collider_Set_Enabled(MonoObject* self, MonoBoolean enabled);
MonoBoolean Collider_Get_IsTrigger(MonoObject* self);
void Collider_Set_IsTrigger(MonoObject* self, MonoBoolean trigger);
MonoObject* Collider_Get_AttachedRigidbody(MonoObject* self);

void BoxCollider_INTERNAL_Get_Center(MonoObject* self, Vector3f* value);
void BoxCollider_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value);
void BoxCollider_INTERNAL_Get_Size(MonoObject* self, Vector3f* value);
void BoxCollider_INTERNAL_Set_Size(MonoObject* self, const Vector3f* value);
void SphereCollider_INTERNAL_Get_Center(MonoObject* self, Vector3f* value);
void SphereCollider_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value);
float SphereCollider_Get_Radius(MonoObject* self);
void SphereCollider_Set_Radius(MonoObject* self, float radius);
void CapsuleCollider_INTERNAL_Get_Center(MonoObject* self, Vector3f* value);
void CapsuleCollider_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value);
float CapsuleCollider_Get_Radius(MonoObject* self);
void CapsuleCollider_Set_Radius(MonoObject* self, float radius);
float CapsuleCollider_Get_Height(MonoObject* self);
void CapsuleCollider_Set_Height(MonoObject* self, float height);
int CapsuleCollider_Get_Direction(MonoObject* self);
void CapsuleCollider_Set_Direction(MonoObject* self, int direction);
MonoObject* MeshCollider_Get_SharedMesh(MonoObject* self);
void MeshCollider_Set_SharedMesh(MonoObject* self, MonoObject* mesh);
MonoBoolean MeshCollider_Get_Convex(MonoObject* self);
void MeshCollider_Set_Convex(MonoObject* self, MonoBoolean convex);
MonoBoolean MeshCollider_Get_SmoothSphereCollisions(MonoObject* self);
void MeshCollider_Set_SmoothSphereCollisions(MonoObject* self, MonoBoolean smooth);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_PHYSICS_CALLS(X) \
    X("ZorvoEngine.Physics::INTERNAL_get_gravity", Physics_INTERNAL_Get_Gravity) \
    X("ZorvoEngine.Physics::INTERNAL_set_gravity", Physics_INTERNAL_Set_Gravity) \
    X("ZorvoEngine.Physics::IgnoreLayerCollision", Physics_IgnoreLayerCollision) \
    X("ZorvoEngine.Physics::GetIgnoreLayerCollision", Physics_GetIgnoreLayerCollision) \
    X("ZorvoEngine.Rigidbody::INTERNAL_get_velocity", Rigidbody_INTERNAL_Get_Velocity) \
    X("ZorvoEngine.Rigidbody::INTERNAL_set_velocity", Rigidbody_INTERNAL_Set_Velocity) \
    X("ZorvoEngine.Rigidbody::INTERNAL_get_angularVelocity", Rigidbody_INTERNAL_Get_AngularVelocity) \
    X("ZorvoEngine.Rigidbody::INTERNAL_set_angularVelocity", Rigidbody_INTERNAL_Set_AngularVelocity) \
    X("ZorvoEngine.Rigidbody::INTERNAL_get_position", Rigidbody_INTERNAL_Get_Position) \
    X("ZorvoEngine.Rigidbody::INTERNAL_set_position", Rigidbody_INTERNAL_Set_Position) \
    X("ZorvoEngine.Rigidbody::get_drag", Rigidbody_Get_Drag) \
    X("ZorvoEngine.Rigidbody::set_drag", Rigidbody_Set_Drag) \
    X("ZorvoEngine.Rigidbody::get_angularDrag", Rigidbody_Get_AngularDrag) \
    X("ZorvoEngine.Rigidbody::set_angularDrag", Rigidbody_Set_AngularDrag) \
    X("ZorvoEngine.Rigidbody::get_mass", Rigidbody_Get_Mass) \
    X("ZorvoEngine.Rigidbody::set_mass", Rigidbody_Set_Mass) \
    X("ZorvoEngine.Rigidbody::get_useGravity", Rigidbody_Get_UseGravity) \
    X("ZorvoEngine.Rigidbody::set_useGravity", Rigidbody_Set_UseGravity) \
    X("ZorvoEngine.Rigidbody::get_isKinematic", Rigidbody_Get_IsKinematic) \
    X("ZorvoEngine.Rigidbody::set_isKinematic", Rigidbody_Set_IsKinematic) \
    X("ZorvoEngine.Rigidbody::get_constraints", Rigidbody_Get_Constraints) \
    X("ZorvoEngine.Rigidbody::set_constraints", Rigidbody_Set_Constraints) \
    X("ZorvoEngine.Rigidbody::get_freezeRotation", Rigidbody_Get_FreezeRotation) \
    X("ZorvoEngine.Rigidbody::set_freezeRotation", Rigidbody_Set_FreezeRotation) \
    X("ZorvoEngine.Rigidbody::get_interpolation", Rigidbody_Get_Interpolation) \
    X("ZorvoEngine.Rigidbody::set_interpolation", Rigidbody_Set_Interpolation) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_Sleep", Rigidbody_INTERNAL_CALL_Sleep) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_IsSleeping", Rigidbody_INTERNAL_CALL_IsSleeping) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_WakeUp", Rigidbody_INTERNAL_CALL_WakeUp) \
    X("ZorvoEngine.Rigidbody::INTERNAL_CALL_AddForce", Rigidbody_INTERNAL_CALL_AddForce) \
    X("ZorvoEngine.Collider::get_enabled", Collider_Get_Enabled) \
    X("ZorvoEngine.Collider::set_enabled", Collider_Set_Enabled) \
    X("ZorvoEngine.Collider::get_isTrigger", Collider_Get_IsTrigger) \
    X("ZorvoEngine.Collider::set_isTrigger", Collider_Set_IsTrigger) \
    X("ZorvoEngine.Collider::get_attachedRigidbody", Collider_Get_AttachedRigidbody) \
    X("ZorvoEngine.BoxCollider::INTERNAL_get_center", BoxCollider_INTERNAL_Get_Center) \
    X("ZorvoEngine.BoxCollider::INTERNAL_set_center", BoxCollider_INTERNAL_Set_Center) \
    X("ZorvoEngine.BoxCollider::INTERNAL_get_size", BoxCollider_INTERNAL_Get_Size) \
    X("ZorvoEngine.BoxCollider::INTERNAL_set_size", BoxCollider_INTERNAL_Set_Size) \
    X("ZorvoEngine.SphereCollider::INTERNAL_get_center", SphereCollider_INTERNAL_Get_Center) \
    X("ZorvoEngine.SphereCollider::INTERNAL_set_center", SphereCollider_INTERNAL_Set_Center) \
    X("ZorvoEngine.SphereCollider::get_radius", SphereCollider_Get_Radius) \
    X("ZorvoEngine.SphereCollider::set_radius", SphereCollider_Set_Radius) \
    X("ZorvoEngine.CapsuleCollider::INTERNAL_get_center", CapsuleCollider_INTERNAL_Get_Center) \
    X("ZorvoEngine.CapsuleCollider::INTERNAL_set_center", CapsuleCollider_INTERNAL_Set_Center) \
    X("ZorvoEngine.CapsuleCollider::get_radius", CapsuleCollider_Get_Radius) \
    X("ZorvoEngine.CapsuleCollider::set_radius", CapsuleCollider_Set_Radius) \
    X("ZorvoEngine.CapsuleCollider::get_height", CapsuleCollider_Get_Height) \
    X("ZorvoEngine.CapsuleCollider::set_height", CapsuleCollider_Set_Height) \
    X("ZorvoEngine.CapsuleCollider::get_direction", CapsuleCollider_Get_Direction) \
    X("ZorvoEngine.CapsuleCollider::set_direction", CapsuleCollider_Set_Direction) \
    X("ZorvoEngine.MeshCollider::get_sharedMesh", MeshCollider_Get_SharedMesh) \
    X("ZorvoEngine.MeshCollider::set_sharedMesh", MeshCollider_Set_SharedMesh) \
    X("ZorvoEngine.MeshCollider::get_convex", MeshCollider_Get_Convex) \
    X("ZorvoEngine.MeshCollider::set_convex", MeshCollider_Set_Convex) \
    X("ZorvoEngine.MeshCollider::get_smoothSphereCollisions", MeshCollider_Get_SmoothSphereCollisions) \
    X("ZorvoEngine.MeshCollider::set_smoothSphereCollisions", MeshCollider_Set_SmoothSphereCollisions)
