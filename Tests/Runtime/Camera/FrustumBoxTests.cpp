// The scripting API's frustum planes and plane-box test against plain
// references: the unit clip cube of the identity matrix, and a box's eight
// corners tested one by one.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Runtime/Geometry/GeometryUtility.h"
#include "Runtime/Geometry/ProjectionPlanes.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
// Wholly behind one plane when all eight corners are; false also when a
// corner lies so close to a plane that rounding could decide either way.
bool CornersTest(const Plane* planes, int count, const AABB& box, bool& clear)
{
    clear = true;
    for (int p = 0; p < count; ++p)
    {
        bool anyInFront = false;
        for (int corner = 0; corner < 8; ++corner)
        {
            const Vector3f e = box.GetExtent();
            const Vector3f point = box.GetCenter() + Vector3f(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y,
                                                               corner & 4 ? e.z : -e.z);
            const float distance = planes[p].GetDistanceToPoint(point);
            if (std::fabs(distance) < 1e-3f)
                clear = false;
            anyInFront = anyInFront || distance >= 0.0f;
        }
        if (!anyInFront)
            return false;
    }
    return true;
}
} // namespace

TEST(FrustumBoxTest, TheIdentityMatrixGivesTheUnitClipCube)
{
    Plane planes[kPlaneFrustumCount];
    ExtractProjectionPlanes(Matrix4x4f::identity, planes);
    EXPECT_TRUE(TestPlanesAABB(planes, kPlaneFrustumCount, AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f))));
    EXPECT_FALSE(TestPlanesAABB(planes, kPlaneFrustumCount, AABB(Vector3f(10, 0, 0), Vector3f(0.5f, 0.5f, 0.5f))));
    for (const Plane& plane : planes)
        EXPECT_FLOAT_EQ(plane.d, 1.0f);
    // No planes: nothing is outside.
    EXPECT_TRUE(TestPlanesAABB(planes, 0, AABB(Vector3f(10, 0, 0), Vector3f(0.5f, 0.5f, 0.5f))));
}

TEST(FrustumBoxTest, ThePlaneTestAgreesWithTheCornersOfRandomBoxes)
{
    Matrix4x4f projection, view;
    projection.SetPerspective(50.0f, 1.5f, 0.5f, 80.0f);
    view.SetScale(Vector3f(1, 1, -1));
    view.Get(0, 3) = 2.0f;
    Plane planes[kPlaneFrustumCount];
    ExtractProjectionPlanes(projection * view, planes);

    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-100.0f, 100.0f), extent(0.01f, 20.0f);
    int compared = 0, inside = 0;
    for (int i = 0; i < 20000; ++i)
    {
        const AABB box(Vector3f(place(random), place(random), place(random)),
                       Vector3f(extent(random), extent(random), extent(random)));
        bool clear = true;
        const bool expected = CornersTest(planes, kPlaneFrustumCount, box, clear);
        if (!clear)
            continue;
        ++compared;
        inside += expected;
        ASSERT_EQ(TestPlanesAABB(planes, kPlaneFrustumCount, box), expected) << i;
    }
    // Enough boxes on both sides to mean something.
    EXPECT_GT(compared, 15000);
    EXPECT_GT(inside, 500);
    EXPECT_LT(inside, compared - 500);
}
