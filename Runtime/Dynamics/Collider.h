#pragma once

// The collider components, as far as the engine needs them before the
// physics world exists: each keeps its shape, and a reset fits the shape to
// the mesh of its game object's filter.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Vector3.h"

class Mesh;

class Collider : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(Collider, Zorvo::Component, 56, true)
    ZORVO_DECLARE_SERIALIZE(Collider)
public:
    explicit Collider(MemoryLabel label) : Zorvo::Component(label) {}
    ~Collider() override;

    bool GetIsTrigger() const { return m_IsTrigger; }

protected:
    // The local bounds of the game object's mesh; false without one.
    bool GetMeshBounds(AABB& bounds) const;
    Mesh* GetFilterMesh() const;

private:
    bool m_IsTrigger = false;
};

class BoxCollider : public Collider
{
    ZORVO_DECLARE_OBJECT_CLASS(BoxCollider, Collider, 65, false)
    ZORVO_DECLARE_SERIALIZE(BoxCollider)
public:
    explicit BoxCollider(MemoryLabel label) : Collider(label) {}
    ~BoxCollider() override;
    void PostReset() override;

    const Vector3f& GetSize() const { return m_Size; }
    const Vector3f& GetCenter() const { return m_Center; }

private:
    Vector3f m_Size{1.0f, 1.0f, 1.0f};
    Vector3f m_Center = Vector3f::zero;
};

class SphereCollider : public Collider
{
    ZORVO_DECLARE_OBJECT_CLASS(SphereCollider, Collider, 135, false)
    ZORVO_DECLARE_SERIALIZE(SphereCollider)
public:
    explicit SphereCollider(MemoryLabel label) : Collider(label) {}
    ~SphereCollider() override;
    void PostReset() override;

    float GetRadius() const { return m_Radius; }
    const Vector3f& GetCenter() const { return m_Center; }

private:
    float m_Radius = 0.5f;
    Vector3f m_Center = Vector3f::zero;
};

class CapsuleCollider : public Collider
{
    ZORVO_DECLARE_OBJECT_CLASS(CapsuleCollider, Collider, 136, false)
    ZORVO_DECLARE_SERIALIZE(CapsuleCollider)
public:
    explicit CapsuleCollider(MemoryLabel label) : Collider(label) {}
    ~CapsuleCollider() override;
    void PostReset() override;

    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    // 0 x, 1 y, 2 z.
    int GetDirection() const { return m_Direction; }
    const Vector3f& GetCenter() const { return m_Center; }

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
    Vector3f m_Center = Vector3f::zero;
};

class MeshCollider : public Collider
{
    ZORVO_DECLARE_OBJECT_CLASS(MeshCollider, Collider, 64, false)
    ZORVO_DECLARE_SERIALIZE(MeshCollider)
public:
    explicit MeshCollider(MemoryLabel label) : Collider(label) {}
    ~MeshCollider() override;
    void PostReset() override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }

private:
    PPtr<Mesh> m_Mesh;
};

template<class TransferFunction>
void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Align();
}

template<class TransferFunction>
void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Center, "m_Center");
}

template<class TransferFunction>
void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Center, "m_Center");
}

template<class TransferFunction>
void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Direction, "m_Direction");
    transfer.Transfer(m_Center, "m_Center");
}

template<class TransferFunction>
void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
}

ZORVO_DECLARE_CLASS_REGISTRATION(Collider);
ZORVO_DECLARE_CLASS_REGISTRATION(BoxCollider);
ZORVO_DECLARE_CLASS_REGISTRATION(SphereCollider);
ZORVO_DECLARE_CLASS_REGISTRATION(CapsuleCollider);
ZORVO_DECLARE_CLASS_REGISTRATION(MeshCollider);
