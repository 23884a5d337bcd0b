#include "ZEDI/ImageTargets/TargetTrackingState.h"

namespace {

constexpr KitPose34f kIdentityPose = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};

} // namespace

TargetTrackingState::TargetTrackingState()
    : lastAcceptedPose(kIdentityPose), currentPose(kIdentityPose), smoothedPose(kIdentityPose)
{
    ResetSmoothing();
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

void TargetTrackingState::ResetFilters()
{
    for (KitQuatf& filter : rotationFilters) {
        filter = {kUnsetFilter, 0, 0, 1};
    }
    for (KitVec3f& filter : translationFilters) {
        filter = {kUnsetFilter, 0, 0};
    }
}
