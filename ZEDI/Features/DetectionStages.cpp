#include "ZEDI/Features/DetectionStages.h"

#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/TargetSet.h"

#include <algorithm>
#include <cstring>

namespace {

// Five pixels in normalised image units.
constexpr float kInlierPixels = 5.0f;
// The detected pose is refitted on the matches it places within this.
constexpr float kRefitPixels = 2.0f;

int32_t MatchWeight(const FeatureMatch& match)
{
    return 1050 - int32_t(512.0f * match.score);
}

void SetToFirstIndices(IndexList* list, uint32_t n)
{
    list->Clear();
    for (uint32_t i = 0; i < n; ++i) {
        list->Append(i);
    }
}

} // namespace

StageResult SteppedDetectionStage::Process(TargetDescription* candidate, TimeBudget* budget)
{
    const float fx = core->camera.fx;
    const float fy = core->camera.fy;
    if (fx != seenFx_ || fy != seenFy_) {
        SetFitterThresholds(kInlierPixels / std::max(fx, fy));
        seenFx_ = fx;
        seenFy_ = fy;
    }
    if (uint32_t(candidate->GetKind()) != Kind()) {
        return StageResult::Rejected;
    }
    if (step_ == 0) {
        if (budget->TimeIsUp()) {
            return StageResult::OutOfTime;
        }
        if (!FirstStep(candidate)) {
            return StageResult::Rejected;
        }
        step_ = 1;
    }
    if (budget->TimeIsUp()) {
        return StageResult::OutOfTime;
    }
    SecondStep(candidate);
    return StageResult::Done;
}

void SteppedDetectionStage::RecordDetection(TargetDescription* target, const KitPose34f& pose, uint32_t inlierCount,
                                            float rms, KitArray<FeatureMatch>* matches) const
{
    std::memcpy(target->rotation, pose.r, sizeof pose.r);
    std::memcpy(target->translation, pose.t, sizeof pose.t);
    target->inlierCount = inlierCount;
    target->rms = rms;
    target->pixelRms = rms * (seenFx_ + seenFy_) * 0.5f;
    auto& stored = core->targetSet->matchLists;
    if (target->listIndex >= 0 && size_t(target->listIndex) < stored.size()) {
        matches->Swap(stored[size_t(target->listIndex)]);
    }
}

void HomographyStage::SetFitterThresholds(float distance)
{
    fitter_.minIterations = 50;
    fitter_.confidence = 0.995f;
    fitter_.mirrored = true;
    fitter_.distanceThreshold = distance;
}

bool HomographyStage::FirstStep(TargetDescription* candidate)
{
    return FindHomography(uint16_t(candidate->featureSetTargetIndex), homography_);
}

void HomographyStage::SecondStep(TargetDescription* candidate)
{
    SetPoseFromHomography(candidate, homography_);
}

bool HomographyStage::FindHomography(uint16_t targetIndex, float homographyOut[9])
{
    const KitArray<FeatureMatch>& matches = core->matches;
    const int32_t dominant = DominantOrientation(histogram_, smoothed_, matches, targetIndex);
    keptMatches_.Clear();
    for (const FeatureMatch& match : matches) {
        if (match.targetFeature->targetIndex == targetIndex &&
            OrientationDistance(match.orientationDifference, dominant) <= kMaxOrientationDistance) {
            keptMatches_.Append(match);
        }
    }
    if (keptMatches_.Count() < core->minKeptMatches || !FitHomography(homographyOut)) {
        return false;
    }
    const uint32_t supporting = inliers_.Count();
    if (supporting < core->minInliers) {
        return false;
    }
    // Many supporting matches are trusted without the quadratic isolation check.
    return supporting >= 2 * core->minInliers || EnoughIsolatedInliers();
}

