#include "ZEDI/ImageTargets/DataSets/TargetTrackingState.h"

namespace {

constexpr KitPose34f kIdentityPose = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};

} // namespace

TargetTrackingState::TargetTrackingState()
    : lastAcceptedPose(kIdentityPose), currentPose(kIdentityPose), smoothedPose(kIdentityPose)
{
    ResetSmoothing();
    // Until the first cycle starts, the cycle's time counts from here.
    stopwatches[8].Start(1);
}

void TargetTrackingState::AddPart(TrackerImageTarget* part, float weight)
{
    parts.reserve(parts.size() + 1);
    parts.push_back(TrackingPart{part, weight, {}});
}

void TargetTrackingState::ClearParts()
{
    parts.clear();
    parts.shrink_to_fit();
}

void TargetTrackingState::ResetSmoothing()
{
    ResetFilters();
    consecutiveTrackedFrames = 0;
    for (auto& pair : motionRing) {
        pair[0] = pair[1] = 1.0f;
    }
    motionRingIndex = 0;
}

void TargetTrackingState::StartCycle()
{
    stopwatches[8].Start(1);
    cycleTime = 0.0f;
    levelTimeSum = 0.0f;
    flags = 0;
    for (LevelStatistics& level : levels) {
        level.found = 0;
        level.attempts = 0;
        level.averageScore = 0;
        level.error = 0.0f;
        level.searchSeconds = 0.0f;
        level.poseSeconds = 0.0f;
    }
    for (int i = 0; i < 8; ++i) {
        stopwatches[i].Reset();
    }
}

void TargetTrackingState::CollectTimes()
{
    cycleTime = stopwatches[8].ElapsedSeconds(1);
    levelTimeSum = 0.0f;
    for (int level = 0; level < 4; ++level) {
        levels[level].searchSeconds = stopwatches[level].ElapsedSeconds(0);
        levels[level].poseSeconds = stopwatches[4 + level].ElapsedSeconds(0);
        levelTimeSum += levels[level].searchSeconds + levels[level].poseSeconds;
    }
}

void TargetTrackingState::ClearLevelCounters()
{
    for (TrackingPart& part : parts) {
        for (KeypointPool& pool : part.pools) {
            pool.goodCount = 0;
            pool.failedCount = 0;
            pool.cursor = 0;
            pool.triedCount = 0;
        }
    }
}

void TargetTrackingState::ResetFilters()
{
    for (KitQuatf& filter : rotationFilters) {
        filter = {kUnsetFilter, 0, 0, 1};
    }
    for (KitVec3f& filter : translationFilters) {
        filter = {kUnsetFilter, 0, 0};
    }
}
