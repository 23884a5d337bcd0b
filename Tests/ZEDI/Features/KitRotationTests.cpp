#include "ZEDI/Features/KitRotation.h"

#include "ZEDI/Kernels/ThreePointPose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{

void ExpectQuaternion(const KitQuatf& q, float x, float y, float z, float w, float tolerance = 1e-6f)
{
    EXPECT_NEAR(q.x, x, tolerance);
    EXPECT_NEAR(q.y, y, tolerance);
    EXPECT_NEAR(q.z, z, tolerance);
    EXPECT_NEAR(q.w, w, tolerance);
}

TEST(KitQuatf, MultipliesByHamiltonsRuleAlsoInPlace)
{
    const KitQuatf identity{0, 0, 0, 1};
    const KitQuatf q{0.1f, -0.3f, 0.5f, 0.8f};
    KitQuatf out;
    ExpectQuaternion(*KitQuatf::Multiply(&out, identity, q), q.x, q.y, q.z, q.w);
    ExpectQuaternion(*KitQuatf::Multiply(&out, q, identity), q.x, q.y, q.z, q.w);
    // i j = k, j i = -k
    ExpectQuaternion(*KitQuatf::Multiply(&out, {1, 0, 0, 0}, {0, 1, 0, 0}), 0, 0, 1, 0);
    ExpectQuaternion(*KitQuatf::Multiply(&out, {0, 1, 0, 0}, {1, 0, 0, 0}), 0, 0, -1, 0);
    const KitQuatf r{-0.2f, 0.4f, 0.1f, 0.6f};
    KitQuatf third;
    KitQuatf::Multiply(&third, q, r);
    KitQuatf inPlace = q;
    KitQuatf::Multiply(&inPlace, inPlace, r);
    ExpectQuaternion(inPlace, third.x, third.y, third.z, third.w, 0.0f);
    inPlace = r;
    KitQuatf::Multiply(&inPlace, q, inPlace);
    ExpectQuaternion(inPlace, third.x, third.y, third.z, third.w, 0.0f);
}

TEST(KitQuatf, FromAxisAngleNormalisesTheAxisAndRefusesAZeroOne)
{
    KitQuatf q;
    ASSERT_TRUE(KitQuatf::FromAxisAngle(&q, {0, 0, 3}, 1.0f));
    ExpectQuaternion(q, 0, 0, std::sin(0.5f), std::cos(0.5f));
    ASSERT_TRUE(KitQuatf::FromAxisAngle(&q, {1, 2, 3}, 0.0f));
    ExpectQuaternion(q, 0, 0, 0, 1);
    q = KitQuatf{9, 9, 9, 9};
    EXPECT_FALSE(KitQuatf::FromAxisAngle(&q, {0, 0, 0}, 1.0f));
    EXPECT_FALSE(KitQuatf::FromAxisAngle(&q, {NAN, 0, 1}, 1.0f));
    ExpectQuaternion(q, 9, 9, 9, 9);
}

TEST(KitQuatf, FromRotationMatrixCoversEveryBranch)
{
    KitQuatf q;
    const KitMat3f quarterZ{{0, -1, 0, 1, 0, 0, 0, 0, 1}};
    ExpectQuaternion(*KitQuatf::FromRotationMatrix(&q, quarterZ), 0, 0, std::sqrt(0.5f), std::sqrt(0.5f));
    const KitMat3f halfX{{1, 0, 0, 0, -1, 0, 0, 0, -1}};
    ExpectQuaternion(*KitQuatf::FromRotationMatrix(&q, halfX), 1, 0, 0, 0);
    const KitMat3f halfY{{-1, 0, 0, 0, 1, 0, 0, 0, -1}};
    ExpectQuaternion(*KitQuatf::FromRotationMatrix(&q, halfY), 0, 1, 0, 0);
    // The identity and rotations near it divide by nothing small.
    KitMat3f identity;
    identity.SetIdentity();
    ExpectQuaternion(*KitQuatf::FromRotationMatrix(&q, identity), 0, 0, 0, 1);
    KitQuatf small;
    ASSERT_TRUE(KitQuatf::FromAxisAngle(&small, {0.3f, -0.5f, 0.8f}, 1e-3f));
    KitMat3f near;
    QuaternionToRotationMatrix(&small.x, near.m);
    ExpectQuaternion(*KitQuatf::FromRotationMatrix(&q, near), small.x, small.y, small.z, small.w, 1e-6f);
}

TEST(KitQuatf, RoundTripsRandomRotations)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < 200; ++i)
    {
        KitQuatf q{unit(random), unit(random), unit(random), unit(random)};
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        q = KitQuatf{q.x / length, q.y / length, q.z / length, q.w / length};
        KitMat3f m;
        QuaternionToRotationMatrix(&q.x, m.m);
        KitQuatf back;
        KitQuatf::FromRotationMatrix(&back, m);
        const float sign = back.w * q.w + back.x * q.x + back.y * q.y + back.z * q.z < 0 ? -1.0f : 1.0f;
        ExpectQuaternion(back, sign * q.x, sign * q.y, sign * q.z, sign * q.w, 2e-6f);
        EXPECT_NEAR(m.Determinant(), 1.0f, 1e-5f);
    }
}

