#include "Runtime/Geometry/AABB.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
// The unit quaternion's rotation as rows, written out so box transforms do
// not depend on a matrix type.
struct RotationRows
{
    Vector3f rows[3];
};

RotationRows QuaternionRows(const Quaternionf& q)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    RotationRows r;
    r.rows[0] = Vector3f(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y - z * w), 2.0f * (x * z + y * w));
    r.rows[1] = Vector3f(2.0f * (x * y + z * w), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - x * w));
    r.rows[2] = Vector3f(2.0f * (x * z - y * w), 2.0f * (y * z + x * w), 1.0f - 2.0f * (x * x + y * y));
    return r;
}

// Inputs by value: result may be the box they came from.
void RotateBox(const RotationRows& r, const Vector3f center, const Vector3f extent, AABB& result)
{
    for (int i = 0; i < 3; ++i)
    {
        result.m_Center[i] = Dot(r.rows[i], center);
        result.m_Extent[i] = Abs(r.rows[i].x * extent.x) + Abs(r.rows[i].y * extent.y) + Abs(r.rows[i].z * extent.z);
    }
}

// Per axis: the excess of d beyond the extent, with d clamped onto the box.
float ClampedSqrDistance(const Vector3f& point, const AABB& box, Vector3f& clamped)
{
    clamped = point - box.m_Center;
    float sqrDistance = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float extent = box.m_Extent[i];
        if (clamped[i] < -extent)
        {
            const float excess = clamped[i] + extent;
            sqrDistance += excess * excess;
            clamped[i] = -extent;
        }
        else if (clamped[i] > extent)
        {
            const float excess = clamped[i] - extent;
            sqrDistance += excess * excess;
            clamped[i] = extent;
        }
    }
    return sqrDistance;
}
}

bool AABB::IsInside(const Vector3f& point) const
{
    const Vector3f min = GetMin();
    const Vector3f max = GetMax();
    for (int i = 0; i < 3; ++i)
        if (point[i] < min[i] || point[i] > max[i])
            return false;
    return true;
}

void AABB::Encapsulate(const Vector3f& point)
{
    MinMaxBox box(GetMin(), GetMax());
    box.Encapsulate(point);
    FromMinMax(box.m_Min, box.m_Max);
}

void TransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& result)
{
    RotateBox(QuaternionRows(rotation), box.m_Center, box.m_Extent, result);
    result.m_Center += position;
}

void TransformAABB(const AABB& box, const Matrix4x4f& matrix, AABB& result)
{
    const Vector3f center = matrix.MultiplyPoint3(box.m_Center);
    const Vector3f extent = box.m_Extent;
    for (int row = 0; row < 3; ++row)
        result.m_Extent[row] = Abs(matrix.Get(row, 0) * extent.x) + Abs(matrix.Get(row, 1) * extent.y) +
                               Abs(matrix.Get(row, 2) * extent.z);
    result.m_Center = center;
}

void InverseTransformAABB(const AABB& box, const Vector3f& position, const Quaternionf& rotation, AABB& result)
{
    RotateBox(QuaternionRows(Conjugate(rotation)), box.m_Center - position, box.m_Extent, result);
}

float SqrDistancePointToAABB(const Vector3f& point, const AABB& box)
{
    Vector3f clamped;
    return ClampedSqrDistance(point, box, clamped);
}

void ClosestPointOnAABB(const Vector3f& point, const AABB& box, Vector3f& closest, float& sqrDistance)
{
    Vector3f clamped;
    sqrDistance = ClampedSqrDistance(point, box, clamped);
    closest = sqrDistance != 0.0f ? box.m_Center + clamped : point;
}
