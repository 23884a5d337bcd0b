#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/PhysicsKit.h"
#include "Platform/PhysicsKit/PhysicsScene.h"

namespace PhysicsKit
{
namespace
{
Shape* ResultShape(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info,
                   const btVector3& worldPoint)
{
    const ResultPart part = PartOf(info);
    return ChildShape(object, part.part, part.index, worldPoint);
}

// Cloth answers no query: its collision object is a soft body, not a shape of the scene's.
bool IsCloth(const btBroadphaseProxy* proxy)
{
    return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex() == kClothObject;
}

bool InGroups(const Shape* shape, uint32_t groups)
{
    return shape != nullptr && (groups >> shape->getGroup() & 1u) != 0;
}

bool TakesQuery(const Shape* shape, uint32_t groups)
{
    return InGroups(shape, groups) && shape->takesRays();
}

Vec3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool normalInWorldSpace)
{
    return FromBullet(normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal);
}

uint32_t FaceIndex(const btCollisionWorld::LocalShapeInfo* info)
{
    return info != nullptr && info->m_shapePart >= 0 ? static_cast<uint32_t>(info->m_triangleIndex) : 0;
}

// The corners of a triangle of a mesh shape in the shape's frame, scaled; false for a triangle it lacks.
bool TriangleCorners(const ShapeDesc& desc, uint32_t triangle, btVector3 (&corners)[3])
{
    const TriangleMesh* mesh = desc.triangleMesh;
    if (desc.type != kShapeTriangleMesh || mesh == nullptr || triangle >= static_cast<uint32_t>(mesh->GetTriangleCount()))
        return false;
    const btVector3 scale = ToBullet(desc.meshScale);
    for (int k = 0; k < 3; ++k)
    {
        const float* p = mesh->GetVertices() + 3 * mesh->GetIndices()[3 * triangle + k];
        corners[k] = btVector3(p[0], p[1], p[2]) * scale;
    }
    return true;
}

// A shape is reported once however many of its triangles or parts a query crosses: at its nearest hit.
void KeepNearestOfShape(std::vector<RaycastHit>& hits, const RaycastHit& hit)
{
    auto same = std::find_if(hits.begin(), hits.end(), [&hit](const RaycastHit& other) { return other.shape == hit.shape; });
    if (same == hits.end())
        hits.push_back(hit);
    else if (hit.distance < same->distance)
        *same = hit;
}

// Collects ray hits: the nearest only, or the nearest of each shape; stops at the first when any will do.
struct RayCollector : btCollisionWorld::RayResultCallback
{
    enum Mode
    {
        kAny,
        kClosest,
        kAll
    };

    RayCollector(Mode mode, uint32_t groups, const btVector3& from, const btVector3& to, float length,
                 Shape* only = nullptr)
        : m_Mode(mode), m_Groups(groups), m_From(from), m_To(to), m_Length(length), m_Only(only)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return !IsCloth(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const btVector3 point = m_From.lerp(m_To, result.m_hitFraction);
        Shape* shape = m_Only != nullptr ? m_Only : ResultShape(result.m_collisionObject, result.m_localShapeInfo, point);
        if (m_Only == nullptr && !TakesQuery(shape, m_Groups))
            return m_closestHitFraction;
        RaycastHit hit;
        hit.shape = shape;
        hit.point = FromBullet(point);
        hit.normal = WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        hit.faceIndex = FaceIndex(result.m_localShapeInfo);
        hit.distance = result.m_hitFraction * m_Length;
        shape->getBarycentric(hit.point, hit.faceIndex, hit.u, hit.v);
        found = true;
        if (m_Mode == kAll)
        {
            KeepNearestOfShape(hits, hit);
            return m_closestHitFraction;
        }
        closest = hit;
        m_closestHitFraction = m_Mode == kAny ? 0.0f : result.m_hitFraction;
        return m_closestHitFraction;
    }

