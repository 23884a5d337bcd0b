#pragma once
// Pose estimation of the marker pipeline: a pose per found marker from its
// homography or its previous pose, refined on the corners' reprojection and
// handed to the marker's target when the error is small.

#include "ZEDI/Markers/Feature.h"

namespace ZEDI::Kit {

class Camera;
class Marker;
class MarkerDirectory;

class PoseEstimator : public Feature {
    KIT_DECLARE_TYPE();

public:
    // Always true.
    virtual bool Estimate(MarkerDirectory& markers, Camera& camera) = 0;
};

class PoseEstimatorGN : public PoseEstimator {
    KIT_DECLARE_TYPE();

public:
    // Summed squared pixel error over the four corners below which a pose is accepted.
    static constexpr float kMaxAcceptedError = 40.0f;

    static PoseEstimatorGN* Create();
    bool Init() override;
    bool Estimate(MarkerDirectory& markers, Camera& camera) override;

private:
    void EstimateMarker(Marker& marker, MarkerDirectory& markers, const float k[9], const float kInverse[9],
                        float width, float height);
};

}  // namespace ZEDI::Kit
