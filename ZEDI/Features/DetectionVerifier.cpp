#include "ZEDI/Features/DetectionVerifier.h"

namespace {

// Mean absolute difference of the aligned images on a 0..1 scale.
constexpr float kMaxMeanError = 0.03f;
constexpr float kIdentity3x3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

} // namespace

void DetectionVerifier::SetCamera(const KitCameraModel& camera)
{
    record_.camera = camera;
    const float third = camera.imageWidth / 3.0f, thirdHeight = camera.imageHeight / 3.0f;
    const float points[4][2] = {{third, thirdHeight}, {2.0f * third, thirdHeight}, {third, 2.0f * thirdHeight},
                                {2.0f * third, 2.0f * thirdHeight}};
    record_.pairs.SetCount(4);
    for (uint32_t i = 0; i < record_.pairs.Count(); ++i) {
        record_.samplePoints[i][0] = points[i][0];
        record_.samplePoints[i][1] = points[i][1];
        record_.pairs[i].sourceX = (points[i][0] - camera.cx) * camera.inverseFx;
        record_.pairs[i].sourceY = (points[i][1] - camera.cy) * camera.inverseFy;
    }
}

bool DetectionVerifier::Verify(const KitImage8& stored, const KitImage8& current, float rotation[9])
{
    const KitCameraModel& camera = record_.camera;
    if (float(stored.width) != camera.imageWidth || float(stored.height) != camera.imageHeight) {
        return false;
    }
    // The transform maps pixels of the current image into the stored one.
    KitAffine2f transform;
    if (ZEDI::Kit::AlignSmallImageSE2(stored, current, transform, record_.workspace, KitAffine2f{}) >
        kMaxMeanError) {
        return false;
    }
    const float cx = float(stored.width / 2), cy = float(stored.height / 2);
    for (uint32_t i = 0; i < record_.pairs.Count(); ++i) {
        const float px = record_.samplePoints[i][0] - cx, py = record_.samplePoints[i][1] - cy;
        const float sx = transform.m00 * px + transform.m01 * py + transform.tx + cx;
        const float sy = transform.m10 * px + transform.m11 * py + transform.ty + cy;
        record_.pairs[i].targetX = (sx - camera.cx) * camera.inverseFx;
        record_.pairs[i].targetY = (sy - camera.cy) * camera.inverseFy;
    }
    // The refined transform takes current rays to stored ones: X_stored = M X_current.
    RotationRefiner& refiner = record_.refiner;
    if (!refiner.Refine(kIdentity3x3, record_.pairs) || !(refiner.error <= camera.inverseFx)) {
        return false;
    }
    for (int i = 0; i < 9; ++i) {
        rotation[i] = refiner.transform[i];
    }
    return true;
}
