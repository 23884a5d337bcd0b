#pragma once
// One camera frame of natural-feature tracking over the active data set's
// targets: the targets tracked in the last frame are followed, detection
// runs while fewer than the allowed number are tracked, and every target
// found is filed in the target set's list of this frame.

#include "ZEDI/Base/KitStopwatch.h"
#include "ZEDI/ImageTargets/Tracking/NFT4TrackingEngine.h"

#include <cstddef>
#include <cstdint>

class TrackerTargetSet;

// Positions in the target set's lists of tracked image and multi targets.
struct TrackedFrom
{
    size_t imageTargets = 0;
    size_t multiTargets = 0;
};

// Timings of the last frame in seconds; per-target times for the first
// eight targets.
struct NFT4FrameStatistics
{
    float beginFrame = 0.0f;
    float detection = 0.0f;
    float filing = 0.0f;
    float targets[8] = {};
    float multiTargets[8] = {};
    float virtualButtons = 0.0f;
    float frameTotal = 0.0f;
};

class NFT4TrackingManager
{
public:
    NFT4TrackingManager();
    NFT4TrackingManager(const NFT4TrackingManager&) = delete;
    NFT4TrackingManager& operator=(const NFT4TrackingManager&) = delete;

    void SetCamera(const KitCameraModel& calibration) { engine_.SetCamera(calibration); }
    // Resets the previous set's targets and the engine; null stops tracking.
    void SetTargetSet(TrackerTargetSet* targetSet);
    void Reset();
    // Every target gets the minimum of features again.
    void ResetBudget();
    // True when a target was found in this frame; the mask, when given,
    // gets the image areas the tracked targets cover.
    bool ProcessFrame(const NFT4Frame& frame, ZEDI::Kit::KitBitMask* mask, uint32_t maxTargets);
    // Tracks in this frame, the one ProcessFrame saw last, the targets put
    // on the tracked lists since, from these positions on.
    bool TrackHandedOver(const NFT4Frame& frame, ZEDI::Kit::KitBitMask* mask, TrackedFrom from);
    // The virtual buttons of the targets tracked in this frame; returns the
    // seconds it took.
    // Of the tracked image targets from this position on.
    float EvaluateVirtualButtons(size_t from = 0);

    TrackerTargetSet* TargetSet() const { return targetSet_; }
    NFT4TrackingEngine& Engine() { return engine_; }
    const NFT4FrameStatistics& Statistics() const { return statistics_; }

    // Share the feature budget among the targets tracked in the last frame.
    bool shareBudget = true;
    uint32_t minFeatures = 100;
    uint32_t featureBudget = 250;

private:
    bool TrackPreviousImageTargets(ZEDI::Kit::KitBitMask* mask);
    bool TrackPreviousMultiTargets(ZEDI::Kit::KitBitMask* mask);
    bool FileDetections(const std::vector<TargetTrackingState*>& detected);

    NFT4TrackingEngine engine_;
    TrackerTargetSet* targetSet_ = nullptr;
    NFT4FrameStatistics statistics_;
    KitStopwatch frameStopwatch_;
    KitStopwatch stepStopwatch_;
};
