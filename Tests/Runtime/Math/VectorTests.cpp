#include "Runtime/Math/Vector3.h"

#include <gtest/gtest.h>

namespace
{
void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
}

TEST(Vector3Test, CrossFollowsTheRightHandRule)
{
    EXPECT_EQ(Vector3f::zAxis, Cross(Vector3f::xAxis, Vector3f::yAxis));
    EXPECT_EQ(Vector3f(-3, 6, -3), Cross(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
}

TEST(Vector3Test, NormalizeWithFallbackGivesZeroForTinyVectors)
{
    EXPECT_EQ(Vector3f::zero, NormalizeWithFallback(Vector3f(0.000005f, 0, 0)));
    EXPECT_EQ(Vector3f(0, 1, 0), NormalizeWithFallback(Vector3f(0, 3, 0)));
    EXPECT_EQ(Vector3f(7, 7, 7), NormalizeWithFallback(Vector3f::zero, Vector3f(7, 7, 7)));
}

TEST(Vector3Test, ScalarMoveTowards)
{
    struct Case { float current, target, maxDelta, expected; };
    const Case cases[] = {
        {0, 10, 3, 3},
        {0, 10, 30, 10},
        {0, -10, 3, -3},
        {5, 5, 1, 5},
        {0, 10, -2, -2}, // a negative step moves away
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MoveTowards(c.current, c.target, c.maxDelta)) << c.current << " -> " << c.target;
}

TEST(Vector3Test, VectorMoveTowardsStopsAtTheTarget)
{
    EXPECT_EQ(Vector3f(3, 4, 0), MoveTowards(Vector3f::zero, Vector3f(3, 4, 0), 5));
    ExpectNear(Vector3f(0.6f, 0.8f, 0), MoveTowards(Vector3f::zero, Vector3f(3, 4, 0), 1));
}

TEST(Vector3Test, OrthoNormalVectorFastIsUnitAndPerpendicular)
{
    const Vector3f inputs[] = {{0, 0, 1}, {1, 0, 0}, {0.3f, -0.5f, 0.8f}, {2, 3, 0.1f}};
    for (const Vector3f& n : inputs)
    {
        const Vector3f p = OrthoNormalVectorFast(n);
        EXPECT_NEAR(0.0f, Dot(p, n), 1e-5f);
        EXPECT_NEAR(1.0f, Magnitude(p), 1e-5f);
    }
    EXPECT_EQ(Vector3f(0, -1, 0), OrthoNormalVectorFast(Vector3f(0, 0, 1)));
}

TEST(Vector3Test, NormalizeRobust)
{
    float invLength = -1;
    EXPECT_EQ(Vector3f(0, 1, 0), NormalizeRobust(Vector3f::zero, invLength));
    EXPECT_EQ(0.0f, invLength);

    EXPECT_EQ(Vector3f(0, 0, 1), NormalizeRobust(Vector3f(1e-6f, 0, 3), invLength));
    EXPECT_FLOAT_EQ(1.0f / 3.0f, invLength);

    EXPECT_EQ(Vector3f(0, -1, 0), NormalizeRobust(Vector3f(0, -4, 0), invLength));
    EXPECT_FLOAT_EQ(0.25f, invLength);

    // Squares of these would overflow in a plain normalisation.
    const Vector3f huge = NormalizeRobust(Vector3f(3e30f, 4e30f, 0), invLength);
    ExpectNear(Vector3f(0.6f, 0.8f, 0), huge);
    EXPECT_NEAR(1.0f / 5e30f, invLength, 1e-36f);
}

TEST(Vector3Test, OrthoNormalizeTwo)
{
    Vector3f u(0, 0, 0), v(0, 1, 0);
    OrthoNormalize(&u, &v);
    EXPECT_EQ(Vector3f(1, 0, 0), u);
    EXPECT_EQ(Vector3f(0, 1, 0), v);

    u = Vector3f(2, 0, 0);
    v = Vector3f(5, 0, 0); // parallel to u
    OrthoNormalize(&u, &v);
    EXPECT_EQ(Vector3f(1, 0, 0), u);
    EXPECT_EQ(OrthoNormalVectorFast(u), v);

    u = Vector3f(0, 3, 0);
    v = Vector3f(1, 1, 0);
    OrthoNormalize(&u, &v);
    ExpectNear(Vector3f(0, 1, 0), u);
    ExpectNear(Vector3f(1, 0, 0), v);
}

TEST(Vector3Test, OrthoNormalizeThree)
{
    Vector3f u(0, 0, 2), v(1, 0, 1), w(1, 1, 1);
    OrthoNormalize(&u, &v, &w);
    ExpectNear(Vector3f(0, 0, 1), u);
    ExpectNear(Vector3f(1, 0, 0), v);
    ExpectNear(Vector3f(0, 1, 0), w);

    // A w inside the plane of u and v is replaced by u x v.
    u = Vector3f(1, 0, 0);
    v = Vector3f(0, 1, 0);
    w = Vector3f(2, 3, 0);
    OrthoNormalize(&u, &v, &w);
    EXPECT_EQ(Vector3f(0, 0, 1), w);
}

TEST(Vector3Test, SlerpTurnsDirectionAndBlendsLength)
{
    ExpectNear(Vector3f(std::sqrt(0.5f), std::sqrt(0.5f), 0) * 1.5f, Slerp(Vector3f(1, 0, 0), Vector3f(0, 2, 0), 0.5f));
    // Nearly parallel and zero-length inputs interpolate linearly.
    EXPECT_EQ(Vector3f(2, 0, 0), Slerp(Vector3f(1, 0, 0), Vector3f(3, 0, 0), 0.5f));
    EXPECT_EQ(Vector3f(0, 1, 0), Slerp(Vector3f::zero, Vector3f(0, 2, 0), 0.5f));
    // Opposite vectors turn about a perpendicular axis.
    const Vector3f half = Slerp(Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 0.5f);
    EXPECT_NEAR(0.0f, half.x, 1e-5f);
    EXPECT_NEAR(1.0f, Magnitude(half), 1e-5f);
}

TEST(Vector3Test, RotateTowardsLimitsAngleAndLength)
{
    const float quarter = kPI * 0.5f;
    ExpectNear(Vector3f(0, 1, 0), RotateTowards(Vector3f(1, 0, 0), Vector3f(0, 5, 0), quarter, 0));
    const Vector3f partial = RotateTowards(Vector3f(1, 0, 0), Vector3f(0, 5, 0), quarter * 0.5f, 1);
    ExpectNear(Vector3f(std::sqrt(0.5f), std::sqrt(0.5f), 0) * 2.0f, partial);
    // Parallel vectors only move the length.
    EXPECT_EQ(Vector3f(3, 0, 0), RotateTowards(Vector3f(1, 0, 0), Vector3f(5, 0, 0), 1, 2));
    // A zero current vector moves straight towards the target.
    EXPECT_EQ(Vector3f(0, 1, 0), RotateTowards(Vector3f::zero, Vector3f(0, 5, 0), 1, 1));
}
