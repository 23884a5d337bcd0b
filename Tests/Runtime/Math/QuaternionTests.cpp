#include "Runtime/Math/Quaternion.h"

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace
{
void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// q and -q are the same rotation.
void ExpectSameRotation(const Quaternionf& expected, const Quaternionf& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(1.0f, Abs(Dot(expected, actual)), tolerance) << "expected (" << expected.x << ", " << expected.y << ", "
        << expected.z << ", " << expected.w << ") got (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

float WrapDifference(float a, float b)
{
    return Abs(std::remainder(a - b, kTwoPI));
}
}

TEST(QuaternionTest, ProductRotatesByTheRightFactorFirst)
{
    const Quaternionf aboutX = AxisAngleToQuaternion(Vector3f::xAxis, kPI * 0.5f);
    const Quaternionf aboutY = AxisAngleToQuaternion(Vector3f::yAxis, kPI * 0.5f);
    // X first: z goes to -y, which the turn about Y leaves alone.
    ExpectNear(Vector3f(0, -1, 0), RotateVectorByQuat(aboutY * aboutX, Vector3f::zAxis));
    // Y first: z goes to x, which the turn about X leaves alone.
    ExpectNear(Vector3f(1, 0, 0), RotateVectorByQuat(aboutX * aboutY, Vector3f::zAxis));
}

TEST(QuaternionTest, QuaternionToMatrixMatchesRotateVector)
{
    const Quaternionf q = Normalize(Quaternionf(0.2f, -0.4f, 0.1f, 0.8f));
    Matrix4x4f m;
    QuaternionToMatrix(q, m);
    const Vector3f v(0.3f, 2.0f, -1.0f);
    ExpectNear(RotateVectorByQuat(q, v), m.MultiplyVector3(v));
    EXPECT_EQ(0.0f, m[3]);
    EXPECT_EQ(0.0f, m[12]);
    EXPECT_EQ(1.0f, m[15]);
}

TEST(QuaternionTest, EulerToQuaternionIsYThenXThenZProduct)
{
    const Vector3f euler(0.3f, -1.1f, 2.0f);
    const Quaternionf expected = AxisAngleToQuaternion(Vector3f::yAxis, euler.y) * AxisAngleToQuaternion(Vector3f::xAxis, euler.x)
                               * AxisAngleToQuaternion(Vector3f::zAxis, euler.z);
    ExpectSameRotation(expected, EulerToQuaternion(euler));
}

TEST(QuaternionTest, EulerRoundTripsWithinRange)
{
    const Vector3f cases[] = {{0.3f, 0.5f, 0.7f}, {-0.4f, 2.5f, -1.0f}, {1.2f, -3.0f, 3.0f}, {0, 0, 0}};
    for (const Vector3f& euler : cases)
    {
        const Vector3f back = QuaternionToEuler(EulerToQuaternion(euler));
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE(back[i], -0.0001f);
            EXPECT_LT(back[i], kTwoPI);
            EXPECT_LT(WrapDifference(euler[i], back[i]), 1e-4f) << "axis " << i;
        }
    }
    // x outside (-pi/2, pi/2) comes back as the equivalent triple.
    const Vector3f outside(2.5f, 0.2f, 0.3f);
    const Vector3f back = QuaternionToEuler(EulerToQuaternion(outside));
    ExpectSameRotation(EulerToQuaternion(outside), EulerToQuaternion(back), 1e-4f);
    EXPECT_LT(WrapDifference(kPI - 2.5f, back.x), 1e-4f);
}

TEST(QuaternionTest, MatrixToEulerGimbalCases)
{
    // +90 degrees about X: m12 = -1; the rotation about Y goes into y.
    Matrix3x3f m;
    QuaternionToMatrix(EulerToQuaternion(Vector3f(kPI * 0.5f, 0.6f, 0.0f)), m);
    Vector3f euler;
    EXPECT_FALSE(MatrixToEuler(m, euler));
    EXPECT_FLOAT_EQ(1.5707964f, euler.x);
    EXPECT_NEAR(0.6f, euler.y, 1e-4f);
    EXPECT_EQ(0.0f, euler.z);

    // m12 = -0.9989 still takes the general branch.
    m.SetIdentity();
    m.Get(1, 2) = -0.9989f;
    EXPECT_TRUE(MatrixToEuler(m, euler));

    m.SetIdentity();
    m.Get(1, 2) = 0.999f;
    EXPECT_FALSE(MatrixToEuler(m, euler));
    EXPECT_FLOAT_EQ(kTwoPI - 1.5707964f, euler.x);
}

