#include "ZEDI/ImageTargets/Tracking/NFT4TrackingEngine.h"

#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/ImageTargets/DataSets/PartScheduler.h"
#include "ZEDI/ImageTargets/Tracking/PoseSmoothing.h"
#include "ZEDI/ImageTargets/DataSets/TargetTrackingState.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"
#include "ZEDI/ImageTargets/DataSets/TrackerMultiTarget.h"

#include <algorithm>

namespace {

// A target must have been measured this many frames in a row to coast.
constexpr int32_t kFramesBeforeCoasting = 10;
constexpr uint32_t kPredictedPoseFlag = 2;
constexpr uint32_t kDetectedFlag = 1;
// Good keypoints per level that compete with the others again each frame.
constexpr uint32_t kKeptGoodKeypoints[4] = {2, 1, 1, 1};

// Confirmation of a detection: enough good matches at level 0 within few attempts.
constexpr uint32_t kConfirmMinFound = 80;
constexpr uint32_t kConfirmMaxAttempts = 130;
constexpr int32_t kConfirmMinScore = 100;
// A keyframe must show a lost target at least this well to try it.
constexpr int32_t kMinMatchingScore = 80;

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
    normalisedBounds_[0] = (imageMin_[0] - calibration.cx) / calibration.fx;
    normalisedBounds_[1] = (imageMin_[1] - calibration.cy) / calibration.fy;
    normalisedBounds_[2] = (imageMax_[0] - calibration.cx) / calibration.fx;
    normalisedBounds_[3] = (imageMax_[1] - calibration.cy) / calibration.fy;
    if (std::max(calibration.imageWidth, calibration.imageHeight) < 500.0f) {
        topLevel_ = 2;
        bottomLevel_ = 0;
    } else {
        topLevel_ = 3;
        bottomLevel_ = finePyramid ? 0 : 1;
    }
    // A verifier left with the old camera would measure turns in the wrong units.
    cameraReady_ = false;
}

void NFT4TrackingEngine::BeginFrame(const NFT4Frame& frame)
{
    frame_ = frame;
    std::fill(std::begin(timings_), std::end(timings_), 0.0f);
    attempted_.clear();
    detected_.clear();
}

uint64_t NFT4TrackingEngine::FrameMilliseconds() const
{
    return frame_.milliseconds != 0 ? frame_.milliseconds : KitTimeSeconds();
}

