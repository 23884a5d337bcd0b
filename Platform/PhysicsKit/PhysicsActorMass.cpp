#include <algorithm>
#include <cmath>
#include <numbers>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/PhysicsScene.h"

namespace PhysicsKit
{
namespace
{
float Volume(const ShapeDesc& desc, const btCollisionShape& geometry)
{
    constexpr float pi = std::numbers::pi_v<float>;
    switch (desc.type)
    {
    case kShapeBox:
        return 8.0f * desc.halfExtents.x * desc.halfExtents.y * desc.halfExtents.z;
    case kShapeSphere:
        return 4.0f / 3.0f * pi * desc.radius * desc.radius * desc.radius;
    case kShapeCapsule:
        return pi * desc.radius * desc.radius * (desc.height + 4.0f / 3.0f * desc.radius);
    default:
    {
        // Meshes count as their bounding box.
        btVector3 low, high;
        geometry.getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        return static_cast<float>(size.x() * size.y() * size.z());
    }
    }
}

// The inertia of a shape in its own axes; meshes count as their bounding box.
btVector3 ShapeInertia(const btCollisionShape& geometry, float mass)
{
    btVector3 inertia(0, 0, 0);
    if (geometry.isConvex())
    {
        geometry.calculateLocalInertia(mass, inertia);
        return inertia;
    }
    btVector3 low, high;
    geometry.getAabb(btTransform::getIdentity(), low, high);
    const btVector3 size = high - low;
    return btVector3(size.y() * size.y() + size.z() * size.z(), size.x() * size.x() + size.z() * size.z(),
                     size.x() * size.x() + size.y() * size.y()) *
           (mass / 12.0f);
}
} // namespace

static_assert(sizeof(btScalar) == sizeof(float), "the kit keeps Bullet's transforms as floats");

btTransform Actor::ActorPose() const
{
    if (m_BodyIsActorFrame)
        return m_Body->getWorldTransform();
    btTransform actorInBody;
    actorInBody.setFromOpenGLMatrix(m_ActorInBodyFrame.data());
    return m_Body->getWorldTransform() * actorInBody;
}

void Actor::PlaceBody(const btTransform& actorPose)
{
    m_Body->setWorldTransform(actorPose * btTransform(ToBullet(m_MassRotation), ToBullet(m_MassPosition)));
    KeepGoodPose();
    // Bullet leaves the bounds of a sleeping or static body as they were.
    if (m_Body->isInWorld())
        m_Scene.m_World->updateSingleAabb(m_Body.get());
}

void Actor::KeepGoodPose()
{
    m_Body->getWorldTransform().getOpenGLMatrix(m_LastGoodBodyPose.data());
}

void Actor::SetMassFrame(const Vec3& position, const Quat& rotation)
{
    const btTransform actorPose = ActorPose();
    m_MassPosition = position;
    m_MassRotation = rotation;
    const btTransform toMassFrame = btTransform(ToBullet(rotation), ToBullet(position)).inverse();
    toMassFrame.getOpenGLMatrix(m_ActorInBodyFrame.data());
    m_BodyIsActorFrame = toMassFrame == btTransform::getIdentity();
    for (int i = 0; i < m_Compound->getNumChildShapes(); ++i)
    {
        const auto* shape = static_cast<const Shape*>(m_Compound->getChildShape(i)->getUserPointer());
        m_Compound->updateChildTransform(i, toMassFrame * LocalPose(shape->m_Desc), false);
    }
    m_Compound->recalculateLocalAabb();
    PlaceBody(actorPose);
    m_Body->setInterpolationWorldTransform(m_Body->getWorldTransform());
    MoveTriggers();
    // Anisotropic friction is given in the mass frame.
    ApplyMaterial();
}

float Actor::SolidShapes(std::vector<const Shape*>& shapes, std::vector<float>& volumes) const
{
    float total = 0.0f;
    for (int i = 0; i < m_Compound->getNumChildShapes(); ++i)
    {
        const auto* shape = static_cast<const Shape*>(m_Compound->getChildShape(i)->getUserPointer());
        shapes.push_back(shape);
        volumes.push_back(std::max(Volume(shape->m_Desc, *shape->m_Geometry), 0.0f));
        total += volumes.back();
    }
    return total;
}

void Actor::ComputeMassFromShapes(float mass)
{
    std::vector<const Shape*> shapes;
    std::vector<float> volumes;
    const float totalVolume = SolidShapes(shapes, volumes);
    const auto useDefaults = [this] {
        m_Inertia = Vec3{1.0f, 1.0f, 1.0f};
        SetMassFrame(Vec3{}, Quat{});
    };
    if (shapes.empty())
    {
        useDefaults();
        return;
    }
    // Shapes of no volume share the mass evenly.
    const auto shareOf = [&](size_t i) {
        return totalVolume > 0.0f ? volumes[i] / totalVolume : 1.0f / static_cast<float>(shapes.size());
    };
    btVector3 center(0, 0, 0);
    for (size_t i = 0; i < shapes.size(); ++i)
        center += ToBullet(shapes[i]->m_Desc.localPosition) * shareOf(i);
    // Each shape's inertia turned into the actor's axes, moved to the common centre.
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        const float shapeMass = mass * shareOf(i);
        const btVector3 own = ShapeInertia(*shapes[i]->m_Geometry, shapeMass);
        const btMatrix3x3 rotation(ToBullet(shapes[i]->m_Desc.localRotation));
        const btMatrix3x3 diagonal(own.x(), 0, 0, 0, own.y(), 0, 0, 0, own.z());
        tensor += rotation * diagonal * rotation.transpose();
        const btVector3 d = ToBullet(shapes[i]->m_Desc.localPosition) - center;
        const btScalar d2 = d.length2();
        tensor += btMatrix3x3(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), d2 - d.y() * d.y(),
                              -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z()) *
                  shapeMass;
    }
    btMatrix3x3 axes = btMatrix3x3::getIdentity();
    const btScalar offDiagonal = std::abs(tensor[0][1]) + std::abs(tensor[0][2]) + std::abs(tensor[1][2]);
    const btScalar scale = std::abs(tensor[0][0]) + std::abs(tensor[1][1]) + std::abs(tensor[2][2]);
    // Diagonalising moves the axes only when the shapes make a tilted tensor.
    if (offDiagonal > scale * 1e-6f)
        tensor.diagonalize(axes, scale * 1e-9f, 32);
    // A moment so small that its inverse overflows (a needle about its own axis) turns the body by
    // infinities; such an axis takes no turning, as a moment of zero tells Bullet.
    const auto moment = [](btScalar value) {
        const float m = static_cast<float>(value);
        return std::isfinite(1.0f / m) ? m : 0.0f;
    };
    const Vec3 inertia{moment(tensor[0][0]), moment(tensor[1][1]), moment(tensor[2][2])};
    btQuaternion principal;
    axes.getRotation(principal);
    // Shapes too vast for float arithmetic would put NaN into the body and everything it touches.
    const float values[] = {inertia.x, inertia.y, inertia.z, static_cast<float>(center.x()), static_cast<float>(center.y()),
                            static_cast<float>(center.z()), static_cast<float>(principal.x()),
                            static_cast<float>(principal.y()), static_cast<float>(principal.z()),
                            static_cast<float>(principal.w())};
    if (!std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); }))
    {
        useDefaults();
        return;
    }
    m_Inertia = inertia;
    SetMassFrame(FromBullet(center), FromBullet(principal));
}

