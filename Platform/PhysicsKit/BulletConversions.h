#pragma once

// What the kit's sources share about Bullet: conversions of its vectors and
// poses, and what a collision object of the scene stands for.

#include <cmath>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/PhysicsScene.h"

namespace PhysicsKit
{
// What a collision object of the scene stands for, in its user index.
enum ObjectKind
{
    kActorObject = 1,
    kTriggerObject = 2,
    kClothObject = 3
};

// Far beyond anything a scene needs, and small enough that a step of it stays
// finite: bodies and cloth particles go no faster.
inline constexpr btScalar kFastestSpeed = 1e5f;

inline bool IsFinite(const btVector3& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// The direction is taken from the velocity scaled to its largest component,
// since the length of a huge one overflows and would scale it to nothing.
inline btVector3 LimitedVelocity(const btVector3& velocity)
{
    if (!IsFinite(velocity))
        return btVector3(0, 0, 0);
    const btVector3 magnitude = velocity.absolute();
    const btScalar largest = magnitude[magnitude.maxAxis()];
    if (largest <= kFastestSpeed && velocity.length() <= kFastestSpeed)
        return velocity;
    return (velocity / largest).normalized() * kFastestSpeed;
}

// Bullet keeps contact points a little apart; closer than this counts as touching.
inline constexpr float kTouchDistance = 0.01f;

inline btVector3 ToBullet(const Vec3& v)
{
    return btVector3(v.x, v.y, v.z);
}

inline btQuaternion ToBullet(const Quat& q)
{
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline Vec3 FromBullet(const btVector3& v)
{
    return Vec3{static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}

inline Quat FromBullet(const btQuaternion& q)
{
    return Quat{static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
                static_cast<float>(q.w())};
}

inline btTransform LocalPose(const ShapeDesc& desc)
{
    return btTransform(ToBullet(desc.localRotation), ToBullet(desc.localPosition));
}

// The geometry of a shape whose description IsGeometryValid accepts.
std::unique_ptr<btCollisionShape> MakeGeometry(const ShapeDesc& desc);
// Whether the description's dimensions and scaled mesh are finite and of a size the kit can work with.
bool IsGeometryValid(const ShapeDesc& desc);

inline Actor* ActorOf(const btCollisionObject* object)
{
    if (object->getUserIndex() == kTriggerObject)
        return &static_cast<Shape*>(object->getUserPointer())->getActor();
    return static_cast<Actor*>(object->getUserPointer());
}

// The shape of a body that a query result or a contact point names. Bullet
// tells a compound's child by its index (part -1), except that a mesh or
// height-field child's own part and triangle take its place: that child is
// the one whose surface lies at the world point.
Shape* ChildShape(const btCollisionObject* object, int part, int index, const btVector3& worldPoint);

// The part and index a query result names, as ChildShape takes them.
struct ResultPart
{
    int part = -1;
    int index = 0;
};

inline ResultPart PartOf(const btCollisionWorld::LocalShapeInfo* info)
{
    return info != nullptr ? ResultPart{info->m_shapePart, info->m_triangleIndex} : ResultPart{};
}

// Bullet asks one process-wide pair of functions how two surfaces combine.
void InstallMaterialCombiners();
} // namespace PhysicsKit
