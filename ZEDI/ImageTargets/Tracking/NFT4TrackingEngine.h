#pragma once
// The natural-feature tracker's working object for one camera: the camera
// model and usable image bounds, the settings of the frame-to-frame feature
// search and pose estimate, the targets attempted in the current frame, the
// recently lost targets that detection may confirm again, and the targets
// confirmed in this frame.

#include "ZEDI/Base/KitStopwatch.h"
#include "ZEDI/Features/DetectionVerifier.h"
#include "ZEDI/Features/HomographyRansac.h"
#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/Features/KitRotation.h"
#include "ZEDI/Features/PoseRansac.h"
#include "ZEDI/Features/PoseRefiner.h"
#include "ZEDI/ImageTargets/Tracking/CandidateMatcher.h"
#include "ZEDI/ImageTargets/DataSets/TrackCorrespondence.h"
#include "ZEDI/Kernels/PatchSearch.h"

#include <cstdint>
#include <vector>

class TargetTrackingState;
class TrackerImageTarget;
class VirtualButton;
struct KeypointRecord;
struct LevelStatistics;

namespace ZEDI::Kit {
class KitBitMask;
}

// One camera frame as the tracker reads it: grey levels, each half the one
// before, level 0 at the camera's processing size.
struct NFT4Frame
{
    int32_t levelCount = 0;
    const KitImage8* levels = nullptr;
    // When the picture stands, in milliseconds (its camera time), which the
    // lost targets' ages count by; 0 where none is known: then the clock's now.
    uint64_t milliseconds = 0;
};

// Codes of a feature search that found nothing.
inline constexpr int32_t kSearchOutsideImage = -130;
inline constexpr int32_t kSearchDegeneratePatch = -131;
inline constexpr int32_t kSearchFacingAway = -132;

// Stages of the detection step, each timed in seconds per frame.
enum DetectionTiming : uint32_t
{
    kTimingFeedback,
    kTimingMatching,
    kTimingChoice,
    kTimingVerification,
    kTimingConfirmation,
    kDetectionTimingCount
};

// A target that tracking lost, with the time it was lost in milliseconds.
struct LostTarget
{
    TargetTrackingState* state;
    uint64_t time;
};

class NFT4TrackingEngine
{
public:
    NFT4TrackingEngine();
    NFT4TrackingEngine(const NFT4TrackingEngine&) = delete;
    NFT4TrackingEngine& operator=(const NFT4TrackingEngine&) = delete;

    // The image bounds keep 5 pixels from every border; cameras below 500
    // pixels track on levels 1 and 0, larger ones on levels 2 to 0. The
    // verifier takes the new camera at its next pass.
    void SetCamera(const KitCameraModel& calibration);
    // The frame stays referenced until the next one; empties the lists and
    // the timings of the frame.
    void BeginFrame(const NFT4Frame& frame);
    // Forgets the recently lost targets.
    void Reset();

    // One target from the last frame into this one. A target measured in at
    // least 10 frames in a row coasts over up to maxMisses frames with its
    // last accepted pose (flag value 2 in its state); false once it is lost.
    bool TrackState(TargetTrackingState* state, ZEDI::Kit::KitBitMask* mask);
    // The coarse-to-fine walk from the state's current pose; true with the
    // new pose in the state's current pose and the finest level's error.
    bool TrackTarget(TargetTrackingState* state, ZEDI::Kit::KitBitMask* mask);
    // The pose of one level's correspondences, refined from prior and, when
    // the level's statistics say tracking is poor, fitted anew; true when the
    // returned pose's error is below threshold (normalised units). When some
    // but not more than half of the matches lie farther than threshold from
    // where prior puts them, the prior is refined over the others alone.
    bool EstimatePose(const TargetTrackingState& state, const KitPose34f& prior,
                      const std::vector<TrackCorrespondence>& found, float threshold, const LevelStatistics& stats,
                      KitPose34f* poseOut, float* errorOut, bool mayReestimate, bool refineMirror);

    // 1, or one of the search codes; position and affine at level L.
    int32_t ProjectTargetFeature(const KitPose34f& pose, const KeypointRecord& feature, int32_t level,
                                 float position[2], float affine[4]) const;
    // The match score (0..128) with the position in full-resolution pixels,
    // or a negative code. With plainMatchesPlain a plain reference patch is
    // matched by an equally plain window, as a virtual button's sample cell
    // over a plain part of its picture must be while it is uncovered.
    int32_t SearchFeature(const TrackerImageTarget& target, const KeypointRecord& feature, float position[2],
                          const KitPose34f& pose, int32_t level, int32_t radius, bool plainMatchesPlain = false);
    // Appends up to maxCount correspondences of level L to found and
    // updates the level's statistics; maxAttempts 0 sets no limit.
    void SearchLevel(TargetTrackingState* state, const KitPose34f& pose, std::vector<TrackCorrespondence>* found,
                     int32_t level, int32_t radius, uint32_t maxCount, uint32_t maxAttempts);
    // Marks squares around the found points of level L in a one-bit mask of
    // the camera size, half of it or twice it; other sizes get nothing.
    void MarkTrackedPoints(const std::vector<TrackCorrespondence>& found, int32_t level,
                           ZEDI::Kit::KitBitMask* mask) const;
    // Whether something covers the button in this frame, voted over frames.
    void UpdateVirtualButton(VirtualButton* button);

