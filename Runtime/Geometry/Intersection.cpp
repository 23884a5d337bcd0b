#include "Runtime/Geometry/Intersection.h"

#include <cmath>

namespace
{
bool IsAABBOutsidePlane(const AABB& box, const Plane& plane)
{
    const Vector3f& center = box.m_Center;
    const Vector3f& extent = box.m_Extent;
    const float centerDistance = plane.a * center.x + plane.b * center.y + plane.c * center.z + plane.d;
    const float projectedRadius = Abs(plane.a) * extent.x + Abs(plane.b) * extent.y + Abs(plane.c) * extent.z;
    return centerDistance + projectedRadius < 0.0f;
}

bool IsSphereOutsidePlane(const Vector3f& center, float radius, const Plane& plane)
{
    return radius + plane.GetDistanceToPoint(center) < 0.0f;
}
}

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere)
{
    return SqrDistancePointToAABB(sphere.m_Center, box) < sphere.m_Radius * sphere.m_Radius;
}

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
        if (!(Abs(b.m_Center[i] - a.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    return true;
}

bool TestAABBAgainstPlanes(const AABB& box, const Plane* planes, int planeCount)
{
    for (int i = 0; i < planeCount; ++i)
        if (IsAABBOutsidePlane(box, planes[i]))
            return false;
    return true;
}

bool TestAABBAgainstFrustum(const AABB& box, const Plane* frustumPlanes)
{
    return TestAABBAgainstPlanes(box, frustumPlanes, 6);
}

bool TestAABBAgainstPlaneMask(const AABB& box, const Plane* planes, uint32_t planeMask)
{
    for (int i = 0; i < 32 && (uint32_t(1) << i) <= planeMask; ++i)
        if ((planeMask & (uint32_t(1) << i)) != 0 && IsAABBOutsidePlane(box, planes[i]))
            return false;
    return true;
}

bool TestSphereAgainstPlanes(const Vector3f& center, float radius, const Plane* planes, int planeCount)
{
    for (int i = 0; i < planeCount; ++i)
        if (IsSphereOutsidePlane(center, radius, planes[i]))
            return false;
    return true;
}

bool TestSphereAgainstFrustum(const Vector3f& center, float radius, const Plane* frustumPlanes)
{
    return TestSphereAgainstPlanes(center, radius, frustumPlanes, 6);
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outNear, float& outFar)
{
    float tNear = -kInfinity;
    float tFar = kInfinity;
    for (int i = 0; i < 3; ++i)
    {
        const float toMax = box.m_Center[i] - ray.m_Origin[i] + box.m_Extent[i];
        const float toMin = box.m_Center[i] - ray.m_Origin[i] - box.m_Extent[i];
        if (ray.m_Direction[i] == 0.0f)
        {
            // Parallel to the slab: 0 * infinity would give NaN for an origin
            // on a face, so decide by position. Faces count as inside.
            if (toMax < 0.0f || toMin > 0.0f)
                return false;
            continue;
        }
        const float inverse = 1.0f / ray.m_Direction[i];
        const float t1 = toMax * inverse;
        const float t2 = toMin * inverse;
        tNear = FloatMax(tNear, FloatMin(t1, t2));
        tFar = FloatMin(tFar, FloatMax(t1, t2));
        if (tNear > tFar || tFar < 0.0f)
            return false;
    }
    outNear = tNear;
    outFar = tFar;
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& outNear)
{
    float tFar;
    return IntersectRayAABB(ray, box, outNear, tFar);
}