    Mode m_Mode;
    uint32_t m_Groups;
    btVector3 m_From, m_To;
    float m_Length;
    // Set when one shape is tested alone: every result is that shape.
    Shape* m_Only;
    bool found = false;
    // The nearest hit so far; the nearest of every shape when all are asked for.
    RaycastHit closest;
    std::vector<RaycastHit> hits;
};

// Collects the first hit of a swept shape with each other shape.
struct SweepCollector : btCollisionWorld::ConvexResultCallback
{
    SweepCollector(const Actor* ignore, uint32_t groups, float length) : m_Ignore(ignore), m_Groups(groups), m_Length(length)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !IsCloth(proxy) && ActorOf(object) != m_Ignore;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        Shape* shape = ResultShape(result.m_hitCollisionObject, result.m_localShapeInfo, result.m_hitPointLocal);
        if (!TakesQuery(shape, m_Groups))
            return m_closestHitFraction;
        RaycastHit hit;
        hit.shape = shape;
        hit.point = FromBullet(result.m_hitPointLocal);
        hit.normal = WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        hit.faceIndex = FaceIndex(result.m_localShapeInfo);
        hit.distance = result.m_hitFraction * m_Length;
        KeepNearestOfShape(hits, hit);
        return m_closestHitFraction;
    }

    const Actor* m_Ignore;
    uint32_t m_Groups;
    float m_Length;
    std::vector<RaycastHit> hits;
};

// Collects the shapes a query shape really touches.
struct OverlapCollector : btCollisionWorld::ContactResultCallback
{
    OverlapCollector(const btCollisionObject& query, uint32_t groups, bool firstOnly)
        : m_Query(query), m_Groups(groups), m_FirstOnly(firstOnly)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return !IsCloth(proxy) && !(m_FirstOnly && !shapes.empty());
    }

    // Bullet may give the pair either way round.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int firstPart,
                             int firstIndex, const btCollisionObjectWrapper* second, int secondPart,
                             int secondIndex) override
    {
        if (point.getDistance() > 0.0f)
            return 0.0f;
        const bool queryFirst = first->getCollisionObject() == &m_Query;
        Shape* shape = queryFirst
                           ? ChildShape(second->getCollisionObject(), secondPart, secondIndex, point.getPositionWorldOnB())
                           : ChildShape(first->getCollisionObject(), firstPart, firstIndex, point.getPositionWorldOnA());
        if (InGroups(shape, m_Groups) && std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
            shapes.push_back(shape);
        return 0.0f;
    }

    const btCollisionObject& m_Query;
    uint32_t m_Groups;
    bool m_FirstOnly;
    std::vector<Shape*> shapes;
};

// The capsule between two points, as Bullet's capsule along Y placed and turned onto the segment.
std::unique_ptr<btConvexShape> MakeSegmentShape(const Vec3& point1, const Vec3& point2, float radius, btTransform& pose)
{
    const btVector3 a = ToBullet(point1), b = ToBullet(point2);
    const btVector3 axis = b - a;
    const btScalar length = axis.length();
    pose.setIdentity();
    pose.setOrigin((a + b) * 0.5f);
    if (length < 1e-6f)
        return std::make_unique<btSphereShape>(radius);
    const btVector3 up(0, 1, 0);
    const btVector3 along = axis / length;
    const btVector3 turn = up.cross(along);
    if (turn.length2() > 1e-12f)
        pose.setRotation(btQuaternion(turn.normalized(), std::acos(std::clamp<btScalar>(up.dot(along), -1, 1))));
    else if (along.y() < 0)
        pose.setRotation(btQuaternion(btVector3(1, 0, 0), SIMD_PI));
    return std::make_unique<btCapsuleShape>(radius, length);
}

void Nearest(std::vector<RaycastHit>& hits, size_t maxHits)
{
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    if (hits.size() > maxHits)
        hits.resize(maxHits);
}
} // namespace

bool Shape::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const
{
    const btVector3 from = ToBullet(origin);
    const float length = m_Actor.m_Scene.ClipToScene(origin, maxDistance);
    const btVector3 to = from + ToBullet(direction) * length;
    RayCollector collector(RayCollector::kClosest, 0, from, to, length, const_cast<Shape*>(this));
    btCollisionObject* object = m_TriggerObject ? m_TriggerObject.get() : m_Actor.m_Body.get();
    const btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(rayFrom, rayTo, object, m_Geometry.get(), WorldPose(), collector);
    if (collector.found)
        hit = collector.closest;
    return collector.found;
}

