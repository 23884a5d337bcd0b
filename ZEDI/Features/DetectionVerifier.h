#pragma once
// Confirms a detection hypothesis taken from a stored view with the
// small-image rotation estimator: the camera's rotation since the view was
// stored, from the current small matching image aligned with the stored one.

#include "ZEDI/Features/VerificationRecord.h"
#include "ZEDI/Kernels/KitImageBuffer.h"

class DetectionVerifier
{
public:
    // The camera of the matching images (already scaled to their size); the
    // sample points lie at the thirds of the image.
    void SetCamera(const KitCameraModel& camera);
    // True with rotation M (row-major) such that a pose (R, t) of the stored
    // view becomes (M^T R, M^T t) in the current one. False, rotation
    // untouched, when the images' size is not the camera's, the aligned
    // images still differ by more than 0.03 on average (0..1 scale), or no
    // rotation moves the sample points to within a pixel of the alignment.
    bool Verify(const KitImage8& stored, const KitImage8& current, float rotation[9]);

    const VerificationRecord& Record() const { return record_; }

private:
    VerificationRecord record_;
};
