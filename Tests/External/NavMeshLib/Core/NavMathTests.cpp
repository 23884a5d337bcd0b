#include "External/NavMeshLib/Core/Include/NavMath.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// Clockwise seen from above: the winding every polygon routine expects.
const float kUnitSquare[] = {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0};

TEST(NavMath, PowersAndLogarithmsOfTwo)
{
    struct Case
    {
        uint32_t value, nextPow2, log2;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 1}, {3, 4, 1}, {5, 8, 2}, {512, 512, 9}, {513, 1024, 9},
                          {0x80000000u, 0x80000000u, 31}, {0xFFFFFFFFu, 0, 31}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(dtNextPow2(c.value), c.nextPow2) << c.value;
        EXPECT_EQ(dtIlog2(c.value), c.log2) << c.value;
    }
}

TEST(NavMath, PointsAreEqualBelowAQuarterOfAMillimetreSquared)
{
    const float a[] = {1, 2, 3};
    const float far[] = {1.0001f, 2, 3};
    const float near[] = {1.00001f, 2, 3};
    EXPECT_FALSE(dtVequal(a, far));
    EXPECT_TRUE(dtVequal(a, near));
}

TEST(NavMath, SegmentDistanceClampsAndHandlesZeroLength)
{
    const float a[] = {0, 0, 0}, b[] = {2, 5, 0};
    struct Case
    {
        float p[3];
        float distance, t;
    };
    const Case cases[] = {{{1, 9, 1}, 1, 0.5f}, {{-1, 0, 0}, 1, 0}, {{4, 0, 0}, 4, 1}};
    for (const Case& c : cases)
    {
        float t = -1;
        EXPECT_FLOAT_EQ(dtDistancePtSegSqr2D(c.p, a, b, t), c.distance);
        EXPECT_FLOAT_EQ(t, c.t);
    }
    const float p[] = {3, 0, 4};
    float t = -1;
    EXPECT_FLOAT_EQ(dtDistancePtSegSqr2D(p, a, a, t), 25.0f);
    EXPECT_EQ(t, 0.0f);
}

TEST(NavMath, PointInConvexPolyCountsEdgesAsInside)
{
    const float inside[] = {0.5f, 7, 0.5f}, onEdge[] = {0, 0, 0.5f}, corner[] = {1, 0, 1}, outside[] = {1.5f, 0, 0.5f};
    EXPECT_TRUE(dtPointInConvexPoly(inside, kUnitSquare, 4));
    EXPECT_TRUE(dtPointInConvexPoly(onEdge, kUnitSquare, 4));
    EXPECT_TRUE(dtPointInConvexPoly(corner, kUnitSquare, 4));
    EXPECT_FALSE(dtPointInConvexPoly(outside, kUnitSquare, 4));
}

TEST(NavMath, PolyEdgeDistancesAndCrossingTest)
{
    const float p[] = {0.25f, 0, 2};
    float d[4], t[4];
    EXPECT_FALSE(dtDistancePtPolyEdgesSqr(p, kUnitSquare, 4, d, t));
    // Edge 1 runs from (0, 1) to (1, 1).
    EXPECT_FLOAT_EQ(d[1], 1.0f);
    EXPECT_FLOAT_EQ(t[1], 0.25f);
    const float in[] = {0.5f, 0, 0.5f};
    EXPECT_TRUE(dtDistancePtPolyEdgesSqr(in, kUnitSquare, 4, d, t));
}

TEST(NavMath, SegmentLeavingAPolygonHasNoEntryEdge)
{
    const float p0[] = {0.5f, 0, 0.5f}, p1[] = {2.5f, 0, 0.5f};
    float tmin = -1, tmax = -1;
    int entry = 5, exit = 5;
    ASSERT_TRUE(dtIntersectSegmentPoly2D(p0, p1, kUnitSquare, 4, tmin, tmax, entry, exit));
    EXPECT_EQ(tmin, 0.0f);
    EXPECT_EQ(entry, -1);
    EXPECT_FLOAT_EQ(tmax, 0.25f);
    // Edge 2 runs from (1, 1) to (1, 0), the face at x = 1.
    EXPECT_EQ(exit, 2);
    const float q0[] = {-1, 0, 3}, q1[] = {3, 0, 3};
    EXPECT_FALSE(dtIntersectSegmentPoly2D(q0, q1, kUnitSquare, 4, tmin, tmax, entry, exit));
}

TEST(NavMath, ClosestPointOnTriangleByRegion)
{
    const float a[] = {0, 0, 0}, b[] = {0, 0, 4}, c[] = {4, 0, 0};
    struct Case
    {
        float p[3];
        float expected[3];
    };
    const Case cases[] = {
        {{-1, 0, -1}, {0, 0, 0}},   // vertex a
        {{-1, 0, 6}, {0, 0, 4}},    // vertex b
        {{-1, 0, 2}, {0, 0, 2}},    // edge ab
        {{1, 5, 1}, {1, 0, 1}},     // interior
        {{3, 0, 3}, {2, 0, 2}},     // edge bc
    };
    for (const Case& item : cases)
    {
        float closest[3];
        dtClosestPtPointTriangle(closest, item.p, a, b, c);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(closest[k], item.expected[k], 1e-5f) << item.p[0] << "," << item.p[2];
    }
}