void NFT4TrackingEngine::Reset()
{
    candidates_.clear();
    matcher_.Reset();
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
    PrepareKeypointPools(state);
    TrimGoodKeypoints(state, kKeptGoodKeypoints);
    const KitPose34f previous = state->currentPose;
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
            candidates_.push_back({state, FrameMilliseconds()});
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
    SmoothPose(state, adaptiveSmoothing, measured, previous, translationSmoothing, rotationSmoothing);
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

const std::vector<TargetTrackingState*>& NFT4TrackingEngine::UpdateDetection(bool detectNow)
{
    const uint64_t now = FrameMilliseconds();
    if (feedTrackedPoses) {
        FeedTrackedPoses(now);
    }
    ExpireCandidates(now);
    if (detectionEnabled && detectNow) {
        DetectCandidates();
    }
    return detected_;
}

void NFT4TrackingEngine::FeedTrackedPoses(uint64_t now)
{
    stopwatch_.Start(1);
    if (!HasFrame() || !matcher_.IsReady(now)) {
        return;
    }
    trackedPoses_.clear();
    for (TargetTrackingState* state : attempted_) {
        if (state->coarseRetryFailed || state->consecutiveTrackedFrames < kFramesBeforeCoasting ||
            state->consecutiveMisses > 0) {
            continue;
        }
        const LevelStatistics* best = &state->levels[0];
        for (const LevelStatistics& level : state->levels) {
            if (level.found > best->found) {
                best = &level;
            }
        }
        if (best->found >= finalCount && best->attempts >= 4 * best->searchFailures &&
            best->averageScore >= kConfirmMinScore) {
            trackedPoses_.push_back({reinterpret_cast<uintptr_t>(state), state->currentPose});
        }
    }
    if (!trackedPoses_.empty()) {
        matcher_.AddTrackedPoses(frame_.levels, uint32_t(frame_.levelCount), trackedPoses_, now);
    }
    timings_[kTimingFeedback] = stopwatch_.ElapsedSeconds(1);
}

void NFT4TrackingEngine::PrepareVerifier()
{
    KitCameraModel scaled = camera_;
    const int32_t width = smallImage_.image.width, height = smallImage_.image.height;
    if (width > 0 && height > 0) {
        const float sx = float(width) / camera_.imageWidth, sy = float(height) / camera_.imageHeight;
        scaled.cx *= sx;
        scaled.cy *= sy;
        const float focalScale = width > height ? sx : sy;
        scaled.fx *= focalScale;
        scaled.fy *= focalScale;
        scaled.imageWidth = float(width);
        scaled.imageHeight = float(height);
        KitCameraModelUpdateDerived(&scaled);
    }
    verifier_.SetCamera(scaled);
    cameraReady_ = true;
}

void NFT4TrackingEngine::DetectCandidates()
{
    detected_.clear();
    if (candidates_.empty()) {
        return;
    }
    stopwatch_.Start(1);
    const bool matched = matcher_.Match(frame_.levels, uint32_t(frame_.levelCount), &smallImage_, &halfImage_);
    timings_[kTimingMatching] = stopwatch_.ElapsedSeconds(1);
    stopwatch_.Start(1);
    if (!matched) {
        return;
    }
    if (!cameraReady_) {
        PrepareVerifier();
    }
    hypotheses_.clear();
    for (const LostTarget& lost : candidates_) {
        KitPose34f identity;
        identity.SetIdentity();
        hypotheses_.push_back({reinterpret_cast<uintptr_t>(lost.state), identity, kNoMatchingScore, -1});
    }
    matcher_.BuildHypotheses(smallImage_, &halfImage_, kMinMatchingScore, &hypotheses_);
    const DetectionHypothesis* best = nullptr;
    int32_t support = kMinMatchingScore - 1;
    for (const DetectionHypothesis& hypothesis : hypotheses_) {
        const auto* state = reinterpret_cast<const TargetTrackingState*>(hypothesis.id);
        if (hypothesis.support > support && !state->parts.empty()) {
            best = &hypothesis;
            support = hypothesis.support;
        }
    }
    timings_[kTimingChoice] = stopwatch_.ElapsedSeconds(1);
    if (best == nullptr) {
        return;
    }
    stopwatch_.Start(1);
    KitPose34f turn;
    turn.SetIdentity();
    float m[9];
    const bool verified = verifier_.Verify(matcher_.SnapshotImage(uint32_t(best->item)),
                                           smallImage_.image, m);
    timings_[kTimingVerification] = stopwatch_.ElapsedSeconds(1);
    if (!verified) {
        return;
    }
    stopwatch_.Start(1);
    // The keyframe's pose seen from the turned camera: M^T composed with it.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            turn.r[3 * i + j] = m[3 * j + i];
        }
    }
    KitPose34f pose;
    KitPose34f::Compose(&pose, turn, best->pose);
    ConfirmDetection(reinterpret_cast<TargetTrackingState*>(best->id), pose);
    timings_[kTimingConfirmation] = stopwatch_.ElapsedSeconds(1);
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
    if (!state->parts.empty() && state->parts[0].part->multiTarget != nullptr) {
        TrackerMultiTarget* multiTarget = state->parts[0].part->multiTarget;
        multiTarget->AcceptPose(pose.r);
        multiTarget->UpdateVisibleParts(camera_);
    }
    state->StartCycle();
    PrepareKeypointPools(state);
    KitPose34f current = pose;
    ConfirmStage(state, &current, 2, firstRadius, 25, 75);
    state->scheduler.Reset();
    bool confirmed = ConfirmStage(state, &current, 1, refineRadius, 25, 50);
    state->scheduler.Reset();
    confirmed = confirmed && ConfirmStage(state, &current, 0, finalRadius, 100, 135);
    state->CollectTimes();
    const LevelStatistics& finest = state->levels[0];
    if (!confirmed || finest.found < kConfirmMinFound || finest.attempts > kConfirmMaxAttempts ||
        finest.averageScore < kConfirmMinScore) {
        return false;
    }
    state->flags |= kDetectedFlag;
    state->smoothedPose = state->currentPose;
    if (state->consecutiveMisses == 0) {
        detected_.push_back(state);
    }
    state->ResetSmoothing();
    RemoveCandidate(state);
    return true;
}
