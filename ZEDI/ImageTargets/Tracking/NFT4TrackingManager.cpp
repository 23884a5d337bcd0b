#include "ZEDI/ImageTargets/Tracking/NFT4TrackingManager.h"

#include "ZEDI/ImageTargets/DataSets/TrackerTargetSet.h"

#include <algorithm>
#include <utility>

NFT4TrackingManager::NFT4TrackingManager()
{
    engine_.finalCount = minFeatures;
}

void NFT4TrackingManager::SetTargetSet(TrackerTargetSet* targetSet)
{
    Reset();
    targetSet_ = targetSet;
}

void NFT4TrackingManager::Reset()
{
    if (targetSet_ != nullptr) {
        targetSet_->ResetResults();
    }
    engine_.Reset();
}

void NFT4TrackingManager::ResetBudget()
{
    engine_.finalCount = minFeatures;
}

bool NFT4TrackingManager::ProcessFrame(const NFT4Frame& frame, ZEDI::Kit::KitBitMask* mask, uint32_t maxTargets)
{
    statistics_ = NFT4FrameStatistics{};
    frameStopwatch_.Start(1);
    if (targetSet_ == nullptr) {
        return false;
    }
    const size_t tracked = targetSet_->trackedImageTargets.size() + targetSet_->trackedMultiTargets.size();
    if (tracked != 0 && shareBudget) {
        engine_.finalCount = std::max(featureBudget / uint32_t(tracked), minFeatures);
    }
    std::swap(targetSet_->trackedImageTargets, targetSet_->previousImageTargets);
    targetSet_->trackedImageTargets.clear();
    std::swap(targetSet_->trackedMultiTargets, targetSet_->previousMultiTargets);
    targetSet_->trackedMultiTargets.clear();

    stepStopwatch_.Start(1);
    engine_.BeginFrame(frame);
    statistics_.beginFrame = stepStopwatch_.ElapsedSeconds(1);
    bool found = TrackPreviousImageTargets(mask);
    found = TrackPreviousMultiTargets(mask) || found;

    stepStopwatch_.Start(1);
    const std::vector<TargetTrackingState*>& detected =
        engine_.UpdateDetection(targetSet_->trackedImageTargets.size() + targetSet_->trackedMultiTargets.size() <
                                maxTargets);
    statistics_.detection = stepStopwatch_.ElapsedSeconds(1);

    stepStopwatch_.Start(1);
    found = FileDetections(detected) || found;
    statistics_.filing = stepStopwatch_.ElapsedSeconds(1);
    statistics_.frameTotal = frameStopwatch_.ElapsedSeconds(1);
    return found;
}

bool NFT4TrackingManager::TrackHandedOver(const NFT4Frame& frame, ZEDI::Kit::KitBitMask* mask, TrackedFrom from)
{
    if (targetSet_ == nullptr) {
        return false;
    }
    std::vector<TrackerImageTarget*>& images = targetSet_->trackedImageTargets;
    std::vector<TrackerMultiTarget*>& multiTargets = targetSet_->trackedMultiTargets;
    from.imageTargets = std::min(from.imageTargets, images.size());
    from.multiTargets = std::min(from.multiTargets, multiTargets.size());
    targetSet_->previousImageTargets.assign(images.begin() + long(from.imageTargets), images.end());
    images.resize(from.imageTargets);
    targetSet_->previousMultiTargets.assign(multiTargets.begin() + long(from.multiTargets), multiTargets.end());
    multiTargets.resize(from.multiTargets);
    engine_.BeginFrame(frame);
    bool found = TrackPreviousImageTargets(mask);
    found = TrackPreviousMultiTargets(mask) || found;
    return found;
}

bool NFT4TrackingManager::TrackPreviousImageTargets(ZEDI::Kit::KitBitMask* mask)
{
    bool found = false;
    const std::vector<TrackerImageTarget*>& previous = targetSet_->previousImageTargets;
    for (size_t i = 0; i < previous.size(); ++i) {
        TrackerImageTarget* target = previous[i];
        stepStopwatch_.Start(1);
        target->found = target->enabled && engine_.TrackState(target->trackingState.get(), mask);
        if (target->found) {
            target->AcceptPose(target->CurrentPose()->r);
            targetSet_->trackedImageTargets.push_back(target);
            found = true;
        }
        if (i < std::size(statistics_.targets)) {
            statistics_.targets[i] = stepStopwatch_.ElapsedSeconds(1);
        }
    }
    return found;
}

bool NFT4TrackingManager::TrackPreviousMultiTargets(ZEDI::Kit::KitBitMask* mask)
{
    bool found = false;
    const std::vector<TrackerMultiTarget*>& previous = targetSet_->previousMultiTargets;
    for (size_t i = 0; i < previous.size(); ++i) {
        TrackerMultiTarget* multiTarget = previous[i];
        stepStopwatch_.Start(1);
        if (multiTarget->Track(engine_.Camera(),
                               [&](TargetTrackingState& state) { return engine_.TrackState(&state, mask); })) {
            multiTarget->AcceptPose(multiTarget->CurrentPose()->r);
            targetSet_->trackedMultiTargets.push_back(multiTarget);
            found = true;
        }
        if (i < std::size(statistics_.multiTargets)) {
            statistics_.multiTargets[i] = stepStopwatch_.ElapsedSeconds(1);
        }
    }
    return found;
}

bool NFT4TrackingManager::FileDetections(const std::vector<TargetTrackingState*>& detected)
{
    bool found = false;
    for (TargetTrackingState* state : detected) {
        if (state->parts.empty()) {
            continue;
        }
        TrackerImageTarget* target = state->parts[0].part;
        found = true;
        if (TrackerMultiTarget* multiTarget = target->multiTarget) {
            std::vector<TrackerMultiTarget*>& tracked = targetSet_->trackedMultiTargets;
            if (std::find(tracked.begin(), tracked.end(), multiTarget) == tracked.end()) {
                tracked.push_back(multiTarget);
            }
            multiTarget->AcceptPose(state->currentPose.r);
            continue;
        }
        target->found = true;
        target->AcceptPose(state->currentPose.r);
        targetSet_->trackedImageTargets.push_back(target);
    }
    return found;
}

float NFT4TrackingManager::EvaluateVirtualButtons(size_t from)
{
    stepStopwatch_.Start(1);
    if (targetSet_ != nullptr) {
        const std::vector<TrackerImageTarget*>& tracked = targetSet_->trackedImageTargets;
        for (size_t i = from; i < tracked.size(); ++i) {
            TrackerImageTarget* target = tracked[i];
            for (VirtualButton* button : target->virtualButtons) {
                if (button->enabled) {
                    engine_.UpdateVirtualButton(button);
                }
            }
        }
    }
    statistics_.virtualButtons = stepStopwatch_.ElapsedSeconds(1);
    return statistics_.virtualButtons;
}
