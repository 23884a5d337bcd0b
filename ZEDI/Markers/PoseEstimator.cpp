#include "ZEDI/Markers/PoseEstimator.h"

#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Markers/Camera.h"
#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/MarkerTargets.h"

#include <cmath>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(PoseEstimator, Feature)
KIT_DEFINE_TYPE(PoseEstimatorGN, PoseEstimator)

namespace {

constexpr float kPixelTolerance = 0.5f;

Matrix34F PoseFromFixed(const int32_t fixed[12])
{
    Matrix34F pose;
    for (int32_t i = 0; i < 12; ++i) {
        pose.m[i / 4][i % 4] = FixedToFloat(16, fixed[i]);
    }
    return pose;
}

}  // namespace

PoseEstimatorGN* PoseEstimatorGN::Create()
{
    return new PoseEstimatorGN();
}

bool PoseEstimatorGN::Init()
{
    return InitWhenReady();
}

bool PoseEstimatorGN::Estimate(MarkerDirectory& markers, Camera& camera)
{
    CameraCalibration calibration;
    camera.GetCalibration(calibration);
    float k[9];
    float kInverse[9];
    camera.GetIntrinsics(k);
    camera.GetInverseIntrinsics(kInverse);
    for (uint32_t i = 0; i < markers.GetFoundSingleMarkerCount(); ++i) {
        Marker* marker = markers.GetFoundSingleMarker(i);
        if (marker != nullptr && marker->target != nullptr) {
            EstimateMarker(*marker, markers, k, kInverse, calibration.values[0], calibration.values[1]);
        }
    }
    return true;
}

void PoseEstimatorGN::EstimateMarker(Marker& marker, MarkerDirectory& markers, const float k[9],
                                     const float kInverse[9], float width, float height)
{
    MarkerData& data = *marker.data;
    Matrix34F pose = data.pose;
    bool fromHomography = false;
    if ((marker.flags & Marker::kPoseValid) != 0) {
        if ((marker.flags & Marker::kFloatCornersCurrent) == 0) {
            pose = PoseFromFixed(data.poseFixed);
        }
    } else if ((marker.flags & Marker::kDetected) != 0) {
        if ((marker.flags & Marker::kFloatCornersCurrent) == 0) {
            for (int32_t e = 0; e < 9; ++e) {
                data.homography[e] = FixedToFloat(16, data.homographyFixed[e]);
            }
            for (int32_t c = 0; c < 4; ++c) {
                data.corners[c] = Point2F{FixedToFloat(16, data.cornersFixed[2 * c]),
                                          FixedToFloat(16, data.cornersFixed[2 * c + 1])};
            }
            marker.flags = (marker.flags | Marker::kFloatCornersCurrent) & ~Marker::kFixedCornersCurrent;
        }
        if (!CornersWithinBounds(data.corners, 4, Point2F{-width, -height}, Point2F{2 * width, 2 * height})) {
            return;
        }
        fromHomography = true;
    } else {
        return;
    }
    // Model corner c pairs with image corner c - orientation.
    Point2F image[4];
    for (int32_t c = 0; c < 4; ++c) {
        image[c] = data.corners[(c - marker.orientation + 4) & 3];
    }
    if (fromHomography) {
        pose = PoseFromHomography(data.homography, kInverse, marker.width, marker.height);
        ChooseInPlaneRotation(pose, data.modelCorners, image, 4, k);
        marker.flags |= Marker::kPoseValid;
    }
    const Matrix34F start = pose;
    float error = RefinePoseGaussNewton(pose, data.modelCorners, image, 4, k, kPixelTolerance);
    // A small, far marker seen face on leaves the steps' equations singular
    // in single precision; a start that already meets the tolerance stands.
    if (error >= kRefinementFailed) {
        float projection[12];
        MakeProjection34(start, k, projection);
        const float startError = ReprojectionErrorSum(data.modelCorners, image, 4, projection);
        if (startError <= kPixelTolerance * kPixelTolerance * 4) {
            pose = start;
            error = startError;
        }
    }
    // From the homography of a small marker the first steps may overshoot
    // before they turn back; a second round from where they ended settles it.
    if (fromHomography && !(error < kMaxAcceptedError) && error < kRefinementFailed) {
        error = RefinePoseGaussNewton(pose, data.modelCorners, image, 4, k, kPixelTolerance);
    }
    // Where the plain steps still fail from the homography (a small marker
    // strongly tilted, whose outline is nearly a parallelogram, sent the
    // first step behind the camera), damped steps from the start settle it.
    if (fromHomography && !(error < kMaxAcceptedError)) {
        pose = start;
        error = RefinePoseDamped(pose, data.modelCorners, image, 4, k, kPixelTolerance);
    }
    if (PoseHasNaN(pose) || std::isnan(error)) {
        data.pose = InvalidPose();
        marker.flags &= ~Marker::kPoseValid;
        return;
    }
    data.pose = pose;
    marker.flags |= Marker::kPoseWritten;
    if (!(error < kMaxAcceptedError)) {
        // A failed refinement leaves no valid pose to start the next frame from.
        if (error >= kRefinementFailed) {
            marker.flags &= ~Marker::kPoseValid;
        }
        return;
    }
    if (std::isnan(marker.offsetU) || std::isnan(marker.offsetV)) {
        return;
    }
    if (marker.offsetU != 0 || marker.offsetV != 0) {
        const float offset[3] = {marker.offsetU, marker.offsetV, 0};
        TranslatePoseLocal(pose, offset);
    }
    marker.target->SetPose(pose);
    markers.AddFoundTarget(marker.target);
}

}  // namespace ZEDI::Kit
