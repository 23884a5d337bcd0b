#include "ZEDI/Features/MotionMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

// Rotation by angle about the unit axis (Rodrigues), for building inputs.
void Rotation(const double* axis, double angle, double* m)
{
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const double x = axis[0], y = axis[1], z = axis[2];
    const double r[9] = {c + t * x * x,     t * x * y - s * z, t * x * z + s * y, t * x * y + s * z, c + t * y * y,
                         t * y * z - s * x, t * x * z - s * y, t * y * z + s * x, c + t * z * z};
    for (int i = 0; i < 9; ++i) {
        m[i] = r[i];
    }
}

TEST(MotionMathTests, AxisAngleOfEachBranch)
{
    struct Case {
        double axis[3];
        double angle;
    };
    const double n = 1.0 / std::sqrt(3.0);
    // 30 degrees: asin branch; 90: acos branch; 150 and 180: diagonal branch.
    const Case cases[] = {{{0, 0, 1}, M_PI / 6}, {{0, 1, 0}, M_PI / 2}, {{n, n, n}, 5 * M_PI / 6},
                          {{1, 0, 0}, M_PI},     {{0, 0, 1}, M_PI},     {{n, -n, n}, 2.0}};
    for (const Case& test : cases) {
        double m[9];
        Rotation(test.axis, test.angle, m);
        double axis[3];
        double angle;
        RotationMatrixToAxisAngleD(m, axis, &angle);
        EXPECT_NEAR(angle, test.angle, 1e-6);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(axis[i], test.axis[i], 1e-6) << test.angle;
        }
        float mf[9];
        for (int i = 0; i < 9; ++i) {
            mf[i] = float(m[i]);
        }
        float axisf[3];
        float anglef;
        RotationMatrixToAxisAngle(mf, axisf, &anglef);
        EXPECT_NEAR(anglef, test.angle, 1e-3);
    }
}

TEST(MotionMathTests, IdentityHasAngleZeroAndZeroAxis)
{
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float axis[3] = {9, 9, 9};
    float angle = 9;
    RotationMatrixToAxisAngle(identity, axis, &angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis[0], 0.0f);
    EXPECT_EQ(axis[1], 0.0f);
    EXPECT_EQ(axis[2], 0.0f);
}

TEST(MotionMathTests, RotationVectorRoundTripsAndZeroIsIdentity)
{
    double rotation[9];
    const double zero[3] = {0, 0, 0};
    AxisAngleToRotationD(zero, rotation);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(rotation[i], i % 4 == 0 ? 1.0 : 0.0);
    }
    const double negativeZ[3] = {0, 0, -0.5};
    AxisAngleToRotationD(negativeZ, rotation);
    EXPECT_NEAR(rotation[1], std::sin(0.5), 1e-7);
    EXPECT_NEAR(rotation[3], -std::sin(0.5), 1e-7);

    const double vector[3] = {0.3, -0.2, 0.4};
    AxisAngleToRotationD(vector, rotation);
    double axis[3];
    double angle;
    RotationMatrixToAxisAngleD(rotation, axis, &angle);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(axis[i] * angle, vector[i], 1e-6);
    }
}

TEST(MotionMathTests, ComposeAndCross)
{
    // A: 90 degrees about z, translation (1, 2, 3); B: identity, translation (1, 0, 0).
    const double a[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 1, 2, 3};
    const double b[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0};
    double out[12];
    PoseComposeD(a, b, out);
    const double expected[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 1, 3, 3};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(out[i], expected[i]) << i;
    }
    const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    double z[3];
    CrossProductD(x, y, z);
    EXPECT_EQ(z[2], 1.0);
    const float v[3] = {3, 4, 12};
    EXPECT_EQ(VectorLength3F(v), 13.0f);
}

}  // namespace
