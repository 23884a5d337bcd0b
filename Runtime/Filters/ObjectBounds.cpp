#include "Runtime/Filters/ObjectBounds.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/Transform.h"

namespace
{
// The renderer counts while its game object is active and it is visible; its enabled flag is not asked.
Renderer* ShownRenderer(Zorvo::GameObject& gameObject)
{
    auto* renderer = static_cast<Renderer*>(gameObject.FindComponent(Renderer::kClassID));
    return renderer != nullptr && gameObject.IsActive() && renderer->GetVisible() ? renderer : nullptr;
}

const Mesh* FilteredMesh(Zorvo::GameObject& gameObject)
{
    const auto* filter = static_cast<MeshFilter*>(gameObject.FindComponent(MeshFilter::kClassID));
    return filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
}

Transform* TransformOf(Zorvo::GameObject& gameObject)
{
    return static_cast<Transform*>(gameObject.FindComponent(Transform::kClassID));
}

bool NoBounds(AABB& bounds)
{
    bounds = AABB(Vector3f::zero, Vector3f::zero);
    return false;
}
} // namespace

bool CalculateWorldAABB(Zorvo::GameObject& gameObject, AABB& bounds)
{
    if (Renderer* renderer = ShownRenderer(gameObject))
    {
        bounds = renderer->GetWorldAABB();
        return true;
    }
    const Mesh* mesh = FilteredMesh(gameObject);
    const Transform* transform = TransformOf(gameObject);
    if (mesh == nullptr || transform == nullptr)
        return NoBounds(bounds);
    TransformAABB(mesh->GetBounds(), transform->GetLocalToWorldMatrix(), bounds);
    return true;
}

bool CalculateLocalAABB(Zorvo::GameObject& gameObject, AABB& bounds)
{
    Renderer* renderer = ShownRenderer(gameObject);
    const Transform* transform = TransformOf(gameObject);
    if (renderer != nullptr && transform != nullptr)
    {
        renderer->GetWorldAABB();
        const TransformInfo& info = renderer->GetTransformInfo();
        TransformAABB(info.localAABB, transform->GetWorldToLocalMatrix() * info.worldMatrix, bounds);
        return true;
    }
    if (const Mesh* mesh = FilteredMesh(gameObject))
    {
        bounds = mesh->GetBounds();
        return true;
    }
    return NoBounds(bounds);
}
