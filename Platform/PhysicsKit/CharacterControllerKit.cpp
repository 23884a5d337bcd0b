#include "Platform/PhysicsKit/CharacterControllerKit.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/BulletConversions.h"

namespace PhysicsKit
{
namespace
{
// Sweeps stop this far short of what they meet, so the next one starts clear of it.
constexpr float kBackOff = 1e-3f;
constexpr int kSlideIterations = 4;

btVector3 Horizontal(const btVector3& v)
{
    return btVector3(v.x(), 0, v.z());
}

// The capsule meets the actors of the groups given other than its own; triggers never.
bool Meets(const btBroadphaseProxy* proxy, const Actor* own, uint32_t groups)
{
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() != kActorObject || ActorOf(object) == own)
        return false;
    const int group = object->getUserIndex2();
    return group >= 0 && group < 32 && (groups >> group & 1u) != 0;
}

// The closest shape ahead of the capsule, ignoring surfaces it is leaving.
struct CapsuleSweepCallback : btCollisionWorld::ClosestConvexResultCallback
{
    CapsuleSweepCallback(const btVector3& from, const btVector3& to, const Actor* own, uint32_t groups)
        : ClosestConvexResultCallback(from, to), m_Own(own), m_Groups(groups), m_Direction((to - from).normalized())
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Meets(proxy, m_Own, m_Groups); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(m_Direction) > -1e-4f)
            return m_closestHitFraction;
        // Each closer candidate replaces the last: the shape is found once, for the closest.
        m_Part = PartOf(result.m_localShapeInfo);
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const Actor* m_Own;
    uint32_t m_Groups;
    btVector3 m_Direction;
    ResultPart m_Part;
};

struct GroundRayCallback : btCollisionWorld::ClosestRayResultCallback
{
    GroundRayCallback(const btVector3& from, const btVector3& to, const Actor* own, uint32_t groups)
        : ClosestRayResultCallback(from, to), m_Own(own), m_Groups(groups)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Meets(proxy, m_Own, m_Groups); }

    const Actor* m_Own;
    uint32_t m_Groups;
};
} // namespace

struct Controller::Sweep
{
    float distance = 0.0f;
    bool hit = false;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    Shape* shape = nullptr;
};

Controller* Controller::create(Scene& scene, const ControllerDesc& desc)
{
    const auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!(desc.radius > 0.0f) || !(desc.height >= 0.0f) || !(desc.skinWidth >= 0.0f) || !finite(desc.position) ||
        desc.group < 0 || desc.group > 31)
        return nullptr;
    return new Controller(scene, desc);
}

Controller::Controller(Scene& scene, const ControllerDesc& desc)
    : m_Scene(scene), m_Desc(desc), m_Position(desc.position), m_FilteredPosition(desc.position)
{
    scene.m_Controllers.push_back(this);
    ActorDesc actorDesc;
    actorDesc.dynamic = true;
    actorDesc.bodyFlags = kBodyKinematic;
    actorDesc.position = desc.position;
    // The actor is no engine body; its shape names the controller's owner.
    m_Actor = scene.createActor(actorDesc);
    RebuildShape();
}

Controller::~Controller()
{
    std::erase(m_Scene.m_Controllers, this);
    m_Scene.releaseActor(*m_Actor);
}

void Scene::updateControllers()
{
    for (Controller* controller : m_Controllers)
        controller->m_FilteredPosition = controller->m_Position;
}

void Controller::RebuildShape()
{
    while (m_Actor->getNbShapes() > 0)
        m_Actor->releaseShape(*m_Actor->getShape(0));
    if (!m_Collide)
        return;
    ShapeDesc shape;
    shape.type = kShapeCapsule;
    shape.radius = m_Desc.radius;
    shape.height = m_Desc.height;
    shape.group = m_Desc.group;
    shape.userData = m_Desc.userData;
    m_Actor->createShape(shape);
}

void Controller::setPosition(const Vec3& position)
{
    m_Position = position;
    m_Actor->setGlobalPose(position, Quat{});
}

void Controller::setRadius(float radius)
{
    if (radius <= 0.0f)
        return;
    m_Desc.radius = radius;
    RebuildShape();
}

void Controller::setHeight(float height)
{
    if (height < 0.0f)
        return;
    m_Desc.height = height;
    RebuildShape();
}

void Controller::setCollision(bool collide)
{
    if (collide == m_Collide)
        return;
    m_Collide = collide;
    RebuildShape();
}

// The capsule grown by the skin width, so it stays that far from what it touches.
Controller::Sweep Controller::Cast(const Vec3& from, const Vec3& motion, uint32_t activeGroups) const
{
    Sweep sweep;
    const btVector3 start = ToBullet(from);
    const btVector3 offset = ToBullet(motion);
    const btScalar length = offset.length();
    if (length < 1e-6f)
        return sweep;
    const btCapsuleShape capsule(m_Desc.radius + m_Desc.skinWidth, m_Desc.height);
    CapsuleSweepCallback callback(start, start + offset, m_Actor, activeGroups);
    const btTransform fromPose(btQuaternion::getIdentity(), start);
    const btTransform toPose(btQuaternion::getIdentity(), start + offset);
    m_Scene.m_World->convexSweepTest(&capsule, fromPose, toPose, callback);
    sweep.distance = static_cast<float>(length);
    if (!callback.hasHit())
        return sweep;
    sweep.hit = true;
    sweep.distance = std::max(0.0f, static_cast<float>(callback.m_closestHitFraction * length) - kBackOff);
    sweep.point = callback.m_hitPointWorld;
    sweep.normal = callback.m_hitNormalWorld.normalized();
    sweep.shape = ChildShape(callback.m_hitCollisionObject, callback.m_Part.part, callback.m_Part.index, callback.m_hitPointWorld);
    return sweep;
}