void Shape::getBarycentric(const Vec3& worldPoint, uint32_t triangle, float& u, float& v) const
{
    u = v = 0.0f;
    btVector3 corners[3];
    if (!TriangleCorners(m_Desc, triangle, corners))
        return;
    const btVector3& a = corners[0];
    const btVector3 ab = corners[1] - a, ac = corners[2] - a;
    const btVector3 ap = WorldPose().inverse() * ToBullet(worldPoint) - a;
    const btScalar abab = ab.dot(ab), abac = ab.dot(ac), acac = ac.dot(ac);
    const btScalar denominator = abab * acac - abac * abac;
    if (!(std::fabs(denominator) > 0.0f))
        return;
    u = static_cast<float>((acac * ap.dot(ab) - abac * ap.dot(ac)) / denominator);
    v = static_cast<float>((abab * ap.dot(ac) - abac * ap.dot(ab)) / denominator);
}

float Shape::surfaceDistance(const Vec3& worldPoint, uint32_t triangle) const
{
    if (m_Desc.type != kShapeTriangleMesh)
    {
        Vec3 min, max;
        getWorldBounds(min, max);
        const auto gap = [](float low, float high, float at) { return std::max({low - at, at - high, 0.0f}); };
        const btVector3 outside(gap(min.x, max.x, worldPoint.x), gap(min.y, max.y, worldPoint.y),
                                gap(min.z, max.z, worldPoint.z));
        return static_cast<float>(outside.length());
    }
    btVector3 corners[3];
    if (!TriangleCorners(m_Desc, triangle, corners))
        return std::numeric_limits<float>::infinity();
    const btVector3 local = WorldPose().inverse() * ToBullet(worldPoint);
    btVoronoiSimplexSolver solver;
    btSubSimplexClosestResult closest;
    solver.closestPtPointTriangle(local, corners[0], corners[1], corners[2], closest);
    return static_cast<float>((closest.m_closestPointOnSimplex - local).length());
}

Shape* ChildShape(const btCollisionObject* object, int part, int index, const btVector3& worldPoint)
{
    if (object->getUserIndex() == kTriggerObject)
        return static_cast<Shape*>(object->getUserPointer());
    // A body of one shape in its own frame collides with that shape itself.
    if (!object->getCollisionShape()->isCompound())
        return static_cast<Shape*>(object->getCollisionShape()->getUserPointer());
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    const int count = compound->getNumChildShapes();
    if (count == 0)
        return nullptr;
    const auto child = [compound](int i) { return static_cast<Shape*>(compound->getChildShape(i)->getUserPointer()); };
    if (part < 0)
        return child(index >= 0 && index < count ? index : 0);
    // The index is a triangle of a concave child: the child is the one whose surface is there.
    Shape* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i)
    {
        if (compound->getChildShape(i)->isConvex())
            continue;
        const float distance = child(i)->surfaceDistance(FromBullet(worldPoint), static_cast<uint32_t>(index));
        if (nearest == nullptr || distance < nearestDistance)
        {
            nearest = child(i);
            nearestDistance = distance;
        }
    }
    return nearest != nullptr ? nearest : child(0);
}

btTransform Shape::WorldPose() const
{
    return m_TriggerObject ? m_TriggerObject->getWorldTransform() : m_Actor.ActorPose() * LocalPose(m_Desc);
}

void Shape::getWorldBounds(Vec3& min, Vec3& max) const
{
    btVector3 low, high;
    m_Geometry->getAabb(WorldPose(), low, high);
    min = FromBullet(low);
    max = FromBullet(high);
}

void Actor::linearSweep(const Vec3& motion, uint32_t groups, size_t maxHits, std::vector<RaycastHit>& hits) const
{
    hits.clear();
    const btTransform pose = ActorPose();
    for (const Shape* shape : m_Shapes)
    {
        if (shape->isTrigger() || !shape->m_Geometry->isConvex())
            continue;
        std::vector<RaycastHit> shapeHits;
        // A shape finds only what its own group collides with.
        m_Scene.Sweep(*shape->m_Geometry, pose * LocalPose(shape->m_Desc), motion, this,
                      groups & m_Scene.m_GroupCollision[shape->getGroup()], maxHits, shapeHits);
        for (const RaycastHit& hit : shapeHits)
        {
            auto same = std::find_if(hits.begin(), hits.end(), [&hit](const RaycastHit& other) { return other.shape == hit.shape; });
            if (same == hits.end())
                hits.push_back(hit);
            else if (hit.distance < same->distance)
                *same = hit;
        }
    }
    Nearest(hits, maxHits);
}

