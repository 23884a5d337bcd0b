#pragma once

// Conversions between the engine's vectors and quaternions and the physics kit's.

#include <cmath>

#include "Platform/PhysicsKit/PhysicsScene.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LogAssert.h"

inline PhysicsKit::Vec3 ToKit(const Vector3f& v)
{
    return PhysicsKit::Vec3{v.x, v.y, v.z};
}

inline PhysicsKit::Quat ToKit(const Quaternionf& q)
{
    return PhysicsKit::Quat{q.x, q.y, q.z, q.w};
}

inline Vector3f ToEngine(const PhysicsKit::Vec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

inline Quaternionf ToEngine(const PhysicsKit::Quat& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

// Values from scripts that are not numbers or endless are refused: one such
// value would reach every body the one it is given to touches.
// The same holds for stored data: a mass or gravity read from a file, a collider's mesh.
inline bool IsFinitePhysicsValue(const Vector3f& value, int instanceID)
{
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z))
        return true;
    ErrorStringObject("Invalid parameter because it was infinity or nan.", instanceID);
    return false;
}

inline bool IsFinitePhysicsValue(float value, int instanceID)
{
    return IsFinitePhysicsValue(Vector3f(value, 0.0f, 0.0f), instanceID);
}