TEST(QuaternionTest, MatrixToQuaternionRoundTripsEveryBranch)
{
    // Positive trace, and each diagonal element largest in turn.
    const Quaternionf cases[] = {
        Normalize(Quaternionf(0.1f, 0.2f, 0.3f, 0.9f)),
        Normalize(Quaternionf(0.9f, 0.2f, 0.1f, 0.05f)),
        Normalize(Quaternionf(0.1f, 0.9f, 0.2f, 0.05f)),
        Normalize(Quaternionf(0.2f, 0.1f, 0.9f, 0.05f)),
    };
    for (const Quaternionf& q : cases)
    {
        Matrix3x3f m;
        QuaternionToMatrix(q, m);
        ExpectSameRotation(q, MatrixToQuaternion(m));
    }
}

TEST(QuaternionTest, LerpTakesTheShorterArcAndNormalises)
{
    const Quaternionf a = Quaternionf::identity;
    const Quaternionf b = AxisAngleToQuaternion(Vector3f::yAxis, 1.0f);
    const Quaternionf half = Lerp(a, -b, 0.5f);
    EXPECT_NEAR(1.0f, Magnitude(half), 1e-6f);
    ExpectSameRotation(AxisAngleToQuaternion(Vector3f::yAxis, 0.5f), half);
}

TEST(QuaternionTest, Slerp)
{
    const Quaternionf a = Quaternionf::identity;
    const Quaternionf b = AxisAngleToQuaternion(Vector3f::zAxis, 2.0f);
    ExpectSameRotation(AxisAngleToQuaternion(Vector3f::zAxis, 0.5f), Slerp(a, b, 0.25f));
    // Not clamped: t = 1.5 extrapolates.
    ExpectSameRotation(AxisAngleToQuaternion(Vector3f::zAxis, 3.0f), Slerp(a, b, 1.5f));
    // b = -a is the same rotation: the shorter arc stays at a.
    ExpectSameRotation(a, Slerp(a, -a, 0.5f));
}

TEST(QuaternionTest, SlerpAtDotOfExactlyPointNineFiveUsesNormalisedLerp)
{
    const float d = 0.95f;
    const Quaternionf a(0, 0, 0, 1);
    const Quaternionf b(std::sqrt(1.0f - d * d), 0, 0, d);
    ASSERT_EQ(d, Dot(a, b));
    const Quaternionf s = Slerp(a, b, 0.3f);
    const Quaternionf l = Lerp(a, b, 0.3f);
    EXPECT_EQ(l, s);
}

TEST(QuaternionTest, NormalizeWithFallback)
{
    EXPECT_EQ(Quaternionf::identity, NormalizeWithFallback(Quaternionf(0, 0, 0, 0)));
    EXPECT_EQ(Quaternionf(0, 1, 0, 0), NormalizeWithFallback(Quaternionf(0, 3, 0, 0)));
}

TEST(QuaternionTest, FromToRotation)
{
    const Quaternionf q = FromToRotation(Vector3f(2, 0, 0), Vector3f(0, 0, 5));
    ExpectNear(Vector3f(0, 0, 1), RotateVectorByQuat(q, Vector3f::xAxis));
    EXPECT_EQ(Quaternionf::identity, FromToRotation(Vector3f::zero, Vector3f::xAxis));
    ExpectSameRotation(Quaternionf::identity, FromToRotation(Vector3f::yAxis, Vector3f::yAxis));

    // Opposite X: left (0, 0, 0) fails its test, so (0, 0, 1) is used and
    // the half turn is about Y.
    const Quaternionf turn = FromToRotation(Vector3f(1, 0, 0), Vector3f(-1, 0, 0));
    ExpectNear(Vector3f(-1, 0, 0), RotateVectorByQuat(turn, Vector3f::xAxis));
    ExpectNear(Vector3f(0, 1, 0), RotateVectorByQuat(turn, Vector3f::yAxis));
    ExpectNear(Vector3f(0, 0, -1), RotateVectorByQuat(turn, Vector3f::zAxis));
}

TEST(QuaternionTest, LookRotation)
{
    Quaternionf q(9, 9, 9, 9);
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(1, 0, 0), Vector3f::yAxis, &q));
    ExpectNear(Vector3f(1, 0, 0), RotateVectorByQuat(q, Vector3f::zAxis));
    ExpectNear(Vector3f(0, 1, 0), RotateVectorByQuat(q, Vector3f::yAxis));

    const Quaternionf untouched(9, 9, 9, 9);
    q = untouched;
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f::zero, Vector3f::yAxis, &q));
    EXPECT_EQ(untouched, q);
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 3, 0), Vector3f::yAxis, &q));
    EXPECT_EQ(untouched, q);
}
