#include "Runtime/Geometry/ProjectionPlanes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
void ExpectPlane(const Plane& actual, const Plane& expected, const char* name)
{
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << name;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << name;
    EXPECT_NEAR(actual.c, expected.c, 1e-6f) << name;
    EXPECT_NEAR(actual.d, expected.d, 1e-5f) << name;
}

TEST(ProjectionPlanes, PlanesOfOrthographicAndPerspectiveMatrices)
{
    const float r = 1.0f / std::sqrt(2.0f);
    Matrix4x4f ortho;
    ortho.SetOrtho(-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 10.0f);
    Matrix4x4f perspective;
    perspective.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
    const struct
    {
        const char* name;
        Matrix4x4f matrix;
        Plane expected[kPlaneFrustumCount];
    } cases[] = {
        // The box -1 <= x, y <= 1, -10 <= z <= 0.
        {"orthographic", ortho,
         {{1, 0, 0, 1}, {-1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}, {0, 0, -1, 0}, {0, 0, 1, 10}}},
        // Sides at 45 degrees through the eye, near at z = -1, far at z = -10.
        {"perspective", perspective,
         {{r, 0, -r, 0}, {-r, 0, -r, 0}, {0, r, -r, 0}, {0, -r, -r, 0}, {0, 0, -1, -1}, {0, 0, 1, 10}}},
    };
    static const char* const kPlaneNames[] = {"left", "right", "bottom", "top", "near", "far"};
    for (const auto& c : cases)
    {
        Plane planes[kPlaneFrustumCount];
        ExtractProjectionPlanes(c.matrix, planes);
        for (int i = 0; i < kPlaneFrustumCount; ++i)
            ExpectPlane(planes[i], c.expected[i], (std::string(c.name) + " " + kPlaneNames[i]).c_str());
    }
}

TEST(ProjectionPlanes, PerspectiveMultiplyDividesByW)
{
    Matrix4x4f perspective;
    perspective.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
    const struct
    {
        Vector3f point;
        bool ok;
        Vector3f expected;
    } cases[] = {
        {Vector3f(1, 1, -2), true, Vector3f(0.5f, 0.5f, 1.0f / 9.0f)},
        {Vector3f(0, 0, -1), true, Vector3f(0, 0, -1)},
        {Vector3f(0, 0, -10), true, Vector3f(0, 0, 1)},
        {Vector3f(3, 4, 0), false, Vector3f(0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        Vector3f result(7, 7, 7);
        EXPECT_EQ(PerspectiveMultiplyPoint3(perspective, c.point, result), c.ok);
        EXPECT_NEAR(result.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(result.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(result.z, c.expected.z, 1e-6f);
    }
}
}
