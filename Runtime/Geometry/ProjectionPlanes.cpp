#include "Runtime/Geometry/ProjectionPlanes.h"

#include <cmath>

namespace
{
Plane MakeNormalizedPlane(float a, float b, float c, float d)
{
    Plane plane(a, b, c, d);
    plane.NormalizeUnsafe();
    return plane;
}
}

void ExtractProjectionPlanes(const Matrix4x4f& m, Plane planes[kPlaneFrustumCount])
{
    // Row r of a column-major matrix is elements r, r + 4, r + 8, r + 12.
    auto row = [&m](int r, int column) { return m[column * 4 + r]; };
    for (int axis = 0; axis < 3; ++axis)
    {
        float plus[4], minus[4];
        for (int column = 0; column < 4; ++column)
        {
            plus[column] = row(3, column) + row(axis, column);
            minus[column] = row(3, column) - row(axis, column);
        }
        planes[axis * 2] = MakeNormalizedPlane(plus[0], plus[1], plus[2], plus[3]);
        planes[axis * 2 + 1] = MakeNormalizedPlane(minus[0], minus[1], minus[2], minus[3]);
    }
}

bool PerspectiveMultiplyPoint3(const Matrix4x4f& m, const Vector3f& p, Vector3f& result)
{
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (std::fabs(w) <= 1.0e-7f)
    {
        result = Vector3f(0.0f, 0.0f, 0.0f);
        return false;
    }
    result = m.MultiplyPoint3(p);
    result /= w;
    return true;
}
