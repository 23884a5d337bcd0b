#include "ZEDI/ImageTargets/NFT4TrackingEngine.h"

#include "ZEDI/Base/KitTime.h"
#include "ZEDI/ImageTargets/TargetTrackingState.h"
#include "ZEDI/ImageTargets/TrackerImageTarget.h"

#include <algorithm>

namespace {

// A target must have been measured this many frames in a row to coast.
constexpr int32_t kFramesBeforeCoasting = 10;
constexpr uint32_t kPredictedPoseFlag = 2;
constexpr uint32_t kDetectedFlag = 1;

// Confirmation of a detection: enough good matches at level 0 within few attempts.
constexpr uint32_t kConfirmMinFound = 80;
constexpr uint32_t kConfirmMaxAttempts = 130;
constexpr int32_t kConfirmMinScore = 100;

} // namespace

NFT4TrackingEngine::NFT4TrackingEngine()
{
    camera_.kind = 2;
    camera_.valid = 1;
    work_.reserve(512);
    searchWorkspace_.Init();
}

void NFT4TrackingEngine::SetCamera(const KitCameraModel& calibration)
{
    camera_ = calibration;
    imageMin_[0] = 5.0f;
    imageMin_[1] = 5.0f;
    imageMax_[0] = calibration.imageWidth - 5.0f;
    imageMax_[1] = calibration.imageHeight - 5.0f;
    if (std::max(calibration.imageWidth, calibration.imageHeight) < 500.0f) {
        topLevel_ = 2;
        bottomLevel_ = 0;
    } else {
        topLevel_ = 3;
        bottomLevel_ = finePyramid ? 0 : 1;
    }
}

void NFT4TrackingEngine::BeginFrame(const NFT4Frame& frame)
{
    frame_ = frame;
    attempted_.clear();
    detected_.clear();
}

void NFT4TrackingEngine::Reset()
{
    candidates_.clear();
}

bool NFT4TrackingEngine::TrackState(TargetTrackingState* state, ZEDI::Kit::KitBitMask* mask)
{
    if (!HasFrame() || state->parts.empty()) {
        return false;
    }
    for (const TrackingPart& part : state->parts) {
        if (part.part->pyramid.empty()) {
            return false;
        }
    }
    attempted_.push_back(state);
    state->StartCycle();
    for (std::vector<TrackCorrespondence>& list : state->correspondences) {
        list.clear();
    }
    const bool measured = TrackTarget(state, mask);
    if (!measured) {
        const bool listed = std::any_of(candidates_.begin(), candidates_.end(),
                                        [state](const LostTarget& lost) { return lost.state == state; });
        if (!listed) {
            candidates_.push_back({state, KitTimeSeconds()});
        }
        if (state->consecutiveTrackedFrames < kFramesBeforeCoasting || state->consecutiveMisses >= maxMisses) {
            state->consecutiveMisses = 0;
            state->consecutiveTrackedFrames = 0;
            state->CollectTimes();
            state->ClearLevelCounters();
            return false;
        }
        ++state->consecutiveMisses;
        state->currentPose = state->lastAcceptedPose;
        state->flags |= kPredictedPoseFlag;
    } else {
        RemoveCandidate(state);
        state->consecutiveMisses = 0;
        ++state->consecutiveTrackedFrames;
    }
    state->attemptScore *= camera_.fx;
    state->CollectTimes();
    return true;
}

void NFT4TrackingEngine::RemoveCandidate(const TargetTrackingState* state)
{
    const auto found = std::find_if(candidates_.begin(), candidates_.end(),
                                    [state](const LostTarget& lost) { return lost.state == state; });
    if (found != candidates_.end()) {
        candidates_.erase(found);
    }
}

void NFT4TrackingEngine::ExpireCandidates(uint64_t nowMilliseconds)
{
    std::erase_if(candidates_,
                  [&](const LostTarget& lost) { return lost.time + maxCandidateAge < nowMilliseconds; });
}

const std::vector<TargetTrackingState*>& NFT4TrackingEngine::UpdateDetection()
{
    ExpireCandidates(KitTimeSeconds());
    return detected_;
}

bool NFT4TrackingEngine::ConfirmStage(TargetTrackingState* state, KitPose34f* pose, int32_t level, int32_t radius,
                                      uint32_t count, uint32_t attempts)
{
    LevelStatistics& stats = state->levels[level];
    detectionCorrespondences_.clear();
    stats.found = 0;
    stats.attempts = 0;
    stats.searchFailures = 0;
    stats.projectionFailures = 0;
    stats.averageScore = 0;
    featureCursor_[level] = 0;
    SearchLevel(state, *pose, &detectionCorrespondences_, level, radius, count, attempts);
    float error = 1000000.0f;
    if (!EstimatePose(*state, *pose, detectionCorrespondences_, LevelThreshold(level), stats, &state->currentPose,
                      &error, false, false)) {
        return false;
    }
    *pose = state->currentPose;
    return true;
}

bool NFT4TrackingEngine::ConfirmDetection(TargetTrackingState* state, const KitPose34f& pose)
{
    if (!HasFrame()) {
        return false;
    }
    state->StartCycle();
    KitPose34f current = pose;
    ConfirmStage(state, &current, 2, firstRadius, 25, 75);
    const bool confirmed = ConfirmStage(state, &current, 1, refineRadius, 25, 50) &&
                           ConfirmStage(state, &current, 0, finalRadius, 100, 135);
    state->CollectTimes();
    const LevelStatistics& finest = state->levels[0];
    if (!confirmed || finest.found < kConfirmMinFound || finest.attempts > kConfirmMaxAttempts ||
        finest.averageScore < kConfirmMinScore) {
        return false;
    }
    state->flags |= kDetectedFlag;
    if (state->consecutiveMisses == 0) {
        detected_.push_back(state);
    }
    state->ResetSmoothing();
    RemoveCandidate(state);
    return true;
}
