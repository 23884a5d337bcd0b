#pragma once

// What the layer's own sources share over Bullet: conversions between the
// kit's vectors and quaternions and Bullet's, and what a collision object of
// a scene stands for.

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/PhysicsScene.h"

namespace PhysicsKit
{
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

// What a collision object of the scene stands for, in its user index.
enum ObjectKind : int
{
    kActorObject = 1,
    kTriggerObject = 2
};

inline Actor* ActorOf(const btCollisionObject* object)
{
    if (object->getUserIndex() == kTriggerObject)
        return &static_cast<Shape*>(object->getUserPointer())->getActor();
    return static_cast<Actor*>(object->getUserPointer());
}

// The shape of a body that a contact point names by its compound child.
inline Shape* ChildShape(const btCollisionObject* object, int childIndex)
{
    if (object->getUserIndex() == kTriggerObject)
        return static_cast<Shape*>(object->getUserPointer());
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes())
        childIndex = 0;
    return compound->getNumChildShapes() == 0
               ? nullptr
               : static_cast<Shape*>(compound->getChildShape(childIndex)->getUserPointer());
}
} // namespace PhysicsKit
