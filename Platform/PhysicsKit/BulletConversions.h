#pragma once

// Conversions between the kit's vectors and quaternions and Bullet's, for the layer's own sources.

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
} // namespace PhysicsKit
