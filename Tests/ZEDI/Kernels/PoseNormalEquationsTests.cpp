// The normal equations of one observed point of a pose step, against the
// dense products J^T J and J^T e.

#include "ZEDI/Kernels/KernelIsa.h"
#include "ZEDI/Kernels/PoseRefinement.h"

#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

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

// The robust step's accumulation over a whole set keeps its sums in
// registers; it must form the very sums of the per-point accumulation, also
// with observations past the Tukey limit, at it (weight zero) and with an
// undefined error among them.
TEST(PoseNormalEquations, TheTukeyWeightedSetGivesThePerPointSumsBitForBit)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> position(-0.6f, 0.6f);
    std::uniform_real_distribution<float> depth(0.2f, 1.5f);
    std::uniform_real_distribution<float> error(-0.02f, 0.02f);
    constexpr int32_t n = 203;
    std::vector<float> projections(2 * n), residuals(2 * n), inverseDepths(n), squaredErrors(n);
    for (int32_t k = 0; k < n; ++k) {
        projections[k] = position(random);
        projections[n + k] = position(random);
        inverseDepths[k] = depth(random);
        residuals[k] = error(random);
        residuals[n + k] = error(random);
        squaredErrors[k] = residuals[k] * residuals[k] + residuals[n + k] * residuals[n + k];
    }
    const float c2 = 0.0005f;
    squaredErrors[5] = c2;      // weight exactly zero
    squaredErrors[6] = 2 * c2;  // past the limit
    squaredErrors[7] = std::numeric_limits<float>::quiet_NaN();
    residuals[7] = std::numeric_limits<float>::quiet_NaN();

    float expected[36] = {};
    float expectedRight[6] = {};
    const float inverseC2 = 1.0f / c2;
    int32_t counted = 0;
    for (int32_t k = 0; k < n; ++k) {
        const float e = squaredErrors[k];
        if (!(e <= c2)) {
            continue;
        }
        const float s = 1.0f - e * inverseC2;
        const float w = s * s;
        if (w == 0.0f) {
            continue;
        }
        const float u = projections[k], v = projections[n + k], d = inverseDepths[k];
        const float jacobian[12] = {-u * v, 1.0f + u * u, -v, d, 0.0f, -u * d,
                                    -(1.0f + v * v), u * v, u, 0.0f, d, -v * d};
        const float residual[2] = {residuals[k], residuals[n + k]};
        AccumulatePoseNormalEquations(jacobian, residual, w, expected, expectedRight);
        ++counted;
    }
    ASSERT_GT(counted, n / 2);
    ASSERT_LT(counted, n - 3);

    // The portable form and, where the processor has them, the vector ones.
    for (const KernelIsa isa : {KernelIsa::Scalar, BestSupportedKernelIsa()}) {
        ForceKernelIsa(isa);
        float normal[36];
        float rightHandSide[6];
        std::fill(normal, normal + 36, 7.0f);
        std::fill(rightHandSide, rightHandSide + 6, 7.0f);
        AccumulateTukeyNormalEquations(projections.data(), residuals.data(), inverseDepths.data(),
                                       squaredErrors.data(), n, c2, normal, rightHandSide);
        for (int i = 0; i < 36; ++i) {
            EXPECT_EQ(std::bit_cast<uint32_t>(normal[i]), std::bit_cast<uint32_t>(expected[i]))
                << "level " << int(isa) << ", " << i / 6 << "," << i % 6 << ": " << normal[i] << " against "
                << expected[i];
        }
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(std::bit_cast<uint32_t>(rightHandSide[i]), std::bit_cast<uint32_t>(expectedRight[i]))
                << "level " << int(isa) << ", " << i;
        }
    }
    ForceKernelIsa(BestSupportedKernelIsa());
}
