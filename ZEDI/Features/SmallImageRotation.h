#pragma once

// Rotation of the camera between a keyframe and the current frame, from two
// small grey images of the same size: a direct 2D rigid alignment, then the
// motion of four sample points under it seen through the camera model.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/KitAffine2f.h"
#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Features/PatchAlignment.h"
#include "ZEDI/Features/RotationRefiner.h"
#include "ZEDI/Kernels/KitImageBuffer.h"

#include <cstdint>

namespace ZEDI::Kit
{

inline constexpr float kAlignmentFailed = 1e9f;

// Working images of the small-image alignment, owned and released here.
struct SmallImageAlignWorkspace
{
    KitImage8 warped;
    KitImage16 gradientX;
    KitImage16 gradientY;
    KitArray<PatchRowSpan> rows;

    SmallImageAlignWorkspace() = default;
    SmallImageAlignWorkspace(const SmallImageAlignWorkspace&) = delete;
    SmallImageAlignWorkspace& operator=(const SmallImageAlignWorkspace&) = delete;
    ~SmallImageAlignWorkspace();
};

struct SmallImageRotationEstimator
{
    KitCameraModel camera;
    float samplePoints[4][2] = {};
    KitArray<RotationCorrespondence> pairs;
    RotationRefiner solver;
    SmallImageAlignWorkspace workspace;
};

// Copies the camera model (scaled to the small-image size) and places the
// four sample points at the thirds of the image.
void RotationEstimatorSetup(SmallImageRotationEstimator* estimator, const KitCameraModel& camera);

// Aligns `templ` to `sampled` starting from `initial` (rotation about the
// image centre); `transform` receives the final map of template pixels into
// the sampled image. Returns the mean absolute error per compared pixel on a
// 0..1 scale, or kAlignmentFailed for different sizes or when no pixel could
// be compared.
float AlignSmallImageSE2(const KitImage8& sampled, const KitImage8& templ, KitAffine2f& transform,
                         SmallImageAlignWorkspace& workspace, const KitAffine2f& initial);

// 1 with the nine floats of the rotation written, 0 when the keyframe size
// differs from the camera model's, the alignment error exceeds 0.03, or the
// rotation cannot be refined to within one pixel.
int32_t EstimateRotationFromSmallImages(SmallImageRotationEstimator* estimator, const KitImage8& keyframe,
                                        const KitImage8& current, float* rotation);

} // namespace ZEDI::Kit
