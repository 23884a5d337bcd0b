#pragma once

// What the kit's sources share about Bullet: conversions of its vectors and
// poses, and what a collision object of the scene stands for.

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

// The shape of a body that a contact point names by its compound child.
inline Shape* ChildShape(const btCollisionObject* object, int childIndex)
{
    if (object->getUserIndex() == kTriggerObject)
        return static_cast<Shape*>(object->getUserPointer());
    // A body of one shape in its own frame collides with that shape itself.
    if (!object->getCollisionShape()->isCompound())
        return static_cast<Shape*>(object->getCollisionShape()->getUserPointer());
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes())
        childIndex = 0;
    return compound->getNumChildShapes() == 0
               ? nullptr
               : static_cast<Shape*>(compound->getChildShape(childIndex)->getUserPointer());
}

// Bullet asks one process-wide pair of functions how two surfaces combine.
void InstallMaterialCombiners();
} // namespace PhysicsKit
