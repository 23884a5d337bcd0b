#include <cmath>
#include <limits>
#include <vector>

#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsPose.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform.h"

namespace
{
constexpr float kLargestRayDistance = std::numeric_limits<float>::max();
// The motion of a sweep is direction × distance, so infinity cannot stand for no limit.
constexpr float kLongestSweep = 1000000.0f;
constexpr size_t kMostSweepHits = 128;

float RayDistance(float maximumDistance)
{
    return std::isinf(maximumDistance) && maximumDistance > 0.0f ? kLargestRayDistance : maximumDistance;
}

float SweepDistance(float maximumDistance)
{
    return std::isinf(maximumDistance) && maximumDistance > 0.0f ? kLongestSweep : maximumDistance;
}

bool IsFinite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Queries with a position or direction that is not a number find nothing, as do empty distances.
bool Usable(const Vector3f& point, const Vector3f& direction, float distance)
{
    return IsFinite(point) && IsFinite(direction) && !std::isnan(distance) && distance >= 0.0f;
}

Collider* ColliderOf(const PhysicsKit::Shape* shape)
{
    return shape != nullptr ? static_cast<Collider*>(shape->userData()) : nullptr;
}

RaycastHit FromKit(const PhysicsKit::RaycastHit& hit)
{
    return RaycastHit{ToEngine(hit.point), ToEngine(hit.normal), hit.faceIndex, hit.distance, Vector2f(hit.u, hit.v),
                      ColliderOf(hit.shape)};
}

std::vector<RaycastHit>& FromKit(const std::vector<PhysicsKit::RaycastHit>& kitHits, std::vector<RaycastHit>& hits)
{
    hits.clear();
    for (const PhysicsKit::RaycastHit& hit : kitHits)
        hits.push_back(FromKit(hit));
    return hits;
}

std::vector<RaycastHit>& RaycastAllScratch()
{
    static std::vector<RaycastHit> hits;
    return hits;
}

std::vector<RaycastHit>& CapsuleCastAllScratch()
{
    static std::vector<RaycastHit> hits;
    return hits;
}

std::vector<RaycastHit>& SweepTestAllScratch()
{
    static std::vector<RaycastHit> hits;
    return hits;
}

std::vector<Collider*>& OverlapScratch()
{
    static std::vector<Collider*> colliders;
    return colliders;
}

uint32_t Groups(int layerMask)
{
    return static_cast<uint32_t>(layerMask);
}
} // namespace

bool PhysicsManager::RaycastAny(const Ray& ray, float maximumDistance, int layerMask)
{
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    return scene != nullptr && Usable(ray.GetOrigin(), ray.GetDirection(), maximumDistance) &&
           scene->raycastAnyShape(ToKit(ray.GetOrigin()), ToKit(ray.GetDirection()), RayDistance(maximumDistance),
                                  Groups(layerMask));
}

bool PhysicsManager::Raycast(const Ray& ray, float maximumDistance, RaycastHit& hit, int layerMask) const
{
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    PhysicsKit::RaycastHit kitHit;
    if (scene == nullptr || !Usable(ray.GetOrigin(), ray.GetDirection(), maximumDistance) ||
        !scene->raycastClosestShape(ToKit(ray.GetOrigin()), ToKit(ray.GetDirection()), RayDistance(maximumDistance),
                                    Groups(layerMask), kitHit))
        return false;
    hit = FromKit(kitHit);
    return true;
}

const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, float maximumDistance, int layerMask) const
{
    std::vector<RaycastHit>& hits = RaycastAllScratch();
    hits.clear();
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr || !Usable(ray.GetOrigin(), ray.GetDirection(), maximumDistance))
        return hits;
    std::vector<PhysicsKit::RaycastHit> kitHits;
    scene->raycastAllShapes(ToKit(ray.GetOrigin()), ToKit(ray.GetDirection()), RayDistance(maximumDistance),
                            Groups(layerMask), kitHits);
    return FromKit(kitHits, hits);
}

bool PhysicsManager::CapsuleCast(const Vector3f& point1, const Vector3f& point2, float radius,
                                 const Vector3f& direction, float maximumDistance, RaycastHit& hit, int layerMask) const
{
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr || !Usable(point1, direction, maximumDistance) || !IsFinite(point2) || !(radius > 0.0f))
        return false;
    const float distance = SweepDistance(maximumDistance);
    std::vector<PhysicsKit::RaycastHit> kitHits;
    scene->linearCapsuleSweep(ToKit(point1), ToKit(point2), radius, ToKit(direction * distance), Groups(layerMask), 1,
                              kitHits);
    if (kitHits.empty())
        return false;
    hit = FromKit(kitHits.front());
    return true;
}

