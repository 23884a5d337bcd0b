#include "Runtime/Geometry/AABB.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

Quaternionf AxisAngle(const Vector3f& unitAxis, float radians)
{
    const float s = std::sin(radians * 0.5f);
    return Quaternionf(unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(radians * 0.5f));
}

const AABB kBox(Vector3f(1, 2, 3), Vector3f(1, 2, 0.5f));

TEST(AABB, IsInsideIncludesFaces)
{
    EXPECT_TRUE(kBox.IsInside(Vector3f(2, 2, 3)));
    EXPECT_TRUE(kBox.IsInside(Vector3f(0, 0, 2.5f)));
    EXPECT_FALSE(kBox.IsInside(Vector3f(2.0001f, 2, 3)));
    EXPECT_FALSE(kBox.IsInside(Vector3f(1, 2, 2.4999f)));
}

TEST(AABB, EncapsulateGrowsOnlyTowardThePoint)
{
    AABB box = kBox;
    box.Encapsulate(Vector3f(4, 2, 3));
    ExpectNear(Vector3f(0, 0, 2.5f), box.GetMin());
    ExpectNear(Vector3f(4, 4, 3.5f), box.GetMax());

    box.Encapsulate(Vector3f(1, 1, 3));
    ExpectNear(Vector3f(2, 2, 3), box.m_Center);
    ExpectNear(Vector3f(2, 2, 0.5f), box.m_Extent);
}

TEST(MinMaxBox, EmptyBoxTakesFirstPointThenGrows)
{
    MinMaxBox box;
    EXPECT_FALSE(box.IsValid());
    box.Encapsulate(Vector3f(1, -2, 3));
    EXPECT_TRUE(box.IsValid());
    EXPECT_EQ(Vector3f(1, -2, 3), box.m_Min);
    EXPECT_EQ(Vector3f(1, -2, 3), box.m_Max);
    box.Encapsulate(Vector3f(-1, 0, 5));
    box.Expand(0.5f);
    EXPECT_EQ(Vector3f(-1.5f, -2.5f, 2.5f), box.m_Min);
    EXPECT_EQ(Vector3f(1.5f, 0.5f, 5.5f), box.m_Max);

    const AABB converted(box);
    EXPECT_EQ(Vector3f(0, -1, 4), converted.m_Center);
    EXPECT_EQ(Vector3f(1.5f, 1.5f, 1.5f), converted.m_Extent);
}

TEST(AABB, TransformByRotationAndPosition)
{
    AABB result;
    TransformAABB(kBox, Vector3f(10, 0, 0), AxisAngle(Vector3f(0, 0, 1), kPI * 0.5f), result);
    // 90 degrees about Z: (x, y) -> (-y, x); the extents swap.
    ExpectNear(Vector3f(8, 1, 3), result.m_Center);
    ExpectNear(Vector3f(2, 1, 0.5f), result.m_Extent);

    TransformAABB(kBox, Vector3f(0, 0, 0), AxisAngle(Vector3f(0, 0, 1), kPI * 0.25f), result);
    const float half = std::sqrt(0.5f);
    ExpectNear(Vector3f(half * (1 - 2), half * (1 + 2), 3), result.m_Center);
    ExpectNear(Vector3f(half * 3, half * 3, 0.5f), result.m_Extent);
}

TEST(AABB, TransformByMatrixUsesAbsoluteUpper3x3AndTranslation)
{
    // Rotation 90 degrees about Z, scale 2 on x, translation (1, 2, 3).
    Matrix4x4f m(0, -1, 0, 1,
                 2, 0, 0, 2,
                 0, 0, 1, 3,
                 0, 0, 0, 1);
    AABB result;
    TransformAABB(kBox, m, result);
    ExpectNear(Vector3f(-2 + 1, 2 + 2, 3 + 3), result.m_Center);
    ExpectNear(Vector3f(2, 2, 0.5f), result.m_Extent);

    AABB inPlace = kBox;
    TransformAABB(inPlace, m, inPlace);
    ExpectNear(result.m_Center, inPlace.m_Center);
    ExpectNear(result.m_Extent, inPlace.m_Extent);
}

TEST(AABB, InverseTransformUndoesTransformCentre)
{
    struct Case
    {
        Quaternionf rotation;
        bool extentGrows;
    };
    const Case cases[] = {
        {AxisAngle(Vector3f(0, 1, 0), kPI * 0.5f), false},
        {AxisAngle(Vector3f(1, 0, 0), kPI), false},
        {AxisAngle(Normalize(Vector3f(1, 2, 3)), 0.7f), true},
    };
    const Vector3f position(-3, 4, 0.25f);
    for (const Case& c : cases)
    {
        AABB transformed, back;
        TransformAABB(kBox, position, c.rotation, transformed);
        InverseTransformAABB(transformed, position, c.rotation, back);
        ExpectNear(kBox.m_Center, back.m_Center, 1e-4f);
        if (c.extentGrows)
        {
            EXPECT_GT(back.m_Extent.x, kBox.m_Extent.x + 1e-3f);
            EXPECT_GT(back.m_Extent.z, kBox.m_Extent.z + 1e-3f);
        }
        else
            ExpectNear(kBox.m_Extent, back.m_Extent, 1e-4f);
    }
}

TEST(AABB, SqrDistanceAndClosestPoint)
{
    struct Case
    {
        Vector3f point;
        Vector3f closest;
        float sqrDistance;
    };
    const Case cases[] = {
        {Vector3f(1, 2, 3), Vector3f(1, 2, 3), 0.0f},
        {Vector3f(2, 4, 3.5f), Vector3f(2, 4, 3.5f), 0.0f},
        {Vector3f(5, 2, 3), Vector3f(2, 2, 3), 9.0f},
        {Vector3f(-1, 5, 1.5f), Vector3f(0, 4, 2.5f), 3.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(c.sqrDistance, SqrDistancePointToAABB(c.point, kBox));
        Vector3f closest;
        float sqrDistance = -1.0f;
        ClosestPointOnAABB(c.point, kBox, closest, sqrDistance);
        EXPECT_FLOAT_EQ(c.sqrDistance, sqrDistance);
        ExpectNear(c.closest, closest);
    }
}
}
