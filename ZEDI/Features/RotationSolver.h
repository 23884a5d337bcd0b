#pragma once

#include <cstdint>

// A point seen in two views, in normalised image coordinates: `from` turned
// by the rotation should project onto `to`.
struct RotationPointPair
{
    float fromX, fromY;
    float toX, toY;
    float unused;
};

struct RotationSolverState
{
    float rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}; // row-major
    float residual = 0.0f; // RMS reprojection error of the last refinement
};

// With fewer than two pairs returns 0. Otherwise starts from `initialRotation`
// and takes up to five Gauss-Newton steps on the reprojection error of the
// pairs, stopping early when a step fails or gains 5 % or less; keeps the
// final error as the residual and returns 1.
int32_t RotationFromPointsRefine(RotationSolverState* state, const float* initialRotation,
                                 const RotationPointPair* pairs, int32_t pairCount);
