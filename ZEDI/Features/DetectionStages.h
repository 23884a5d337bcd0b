#pragma once
// The detector's two verification stages. Each works on a candidate in two
// steps of bounded work and checks the frame's budget before each, so a
// candidate stopped by the budget resumes on a later frame where it stopped.
//
// The homography stage verifies planar targets: matches agreeing on the
// dominant orientation, a homography fitted to them and supported either by
// many matches or by enough that are not clustered, then the pose it implies.
// The pose stage fits a full pose to 3D-to-2D matches and refines it.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/DetectionStage.h"
#include "ZEDI/Features/DominantOrientation.h"
#include "ZEDI/Features/FittingCorrespondences.h"
#include "ZEDI/Features/HomographyRansac.h"
#include "ZEDI/Features/IsolatedPoints.h"
#include "ZEDI/Features/PoseRansac.h"
#include "ZEDI/Features/PoseRefiner.h"

#include <vector>

// The step skeleton both stages share.
class SteppedDetectionStage : public DetectionStage
{
public:
    void Reset() override { step_ = 0; }
    StageResult Process(TargetDescription* candidate, TimeBudget* budget) override;

protected:
    // distance: the fitter's inlier threshold in normalised image units.
    virtual void SetFitterThresholds(float distance) = 0;
    virtual bool FirstStep(TargetDescription* candidate) = 0;
    virtual void SecondStep(TargetDescription* candidate) = 0;

    // Writes the detection into the target, which keeps the supporting
    // matches; matches gets the target's previous list.
    void RecordDetection(TargetDescription* target, const KitPose34f& pose, uint32_t inlierCount, float rms,
                         KitArray<FeatureMatch>* matches) const;

    float seenFx_ = 0.0f;
    float seenFy_ = 0.0f;

private:
    uint32_t step_ = 0;
};

class HomographyStage : public SteppedDetectionStage
{
public:
    static constexpr uint32_t kKind = 0;

    uint32_t Kind() const override { return kKind; }

    // The fitted homography of the candidate with that target index; false
    // with too few orientation-consistent matches or too little support.
    bool FindHomography(uint16_t targetIndex, float homographyOut[9]);
    // Pose, residuals and homography of the target from the homography and
    // its supporting correspondences; the target keeps the supporting matches.
    void SetPoseFromHomography(TargetDescription* target, const float homography[9]);

    // Orientation differences within this distance of the dominant one are kept.
    static constexpr int32_t kMaxOrientationDistance = 45;
    static constexpr int32_t kIsolationSquaredDistance = 6;

protected:
    void SetFitterThresholds(float distance) override;
    bool FirstStep(TargetDescription* candidate) override;
    void SecondStep(TargetDescription* candidate) override;

private:
    bool FitHomography(float homographyOut[9]);
    bool EnoughIsolatedInliers();

    int32_t histogram_[kOrientationBins] = {};
    int32_t smoothed_[kOrientationBins] = {};
    HomographyRansac<PlanarCorrespondences> fitter_;
    float homography_[9] = {};
    PoseRefiner refiner_;
    KitArray<FeatureMatch> keptMatches_;
    KitArray<FeatureMatch> inlierMatches_;
    KitArray<PlanarCorrespondence> inliers_;
    KitArray<PlanarCorrespondence> correspondences_;
    IndexList closeMatches_;
    std::vector<KitVec2i> inlierPixels_;
    std::vector<KitVec2i> isolatedPoints_;
};

class PoseStage : public SteppedDetectionStage
{
public:
    static constexpr uint32_t kKind = 1;

    uint32_t Kind() const override { return kKind; }

    // The pose fitted to the core's matches; false when the fit fails or too
    // few correspondences support it. The core keeps only the supporting matches.
    bool FindPose(KitPose34f* pose);

protected:
    void SetFitterThresholds(float distance) override;
    bool FirstStep(TargetDescription* candidate) override;
    void SecondStep(TargetDescription* candidate) override;

private:
    PoseRansac<SpatialCorrespondences> fitter_;
    PoseRefiner refiner_;
    KitPose34f fitted_{};
    KitArray<FeatureMatch> matchScratch_;
    KitArray<SpatialCorrespondence> inliers_;
    KitArray<SpatialCorrespondence> correspondences_;
};