void Actor::updateMassFromShapes(float density, float totalMass)
{
    if (!m_Dynamic)
        return;
    std::vector<const Shape*> shapes;
    std::vector<float> volumes;
    const float mass = totalMass > 0.0f ? totalMass : density * SolidShapes(shapes, volumes);
    if (!(mass > 0.0f) || !std::isfinite(mass))
        return;
    m_Mass = mass;
    ComputeMassFromShapes(mass);
    RebuildBody();
}

Vec3 Actor::getCMassGlobalPosition() const
{
    return PhysicsKit::FromBullet(m_Body->getCenterOfMassPosition());
}

void Actor::setCMassOffsetLocalPosition(const Vec3& position)
{
    if (!m_Dynamic)
        return;
    m_MassFromShapes = false;
    SetMassFrame(position, m_MassRotation);
    RebuildBody();
}

void Actor::setCMassOffsetLocalOrientation(const Quat& rotation)
{
    if (!m_Dynamic)
        return;
    m_MassFromShapes = false;
    SetMassFrame(m_MassPosition, rotation);
    RebuildBody();
}

void Actor::setMassSpaceInertiaTensor(const Vec3& inertia)
{
    if (!m_Dynamic || !(inertia.x >= 0.0f && inertia.y >= 0.0f && inertia.z >= 0.0f))
        return;
    m_MassFromShapes = false;
    m_Inertia = inertia;
    RebuildBody();
}

Vec3 Actor::getPointVelocity(const Vec3& worldPoint) const
{
    return PhysicsKit::FromBullet(m_Body->getVelocityInLocalPoint(ToBullet(worldPoint) - m_Body->getCenterOfMassPosition()));
}

Vec3 Actor::getLocalPointVelocity(const Vec3& localPoint) const
{
    return getPointVelocity(PhysicsKit::FromBullet(ActorPose() * ToBullet(localPoint)));
}

float Actor::getSleepLinearVelocity() const
{
    return static_cast<float>(m_Body->getLinearSleepingThreshold());
}

float Actor::getSleepAngularVelocity() const
{
    return static_cast<float>(m_Body->getAngularSleepingThreshold());
}

void Actor::setSolverIterationCount(int count)
{
    if (m_Dynamic)
        --m_Scene.m_ActorsWithIterations[m_SolverIterationCount];
    m_SolverIterationCount = std::clamp(count, 1, 255);
    if (m_Dynamic)
        ++m_Scene.m_ActorsWithIterations[m_SolverIterationCount];
}

void Actor::setActorFlag(ActorFlags flag, bool raised)
{
    if (readActorFlag(flag) == raised)
        return;
    m_ActorFlags = raised ? m_ActorFlags | flag : m_ActorFlags & ~static_cast<uint32_t>(flag);
    // Re-entering the world drops the pairs the actor had.
    if (flag == kActorDisableCollision)
        RebuildBody();
}
} // namespace PhysicsKit