// What lies straight below the capsule's centre, within its reach and a step, can be walked on.
bool Controller::WalkableBelow(const btVector3& centre, uint32_t activeGroups) const
{
    const btVector3 to =
        centre - btVector3(0, m_Desc.height / 2.0f + m_Desc.radius + m_Desc.skinWidth + m_Desc.stepOffset, 0);
    GroundRayCallback callback(centre, to, m_Actor, activeGroups);
    m_Scene.m_World->rayTest(centre, to, callback);
    return callback.hasHit() && callback.m_hitNormalWorld.normalized().y() >= m_Desc.slopeLimit;
}

uint32_t Controller::move(const Vec3& displacement, uint32_t activeGroups, float minDistance,
                          std::vector<ControllerHit>& hits)
{
    if (ToBullet(displacement).length() < minDistance)
        return 0;
    const size_t firstHit = hits.size();
    uint32_t flags = Carry(displacement, activeGroups, m_Desc.stepOffset, hits);
    // Stepping up took it onto a slope too steep to walk: the move goes again without the step.
    if (flags == ~0u)
    {
        hits.resize(firstHit);
        flags = Carry(displacement, activeGroups, 0.0f, hits);
    }
    m_Actor->setGlobalPose(m_Position, Quat{});
    return flags;
}

// Up (with the step), across sliding along what it meets, then down again by the step and the fall.
uint32_t Controller::Carry(const Vec3& displacement, uint32_t activeGroups, float stepOffset,
                           std::vector<ControllerHit>& hits)
{
    const btVector3 motion = ToBullet(displacement);
    btVector3 position = ToBullet(m_Position);
    const float rise = std::max(0.0f, static_cast<float>(motion.y()));
    const float fall = std::max(0.0f, static_cast<float>(-motion.y()));
    btVector3 remaining = Horizontal(motion);
    const float step = remaining.length() > 1e-6f ? stepOffset : 0.0f;
    uint32_t flags = 0;
    const auto record = [&hits](const Sweep& sweep, const btVector3& direction, float length) {
        if (sweep.shape != nullptr)
            hits.push_back(ControllerHit{sweep.shape, FromBullet(sweep.point), FromBullet(sweep.normal), FromBullet(direction), length});
    };

    Sweep sweep = Cast(FromBullet(position), Vec3{0.0f, rise + step, 0.0f}, activeGroups);
    position.setY(position.y() + sweep.distance);
    if (sweep.hit)
    {
        record(sweep, btVector3(0, 1, 0), rise + step);
        if (sweep.distance < rise)
            flags |= kControllerUp;
    }
    const float raised = std::max(0.0f, sweep.distance - rise);

    for (int i = 0; i < kSlideIterations && remaining.length() > 1e-5f; ++i)
    {
        const btScalar length = remaining.length();
        const btVector3 direction = remaining / length;
        sweep = Cast(FromBullet(position), FromBullet(remaining), activeGroups);
        position += direction * sweep.distance;
        if (!sweep.hit)
            break;
        record(sweep, direction, static_cast<float>(length));
        const btVector3 left = direction * (length - sweep.distance);
        if (sweep.normal.y() >= m_Desc.slopeLimit)
        {
            // Walkable: slide along the surface, up it if it rises.
            remaining = left - sweep.normal * left.dot(sweep.normal);
            continue;
        }
        flags |= kControllerSides;
        const btVector3 across = Horizontal(sweep.normal);
        if (across.length() < 1e-6f)
            break;
        const btVector3 wall = across.normalized();
        remaining = Horizontal(left - wall * left.dot(wall));
    }

    sweep = Cast(FromBullet(position), Vec3{0.0f, -(raised + fall), 0.0f}, activeGroups);
    position.setY(position.y() - sweep.distance);
    if (sweep.hit)
    {
        // Stepping up may land only on what is no higher than the step, and not on a slope too steep to walk.
        const float bottom = m_Position.y - m_Desc.height / 2.0f - m_Desc.radius - m_Desc.skinWidth;
        const bool tooHigh = sweep.point.y() > bottom + rise + step + kBackOff;
        if (raised > 0.0f && position.y() > m_Position.y + 1e-4f &&
            (tooHigh || (sweep.normal.y() < m_Desc.slopeLimit && !WalkableBelow(position, activeGroups))))
            return ~0u;
        record(sweep, btVector3(0, -1, 0), raised + fall);
        flags |= kControllerDown;
    }
    m_Position = FromBullet(position);
    return flags;
}
} // namespace PhysicsKit
