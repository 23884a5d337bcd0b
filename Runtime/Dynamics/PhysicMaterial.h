#pragma once

// PhysicMaterial: the surface of colliders, friction and bounciness and how
// two touching surfaces combine them. Each loaded material owns one material
// of the physics kit's scene, which shapes name by its index.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferBase.h"

class PhysicMaterial : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(PhysicMaterial, NamedObject, 134, false)
    ZORVO_DECLARE_SERIALIZE(PhysicMaterial)
public:
    explicit PhysicMaterial(MemoryLabel label) : NamedObject(label) {}
    ~PhysicMaterial() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;
    void AfterLoad(int mode) override;

    // The kit's index, the kit material made first when a collider asks
    // before the material loaded; 0, the default, while the kit is not running.
    int GetMaterialIndex();

    float GetDynamicFriction() const { return m_DynamicFriction; }
    void SetDynamicFriction(float value);
    float GetStaticFriction() const { return m_StaticFriction; }
    void SetStaticFriction(float value);
    float GetBounciness() const { return m_Bounciness; }
    void SetBounciness(float value);
    float GetDynamicFriction2() const { return m_DynamicFriction2; }
    void SetDynamicFriction2(float value);
    float GetStaticFriction2() const { return m_StaticFriction2; }
    void SetStaticFriction2(float value);
    // 0 average, 1 minimum, 2 multiply, 3 maximum.
    int GetFrictionCombine() const { return m_FrictionCombine; }
    void SetFrictionCombine(int mode);
    int GetBounceCombine() const { return m_BounceCombine; }
    void SetBounceCombine(int mode);
    const Vector3f& GetFrictionDirection2() const { return m_FrictionDirection2; }
    void SetFrictionDirection2(const Vector3f& direction);

    int GetOwner() const { return m_Owner; }
    // The collider's own copy of the material (of the defaults when none is
    // given), made once: a copy the owner already has is returned as it is.
    static PhysicMaterial* GetInstantiatedMaterial(PhysicMaterial* material, const Object& owner);
    // The scene that held the kit material is going away; the next load makes it again in the new one.
    void ForgetKitMaterial() { m_MaterialIndex = -1; }

private:
    // Loading clamps the bounciness; a script's value goes to the kit as given.
    void UpdateKitMaterial(bool clampBounciness);

    Vector3f m_FrictionDirection2 = Vector3f::zero;
    int m_FrictionCombine = 0;
    int m_BounceCombine = 0;
    float m_DynamicFriction = 0.4f;
    float m_StaticFriction = 0.4f;
    float m_Bounciness = 0.0f;
    float m_DynamicFriction2 = 0.0f;
    float m_StaticFriction2 = 0.0f;
    int m_MaterialIndex = -1;
    int m_Owner = 0;
};

template<class TransferFunction>
void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DynamicFriction, "dynamicFriction", 2048);
    transfer.Transfer(m_StaticFriction, "staticFriction", 2048);
    transfer.Transfer(m_Bounciness, "bounciness", 2048);
    transfer.Transfer(m_FrictionCombine, "frictionCombine");
    transfer.Transfer(m_BounceCombine, "bounceCombine");
    transfer.Transfer(m_FrictionDirection2, "frictionDirection2");
    transfer.Transfer(m_DynamicFriction2, "dynamicFriction2");
    transfer.Transfer(m_StaticFriction2, "staticFriction2");
}

ZORVO_DECLARE_CLASS_REGISTRATION(PhysicMaterial);
