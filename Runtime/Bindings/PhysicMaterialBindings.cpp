#include "Runtime/Bindings/PhysicMaterialBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"

float PhysicMaterial_Get_DynamicFriction(MonoObject* self)
{
    return ReadSelf<PhysicMaterial>(self, [](const PhysicMaterial& native) { return native.GetDynamicFriction(); });
}

void PhysicMaterial_Set_DynamicFriction(MonoObject* self, float value)
{
    CallOnSelf(self, &PhysicMaterial::SetDynamicFriction, value);
}

float PhysicMaterial_Get_StaticFriction(MonoObject* self)
{
    return ReadSelf<PhysicMaterial>(self, [](const PhysicMaterial& native) { return native.GetStaticFriction(); });
}

void PhysicMaterial_Set_StaticFriction(MonoObject* self, float value)
{
    CallOnSelf(self, &PhysicMaterial::SetStaticFriction, value);
}

float PhysicMaterial_Get_Bounciness(MonoObject* self)
{
    return ReadSelf<PhysicMaterial>(self, [](const PhysicMaterial& native) { return native.GetBounciness(); });
}

void PhysicMaterial_Set_Bounciness(MonoObject* self, float value)
{
    CallOnSelf(self, &PhysicMaterial::SetBounciness, value);
}

float PhysicMaterial_Get_DynamicFriction2(MonoObject* self)
{
    return ReadSelf<PhysicMaterial>(self, [](const PhysicMaterial& native) { return native.GetDynamicFriction2(); });
}

void PhysicMaterial_Set_DynamicFriction2(MonoObject* self, float value)
{
    CallOnSelf(self, &PhysicMaterial::SetDynamicFriction2, value);
}

float PhysicMaterial_Get_StaticFriction2(MonoObject* self)
{
    return ReadSelf<PhysicMaterial>(self, [](const PhysicMaterial& native) { return native.GetStaticFriction2(); });
}

void PhysicMaterial_Set_StaticFriction2(MonoObject* self, float value)
{
    CallOnSelf(self, &PhysicMaterial::SetStaticFriction2, value);
}

int PhysicMaterial_Get_FrictionCombine(MonoObject* self)
{
    return ReadSelf<PhysicMaterial>(self, [](const PhysicMaterial& native) { return native.GetFrictionCombine(); });
}

void PhysicMaterial_Set_FrictionCombine(MonoObject* self, int mode)
{
    CallOnSelf(self, &PhysicMaterial::SetFrictionCombine, mode);
}

int PhysicMaterial_Get_BounceCombine(MonoObject* self)
{
    return ReadSelf<PhysicMaterial>(self, [](const PhysicMaterial& native) { return native.GetBounceCombine(); });
}

void PhysicMaterial_Set_BounceCombine(MonoObject* self, int mode)
{
    CallOnSelf(self, &PhysicMaterial::SetBounceCombine, mode);
}

void PhysicMaterial_INTERNAL_Get_FrictionDirection2(MonoObject* self, Vector3f* value)
{
    *value = ReadSelf<PhysicMaterial>(self, [](const PhysicMaterial& native) { return native.GetFrictionDirection2(); });
}

void PhysicMaterial_INTERNAL_Set_FrictionDirection2(MonoObject* self, const Vector3f* value)
{
    WriteSelf<PhysicMaterial>(self, [value](PhysicMaterial& native) { native.SetFrictionDirection2(*value); });
}

void PhysicMaterial_Internal_CreateDynamicsMaterial(MonoObject* self, MonoString* name)
{
    auto* material =
        static_cast<PhysicMaterial*>(CreateObjectFromClassID(PhysicMaterial::kClassID, 0, kMemBaseObject, CreateLocked));
    material->Reset();
    material->AfterLoad(0);
    material->SetName(ScriptingStringToCpp(name));
    CreateScriptingObjectForObject(self, material);
}

MonoObject* Collider_Get_SharedMaterial(MonoObject* self)
{
    const Collider* collider = ResolveSelf<Collider>(self);
    if (collider == nullptr)
        return nullptr;
    PhysicMaterial* material = collider->GetMaterial();
    return ObjectToScriptingObject(material);
}

void Collider_Set_SharedMaterial(MonoObject* self, MonoObject* material)
{
    if (Collider* collider = ResolveSelf<Collider>(self))
        collider->SetMaterial(PPtr<PhysicMaterial>(ScriptingObjectToNative<PhysicMaterial>(material)));
}

// The collider's own copy, made on the first read and kept as its material.
MonoObject* Collider_Get_Material(MonoObject* self)
{
    Collider* collider = ResolveSelf<Collider>(self);
    if (collider == nullptr)
        return nullptr;
    PhysicMaterial* instance = PhysicMaterial::GetInstantiatedMaterial(collider->GetMaterial(), *collider);
    collider->SetMaterial(PPtr<PhysicMaterial>(instance));
    return ObjectToScriptingObject(instance);
}
