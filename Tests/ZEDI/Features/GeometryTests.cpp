#include "ZEDI/Features/Affine2x3.h"
#include "ZEDI/Features/RotationSolver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(Affine2x3, ComposeAppliesTheSecondFirst)
{
    const float scale[6] = {2, 0, 0, 3, 1, 1};    // x' = 2x + 1, y' = 3y + 1
    const float shift[6] = {0, -1, 1, 0, 5, 7};   // quarter turn, then (5, 7)
    float out[6];
    Affine2x3Compose(out, scale, shift);
    const float expected[6] = {0, -2, 3, 0, 11, 22};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], out[i]) << i;
    Affine2x3Compose(out, out, shift); // aliasing is allowed
    EXPECT_EQ(-2.0f, out[0]);
}

// Rotation about the y axis by `angle`, row-major.
void RotationAboutY(float angle, float* r)
{
    const float c = std::cos(angle), s = std::sin(angle);
    const float m[9] = {c, 0, s, 0, 1, 0, -s, 0, c};
    for (int i = 0; i < 9; ++i)
        r[i] = m[i];
}

TEST(RotationSolver, RecoversARotationFromExactPairs)
{
    float truth[9];
    RotationAboutY(0.05f, truth);
    RotationPointPair pairs[4];
    const float from[4][2] = {{-0.2f, -0.1f}, {0.2f, -0.1f}, {-0.2f, 0.15f}, {0.25f, 0.2f}};
    for (int i = 0; i < 4; ++i)
    {
        const float x = from[i][0], y = from[i][1];
        const float qx = truth[0] * x + truth[1] * y + truth[2];
        const float qy = truth[3] * x + truth[4] * y + truth[5];
        const float qz = truth[6] * x + truth[7] * y + truth[8];
        pairs[i] = {x, y, qx / qz, qy / qz, 0.0f};
    }
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    RotationSolverState state;
    ASSERT_EQ(1, RotationFromPointsRefine(&state, identity, pairs, 4));
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(truth[i], state.rotation[i], 1e-4f) << i;
    EXPECT_LT(state.residual, 1e-5f);
    EXPECT_EQ(0, RotationFromPointsRefine(&state, identity, pairs, 1));
}

} // namespace
