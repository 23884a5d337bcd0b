#pragma once

// Native bodies of the ZorvoEngine.PhysicMaterial internal calls and of the
// material members of ZorvoEngine.Collider.

#include <mono/metadata/object.h>

#include "Runtime/Math/Vector3.h"

float PhysicMaterial_Get_DynamicFriction(MonoObject* self);
void PhysicMaterial_Set_DynamicFriction(MonoObject* self, float value);
float PhysicMaterial_Get_StaticFriction(MonoObject* self);
void PhysicMaterial_Set_StaticFriction(MonoObject* self, float value);
float PhysicMaterial_Get_Bounciness(MonoObject* self);
void PhysicMaterial_Set_Bounciness(MonoObject* self, float value);
float PhysicMaterial_Get_DynamicFriction2(MonoObject* self);
void PhysicMaterial_Set_DynamicFriction2(MonoObject* self, float value);
float PhysicMaterial_Get_StaticFriction2(MonoObject* self);
void PhysicMaterial_Set_StaticFriction2(MonoObject* self, float value);
int PhysicMaterial_Get_FrictionCombine(MonoObject* self);
void PhysicMaterial_Set_FrictionCombine(MonoObject* self, int mode);
int PhysicMaterial_Get_BounceCombine(MonoObject* self);
void PhysicMaterial_Set_BounceCombine(MonoObject* self, int mode);
void PhysicMaterial_INTERNAL_Get_FrictionDirection2(MonoObject* self, Vector3f* value);
void PhysicMaterial_INTERNAL_Set_FrictionDirection2(MonoObject* self, const Vector3f* value);
void PhysicMaterial_Internal_CreateDynamicsMaterial(MonoObject* self, MonoString* name);

MonoObject* Collider_Get_SharedMaterial(MonoObject* self);
void Collider_Set_SharedMaterial(MonoObject* self, MonoObject* material);
MonoObject* Collider_Get_Material(MonoObject* self);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_PHYSIC_MATERIAL_CALLS(X) \
    X("ZorvoEngine.PhysicMaterial::get_dynamicFriction", PhysicMaterial_Get_DynamicFriction) \
    X("ZorvoEngine.PhysicMaterial::set_dynamicFriction", PhysicMaterial_Set_DynamicFriction) \
    X("ZorvoEngine.PhysicMaterial::get_staticFriction", PhysicMaterial_Get_StaticFriction) \
    X("ZorvoEngine.PhysicMaterial::set_staticFriction", PhysicMaterial_Set_StaticFriction) \
    X("ZorvoEngine.PhysicMaterial::get_bounciness", PhysicMaterial_Get_Bounciness) \
    X("ZorvoEngine.PhysicMaterial::set_bounciness", PhysicMaterial_Set_Bounciness) \
    X("ZorvoEngine.PhysicMaterial::get_dynamicFriction2", PhysicMaterial_Get_DynamicFriction2) \
    X("ZorvoEngine.PhysicMaterial::set_dynamicFriction2", PhysicMaterial_Set_DynamicFriction2) \
    X("ZorvoEngine.PhysicMaterial::get_staticFriction2", PhysicMaterial_Get_StaticFriction2) \
    X("ZorvoEngine.PhysicMaterial::set_staticFriction2", PhysicMaterial_Set_StaticFriction2) \
    X("ZorvoEngine.PhysicMaterial::get_frictionCombine", PhysicMaterial_Get_FrictionCombine) \
    X("ZorvoEngine.PhysicMaterial::set_frictionCombine", PhysicMaterial_Set_FrictionCombine) \
    X("ZorvoEngine.PhysicMaterial::get_bounceCombine", PhysicMaterial_Get_BounceCombine) \
    X("ZorvoEngine.PhysicMaterial::set_bounceCombine", PhysicMaterial_Set_BounceCombine) \
    X("ZorvoEngine.PhysicMaterial::INTERNAL_get_frictionDirection2", PhysicMaterial_INTERNAL_Get_FrictionDirection2) \
    X("ZorvoEngine.PhysicMaterial::INTERNAL_set_frictionDirection2", PhysicMaterial_INTERNAL_Set_FrictionDirection2) \
    X("ZorvoEngine.PhysicMaterial::Internal_CreateDynamicsMaterial", PhysicMaterial_Internal_CreateDynamicsMaterial) \
    X("ZorvoEngine.Collider::get_sharedMaterial", Collider_Get_SharedMaterial) \
    X("ZorvoEngine.Collider::set_sharedMaterial", Collider_Set_SharedMaterial) \
    X("ZorvoEngine.Collider::get_material", Collider_Get_Material) \
    X("ZorvoEngine.Collider::set_material", Collider_Set_SharedMaterial)