TEST(NavMath, HeightOnTriangleInterpolatesInsideOnly)
{
    const float a[] = {0, 0, 0}, b[] = {0, 4, 4}, c[] = {4, 2, 0};
    const float p[] = {1, 99, 1}, out[] = {4, 0, 4};
    float h = -1;
    ASSERT_TRUE(dtClosestHeightPointTriangle(p, a, b, c, h));
    EXPECT_NEAR(h, 1.5f, 1e-5f);
    EXPECT_FALSE(dtClosestHeightPointTriangle(out, a, b, c, h));
}

TEST(NavMath, PolygonOverlapNeedsMoreThanTouching)
{
    const float shifted[] = {0.5f, 0, 0.5f, 0.5f, 0, 1.5f, 1.5f, 0, 1.5f, 1.5f, 0, 0.5f};
    const float touching[] = {1, 0, 0, 1, 0, 1, 2, 0, 1, 2, 0, 0};
    EXPECT_TRUE(dtOverlapPolyPoly2D(kUnitSquare, 4, shifted, 4));
    EXPECT_FALSE(dtOverlapPolyPoly2D(kUnitSquare, 4, touching, 4));
}

TEST(NavMath, SlabsOverlapWhenTheirHeightsMeet)
{
    const float amin[] = {0, 0}, amax[] = {10, 0};
    const float crossing[2][2] = {{2, -1}, {8, 1}};
    const float above[2][2] = {{2, 2}, {8, 2}};
    const float apart[2][2] = {{11, 0}, {14, 0}};
    EXPECT_TRUE(dtOverlapSlabs(amin, amax, crossing[0], crossing[1], 0.01f, 0.4f));
    EXPECT_FALSE(dtOverlapSlabs(amin, amax, above[0], above[1], 0.01f, 0.4f));
    EXPECT_TRUE(dtOverlapSlabs(amin, amax, above[0], above[1], 0.01f, 1.0f));
    EXPECT_FALSE(dtOverlapSlabs(amin, amax, apart[0], apart[1], 0.01f, 0.4f));
}

TEST(NavMath, SlabEndPointsPutTheSmallerCoordinateFirst)
{
    const float va[] = {5, 1, 9}, vb[] = {5, 2, 3};
    float bmin[2], bmax[2];
    dtCalcSlabEndPoints(va, vb, bmin, bmax, 0);
    EXPECT_EQ(bmin[0], 3.0f);
    EXPECT_EQ(bmin[1], 2.0f);
    EXPECT_EQ(bmax[0], 9.0f);
    EXPECT_EQ(bmax[1], 1.0f);
    EXPECT_EQ(dtGetSlabCoord(va, 4), 5.0f);
    EXPECT_EQ(dtGetSlabCoord(va, 6), 9.0f);
    EXPECT_EQ(dtGetSlabCoord(va, 1), 0.0f);
}

TEST(NavMath, RayCircleIntersection)
{
    const float s[] = {0, 0, 0}, d[] = {10, 0, 0}, c[] = {5, 0, 0}, behind[] = {-5, 0, 0}, aside[] = {5, 0, 3};
    float t = -1;
    ASSERT_TRUE(dtIntersectRayCircle2D(s, d, c, 1, t));
    EXPECT_FLOAT_EQ(t, 0.4f);
    EXPECT_FALSE(dtIntersectRayCircle2D(s, d, behind, 1, t));
    EXPECT_FALSE(dtIntersectRayCircle2D(s, d, aside, 1, t));
    // From inside the circle the exit is reported.
    ASSERT_TRUE(dtIntersectRayCircle2D(s, d, s, 1, t));
    EXPECT_FLOAT_EQ(t, 0.1f);
}

TEST(NavMath, SweptCircleAgainstSegment)
{
    const float va[] = {5, 0, -5}, vb[] = {5, 0, 5};
    const float s[] = {0, 0, 0}, e[] = {10, 0, 0};
    float t = -1;
    ASSERT_TRUE(dtSweepCircleSegment2D(va, vb, s, e, 1, t));
    EXPECT_FLOAT_EQ(t, 0.4f);
    // Already touching at the start.
    const float touching[] = {4.5f, 0, 0};
    ASSERT_TRUE(dtSweepCircleSegment2D(va, vb, touching, e, 1, t));
    EXPECT_EQ(t, 0.0f);
    // Moving parallel to the segment never touches it.
    const float ps[] = {0, 0, -2}, pe[] = {0, 0, 2};
    EXPECT_FALSE(dtSweepCircleSegment2D(va, vb, ps, pe, 1, t));
    // Passing beyond the end of the segment touches its end point's circle only when close enough.
    const float short0[] = {5, 0, 0}, short1[] = {5, 0, 1};
    const float hs[] = {0, 0, 1.5f}, he[] = {10, 0, 1.5f};
    ASSERT_TRUE(dtSweepCircleSegment2D(short0, short1, hs, he, 1, t));
    EXPECT_NEAR(t, (5.0f - std::sqrt(0.75f)) / 10.0f, 1e-5f);
    const float fs[] = {0, 0, 2.5f}, fe[] = {10, 0, 2.5f};
    EXPECT_FALSE(dtSweepCircleSegment2D(short0, short1, fs, fe, 1, t));
}

TEST(NavMath, LineThroughTwoPoints)
{
    const float a[] = {0, 0, 0}, b[] = {0, 0, 2};
    float n[3], offset = 0;
    ASSERT_TRUE(dtCalcLine2D(a, b, n, offset));
    EXPECT_FLOAT_EQ(n[0], -1.0f);
    EXPECT_FLOAT_EQ(n[2], 0.0f);
    EXPECT_FALSE(dtCalcLine2D(a, a, n, offset));
}
} // namespace
