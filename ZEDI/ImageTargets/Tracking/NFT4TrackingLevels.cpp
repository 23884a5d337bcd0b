// Coarse-to-fine tracking of one target: each accepted pyramid level's pose
// predicts the next finer level, a failed coarsest level is retried once
// one level coarser from the prediction, and a denser final search at the
// finest accepted level gives the pose kept.

#include "ZEDI/ImageTargets/Tracking/NFT4TrackingEngine.h"
#include "ZEDI/ImageTargets/DataSets/TargetTrackingState.h"

namespace {

// A level needs more correspondences than this for a pose.
constexpr size_t kMinLevelCorrespondences = 11;
constexpr float kNoError = 1000000.0f;

} // namespace

bool NFT4TrackingEngine::TrackTarget(TargetTrackingState* state, ZEDI::Kit::KitBitMask* mask)
{
    const KitPose34f predicted = state->currentPose;
    KitPose34f current = predicted;
    state->coarseRetryFailed = false;
    bool noReestimate[4] = {};
    bool restarted = false;
    bool refineMirror = false;
    int32_t lastAccepted = -1;
    const int32_t top = topLevel_ - 1;
    const int32_t bottom = bottomLevel_;
    if (bottom > top) {
        return false;
    }
    int32_t level = top;
    while (level >= bottom) {
        if (!refineMirror) {
            refineMirror = refineMirrorAlways || (level == bottom + 1 && refineMirrorLate);
        }
        if (state->coarseRetryFailed && level == top) {
            --level;
            continue;
        }
        LevelStatistics& stats = state->levels[level];
        std::vector<TrackCorrespondence>& found = state->correspondences[level];
        state->stopwatches[level].Start(0);
        found.clear();
        stats.found = 0;
        stats.attempts = 0;
        stats.searchFailures = 0;
        stats.projectionFailures = 0;
        stats.averageScore = 0;
        state->scheduler.Reset();
        SearchLevel(state, current, &found, level, lastAccepted < 0 ? firstRadius : refineRadius, levelCount,
                    limitAttempts ? 4 * levelCount : 0);
        state->stopwatches[level].Stop();
        if (found.size() > kMinLevelCorrespondences) {
            KitPose34f pose;
            float error = kNoError;
            state->stopwatches[4 + level].Start(0);
            const bool accepted = EstimatePose(*state, current, found, LevelThreshold(level), stats, &pose, &error,
                                               !noReestimate[level], refineMirror);
            state->stopwatches[4 + level].Stop();
            if (accepted && reestimated_) {
                // Searched once more around the fitted pose, and then only refined.
                current = pose;
                noReestimate[level] = true;
                continue;
            }
            if (accepted) {
                if (mask != nullptr) {
                    MarkTrackedPoints(found, level, mask);
                }
                stats.error = error;
                current = pose;
                lastAccepted = level;
                --level;
                continue;
            }
        }
        if (level == top && !restarted) {
            current = predicted;
            for (bool& flag : noReestimate) {
                flag = false;
            }
            restarted = true;
            level = topLevel_;
            continue;
        }
        if (level == topLevel_) {
            state->coarseRetryFailed = true;
        }
        --level;
    }
    if (lastAccepted < 0 || lastAccepted >= topLevel_) {
        return false;
    }

    const int32_t finest = lastAccepted;
    refineMirror = refineMirror || refineMirrorAlways || refineMirrorLate;
    LevelStatistics& stats = state->levels[finest];
    state->stopwatches[finest].Start(0);
    SearchLevel(state, current, &state->correspondences[finest], finest, finalRadius, finalCount,
                limitAttempts ? 3 * finalCount : 0);
    KitPose34f pose;
    float error = kNoError;
    if (EstimatePose(*state, current, state->correspondences[finest], LevelThreshold(finest), stats, &pose, &error,
                     false, refineMirror)) {
        current = pose;
        stats.error = error;
    }
    state->currentPose = current;
    state->attemptScore = stats.error;
    state->stopwatches[finest].Stop();
    return true;
}
