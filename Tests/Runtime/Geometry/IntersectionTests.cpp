#include "Runtime/Geometry/Intersection.h"

#include "Runtime/Geometry/GeometryUtility.h"
#include "Runtime/Geometry/NextPowerOfTwo.h"
#include "Runtime/Math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const AABB kUnitBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1));

TEST(IntersectAABBAABB, OverlapIsStrict)
{
    EXPECT_TRUE(IntersectAABBAABB(kUnitBox, AABB(Vector3f(1.5f, 0, 0), Vector3f(1, 1, 1))));
    EXPECT_FALSE(IntersectAABBAABB(kUnitBox, AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1))));
    EXPECT_FALSE(IntersectAABBAABB(kUnitBox, AABB(Vector3f(0, 0, -3), Vector3f(1, 1, 1))));
}

TEST(IntersectAABBSphere, TouchingSurfaceDoesNotIntersect)
{
    EXPECT_FALSE(IntersectAABBSphere(kUnitBox, Sphere(Vector3f(3, 0, 0), 2.0f)));
    EXPECT_TRUE(IntersectAABBSphere(kUnitBox, Sphere(Vector3f(3, 0, 0), 2.001f)));
    EXPECT_TRUE(IntersectAABBSphere(kUnitBox, Sphere(Vector3f(0.5f, 0, 0), 0.1f)));
}

TEST(PlaneTests, BoxTouchingPlaneIsInsideAndSlightlyBehindIsOutside)
{
    // Inside is x >= 1: the box's face at x = 1 lies on the plane.
    const Plane touching(1, 0, 0, -1);
    const Plane behind(1, 0, 0, -1.001f);
    EXPECT_TRUE(TestAABBAgainstPlanes(kUnitBox, &touching, 1));
    EXPECT_FALSE(TestAABBAgainstPlanes(kUnitBox, &behind, 1));

    // Tilted normal: the projected radius uses the absolute components.
    const float n = std::sqrt(0.5f);
    const Plane tilted(-n, n, 0, -2 * n + 0.0005f);
    EXPECT_TRUE(TestAABBAgainstPlanes(kUnitBox, &tilted, 1));
    const Plane tiltedBehind(-n, n, 0, -2 * n - 0.001f);
    EXPECT_FALSE(TestAABBAgainstPlanes(kUnitBox, &tiltedBehind, 1));
}

TEST(PlaneTests, FrustumAndSphere)
{
    Plane frustum[6] = {Plane(1, 0, 0, 5), Plane(-1, 0, 0, 5), Plane(0, 1, 0, 5),
                        Plane(0, -1, 0, 5), Plane(0, 0, 1, 5), Plane(0, 0, -1, 5)};
    EXPECT_TRUE(TestAABBAgainstFrustum(kUnitBox, frustum));
    EXPECT_TRUE(TestSphereAgainstFrustum(Vector3f(0, 0, 6), 1.0f, frustum));
    EXPECT_FALSE(TestSphereAgainstFrustum(Vector3f(0, 0, 6.01f), 1.0f, frustum));
    EXPECT_TRUE(TestAABBAgainstFrustum(AABB(Vector3f(0, 0, 6), Vector3f(1, 1, 1)), frustum));
    frustum[5].d = 4.9f;
    EXPECT_FALSE(TestAABBAgainstFrustum(AABB(Vector3f(0, 0, 6), Vector3f(1, 1, 1)), frustum));
    EXPECT_FALSE(TestSphereAgainstPlanes(Vector3f(0, 0, 6), 1.0f, frustum, 6));
    EXPECT_TRUE(TestSphereAgainstPlanes(Vector3f(0, 0, 6), 1.0f, frustum, 5));
}

TEST(PlaneTests, MaskSelectsPlanes)
{
    const Plane outside(1, 0, 0, -10);
    const Plane inside(1, 0, 0, 10);
    const Plane planes[4] = {inside, outside, inside, outside};
    EXPECT_TRUE(TestAABBAgainstPlaneMask(kUnitBox, planes, 0));
    EXPECT_TRUE(TestAABBAgainstPlaneMask(kUnitBox, planes, 5));
    EXPECT_FALSE(TestAABBAgainstPlaneMask(kUnitBox, planes, 4 | 8));
    EXPECT_FALSE(TestAABBAgainstPlaneMask(kUnitBox, planes, 2));
}

TEST(TestPlanesAABB, PlanesFromIndex32AreIgnored)
{
    Plane planes[33];
    for (Plane& plane : planes)
        plane = Plane(0, 1, 0, 10);
    planes[32] = Plane(0, 1, 0, -10);
    EXPECT_TRUE(TestPlanesAABB(planes, 33, kUnitBox));
    planes[31] = Plane(0, 1, 0, -10);
    EXPECT_FALSE(TestPlanesAABB(planes, 33, kUnitBox));
    EXPECT_TRUE(TestPlanesAABB(planes, 31, kUnitBox));
    EXPECT_TRUE(TestPlanesAABB(planes, 0, kUnitBox));
}

