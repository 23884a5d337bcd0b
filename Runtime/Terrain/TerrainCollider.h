#pragma once

// The collider that makes a terrain solid: a static height-field shape on
// its terrain data's heightmap, rebuilt by the heightmap whenever its
// heights, size or resolution change.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LinkedList.h"

#include <vector>

class TerrainData;

class TerrainCollider : public Collider
{
    ZORVO_DECLARE_OBJECT_CLASS(TerrainCollider, Collider, 154, false)
    ZORVO_DECLARE_SERIALIZE(TerrainCollider)
public:
    explicit TerrainCollider(MemoryLabel label);
    ~TerrainCollider() override;
    static void InitializeClass();
    static void CleanupClass() {}

    TerrainData* GetTerrainData() const;
    // A different terrain data rebuilds the shape.
    void SetTerrainData(PPtr<TerrainData> terrain);
    // Only the reference, as reading a file sets it.
    void SetStoredTerrainData(PPtr<TerrainData> terrain) { m_TerrainData = terrain; }
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }
    // The static capsule actors standing for the trees whose prefabs carry a capsule collider.
    const std::vector<PhysicsKit::Actor*>& GetTreeActors() const { return m_TreeActors; }
    const Vector3f& GetInverseSize() const { return m_InverseSize; }
    // Across the terrain's width and length from its corner at the transform's position.
    Vector2f RaycastTexCoord(const Vector2f& uv, const Vector3f& point, uint32_t face, int set) const override;

    void Create(const Rigidbody* ignoreRigidbody) override;
    void Cleanup() override;

protected:
    // The terrain ignores the transform's scale.
    bool FillShapeDesc(PhysicsKit::ShapeDesc& desc, const Vector3f& scale) const override;
    // A height field's surface is that of its samples: the heightmap's physic material.
    int GetMaterialIndex() const override;
    // The terrain is drawn unturned, so its height field stands unturned too.
    Quaternionf WorldRotation(const Transform& transform) const override;

private:
    void CreateTreeColliders();
    void ReleaseTreeColliders();

    PPtr<TerrainData> m_TerrainData;
    bool m_CreateTreeColliders = true;
    ListNode<TerrainCollider> m_Node;
    Vector3f m_InverseSize;
    std::vector<PhysicsKit::Actor*> m_TreeActors;
};

template<class TransferFunction>
void TerrainCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_TerrainData, "m_TerrainData");
    transfer.Transfer(m_CreateTreeColliders, "m_CreateTreeColliders");
}

ZORVO_DECLARE_CLASS_REGISTRATION(TerrainCollider);
