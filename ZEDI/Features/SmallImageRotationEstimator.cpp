#include "ZEDI/Features/SmallImageRotationEstimator.h"

namespace ZEDI::Kit
{

namespace
{

// Mean absolute difference of the aligned images on a 0..1 scale.
constexpr float kMaxMeanError = 0.03f;
constexpr float kIdentity3x3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

} // namespace

void RotationEstimatorSetup(SmallImageRotationEstimator& estimator, const KitCameraModel& camera)
{
    estimator.camera = camera;
    const float third = camera.imageWidth / 3.0f, thirdHeight = camera.imageHeight / 3.0f;
    const float points[4][2] = {{third, thirdHeight}, {2.0f * third, thirdHeight}, {third, 2.0f * thirdHeight},
                                {2.0f * third, 2.0f * thirdHeight}};
    estimator.pairs.SetCount(4);
    for (uint32_t i = 0; i < estimator.pairs.Count(); ++i)
    {
        estimator.samplePoints[i][0] = points[i][0];
        estimator.samplePoints[i][1] = points[i][1];
        estimator.pairs[i].sourceX = (points[i][0] - camera.cx) * camera.inverseFx;
        estimator.pairs[i].sourceY = (points[i][1] - camera.cy) * camera.inverseFy;
    }
}

int32_t EstimateRotationFromSmallImages(SmallImageRotationEstimator& estimator, const KitImage8& keyframe,
                                        const KitImage8& current, float rotation[9])
{
    const KitCameraModel& camera = estimator.camera;
    if (float(keyframe.width) != camera.imageWidth || float(keyframe.height) != camera.imageHeight)
    {
        return 0;
    }
    // The transform maps pixels of the current image into the keyframe.
    KitAffine2f transform;
    if (AlignSmallImageSE2(keyframe, current, transform, estimator.workspace, KitAffine2f{}) > kMaxMeanError)
    {
        return 0;
    }
    const float cx = float(keyframe.width / 2), cy = float(keyframe.height / 2);
    for (uint32_t i = 0; i < estimator.pairs.Count(); ++i)
    {
        const float px = estimator.samplePoints[i][0] - cx, py = estimator.samplePoints[i][1] - cy;
        const float sx = transform.m00 * px + transform.m01 * py + transform.tx + cx;
        const float sy = transform.m10 * px + transform.m11 * py + transform.ty + cy;
        estimator.pairs[i].targetX = (sx - camera.cx) * camera.inverseFx;
        estimator.pairs[i].targetY = (sy - camera.cy) * camera.inverseFy;
    }
    RotationRefiner& solver = estimator.solver;
    if (!solver.Refine(kIdentity3x3, estimator.pairs) || !(solver.error <= camera.inverseFx))
    {
        return 0;
    }
    // Not transposed: the caller's M^T already turns keyframe poses into the current view.
    for (int i = 0; i < 9; ++i)
    {
        rotation[i] = solver.transform[i];
    }
    return 1;
}

} // namespace ZEDI::Kit