struct RayCase
{
    const char* what;
    Ray ray;
    bool hit;
    float nearT;
    float farT;
};

TEST(IntersectRayAABB, Table)
{
    const RayCase cases[] = {
        {"through the box", Ray(Vector3f(-5, 0, 0), Vector3f(1, 0, 0)), true, 4, 6},
        {"half-speed direction", Ray(Vector3f(-5, 0, 0), Vector3f(2, 0, 0)), true, 2, 3},
        {"starting inside", Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), true, -1, 1},
        {"pointing away", Ray(Vector3f(-5, 0, 0), Vector3f(-1, 0, 0)), false, 0, 0},
        {"parallel outside the slab", Ray(Vector3f(-5, 2, 0), Vector3f(1, 0, 0)), false, 0, 0},
        {"parallel on a face", Ray(Vector3f(-5, 1, 0), Vector3f(1, 0, 0)), true, 4, 6},
        {"parallel on a face, negative zero", Ray(Vector3f(-5, -1, 0), Vector3f(1, -0.0f, 0)), true, 4, 6},
        {"diagonal miss", Ray(Vector3f(-5, 3, 0), Vector3f(1, 0.1f, 0)), false, 0, 0},
    };
    for (const RayCase& c : cases)
    {
        float nearT = 123, farT = 456;
        EXPECT_EQ(c.hit, IntersectRayAABB(c.ray, kUnitBox, nearT, farT)) << c.what;
        if (!c.hit)
            continue;
        EXPECT_FLOAT_EQ(c.nearT, nearT) << c.what;
        EXPECT_FLOAT_EQ(c.farT, farT) << c.what;
        float entryOnly = 789;
        EXPECT_TRUE(IntersectRayAABB(c.ray, kUnitBox, entryOnly)) << c.what;
        EXPECT_FLOAT_EQ(c.nearT, entryOnly) << c.what;
    }
}

TEST(ExtractFrustumCorners, CornersThroughMatrixWithDivision)
{
    // Scales by 2 and puts w = 2 everywhere: the division undoes the scale.
    const Matrix4x4f halving(2, 0, 0, 2,
                             0, 2, 0, 0,
                             0, 0, 2, 0,
                             0, 0, 0, 2);
    Vector3f corners[8];
    ASSERT_TRUE(ExtractFrustumCorners(halving, corners));
    const Vector3f expected[8] = {Vector3f(0, -1, -1), Vector3f(2, -1, -1), Vector3f(2, 1, -1), Vector3f(0, 1, -1),
                                  Vector3f(0, -1, 1),  Vector3f(2, -1, 1),  Vector3f(2, 1, 1),  Vector3f(0, 1, 1)};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], corners[i]) << i;
}

TEST(ExtractFrustumCorners, FailsWhenAnyCornerHasNoW)
{
    // w = 1 + x: the corners with x = -1 cannot be divided, the last one can.
    const Matrix4x4f m(1, 0, 0, 0,
                       0, 1, 0, 0,
                       0, 0, 1, 0,
                       1, 0, 0, 1);
    Vector3f corners[8];
    EXPECT_FALSE(ExtractFrustumCorners(m, corners));
    EXPECT_EQ(Vector3f(0.5f, 0.5f, 0.5f), corners[6]);
}

TEST(TriangleArea, HalfTheCrossProductLength)
{
    EXPECT_FLOAT_EQ(6.0f, TriangleArea(Vector3f(0, 0, 0), Vector3f(4, 0, 0), Vector3f(0, 3, 0)));
    EXPECT_FLOAT_EQ(0.0f, TriangleArea(Vector3f(1, 1, 1), Vector3f(2, 2, 2), Vector3f(3, 3, 3)));
}

TEST(Plane, SetNormalAndPositionNormalises)
{
    Plane plane;
    plane.SetNormalAndPosition(Vector3f(0, 0, 2), Vector3f(5, 5, 3));
    EXPECT_FLOAT_EQ(0.0f, plane.a);
    EXPECT_FLOAT_EQ(1.0f, plane.c);
    EXPECT_FLOAT_EQ(-3.0f, plane.d);
    EXPECT_FLOAT_EQ(1.0f, plane.GetDistanceToPoint(Vector3f(-7, 2, 4)));
}

TEST(NextPowerOfTwo, Table)
{
    const uint32_t cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {64, 64}, {65, 128}, {1000, 1024}, {0x80000000u, 0x80000000u}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], NextPowerOfTwo(c[0])) << c[0];
}
}
