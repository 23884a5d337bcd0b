#pragma once
// The natural-feature detector's per-frame work on one target set: the
// frame's matches rank the targets, and the ranked candidates go through the
// verification stages, at once or resumed across frames under a time budget.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/FeatureMatch.h"
#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/Features/FrameFeature.h"
#include "ZEDI/Features/TimeBudget.h"
#include "ZEDI/Features/TimingStats.h"

#include <cstdint>

class DetectionKeypointExtractor;
class DetectionStage;
class TargetDescription;
class TargetSet;

namespace ZEDI::Kit {
class KitBitMask;
}

// Steps of a budgeted detection.
enum DetectionStep : uint32_t {
    kStepLevels = 0,
    kStepExtract = 1,
    kStepMatch = 2,
    kStepRank = 3,
    kStepVerify = 4,
    kStepFinished = 6,
};

// State of a budgeted matching pass.
enum class MatchRunState : uint32_t {
    NotStarted = 0,
    Running = 1,
    Complete = 2,
};

// State of a resumable stage run.
enum class StageRunState : uint32_t {
    NotStarted = 0,
    Running = 1,
    Finished = 2,
};

class DetectionCore
{
public:
    static constexpr uint32_t kLevelCount = 3;

    DetectionCore();
    DetectionCore(const DetectionCore&) = delete;
    DetectionCore& operator=(const DetectionCore&) = delete;
    ~DetectionCore();

    // One detection in this call: levels, keypoints, matches, ranking and
    // stages. False when a step fails (no level of the processing size, too
    // few keypoints or matches).
    bool DetectFrame(const KitImage8* pyramid, int32_t pyramidLevels, const KitArray<uint16_t>& exclusion,
                     const ZEDI::Kit::KitBitMask* mask);
    // This frame's share of a detection spread over frames: the steps go on
    // where the last frame stopped until the budget is spent. False when a
    // step fails (the detection then starts again next frame); true when the
    // detection finished or goes on in a later frame. A detection that takes
    // more than maxFramesPerDetection frames starts again.
    bool DetectWithinBudget(const KitImage8* pyramid, int32_t pyramidLevels, const KitArray<uint16_t>& exclusion,
                            const ZEDI::Kit::KitBitMask* mask, float budgetSeconds);
    // Back to the first step of a budgeted detection.
    void ResetSchedule();
    // Keypoints of the levels (finest first) into keypoints, unbudgeted;
    // true with at least minCount. False without a finest level or extractor.
    bool ExtractFeatures(const KitImage8* const selected[kLevelCount], const ZEDI::Kit::KitBitMask* mask);

    // From the pyramid's levels: the one of the processing size, the next
    // one and, for a large enough first level, the one after; unused entries
    // null. False when no level has the processing size.
    bool SelectPyramidLevels(const KitImage8* pyramid, int32_t pyramidLevels,
                             const KitImage8* selected[kLevelCount]) const;
    // Owned copies of the selected levels, kept while a budgeted detection
    // spans frames; a level not selected is emptied. False when a copy fails.
    bool KeepLevels(const KitImage8* const selected[kLevelCount]);

    // Fills candidatesOut with target indices, best share of matched
    // features first; the walk ends at the first target with fewer than
    // minVotes matches. A core without a target set leaves it untouched.
    void RankCandidates(const KitArray<FeatureMatch>& frameMatches, KitArray<uint32_t>* candidatesOut,
                        uint32_t minVotes);
    // Matches the keypoints against the target set into matchesOut, dropping
    // matches of the excluded target indices. A resumable pass goes on from
    // where the budget stopped the last one, in batches sized from the
    // measured time per keypoint.
    void MatchFeatures(const KitArray<uint16_t>& exclusion, KitArray<FrameFeature>* frameKeypoints,
                       KitArray<FeatureMatch>* matchesOut, bool resumable);
    // The pass over the core's keypoints into its matches; true with at least minCount.
    bool MatchAll(const KitArray<uint16_t>& exclusion);
    // Resumable: true while the pass is unfinished, then whether it found minCount.
    bool MatchWithinBudget(const KitArray<uint16_t>& exclusion);

    // Runs the stages over the candidates until maxDetections targets are
    // detected. Resumable runs continue where the budget stopped the last one.
    void RunStages(bool resumable);

    // Least frame keypoints (and votes of a candidate) for detection to go on.
    uint32_t minCount = 20;
    uint32_t maxCandidates = 5;
    uint32_t maxDetections = 1;
    // Least orientation-consistent matches of a homography candidate, and
    // least supporting correspondences of a verified candidate.
    uint32_t minKeptMatches = 15;
    uint32_t minInliers = 13;
    uint32_t thirdLevelMinSize = 500;
    // Keypoint cap of an extraction: pixels of the finest level per keypoint
    // (no cap when not positive).
    int32_t pixelsPerKeypoint = 200;
    uint32_t maxFramesPerDetection = 15;
    // The engine's effective camera: focal lengths and principal point in pixels.
    KitCameraModel camera;

    // Not owned; null when no data set is active.
    TargetSet* targetSet = nullptr;
    // Not owned; in the order they are tried.
    KitArray<DetectionStage*> stages;
    // Not owned; set by the engine that builds the core.
    DetectionKeypointExtractor* extractor = nullptr;

    float matcherThreshold = 0.105f;
    // A DetectionStep.
    uint32_t state = kStepLevels;
    uint32_t extractionCalls = 0;
    uint32_t framesInDetection = 0;
    MatchRunState matchState = MatchRunState::NotStarted;
    uint32_t matchPosition = 0;
    uint32_t matchPasses = 0;
    // Seconds per keypoint of the last matching batches.
    TimingStats matchTiming{10};

    StageRunState stageResult = StageRunState::NotStarted;
    uint32_t stagePosition = 0;
    uint32_t stagePasses = 0;
    TimeBudget budget;

    // Finest first.
    KitImage8 levels[kLevelCount];
    KitArray<FrameFeature> keypoints;
    KitArray<FeatureMatch> matches;
    KitArray<uint32_t> candidates;
    KitArray<TargetDescription*> detections;
    float extractionSeconds = 0.0f;
    float matchingSeconds = 0.0f;
    float stageSeconds = 0.0f;

private:
    // Ranking scratch, one entry per target index.
    KitArray<uint32_t> votes;
    KitArray<uint32_t> keys;

    uint32_t KeypointCap(const KitImage8& finest) const;
    void ClearFrameResults();
    TargetDescription* DetectableTarget(uint32_t targetIndex) const;
    void ResetStages();
    uint32_t FirstBatchSize(bool resumable);
    uint32_t NextBatchSize(uint32_t keypointsLeft);
    void MatchKeypoint(const KitArray<uint16_t>& exclusion, FrameFeature* keypoint, KitArray<FeatureMatch>* out);
};
