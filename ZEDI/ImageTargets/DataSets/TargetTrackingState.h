#pragma once
// What the natural-feature tracker keeps per trackable between frames: the
// poses of the last frames, the smoothing filters, per-level statistics and
// timers of a cycle, and the parts whose keypoints the tracker samples (an
// image target is its own single part; a multi target has one per face).

#include "ZEDI/Base/KitStopwatch.h"
#include "ZEDI/Features/KitRotation.h"
#include "ZEDI/ImageTargets/DataSets/TrackCorrespondence.h"
#include "ZEDI/ImageTargets/DataSets/PartScheduler.h"

#include <cstdint>
#include <vector>

class TrackerImageTarget;

// An x component of this value marks a smoothing filter as unset.
constexpr float kUnsetFilter = 1e10f;

struct KeypointPoolItem
{
    // Into the part's placed keypoint records.
    uint16_t keypoint = 0;
    // The last match score, -127 .. 127.
    int16_t score = 0;
};

// Positions [0, goodCount) matched before and are tried first; then come
// the untried ones; the last failedCount failed in this cycle. The cursor
// shows the next keypoint to try.
struct KeypointPool
{
    std::vector<KeypointPoolItem> items;
    uint32_t goodCount = 0;
    uint32_t failedCount = 0;
    uint32_t cursor = 0;
    uint32_t triedCount = 0;
};

struct TrackingPart
{
    TrackerImageTarget* part = nullptr;
    // Normalised so that the largest weight is 1.
    float weight = 1.0f;
    KeypointPool pools[4];
};

// One pyramid level's record of the feature search of a cycle. The two
// failure counts and the error outlive the cycle; the rest starts at 0.
struct LevelStatistics
{
    uint32_t found = 0;
    // Loop entries of the search.
    uint32_t attempts = 0;
    uint32_t searchFailures = 0;
    // Features that fell outside the usable image or faced away.
    uint32_t projectionFailures = 0;
    // A sum while the search runs, then the mean score of the found ones.
    int32_t averageScore = 0;
    // Reprojection error of the level's last accepted pose, normalised units.
    float error = 0.0f;
    float searchSeconds = 0.0f;
    float poseSeconds = 0.0f;
};

class TargetTrackingState
{
public:
    TargetTrackingState();
    TargetTrackingState(const TargetTrackingState&) = delete;
    TargetTrackingState& operator=(const TargetTrackingState&) = delete;

    void AddPart(TrackerImageTarget* part, float weight);
    void ClearParts();
    // The target starts over: the next smoothing starts from the current pose.
    void ResetSmoothing();
    // A new tracking or detection cycle: clears the cycle's counters and times.
    void StartCycle();
    // The cycle's and every level's stage times, read from the stopwatches.
    void CollectTimes();
    // The pools' contents stay.
    void ClearLevelCounters();
    // Marks the four smoothing filters unset.
    void ResetFilters();

    LevelStatistics levels[4];
    float cycleTime = 0.0f;
    float levelTimeSum = 0.0f;
    // Bit 1: the pose is predicted, not measured.
    uint32_t flags = 0;
    // First-stage stopwatches of levels 0-3, second-stage ones, then the cycle's.
    KitStopwatch stopwatches[9];
    KitPose34f lastAcceptedPose;
    KitPose34f currentPose;
    // Also the detected pose the tracker publishes: a confirmed detection
    // starts it at the tracked pose, each tracked frame smooths it.
    KitPose34f smoothedPose;
    int32_t consecutiveMisses = 0;
    int32_t consecutiveTrackedFrames = 0;
    // Per level, the correspondences the last attempt found.
    std::vector<TrackCorrespondence> correspondences[4];
    float rotationWeight = 0.5f;
    KitQuatf rotationFilters[2];
    float translationWeight = 0.5f;
    KitVec3f translationFilters[2];
    float attemptScore = 0.0f;
    // Pairs of (translation weight, rotation weight).
    float motionRing[10][2];
    int32_t motionRingIndex = 0;
    std::vector<TrackingPart> parts;
    // Set when the tracker's extra retry one level coarser failed too.
    bool coarseRetryFailed = false;
    // A multi target's state: its pose is never fitted as a single plane.
    bool composite = false;
    PartScheduler scheduler{parts};
};