const std::vector<RaycastHit>& PhysicsManager::CapsuleCastAll(const Vector3f& point1, const Vector3f& point2,
                                                              float radius, const Vector3f& direction,
                                                              float maximumDistance, int layerMask) const
{
    std::vector<RaycastHit>& hits = CapsuleCastAllScratch();
    hits.clear();
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr || !Usable(point1, direction, maximumDistance) || !IsFinite(point2) || !(radius > 0.0f))
        return hits;
    const float distance = SweepDistance(maximumDistance);
    std::vector<PhysicsKit::RaycastHit> kitHits;
    scene->linearCapsuleSweep(ToKit(point1), ToKit(point2), radius, ToKit(direction * distance), Groups(layerMask),
                              kMostSweepHits, kitHits);
    return FromKit(kitHits, hits);
}

const std::vector<Collider*>& PhysicsManager::OverlapSphere(const Vector3f& center, float radius, int layerMask) const
{
    std::vector<Collider*>& colliders = OverlapScratch();
    colliders.clear();
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene == nullptr || !IsFinite(center) || !(radius > 0.0f) || std::isinf(radius))
        return colliders;
    std::vector<PhysicsKit::Shape*> shapes;
    scene->overlapSphereShapes(ToKit(center), radius, Groups(layerMask), shapes);
    for (const PhysicsKit::Shape* shape : shapes)
        colliders.push_back(ColliderOf(shape));
    return colliders;
}

bool PhysicsManager::CheckSphere(const Vector3f& center, float radius, int layerMask) const
{
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    return scene != nullptr && IsFinite(center) && radius > 0.0f && !std::isinf(radius) &&
           scene->checkOverlapSphere(ToKit(center), radius, Groups(layerMask));
}

bool PhysicsManager::CheckCapsule(const Vector3f& point1, const Vector3f& point2, float radius, int layerMask) const
{
    const PhysicsKit::Scene* scene = GetPhysicsScene();
    return scene != nullptr && IsFinite(point1) && IsFinite(point2) && radius > 0.0f && !std::isinf(radius) &&
           scene->checkOverlapCapsule(ToKit(point1), ToKit(point2), radius, Groups(layerMask));
}

bool Collider::Raycast(const Ray& ray, float maximumDistance, RaycastHit& hit) const
{
    PhysicsKit::RaycastHit kitHit;
    if (m_Shape == nullptr || !Usable(ray.GetOrigin(), ray.GetDirection(), maximumDistance) ||
        !m_Shape->raycast(ToKit(ray.GetOrigin()), ToKit(ray.GetDirection()), RayDistance(maximumDistance), kitHit))
        return false;
    hit = FromKit(kitHit);
    return true;
}

AABB Collider::GetWorldBounds() const
{
    if (m_Shape == nullptr)
    {
        const Zorvo::GameObject* gameObject = GetGameObjectPtr();
        const auto* transform =
            gameObject != nullptr ? static_cast<Transform*>(gameObject->FindComponent(Transform::kClassID)) : nullptr;
        return AABB(transform != nullptr ? transform->GetPosition() : Vector3f::zero, Vector3f::zero);
    }
    PhysicsKit::Vec3 low, high;
    m_Shape->getWorldBounds(low, high);
    return AABB(MinMaxBox(ToEngine(low), ToEngine(high)));
}

Vector3f Collider::ClosestPointOnBounds(const Vector3f& point) const
{
    const AABB bounds = GetWorldBounds();
    if (m_Shape == nullptr)
        return bounds.GetCenter();
    Vector3f closest;
    float sqrDistance = 0.0f;
    ClosestPointOnAABB(point, bounds, closest, sqrDistance);
    return closest;
}

bool Rigidbody::SweepTest(const Vector3f& direction, float maximumDistance, RaycastHit& hit) const
{
    if (m_Actor == nullptr || !Usable(Vector3f::zero, direction, maximumDistance))
        return false;
    const float distance = SweepDistance(maximumDistance);
    std::vector<PhysicsKit::RaycastHit> kitHits;
    m_Actor->linearSweep(ToKit(direction * distance), 0xFFFFFFFFu, 1, kitHits);
    if (kitHits.empty())
        return false;
    hit = FromKit(kitHits.front());
    return true;
}

const std::vector<RaycastHit>& Rigidbody::SweepTestAll(const Vector3f& direction, float maximumDistance) const
{
    std::vector<RaycastHit>& hits = SweepTestAllScratch();
    hits.clear();
    if (m_Actor == nullptr || !Usable(Vector3f::zero, direction, maximumDistance))
        return hits;
    const float distance = SweepDistance(maximumDistance);
    std::vector<PhysicsKit::RaycastHit> kitHits;
    m_Actor->linearSweep(ToKit(direction * distance), 0xFFFFFFFFu, kMostSweepHits, kitHits);
    return FromKit(kitHits, hits);
}

Vector2f CalculateRaycastTexCoord(const Collider* collider, const Vector2f& uv, const Vector3f& point, uint32_t face, int set)
{
    return collider != nullptr ? collider->RaycastTexCoord(uv, point, face, set) : Vector2f(0.0f, 0.0f);
}
