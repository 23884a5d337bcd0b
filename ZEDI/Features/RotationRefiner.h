#pragma once
// Robust refinement of a 3x3 point transform between two views in
// normalised camera coordinates: at most five Gauss-Newton steps with Tukey
// weights, each multiplying the transform on the left by a small rotation
// (so a rotation stays a rotation).

#include "ZEDI/Base/KitArray.h"

#include <cstdint>

struct RotationCorrespondence
{
    float sourceX, sourceY;
    float targetX, targetY;
    uint32_t unused;
};

struct RotationResidual
{
    float X, Y, W; // transform times (source x, source y, 1)
    float x, y;    // its projection
    float ex, ey;  // target minus projection
    float d2;
};

class RotationRefiner
{
public:
    float transform[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float initialError = 0.0f;
    float error = 0.0f;

    // False, with nothing changed, for fewer than 2 correspondences; else
    // true with the refined transform and the RMS errors before and after
    // (a failed step keeps the last good transform). The error-gain test
    // (stop when the error fell by 5 % or less) follows the third and fourth
    // steps.
    bool Refine(const float start[9], const KitArray<RotationCorrespondence>& pairs);
    // Fills the residuals of the transform; returns the RMS error.
    float ComputeResiduals(const float at[9], const KitArray<RotationCorrespondence>& pairs);
    // One robust step from the current residuals; false, out untouched, when
    // the robust scale is below its floor, the system is singular or the
    // result is not a number.
    bool Step(float out[9]);

    const KitArray<RotationResidual>& Residuals() const { return residuals_; }

private:
    KitArray<RotationResidual> residuals_;
    KitArray<float> squaredErrors_;
};