bool HomographyStage::FitHomography(float homographyOut[9])
{
    correspondences_.Clear();
    for (const FeatureMatch& match : keptMatches_) {
        correspondences_.Append(PlanarCorrespondence{match.targetFeature->x, match.targetFeature->y,
                                                     match.frameFeature->x, match.frameFeature->y,
                                                     MatchWeight(match)});
    }
    const uint32_t n = correspondences_.Count();
    SetToFirstIndices(&fitter_.Indices(), n);
    inliers_.Clear();
    inlierMatches_.Clear();
    if (!fitter_.Estimate(PlanarCorrespondences{correspondences_.begin(), n}, homographyOut, n)) {
        return false;
    }
    for (uint32_t index : fitter_.RefinedInliers()) {
        inliers_.Append(correspondences_[index]);
        inlierMatches_.Append(keptMatches_[index]);
    }
    keptMatches_.Swap(inlierMatches_);
    return true;
}

bool HomographyStage::EnoughIsolatedInliers()
{
    const KitCameraModel& camera = core->camera;
    inlierPixels_.clear();
    for (const PlanarCorrespondence& inlier : inliers_) {
        inlierPixels_.push_back(
            KitVec2i{int32_t(inlier.X * camera.fx + camera.cx), int32_t(inlier.Y * camera.fy + camera.cy)});
    }
    KeepIsolatedPoints(inlierPixels_, &isolatedPoints_, kIsolationSquaredDistance);
    return isolatedPoints_.size() >= core->minInliers;
}

void HomographyStage::SetPoseFromHomography(TargetDescription* target, const float homography[9])
{
    const uint32_t n = inliers_.Count();
    const uint32_t candidates = correspondences_.Count();
    const CloseRefit refit{candidates, kRefitPixels / std::max(seenFx_, seenFy_), core->minInliers, &closeMatches_};
    KitPose34f pose;
    float rms = 0.0f;
    PoseFromHomographyRefined(&refiner_, homography, PlanarCorrespondences{correspondences_.begin(), candidates},
                              fitter_.RefinedInliers(), refit, target->size[0], target->size[1], &pose, &rms);
    std::memcpy(target->homography, homography, sizeof target->homography);
    RecordDetection(target, pose, n, rms, &keptMatches_);
}

void PoseStage::SetFitterThresholds(float distance)
{
    fitter_.confidence = 0.98f;
    fitter_.initialOutlierRatio = 0.75f;
    fitter_.minIterations = 50;
    fitter_.maxIterations = 0;
    fitter_.minInliers = 18;
    fitter_.distanceThreshold = distance;
}

bool PoseStage::FirstStep(TargetDescription*)
{
    return FindPose(&fitted_);
}

bool PoseStage::FindPose(KitPose34f* pose)
{
    pose->SetIdentity();
    KitArray<FeatureMatch>& matches = core->matches;
    correspondences_.Clear();
    for (const FeatureMatch& match : matches) {
        const FeatureRecord& target = *match.targetFeature;
        correspondences_.Append(SpatialCorrespondence{target.x, target.y, target.z, match.frameFeature->x,
                                                      match.frameFeature->y, MatchWeight(match)});
    }
    inliers_.Clear();
    matchScratch_.Clear();
    const uint32_t n = correspondences_.Count();
    if (!fitter_.RankAndEstimate(SpatialCorrespondences{correspondences_.begin(), n}, n, n / 3, pose)) {
        return false;
    }
    for (uint32_t index : fitter_.RefinedInliers()) {
        inliers_.Append(correspondences_[index]);
        matchScratch_.Append(matches[index]);
    }
    matchScratch_.Swap(matches);
    return inliers_.Count() >= core->minInliers;
}

void PoseStage::SecondStep(TargetDescription* candidate)
{
    const uint32_t n = inliers_.Count();
    const SpatialCorrespondences points{inliers_.begin(), n};
    const bool refined = refiner_.RefinePoints(fitted_, points, n);
    const float rms = refined ? refiner_.rms : refiner_.ResidualsPoints(fitted_, points, n);
    RecordDetection(candidate, refined ? refiner_.pose : fitted_, n, rms, &core->matches);
}
