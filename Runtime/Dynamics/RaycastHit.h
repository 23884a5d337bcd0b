#pragma once

// Where a ray or sweep met a collider. The scripting API's RaycastHit has
// the same fields in the same order, the collider there being its managed
// object.

#include <cstdint>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class Collider;

struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceID = 0;
    // For sweeps, how far the shape moved.
    float distance = 0.0f;
    // Barycentric (u, v) within the triangle; (0, 0) for sweeps.
    Vector2f uv{0.0f, 0.0f};
    Collider* collider = nullptr;
};

// The texture coordinate (set 0 or 1) at a hit on the collider, as the
// collider maps its surface; (0, 0) without a collider, for colliders with
// no mapping, a face the mesh lacks or a mesh without the channel.
Vector2f CalculateRaycastTexCoord(const Collider* collider, const Vector2f& uv, const Vector3f& point, uint32_t face,
                                  int set);
