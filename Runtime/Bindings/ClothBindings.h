#pragma once

// Native bodies of the ZorvoEngine.Cloth, ZorvoEngine.InteractiveCloth and
// ZorvoEngine.SkinnedCloth internal calls: the shared cloth settings, the
// simulated vertices and normals, the free cloth's coefficients, attachments
// and pushes, and the skinned cloth's per-vertex limits and fading.

#include <mono/metadata/object.h>

#include "Runtime/Math/Vector3.h"

float Cloth_Get_BendingStiffness(MonoObject* self);
void Cloth_Set_BendingStiffness(MonoObject* self, float value);
float Cloth_Get_StretchingStiffness(MonoObject* self);
void Cloth_Set_StretchingStiffness(MonoObject* self, float value);
float Cloth_Get_Damping(MonoObject* self);
void Cloth_Set_Damping(MonoObject* self, float value);
float Cloth_Get_Thickness(MonoObject* self);
void Cloth_Set_Thickness(MonoObject* self, float value);
MonoBoolean Cloth_Get_UseGravity(MonoObject* self);
void Cloth_Set_UseGravity(MonoObject* self, MonoBoolean value);
MonoBoolean Cloth_Get_SelfCollision(MonoObject* self);
void Cloth_Set_SelfCollision(MonoObject* self, MonoBoolean value);
void Cloth_INTERNAL_Get_ExternalAcceleration(MonoObject* self, Vector3f* value);
void Cloth_INTERNAL_Set_ExternalAcceleration(MonoObject* self, const Vector3f* value);
void Cloth_INTERNAL_Get_RandomAcceleration(MonoObject* self, Vector3f* value);
void Cloth_INTERNAL_Set_RandomAcceleration(MonoObject* self, const Vector3f* value);
MonoBoolean Cloth_Get_Enabled(MonoObject* self);
void Cloth_Set_Enabled(MonoObject* self, MonoBoolean value);
MonoArray* Cloth_Get_Vertices(MonoObject* self);
MonoArray* Cloth_Get_Normals(MonoObject* self);
MonoObject* InteractiveCloth_Get_Mesh(MonoObject* self);
void InteractiveCloth_Set_Mesh(MonoObject* self, MonoObject* mesh);
float InteractiveCloth_Get_Friction(MonoObject* self);
void InteractiveCloth_Set_Friction(MonoObject* self, float value);
float InteractiveCloth_Get_Density(MonoObject* self);
void InteractiveCloth_Set_Density(MonoObject* self, float value);
float InteractiveCloth_Get_Pressure(MonoObject* self);
void InteractiveCloth_Set_Pressure(MonoObject* self, float value);
float InteractiveCloth_Get_CollisionResponse(MonoObject* self);
void InteractiveCloth_Set_CollisionResponse(MonoObject* self, float value);
float InteractiveCloth_Get_TearFactor(MonoObject* self);
void InteractiveCloth_Set_TearFactor(MonoObject* self, float value);
float InteractiveCloth_Get_AttachmentTearFactor(MonoObject* self);
void InteractiveCloth_Set_AttachmentTearFactor(MonoObject* self, float value);
float InteractiveCloth_Get_AttachmentResponse(MonoObject* self);
void InteractiveCloth_Set_AttachmentResponse(MonoObject* self, float value);
MonoBoolean InteractiveCloth_Get_IsTeared(MonoObject* self);
void InteractiveCloth_AttachToCollider(MonoObject* self, MonoObject* collider, MonoBoolean tearable, MonoBoolean twoWayInteraction);
void InteractiveCloth_DetachFromCollider(MonoObject* self, MonoObject* collider);
void InteractiveCloth_INTERNAL_CALL_AddForceAtPosition(MonoObject* self, const Vector3f* force, const Vector3f* position, float radius, int mode);
float SkinnedCloth_Get_WorldVelocityScale(MonoObject* self);
void SkinnedCloth_Set_WorldVelocityScale(MonoObject* self, float value);
float SkinnedCloth_Get_WorldAccelerationScale(MonoObject* self);
void SkinnedCloth_Set_WorldAccelerationScale(MonoObject* self, float value);
MonoArray* SkinnedCloth_Get_Coefficients(MonoObject* self);
void SkinnedCloth_Set_Coefficients(MonoObject* self, MonoArray* coefficients);
void SkinnedCloth_SetEnabledFading(MonoObject* self, MonoBoolean enabled, float interpolationTime);
MonoBoolean ClothRenderer_Get_PauseWhenNotVisible(MonoObject* self);
void ClothRenderer_Set_PauseWhenNotVisible(MonoObject* self, MonoBoolean value);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_CLOTH_CALLS(X) \
    X("ZorvoEngine.Cloth::get_bendingStiffness", Cloth_Get_BendingStiffness) \
    X("ZorvoEngine.Cloth::set_bendingStiffness", Cloth_Set_BendingStiffness) \
    X("ZorvoEngine.Cloth::get_stretchingStiffness", Cloth_Get_StretchingStiffness) \
    X("ZorvoEngine.Cloth::set_stretchingStiffness", Cloth_Set_StretchingStiffness) \
    X("ZorvoEngine.Cloth::get_damping", Cloth_Get_Damping) \
    X("ZorvoEngine.Cloth::set_damping", Cloth_Set_Damping) \
    X("ZorvoEngine.Cloth::get_thickness", Cloth_Get_Thickness) \
    X("ZorvoEngine.Cloth::set_thickness", Cloth_Set_Thickness) \
    X("ZorvoEngine.Cloth::get_useGravity", Cloth_Get_UseGravity) \
    X("ZorvoEngine.Cloth::set_useGravity", Cloth_Set_UseGravity) \
    X("ZorvoEngine.Cloth::get_selfCollision", Cloth_Get_SelfCollision) \
    X("ZorvoEngine.Cloth::set_selfCollision", Cloth_Set_SelfCollision) \
    X("ZorvoEngine.Cloth::INTERNAL_get_externalAcceleration", Cloth_INTERNAL_Get_ExternalAcceleration) \
    X("ZorvoEngine.Cloth::INTERNAL_set_externalAcceleration", Cloth_INTERNAL_Set_ExternalAcceleration) \
    X("ZorvoEngine.Cloth::INTERNAL_get_randomAcceleration", Cloth_INTERNAL_Get_RandomAcceleration) \
    X("ZorvoEngine.Cloth::INTERNAL_set_randomAcceleration", Cloth_INTERNAL_Set_RandomAcceleration) \
    X("ZorvoEngine.Cloth::get_enabled", Cloth_Get_Enabled) \
    X("ZorvoEngine.Cloth::set_enabled", Cloth_Set_Enabled) \
    X("ZorvoEngine.Cloth::get_vertices", Cloth_Get_Vertices) \
    X("ZorvoEngine.Cloth::get_normals", Cloth_Get_Normals) \
    X("ZorvoEngine.InteractiveCloth::get_mesh", InteractiveCloth_Get_Mesh) \
    X("ZorvoEngine.InteractiveCloth::set_mesh", InteractiveCloth_Set_Mesh) \
    X("ZorvoEngine.InteractiveCloth::get_friction", InteractiveCloth_Get_Friction) \
    X("ZorvoEngine.InteractiveCloth::set_friction", InteractiveCloth_Set_Friction) \
    X("ZorvoEngine.InteractiveCloth::get_density", InteractiveCloth_Get_Density) \
    X("ZorvoEngine.InteractiveCloth::set_density", InteractiveCloth_Set_Density) \
    X("ZorvoEngine.InteractiveCloth::get_pressure", InteractiveCloth_Get_Pressure) \
    X("ZorvoEngine.InteractiveCloth::set_pressure", InteractiveCloth_Set_Pressure) \
    X("ZorvoEngine.InteractiveCloth::get_collisionResponse", InteractiveCloth_Get_CollisionResponse) \
    X("ZorvoEngine.InteractiveCloth::set_collisionResponse", InteractiveCloth_Set_CollisionResponse) \
    X("ZorvoEngine.InteractiveCloth::get_tearFactor", InteractiveCloth_Get_TearFactor) \
    X("ZorvoEngine.InteractiveCloth::set_tearFactor", InteractiveCloth_Set_TearFactor) \
    X("ZorvoEngine.InteractiveCloth::get_attachmentTearFactor", InteractiveCloth_Get_AttachmentTearFactor) \
    X("ZorvoEngine.InteractiveCloth::set_attachmentTearFactor", InteractiveCloth_Set_AttachmentTearFactor) \
    X("ZorvoEngine.InteractiveCloth::get_attachmentResponse", InteractiveCloth_Get_AttachmentResponse) \
    X("ZorvoEngine.InteractiveCloth::set_attachmentResponse", InteractiveCloth_Set_AttachmentResponse) \
    X("ZorvoEngine.InteractiveCloth::get_isTeared", InteractiveCloth_Get_IsTeared) \
    X("ZorvoEngine.InteractiveCloth::AttachToCollider", InteractiveCloth_AttachToCollider) \
    X("ZorvoEngine.InteractiveCloth::DetachFromCollider", InteractiveCloth_DetachFromCollider) \
    X("ZorvoEngine.InteractiveCloth::INTERNAL_CALL_AddForceAtPosition", InteractiveCloth_INTERNAL_CALL_AddForceAtPosition) \
    X("ZorvoEngine.SkinnedCloth::get_worldVelocityScale", SkinnedCloth_Get_WorldVelocityScale) \
    X("ZorvoEngine.SkinnedCloth::set_worldVelocityScale", SkinnedCloth_Set_WorldVelocityScale) \
    X("ZorvoEngine.SkinnedCloth::get_worldAccelerationScale", SkinnedCloth_Get_WorldAccelerationScale) \
    X("ZorvoEngine.SkinnedCloth::set_worldAccelerationScale", SkinnedCloth_Set_WorldAccelerationScale) \
    X("ZorvoEngine.SkinnedCloth::get_coefficients", SkinnedCloth_Get_Coefficients) \
    X("ZorvoEngine.SkinnedCloth::set_coefficients", SkinnedCloth_Set_Coefficients) \
    X("ZorvoEngine.SkinnedCloth::SetEnabledFading", SkinnedCloth_SetEnabledFading) \
    X("ZorvoEngine.ClothRenderer::get_pauseWhenNotVisible", ClothRenderer_Get_PauseWhenNotVisible) \
    X("ZorvoEngine.ClothRenderer::set_pauseWhenNotVisible", ClothRenderer_Set_PauseWhenNotVisible)