TEST(KitMat3f, Determinant)
{
    KitMat3f m;
    m.SetIdentity();
    EXPECT_EQ(m.Determinant(), 1.0f);
    const KitMat3f twoRowsEqual{{1, 2, 3, 1, 2, 3, 4, 5, 7}};
    EXPECT_EQ(twoRowsEqual.Determinant(), 0.0f);
    const KitMat3f general{{2, 0, 1, 1, 3, 2, 1, 1, 1}};
    EXPECT_FLOAT_EQ(general.Determinant(), 2 * (3 - 2) - 0 + 1 * (1 - 3));
}

TEST(AxisAngleToRotationMatrix, MatchesTheRightHandRule)
{
    KitMat3f m;
    const float a = 0.4f;
    const float negativeY[4] = {0, -1, 0, a};
    AxisAngleToRotationMatrix(negativeY, &m);
    // The rotation by -a about y.
    const float expected[9] = {std::cos(a), 0, -std::sin(a), 0, 1, 0, std::sin(a), 0, std::cos(a)};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m.m[i], expected[i], 1e-6f);
    const float zero[4] = {0, 0, 0, 2.0f};
    AxisAngleToRotationMatrix(zero, &m);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m.m[i], (i % 4 == 0) ? 1.0f : 0.0f);
    // A general axis: the axis stays fixed and the quaternion form agrees.
    const float general[4] = {0.48f, 0.6f, 0.64f, 1.1f};
    AxisAngleToRotationMatrix(general, &m);
    KitQuatf q;
    ASSERT_TRUE(KitQuatf::FromAxisAngle(&q, {0.48f, 0.6f, 0.64f}, 1.1f));
    float fromQuaternion[9];
    QuaternionToRotationMatrix(&q.x, fromQuaternion);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m.m[i], fromQuaternion[i], 1e-6f);
}

TEST(OrthonormalizeRotationRows, RepairsADriftedRotation)
{
    float r[9] = {1.01f, 0.02f, 0.0f, -0.01f, 0.98f, 0.03f, 0.0f, -0.02f, 1.02f};
    OrthonormalizeRotationRows(r);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(r[3 * i] * r[3 * j] + r[3 * i + 1] * r[3 * j + 1] + r[3 * i + 2] * r[3 * j + 2],
                        i == j ? 1.0f : 0.0f, 1e-6f);
    EXPECT_NEAR(r[0], 1.0f, 1e-3f); // the first row keeps its direction
}

TEST(KitPose34f, ComposeAppliesTheSecondPoseFirst)
{
    KitPose34f a, b, out;
    a.SetIdentity();
    b.SetIdentity();
    const float quarterZ[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    std::copy(quarterZ, quarterZ + 9, a.r);
    a.t[0] = 1.0f;
    b.t[1] = 2.0f;
    KitPose34f::Compose(&out, a, b);
    // p -> a(b(p)): b moves (0,0,0) to (0,2,0), a turns it to (-2,0,0) and adds (1,0,0).
    EXPECT_FLOAT_EQ(out.t[0], -1.0f);
    EXPECT_FLOAT_EQ(out.t[1], 0.0f);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(out.r[i], quarterZ[i]);
}

// Quartic roots against a double-precision reference: each polynomial is
// built in double from the roots it should have, then solved from its
// single-precision coefficients.
struct QuarticCase
{
    std::vector<double> realRoots;
    double pairReal, pairImaginary; // a complex pair, used when fewer than four real roots
};

TEST(QuarticRoots, AgreeWithTheRootsTheyWereBuiltFrom)
{
    const QuarticCase cases[] = {
        {{1, -2, 3, -0.5}, 0, 0},       {{0, 1, 2, 3}, 0, 0},      {{0, 0.5, -0.7, 1.3}, 0, 0},
        {{-2, -1, 1, 2}, 0, 0},          {{1, 1, -2, 3}, 0, 0},     {{0.3, 0.31, -1.2, 2.5}, 0, 0},
        {{2, -3}, 0.5, 1.0},             {{0, 1.5}, -1.0, 0.5},     {{0.8, 0.2}, 0.0, 2.0},
        {{}, 1.0, 1.0},                  {{-4, 0.25, 0.5, 6}, 0, 0}, {{1e-3, -0.4, 0.9, 1.7}, 0, 0},
    };
    for (const QuarticCase& c : cases)
    {
        // Expand prod (x - r) in double.
        std::vector<double> poly = {1.0};
        auto multiply = [&](const std::vector<double>& factor) {
            std::vector<double> next(poly.size() + factor.size() - 1, 0.0);
            for (size_t i = 0; i < poly.size(); ++i)
                for (size_t j = 0; j < factor.size(); ++j)
                    next[i + j] += poly[i] * factor[j];
            poly = next;
        };
        for (const double r : c.realRoots)
            multiply({1.0, -r});
        if (c.realRoots.size() < 4)
        {
            for (size_t k = c.realRoots.size(); k < 4; k += 2)
                multiply({1.0, -2.0 * c.pairReal, c.pairReal * c.pairReal + c.pairImaginary * c.pairImaginary});
        }
        ASSERT_EQ(poly.size(), 5u);
        float roots[4];
        const int32_t n =
            ZEDI::Kit::SolveQuarticReal(float(poly[0]), float(poly[1]), float(poly[2]), float(poly[3]), float(poly[4]), roots);
        std::vector<double> expected = c.realRoots;
        std::vector<double> found(roots, roots + n);
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found.size(), expected.size()) << "roots from " << (expected.empty() ? 0.0 : expected[0]);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(found[i], expected[i], 2e-3) << i;
    }
}

} // namespace
