#pragma once
// How the camera turned between a stored keyframe and the current frame,
// from their small grey images: the direct alignment of the two images moves
// four sample points, and the rotation that explains those moves through the
// camera is refined.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Features/RotationRefiner.h"
#include "ZEDI/Features/SmallImageRotation.h"

#include <cstdint>

namespace ZEDI::Kit
{

struct SmallImageRotationEstimator
{
    KitCameraModel camera;
    float samplePoints[4][2] = {};
    KitArray<RotationCorrespondence> pairs;
    RotationRefiner solver;
    SmallImageAlignWorkspace workspace;
};

// Takes the camera of the small images; the sample points lie at the thirds
// of the image and their rays become the first points of the pairs.
void RotationEstimatorSetup(SmallImageRotationEstimator& estimator, const KitCameraModel& camera);

// 1 with the rotation M (row-major) that takes rays of the current view to
// rays of the keyframe (X_keyframe = M X_current); 0, rotation untouched,
// when the keyframe is not of the camera's size, the aligned images still
// differ by more than 0.03 on average (0..1 scale), or no rotation moves the
// sample points to within a pixel of the alignment.
int32_t EstimateRotationFromSmallImages(SmallImageRotationEstimator& estimator, const KitImage8& keyframe,
                                        const KitImage8& current, float rotation[9]);

} // namespace ZEDI::Kit
