#pragma once

// The collider components: each keeps its shape's dimensions, a reset fits
// them to the mesh of its game object's filter, and while enabled on an
// active game object it owns one shape of the physics kit, in the actor of
// the Rigidbody on its game object or a parent, else in a static actor of
// its own.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Filters/Mesh/MeshCollision.h"
#include "Runtime/Utilities/LinkedList.h"

class Mesh;
class PhysicMaterial;
class Rigidbody;
class Transform;

namespace PhysicsKit
{
class Actor;
class Shape;
struct ShapeDesc;
}

// Scripts that take collision messages choose a static actor's contact-report group.
int ContactReportGroup(Zorvo::GameObject& gameObject);

class Collider : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(Collider, Zorvo::Component, 56, true)
    ZORVO_DECLARE_SERIALIZE(Collider)
public:
    explicit Collider(MemoryLabel label) : Zorvo::Component(label) {}
    ~Collider() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AfterLoad(int mode) override;
    void Deactivate(int operation) override;
    void MessageMaskChanged(int mask) override;

    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Null for the scene's default surface.
    PPtr<PhysicMaterial> GetMaterial() const { return m_Material; }
    void SetMaterial(PPtr<PhysicMaterial> material);

    PhysicsKit::Shape* GetShape() const { return m_Shape; }
    // The ray (unit direction) against this collider alone; false without a shape.
    bool Raycast(const Ray& ray, float maximumDistance, RaycastHit& hit) const;
    // The shape's world box; without a shape, an empty box at the transform's position.
    AABB GetWorldBounds() const;
    Vector3f ClosestPointOnBounds(const Vector3f& point) const;
    // The body whose actor holds the shape; null for a static collider.
    Rigidbody* GetRigidbody() const;

    // The pair keeps ignoring each other through every new shape of either, until one of
    // them is destroyed or the switch is turned off; applied at once where both have shapes.
    void SetCollisionIgnored(Collider& other, bool ignore);

    // A new shape, ignoring the body given (one that is going away).
    virtual void Create(const Rigidbody* ignoreRigidbody);
    virtual void Cleanup();
    void Recreate();
    // A script or the hierarchy moved or scaled the transform: the shape follows.
    virtual void TransformChanged(int mask);
    // The texture coordinate (set 0 or 1) at a ray hit of barycentric (u, v)
    // on a face; (0, 0) for colliders with no surface to map.
    virtual Vector2f RaycastTexCoord(const Vector2f& uv, const Vector3f& point, uint32_t face, int set) const;

protected:
    // Stored numbers the setters would refuse take a new collider's values; called first at load.
    virtual void CheckStoredValues() {}
    // The local bounds of the game object's mesh; false without one.
    bool GetMeshBounds(AABB& bounds) const;
    Mesh* GetFilterMesh() const;
    // The shape of this collider at the transform's scale; false when it has
    // no kit shape of its own kind.
    virtual bool FillShapeDesc(PhysicsKit::ShapeDesc& desc, const Vector3f& scale) const;
    // How the shape is turned in the world: as the transform, unless the collider stands unturned.
    virtual Quaternionf WorldRotation(const Transform& transform) const;
    void ShapeChanged();
    // For colliders whose shape lives in a kit object of their own.
    void SetShape(PhysicsKit::Shape* shape);
    // The first body with an actor on the game object or a parent, other than the one ignored.
    Rigidbody* FindAttachedBody(const Rigidbody* ignore) const;
    // For colliders that keep the switch in a serialized form of their own.
    bool& EnabledField() { return m_Enabled; }

private:
    // The kit material of the shape: the collider's own material's.
    virtual int GetMaterialIndex() const;

    PPtr<PhysicMaterial> m_Material;
    bool m_IsTrigger = false;
    bool m_Enabled = true;
    PhysicsKit::Shape* m_Shape = nullptr;
    // Only for a collider without a body.
    PhysicsKit::Actor* m_StaticActor = nullptr;
};

