#pragma once

// Rotation of the camera between a keyframe and the current frame, from two
// small grey images of the same size: a direct 2D rigid alignment, then the
// motion of four sample points under it seen through the camera model.

#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Kernels/KitImage.h"
#include "ZEDI/Features/RotationSolver.h"
#include "ZEDI/Features/SmallImageAlign.h"

#include <cstdint>

namespace ZEDI::Kit
{

inline constexpr float kAlignmentFailed = 1e9f;

struct SmallImageRotationEstimator
{
    KitCameraModel camera;
    float samplePoints[4][2] = {};
    RotationPointPair pairs[4] = {};
    RotationSolverState solver;
    SmallImageAlignWorkspace workspace;
};

// Copies the camera model (scaled to the small-image size) and places the
// four sample points at the thirds of the image.
void RotationEstimatorSetup(SmallImageRotationEstimator* estimator, const KitCameraModel& camera);

// Aligns `templ` to `sampled` starting from `initial` ([a, b, c, d, tx, ty],
// rotation about the image centre); `transform` receives the final map of
// template pixels into the sampled image. Returns the mean absolute error per
// compared pixel on a 0..1 scale, or kAlignmentFailed for different sizes or
// when no pixel could be compared.
float AlignSmallImageSE2(const KitImage8& sampled, const KitImage8& templ, float* transform,
                         SmallImageAlignWorkspace& workspace, const float* initial);

// 1 with the nine floats of the rotation written, 0 when the keyframe size
// differs from the camera model's, the alignment error exceeds 0.03, or the
// rotation cannot be refined to within one pixel.
int32_t EstimateRotationFromSmallImages(SmallImageRotationEstimator* estimator, const KitImage8& keyframe,
                                        const KitImage8& current, float* rotation);

} // namespace ZEDI::Kit
