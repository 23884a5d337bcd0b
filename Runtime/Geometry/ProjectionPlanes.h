#pragma once

#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"

enum FrustumPlane
{
    kPlaneFrustumLeft,
    kPlaneFrustumRight,
    kPlaneFrustumBottom,
    kPlaneFrustumTop,
    kPlaneFrustumNear,
    kPlaneFrustumFar,
    kPlaneFrustumCount
};

// The six clip planes of a world-to-clip (or any projection) matrix, with
// unit normals pointing inside, in FrustumPlane order.
void ExtractProjectionPlanes(const Matrix4x4f& matrix, Plane planes[kPlaneFrustumCount]);

// Projects p through m and divides by w. A point with |w| <= 1e-7 (on the
// camera plane of a perspective matrix) gives (0, 0, 0) and false.
bool PerspectiveMultiplyPoint3(const Matrix4x4f& m, const Vector3f& p, Vector3f& result);