float Scene::ClipToScene(const Vec3& origin, float maxDistance) const
{
    btVector3 low, high;
    m_Broadphase->getBroadphaseAabb(low, high);
    btVector3 farthest = (ToBullet(origin) - low).absolute();
    farthest.setMax((ToBullet(origin) - high).absolute());
    // Bullet squares ray lengths in single precision.
    constexpr float kLongestRay = 1e18f;
    return std::min({maxDistance, farthest.length() + 1.0f, kLongestRay});
}

bool Scene::raycastAnyShape(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t groups) const
{
    const float length = ClipToScene(origin, maxDistance);
    const btVector3 from = ToBullet(origin), to = from + ToBullet(direction) * length;
    RayCollector collector(RayCollector::kAny, groups, from, to, length);
    m_World->rayTest(from, to, collector);
    return collector.found;
}

bool Scene::raycastClosestShape(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t groups,
                                RaycastHit& hit) const
{
    const float length = ClipToScene(origin, maxDistance);
    const btVector3 from = ToBullet(origin), to = from + ToBullet(direction) * length;
    RayCollector collector(RayCollector::kClosest, groups, from, to, length);
    m_World->rayTest(from, to, collector);
    if (collector.found)
        hit = collector.closest;
    return collector.found;
}

void Scene::raycastAllShapes(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t groups,
                             std::vector<RaycastHit>& hits) const
{
    const float length = ClipToScene(origin, maxDistance);
    const btVector3 from = ToBullet(origin), to = from + ToBullet(direction) * length;
    RayCollector collector(RayCollector::kAll, groups, from, to, length);
    m_World->rayTest(from, to, collector);
    hits = std::move(collector.hits);
}

void Scene::Sweep(const btCollisionShape& swept, const btTransform& from, const Vec3& motion, const Actor* ignore,
                  uint32_t groups, size_t maxHits, std::vector<RaycastHit>& hits) const
{
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBullet(motion));
    SweepCollector collector(ignore, groups, ToBullet(motion).length());
    m_World->convexSweepTest(static_cast<const btConvexShape*>(&swept), from, to, collector);
    hits = std::move(collector.hits);
    Nearest(hits, maxHits);
}

void Scene::linearCapsuleSweep(const Vec3& point1, const Vec3& point2, float radius, const Vec3& motion,
                               uint32_t groups, size_t maxHits, std::vector<RaycastHit>& hits) const
{
    btTransform pose;
    const std::unique_ptr<btConvexShape> capsule = MakeSegmentShape(point1, point2, radius, pose);
    Sweep(*capsule, pose, motion, nullptr, groups, maxHits, hits);
}

bool Scene::Overlaps(const btCollisionShape& query, const btTransform& pose, uint32_t groups,
                     std::vector<Shape*>* shapes) const
{
    btCollisionObject object;
    object.setCollisionShape(const_cast<btCollisionShape*>(&query));
    object.setWorldTransform(pose);
    OverlapCollector collector(object, groups, shapes == nullptr);
    m_World->contactTest(&object, collector);
    const bool found = !collector.shapes.empty();
    if (shapes != nullptr)
        *shapes = std::move(collector.shapes);
    return found;
}

void Scene::overlapSphereShapes(const Vec3& center, float radius, uint32_t groups, std::vector<Shape*>& shapes) const
{
    btSphereShape sphere(radius);
    Overlaps(sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)), groups, &shapes);
}

bool Scene::checkOverlapSphere(const Vec3& center, float radius, uint32_t groups) const
{
    btSphereShape sphere(radius);
    return Overlaps(sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)), groups, nullptr);
}

bool Scene::checkOverlapCapsule(const Vec3& point1, const Vec3& point2, float radius, uint32_t groups) const
{
    btTransform pose;
    const std::unique_ptr<btConvexShape> capsule = MakeSegmentShape(point1, point2, radius, pose);
    return Overlaps(*capsule, pose, groups, nullptr);
}
} // namespace PhysicsKit