class BoxCollider : public Collider
{
    ZORVO_DECLARE_OBJECT_CLASS(BoxCollider, Collider, 65, false)
    ZORVO_DECLARE_SERIALIZE(BoxCollider)
public:
    explicit BoxCollider(MemoryLabel label) : Collider(label) {}
    ~BoxCollider() override;
    void PostReset() override;
    void SetSize(const Vector3f& size);
    void SetCenter(const Vector3f& center);

    const Vector3f& GetSize() const { return m_Size; }
    const Vector3f& GetCenter() const { return m_Center; }

protected:
    void CheckStoredValues() override;
    bool FillShapeDesc(PhysicsKit::ShapeDesc& desc, const Vector3f& scale) const override;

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
    void SetRadius(float radius);
    void SetCenter(const Vector3f& center);

    float GetRadius() const { return m_Radius; }
    const Vector3f& GetCenter() const { return m_Center; }

protected:
    void CheckStoredValues() override;
    bool FillShapeDesc(PhysicsKit::ShapeDesc& desc, const Vector3f& scale) const override;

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
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int direction);
    void SetCenter(const Vector3f& center);

    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    // 0 x, 1 y, 2 z.
    int GetDirection() const { return m_Direction; }
    const Vector3f& GetCenter() const { return m_Center; }

protected:
    void CheckStoredValues() override;
    bool FillShapeDesc(PhysicsKit::ShapeDesc& desc, const Vector3f& scale) const override;

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
    Vector3f m_Center = Vector3f::zero;
};

// The triangles of a mesh, or their convex hull, from the mesh's shared
// collision data and shown at the transform's scale; a mesh changed since its
// shared copy was made is cooked anew for the collider alone. A mesh without
// triangles gives no shape.
class MeshCollider : public Collider
{
    ZORVO_DECLARE_OBJECT_CLASS(MeshCollider, Collider, 64, false)
    ZORVO_DECLARE_SERIALIZE(MeshCollider)
public:
    explicit MeshCollider(MemoryLabel label) : Collider(label), m_MeshNode(this) {}
    ~MeshCollider() override;
    static void InitializeClass();
    static void CleanupClass() {}
    void PostReset() override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(PPtr<Mesh> mesh);
    bool GetConvex() const { return m_Convex; }
    void SetConvex(bool convex);
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    void SetSmoothSphereCollisions(bool smooth);
    // The triangle's corners weighted by (u, v); set 1 falls back to the first
    // set when the mesh has no second one.
    Vector2f RaycastTexCoord(const Vector2f& uv, const Vector3f& point, uint32_t face, int set) const override;

protected:
    bool FillShapeDesc(PhysicsKit::ShapeDesc& desc, const Vector3f& scale) const override;

private:
    bool m_SmoothSphereCollisions = false;
    bool m_Convex = false;
    PPtr<Mesh> m_Mesh;
    // In the mesh's list of users while a shape is made of it, to hear when it goes away.
    mutable ListNode<Zorvo::Component> m_MeshNode;
    // The collider's own cooking of a mesh changed since its shared copy was made; empty while the shared copy serves.
    mutable CollisionMeshData m_PrivateMesh;
};

template<class TransferFunction>
void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material", 2048);
    transfer.Transfer(m_IsTrigger, "m_IsTrigger", 2048);
    transfer.Transfer(m_Enabled, "m_Enabled", 257);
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
    transfer.SetVersion(2);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
    transfer.Transfer(m_Convex, "m_Convex");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}

ZORVO_DECLARE_CLASS_REGISTRATION(Collider);
ZORVO_DECLARE_CLASS_REGISTRATION(BoxCollider);
ZORVO_DECLARE_CLASS_REGISTRATION(SphereCollider);
ZORVO_DECLARE_CLASS_REGISTRATION(CapsuleCollider);
ZORVO_DECLARE_CLASS_REGISTRATION(MeshCollider);
