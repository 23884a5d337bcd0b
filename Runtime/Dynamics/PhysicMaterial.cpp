#include "Runtime/Dynamics/PhysicMaterial.h"

#include <algorithm>

#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsRanges.h"
#include "Runtime/Dynamics/PhysicsValueCheck.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferNameConversions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(PhysicMaterial, "Runtime/Dynamics/PhysicMaterial")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(PhysicMaterial)

void PhysicMaterial::InitializeClass()
{
    RegisterFieldRename("PhysicMaterial", "bouncyness", "bounciness");
}

PhysicMaterial::~PhysicMaterial()
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene != nullptr && m_MaterialIndex > 0)
        scene->releaseMaterial(m_MaterialIndex);
}

void PhysicMaterial::Reset()
{
    Super::Reset();
    m_FrictionDirection2 = Vector3f::zero;
    m_FrictionCombine = 0;
    m_BounceCombine = 0;
    m_DynamicFriction = 0.4f;
    m_StaticFriction = 0.4f;
    m_Bounciness = 0.0f;
    m_DynamicFriction2 = 0.0f;
    m_StaticFriction2 = 0.0f;
}

void PhysicMaterial::AfterLoad(int mode)
{
    CheckStoredNumbers(*this,
                       {{m_DynamicFriction, "dynamicFriction", kNotNegative, 0.4f},
                        {m_StaticFriction, "staticFriction", kNotNegative, 0.4f},
                        {m_Bounciness, "bounciness", kNotNegative, 0.0f},
                        {m_DynamicFriction2, "dynamicFriction2", kAnyFinite, 0.0f},
                        {m_StaticFriction2, "staticFriction2", kAnyFinite, 0.0f}},
                       {{m_FrictionDirection2, "frictionDirection2", Vector3f::zero}});
    CheckStoredPhysicsChoice(m_FrictionCombine, kCombineModeCount, 0, *this, "frictionCombine");
    CheckStoredPhysicsChoice(m_BounceCombine, kCombineModeCount, 0, *this, "bounceCombine");
    Super::AfterLoad(mode);
    UpdateKitMaterial(true);
}

int PhysicMaterial::GetMaterialIndex()
{
    if (m_MaterialIndex < 0)
        UpdateKitMaterial(true);
    return m_MaterialIndex < 0 ? 0 : m_MaterialIndex;
}

// A direction shorter than 0.1 switches anisotropic friction off.
void PhysicMaterial::UpdateKitMaterial(bool clampBounciness)
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return;
    PhysicsKit::MaterialDesc desc;
    desc.dynamicFriction = m_DynamicFriction;
    desc.staticFriction = m_StaticFriction;
    desc.restitution = clampBounciness ? std::clamp(m_Bounciness, 0.0f, 1.0f) : m_Bounciness;
    desc.frictionCombine = m_FrictionCombine;
    desc.restitutionCombine = m_BounceCombine;
    desc.dynamicFrictionV = m_DynamicFriction2;
    desc.staticFrictionV = m_StaticFriction2;
    const float length = Magnitude(m_FrictionDirection2);
    if (length >= 0.1f)
    {
        const Vector3f direction = m_FrictionDirection2 / length;
        desc.dirOfAnisotropy = PhysicsKit::Vec3{direction.x, direction.y, direction.z};
        desc.flags |= PhysicsKit::kMaterialAnisotropic;
    }
    if (m_MaterialIndex > 0)
        scene->setMaterial(m_MaterialIndex, desc);
    else
        m_MaterialIndex = scene->createMaterial(desc);
    // The friction setters refresh the default surface too, or colliders without a material would keep the old friction.
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr && manager->GetDefaultMaterial().GetInstanceID() == GetInstanceID())
        manager->UpdateDefaultMaterial();
}

void PhysicMaterial::SetDynamicFriction(float value)
{
    if (!CheckPhysicsValue(value, kNotNegative, *this, "dynamicFriction"))
        return;
    m_DynamicFriction = value;
    UpdateKitMaterial(false);
}

void PhysicMaterial::SetStaticFriction(float value)
{
    if (!CheckPhysicsValue(value, kNotNegative, *this, "staticFriction"))
        return;
    m_StaticFriction = value;
    UpdateKitMaterial(false);
}

void PhysicMaterial::SetBounciness(float value)
{
    if (!CheckPhysicsValue(value, kNotNegative, *this, "bounciness"))
        return;
    m_Bounciness = value;
    UpdateKitMaterial(false);
}

void PhysicMaterial::SetDynamicFriction2(float value)
{
    m_DynamicFriction2 = value;
    UpdateKitMaterial(false);
}

void PhysicMaterial::SetStaticFriction2(float value)
{
    m_StaticFriction2 = value;
    UpdateKitMaterial(false);
}

// Average, minimum, multiply or maximum.

void PhysicMaterial::SetFrictionCombine(int mode)
{
    if (!CheckPhysicsChoice(mode, kCombineModeCount, *this, "frictionCombine"))
        return;
    m_FrictionCombine = mode;
    UpdateKitMaterial(false);
}

void PhysicMaterial::SetBounceCombine(int mode)
{
    if (!CheckPhysicsChoice(mode, kCombineModeCount, *this, "bounceCombine"))
        return;
    m_BounceCombine = mode;
    UpdateKitMaterial(false);
}

void PhysicMaterial::SetFrictionDirection2(const Vector3f& direction)
{
    m_FrictionDirection2 = direction;
    UpdateKitMaterial(false);
}

PhysicMaterial* PhysicMaterial::GetInstantiatedMaterial(PhysicMaterial* material, const Object& owner)
{
    if (material != nullptr && material->m_Owner == owner.GetInstanceID())
        return material;
    auto* instance = static_cast<PhysicMaterial*>(CreateObjectFromClassID(kClassID, 0, kMemBaseObject, CreateLocked));
    instance->Reset();
    if (material != nullptr)
    {
        instance->SetName((material->GetName() + " (Instance)").c_str());
        instance->m_FrictionDirection2 = material->m_FrictionDirection2;
        instance->m_FrictionCombine = material->m_FrictionCombine;
        instance->m_BounceCombine = material->m_BounceCombine;
        instance->m_DynamicFriction = material->m_DynamicFriction;
        instance->m_StaticFriction = material->m_StaticFriction;
        instance->m_Bounciness = material->m_Bounciness;
        instance->m_DynamicFriction2 = material->m_DynamicFriction2;
        instance->m_StaticFriction2 = material->m_StaticFriction2;
    }
    else
        instance->SetName("Default (Instance)");
    instance->m_Owner = owner.GetInstanceID();
    instance->AfterLoad(0);
    return instance;
}
