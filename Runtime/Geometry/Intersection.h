#pragma once

// Overlap tests of boxes, spheres and rays against planes, frustums and each
// other. The comparisons are fixed so that culling agrees everywhere: a box or
// sphere touching a plane is inside it; touching boxes or a sphere touching a
// box do not intersect.

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Geometry/Sphere.h"

#include <cstdint>

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere);
bool IntersectAABBAABB(const AABB& a, const AABB& b);

// False when the box lies wholly on the negative side of a plane.
bool TestAABBAgainstPlanes(const AABB& box, const Plane* planes, int planeCount);
bool TestAABBAgainstFrustum(const AABB& box, const Plane* frustumPlanes);
// Plane i is tested only when bit 2^i of mask is set.
bool TestAABBAgainstPlaneMask(const AABB& box, const Plane* planes, uint32_t planeMask);

bool TestSphereAgainstPlanes(const Vector3f& center, float radius, const Plane* planes, int planeCount);
bool TestSphereAgainstFrustum(const Vector3f& center, float radius, const Plane* frustumPlanes);

// Slab test. near is the entry distance (negative when the ray starts inside),
// far the exit distance.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outNear, float& outFar);
bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outNear);