    // Drops recently lost targets lost more than maxCandidateAge before now.
    void ExpireCandidates(uint64_t nowMilliseconds);
    // The frame's detection step: keyframes of the well-tracked targets are
    // stored, stale candidates dropped and, when detectNow is set, the
    // candidate the keyframes show best is verified against its keyframe and
    // confirmed: at most one verification and one confirmation a frame.
    // Returns the targets confirmed in this frame.
    const std::vector<TargetTrackingState*>& UpdateDetection(bool detectNow);
    // Confirms a lost target from a pose near it by tracking it down
    // the pyramid; when confirmed the state is listed as detected and is no
    // longer a candidate.
    bool ConfirmDetection(TargetTrackingState* state, const KitPose34f& pose);

    const KitCameraModel& Camera() const { return camera_; }
    int32_t TopLevel() const { return topLevel_; }
    int32_t BottomLevel() const { return bottomLevel_; }
    const float* ImageMin() const { return imageMin_; }
    const float* ImageMax() const { return imageMax_; }
    // The image bounds in normalised camera coordinates: min x, min y, max x, max y.
    const float* NormalisedBounds() const { return normalisedBounds_; }
    bool HasFrame() const { return frame_.levels != nullptr; }
    const std::vector<TargetTrackingState*>& Attempted() const { return attempted_; }
    const std::vector<LostTarget>& Candidates() const { return candidates_; }
    const std::vector<TargetTrackingState*>& Detected() const { return detected_; }
    float Timing(DetectionTiming part) const { return timings_[part]; }
    const DetectionVerifier& Verifier() const { return verifier_; }

    // Settings, with their defaults.
    float translationSmoothing = 0.8f;
    float rotationSmoothing = 0.6f;
    float minViewingCosine = 0.17364818f;
    int32_t maxMisses = 2;
    int32_t minMatchScore = 80;
    // Sub-pixel refinement of the template matches.
    bool refineMatches = true;
    bool undistort = true;
    // Track down to level 0 on large cameras too.
    bool finePyramid = true;
    // Hand the well-tracked targets to the candidate matcher.
    bool feedTrackedPoses = true;
    bool detectionEnabled = true;
    uint32_t maxCandidateAge = 10000;
    bool adaptiveSmoothing = true;
    bool allowReestimation = true;
    bool limitAttempts = true;
    int32_t firstRadius = 5;
    int32_t refineRadius = 4;
    uint32_t levelCount = 25;
    int32_t finalRadius = 3;
    // The final pass's correspondence count: the features per target.
    uint32_t finalCount = 100;
    bool refineMirrorAlways = false;
    bool refineMirrorLate = false;

private:
    // The frame's picture time, or the clock's now where it has none.
    uint64_t FrameMilliseconds() const;
    // Pixel projection of a target point, undistorted; false behind the camera.
    bool ProjectPoint(const KitPose34f& pose, const float point[3], float pixel[2]) const;
    void Distort(float position[2]) const;
    // Normalised, undistorted copy of the correspondences into work_.
    void NormaliseCorrespondences(const std::vector<TrackCorrespondence>& found);
    void Undistort(float* x, float* y) const;
    // The prior refined over the matches within threshold of where it puts
    // them, when those are at least half and not all of them; false, with
    // the refiner untouched, otherwise.
    bool RefineNearPrediction(const KitPose34f& prior, const TrackCorrespondences& points, float threshold);
    float LevelThreshold(int32_t level) const;
    // The state's search and pose at one level, as the confirmation runs it.
    bool ConfirmStage(TargetTrackingState* state, KitPose34f* pose, int32_t level, int32_t radius, uint32_t count,
                      uint32_t attempts);
    void RemoveCandidate(const TargetTrackingState* state);
    void FeedTrackedPoses(uint64_t now);
    // The engine's camera scaled to the frame's matching image, for the verifier.
    void PrepareVerifier();
    void DetectCandidates();

    std::vector<TrackCorrespondence> work_;
    std::vector<TrackCorrespondence> scaledWork_;
    IndexList nearPrediction_;
    std::vector<TrackCorrespondence> detectionCorrespondences_;
    KitCameraModel camera_;
    float imageMin_[2] = {5.0f, 5.0f};
    float imageMax_[2] = {0.0f, 0.0f};
    float normalisedBounds_[4] = {};
    int32_t topLevel_ = 2;
    int32_t bottomLevel_ = 0;
    NFT4Frame frame_;
    std::vector<TargetTrackingState*> attempted_;
    std::vector<LostTarget> candidates_;
    std::vector<TargetTrackingState*> detected_;
    PoseRefiner refiner_;
    PoseRansac<TrackCorrespondences> poseFitter_;
    HomographyRansac<TrackCorrespondences> homographyFitter_;
    ZEDI::Kit::PatchSearchWorkspace searchWorkspace_;
    bool reestimated_ = false;
    CandidateMatcher matcher_;
    MatchingImage smallImage_;
    MatchingImage halfImage_;
    std::vector<TrackedTargetPose> trackedPoses_;
    std::vector<DetectionHypothesis> hypotheses_;
    DetectionVerifier verifier_;
    KitStopwatch stopwatch_;
    // The verifier has this camera, scaled to the keyframes' size.
    bool cameraReady_ = false;
    float timings_[kDetectionTimingCount] = {};
};
