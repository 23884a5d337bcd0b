#include "Runtime/Dynamics/Collider.h"

#include <algorithm>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(Collider, "Runtime/Dynamics/Collider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Collider)
ZORVO_IMPLEMENT_OBJECT_CLASS(BoxCollider, "Runtime/Dynamics/Collider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(BoxCollider)
ZORVO_IMPLEMENT_OBJECT_CLASS(SphereCollider, "Runtime/Dynamics/Collider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(SphereCollider)
ZORVO_IMPLEMENT_OBJECT_CLASS(CapsuleCollider, "Runtime/Dynamics/Collider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(CapsuleCollider)
ZORVO_IMPLEMENT_OBJECT_CLASS(MeshCollider, "Runtime/Dynamics/Collider")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(MeshCollider)

Collider::~Collider() = default;
BoxCollider::~BoxCollider() = default;
SphereCollider::~SphereCollider() = default;
CapsuleCollider::~CapsuleCollider() = default;
MeshCollider::~MeshCollider() = default;

Mesh* Collider::GetFilterMesh() const
{
    const Zorvo::GameObject* gameObject = GetGameObjectPtr();
    const auto* filter =
        gameObject != nullptr ? static_cast<MeshFilter*>(gameObject->FindComponent(MeshFilter::kClassID)) : nullptr;
    return filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
}

bool Collider::GetMeshBounds(AABB& bounds) const
{
    const Mesh* mesh = GetFilterMesh();
    if (mesh == nullptr)
        return false;
    bounds = mesh->GetBounds();
    return true;
}

void BoxCollider::PostReset()
{
    Super::PostReset();
    AABB bounds;
    if (!GetMeshBounds(bounds))
        return;
    m_Center = bounds.GetCenter();
    m_Size = bounds.GetExtent() * 2.0f;
}

void SphereCollider::PostReset()
{
    Super::PostReset();
    AABB bounds;
    if (!GetMeshBounds(bounds))
        return;
    const Vector3f& extent = bounds.GetExtent();
    m_Center = bounds.GetCenter();
    m_Radius = std::max({extent.x, extent.y, extent.z});
}

// Along the longest axis, as thick as the wider of the other two.
void CapsuleCollider::PostReset()
{
    Super::PostReset();
    AABB bounds;
    if (!GetMeshBounds(bounds))
        return;
    const Vector3f& extent = bounds.GetExtent();
    const float axes[3] = {extent.x, extent.y, extent.z};
    m_Direction = static_cast<int>(std::max_element(axes, axes + 3) - axes);
    m_Center = bounds.GetCenter();
    m_Height = axes[m_Direction] * 2.0f;
    m_Radius = std::max(axes[(m_Direction + 1) % 3], axes[(m_Direction + 2) % 3]);
}

void MeshCollider::PostReset()
{
    Super::PostReset();
    m_Mesh = PPtr<Mesh>(GetFilterMesh());
}
