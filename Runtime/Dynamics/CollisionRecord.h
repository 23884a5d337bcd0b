#pragma once

// The native record a collision message carries: both sides of a touching
// pair, filled by the physics manager from the kit's contact report.

#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector3.h"

class Collider;
class Rigidbody;

// What the collision messages carry; a receiver reads it from its own side.
struct CollisionRecord
{
    struct Point
    {
        Collider* thisCollider = nullptr;
        Collider* otherCollider = nullptr;
        Vector3f point;
        Vector3f normal;
    };
    int events = 0;
    uint8_t side = 0;
    Rigidbody* bodies[2] = {};
    Collider* colliders[2] = {};
    Vector3f normalForce = Vector3f::zero;
    Vector3f frictionForce = Vector3f::zero;
    Vector3f relativeVelocity = Vector3f::zero;
    std::vector<Point> points;
};
