#include "ZEDI/Features/DetectionVerifier.h"

void DetectionVerifier::SetCamera(const KitCameraModel& camera)
{
    ZEDI::Kit::RotationEstimatorSetup(record_.estimator, camera);
}

bool DetectionVerifier::Verify(const KitImage8& stored, const KitImage8& current, float rotation[9])
{
    return ZEDI::Kit::EstimateRotationFromSmallImages(record_.estimator, stored, current, rotation) == 1;
}
