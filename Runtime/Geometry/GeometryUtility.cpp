#include "Runtime/Geometry/GeometryUtility.h"

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>

namespace
{
// Below this |w| the division would blow up; such a point is reported as failed.
constexpr float kMinPerspectiveW = 1.0e-7f;

bool PerspectiveTransformPoint(const Matrix4x4f& m, const Vector3f& v, Vector3f& out)
{
    const float x = m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z + m.Get(0, 3);
    const float y = m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z + m.Get(1, 3);
    const float z = m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z + m.Get(2, 3);
    const float w = m.Get(3, 0) * v.x + m.Get(3, 1) * v.y + m.Get(3, 2) * v.z + m.Get(3, 3);
    if (Abs(w) <= kMinPerspectiveW)
    {
        out = Vector3f::zero;
        return false;
    }
    const float inverseW = 1.0f / w;
    out = Vector3f(x * inverseW, y * inverseW, z * inverseW);
    return true;
}
}

bool TestPlanesAABB(const Plane* planes, int planeCount, const AABB& box)
{
    if (planeCount <= 0)
        return true;
    const uint32_t mask = planeCount >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << planeCount) - 1;
    return TestAABBAgainstPlaneMask(box, planes, mask);
}

bool ExtractFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f outCorners[8])
{
    static const Vector3f kClipCorners[8] = {
        Vector3f(-1, -1, -1), Vector3f(1, -1, -1), Vector3f(1, 1, -1), Vector3f(-1, 1, -1),
        Vector3f(-1, -1, 1),  Vector3f(1, -1, 1),  Vector3f(1, 1, 1),  Vector3f(-1, 1, 1)};
    bool allTransformed = true;
    for (int i = 0; i < 8; ++i)
        allTransformed &= PerspectiveTransformPoint(clipToWorld, kClipCorners[i], outCorners[i]);
    return allTransformed;
}

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return Magnitude(Cross(b - a, c - a)) * 0.5f;
}
