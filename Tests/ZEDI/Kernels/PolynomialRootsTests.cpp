#include "ZEDI/Kernels/PolynomialRoots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

using namespace ZEDI::Kit;

// Real roots of a polynomial in double precision, by bracketing sign
// changes on a fine grid over [-8, 8] and bisecting each.
std::vector<double> ReferenceRoots(const std::vector<double>& coefficients)
{
    const auto value = [&](double x) {
        double y = 0.0;
        for (double c : coefficients) {
            y = y * x + c;
        }
        return y;
    };
    std::vector<double> roots;
    const double step = 1e-3;
    for (double x = -8.0; x < 8.0; x += step) {
        double lo = x, hi = x + step;
        if (value(lo) == 0.0) {
            roots.push_back(lo);
            continue;
        }
        if ((value(lo) < 0.0) == (value(hi) < 0.0)) {
            continue;
        }
        for (int i = 0; i < 60; ++i) {
            const double mid = 0.5 * (lo + hi);
            ((value(lo) < 0.0) == (value(mid) < 0.0) ? lo : hi) = mid;
        }
        roots.push_back(0.5 * (lo + hi));
    }
    return roots;
}

void ExpectRoots(const double* found, int32_t count, std::vector<double> expected, double tolerance, const char* what)
{
    std::vector<double> got(found, found + count);
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], expected[i], tolerance) << what << " root " << i;
    }
}

TEST(PolynomialRoots, DepressedCubicMatchesTheDoubleReference)
{
    std::mt19937 random(2);
    std::uniform_real_distribution<float> coefficient(-6.0f, 6.0f);
    for (int trial = 0; trial < 300; ++trial) {
        const float p = coefficient(random);
        const float q = coefficient(random);
        const std::vector<double> expected = ReferenceRoots({1.0, 0.0, double(p), double(q)});
        double roots[3];
        const int32_t count = SolveDepressedCubic(p, q, roots);
        if (count == 3) {
            EXPECT_TRUE(roots[0] <= roots[1] && roots[1] <= roots[2]) << "ascending";
        }
        ExpectRoots(roots, count, expected, 2e-3, "cubic");
    }
}

TEST(PolynomialRoots, DepressedCubicKeepsTheRootAtZero)
{
    double roots[3];
    ASSERT_EQ(SolveDepressedCubic(-3.0f, 0.0f, roots), 3);
    EXPECT_NEAR(roots[0], -std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(roots[1], 0.0, 1e-12);
    EXPECT_NEAR(roots[2], std::sqrt(3.0), 1e-12);
    ASSERT_EQ(SolveDepressedCubic(0.0f, 0.0f, roots), 1);
    EXPECT_EQ(roots[0], 0.0f);
    ASSERT_EQ(SolveDepressedCubic(2.0f, 0.0f, roots), 1);
    EXPECT_NEAR(roots[0], 0.0, 1e-12);
}

TEST(PolynomialRoots, QuarticFromKnownRootsMatchesTheDoubleReference)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> root(-3.0, 3.0);
    for (int trial = 0; trial < 300; ++trial) {
        // Two, four or no real roots: pairs of real roots or of complex ones.
        std::vector<double> poly = {1.0};
        const auto multiply = [&](double b, double c) {  // by x^2 + b x + c
            std::vector<double> next(poly.size() + 2, 0.0);
            for (size_t i = 0; i < poly.size(); ++i) {
                next[i] += poly[i];
                next[i + 1] += b * poly[i];
                next[i + 2] += c * poly[i];
            }
            poly = next;
        };
        for (int pair = 0; pair < 2; ++pair) {
            const double r0 = root(random);
            const double r1 = root(random);
            if ((trial + pair) % 3 == 0) {
                multiply(-2.0 * r0, r0 * r0 + 0.5 + r1 * r1);  // (x - r0)^2 + (0.5 + r1^2)
            } else {
                multiply(-(r0 + r1), r0 * r1);
            }
        }
        const std::vector<float> f(poly.begin(), poly.end());
        const std::vector<double> rounded(f.begin(), f.end());
        std::vector<double> expected = ReferenceRoots(rounded);
        // Roots closer than the grid of the reference can separate are left
        // to the residual check.
        std::sort(expected.begin(), expected.end());
        bool separated = true;
        for (size_t i = 1; i < expected.size(); ++i) {
            separated = separated && expected[i] - expected[i - 1] > 0.05;
        }
        double roots[4];
        const int32_t count = SolveQuartic(f[1], f[2], f[3], f[4], roots);
        if (separated) {
            ExpectRoots(roots, count, expected, 5e-3, "quartic");
        }
        // Every root returned lies at a root of the reference.
        for (int32_t i = 0; i < count && !expected.empty(); ++i) {
            double nearest = 1e9;
            for (double e : expected) {
                nearest = std::min(nearest, std::fabs(e - roots[i]));
            }
            EXPECT_LT(nearest, 2e-2) << trial << ": " << roots[i];
        }
    }
}

TEST(PolynomialRoots, QuarticRootsSurviveAResolventWithoutConstantOrLinearTerm)
{
    struct Case
    {
        const char* what;
        float a, b, c, d;
    };
    // With a = 0 the resolvent's constant term is 1.5 - 2d and its linear
    // term -(12 + 4d) / 4 (P = -6, Q = 2).
    const Case cases[] = {
        {"biquadratic", 0.0f, -5.0f, 0.0f, 4.0f},
        {"resolvent constant 0", 0.0f, -6.0f, 2.0f, 0.75f},
        {"resolvent linear term 0", 0.0f, -6.0f, 2.0f, -3.0f},
        {"shifted", 1.2f, -4.0f, -2.5f, 1.0f},
    };
    for (const Case& c : cases) {
        double roots[4];
        const int32_t count = SolveQuartic(c.a, c.b, c.c, c.d, roots);
        ExpectRoots(roots, count, ReferenceRoots({1.0, c.a, c.b, c.c, c.d}), 1e-4, c.what);
    }
    double roots[4];
    ASSERT_EQ(SolveQuartic(0.0f, -5.0f, 0.0f, 4.0f, roots), 4);
    EXPECT_EQ(roots[0], -2.0f);
    EXPECT_EQ(roots[1], 2.0f);
    EXPECT_EQ(roots[2], -1.0f);
    EXPECT_EQ(roots[3], 1.0f);
}

} // namespace
