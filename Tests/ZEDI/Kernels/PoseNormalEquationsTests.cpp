// The normal equations of one observed point of a pose step, against the
// dense products J^T J and J^T e.

#include "ZEDI/Kernels/PoseRefinement.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace ZEDI::Kit;

TEST(PoseNormalEquations, AccumulateTheUpperTriangleOfTheDenseProducts)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    const float untouched = 7.0f;
    float normal[36];
    float rightHandSide[6] = {};
    std::fill(normal, normal + 36, 0.0f);
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < i; ++j) {
            normal[6 * i + j] = untouched;
        }
    }
    double dense[36] = {};
    double denseRight[6] = {};
    for (int point = 0; point < 5; ++point) {
        float jacobian[12];
        for (float& entry : jacobian) {
            entry = value(random);
        }
        // The two entries a projected point has zero are never read.
        jacobian[4] = std::numeric_limits<float>::quiet_NaN();
        jacobian[9] = std::numeric_limits<float>::quiet_NaN();
        const float residuals[2] = {value(random), value(random)};
        const float weight = 0.25f + float(point);
        AccumulatePoseNormalEquations(jacobian, residuals, weight, normal, rightHandSide);

        double rows[2][6];
        for (int c = 0; c < 6; ++c) {
            rows[0][c] = c == 4 ? 0.0 : jacobian[c];
            rows[1][c] = c == 3 ? 0.0 : jacobian[6 + c];
        }
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                dense[6 * i + j] += weight * (rows[0][i] * rows[0][j] + rows[1][i] * rows[1][j]);
            }
            denseRight[i] += weight * (rows[0][i] * residuals[0] + rows[1][i] * residuals[1]);
        }
    }
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            if (j < i) {
                EXPECT_EQ(normal[6 * i + j], untouched) << i << "," << j;
            } else {
                EXPECT_NEAR(normal[6 * i + j], dense[6 * i + j], 1e-4) << i << "," << j;
            }
        }
        EXPECT_NEAR(rightHandSide[i], denseRight[i], 1e-4) << i;
    }
}

// The robust step's poses stay the same bit for bit only while every entry
// is summed in float as weight (x_i x_j + y_i y_j); the entries it does not
// own (below the diagonal, and (3, 4)) keep their bits, a negative zero and a
// not-a-number included.
TEST(PoseNormalEquations, SumEachEntryInFloatAndKeepTheEntriesItDoesNotOwn)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    const float kept[3] = {-0.0f, std::numeric_limits<float>::quiet_NaN(), 5.0f};
    auto owned = [](int i, int j) { return j >= i && !(i == 3 && j == 4); };
    float normal[36];
    float expected[36] = {};
    for (int e = 0; e < 36; ++e) {
        normal[e] = owned(e / 6, e % 6) ? 0.0f : kept[(e + 2) % 3];
    }
    float rightHandSide[6] = {};
    float expectedRight[6] = {};
    for (int point = 0; point < 7; ++point) {
        float jacobian[12];
        for (float& entry : jacobian) {
            entry = value(random);
        }
        const float x[6] = {jacobian[0], jacobian[1], jacobian[2], jacobian[3], 0.0f, jacobian[5]};
        const float y[6] = {jacobian[6], jacobian[7], jacobian[8], 0.0f, jacobian[10], jacobian[11]};
        jacobian[4] = 1e30f;
        jacobian[9] = -1e30f;
        const float residuals[2] = {value(random), value(random)};
        const float weight = 0.5f + 0.125f * float(point);
        AccumulatePoseNormalEquations(jacobian, residuals, weight, normal, rightHandSide);
        for (int i = 0; i < 6; ++i) {
            for (int j = i; j < 6; ++j) {
                expected[6 * i + j] += weight * (x[i] * x[j] + y[i] * y[j]);
            }
            expectedRight[i] += weight * (x[i] * residuals[0] + y[i] * residuals[1]);
        }
    }
    for (int e = 0; e < 36; ++e) {
        const int i = e / 6, j = e % 6;
        if (owned(i, j)) {
            EXPECT_EQ(normal[e], expected[e]) << i << "," << j;
        } else {
            EXPECT_EQ(std::memcmp(&normal[e], &kept[(e + 2) % 3], sizeof(float)), 0) << i << "," << j;
        }
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rightHandSide[i], expectedRight[i]) << i;
    }
}
