#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/DetectionKeypointExtractor.h"

namespace {

constexpr uint32_t kKeypointReserve = 2048;
// Until a calibration is copied in: two undistortion steps of the full
// radial and tangential model, with no distortion.
constexpr int32_t kUndistortIterations = 2;

} // namespace

DetectionCore::DetectionCore()
{
    keypoints.Reserve(kKeypointReserve);
    camera.kind = kUndistortIterations;
    camera.valid = 1;
}

uint32_t DetectionCore::KeypointCap(const KitImage8& finest) const
{
    if (pixelsPerKeypoint <= 0) {
        return 0;
    }
    return uint32_t((int64_t(finest.width) * int64_t(finest.height)) / pixelsPerKeypoint);
}

void DetectionCore::ClearFrameResults()
{
    extractionSeconds = 0.0f;
    matchingSeconds = 0.0f;
    stageSeconds = 0.0f;
    keypoints.Clear();
    matches.Clear();
    detections.Clear();
}

bool DetectionCore::ExtractFeatures(const KitImage8* const selected[kLevelCount], const ZEDI::Kit::KitBitMask* mask)
{
    if (selected[0] == nullptr || extractor == nullptr) {
        return false;
    }
    KitStopwatch watch;
    watch.Start(1);
    keypoints.Clear();
    extractor->Extract(selected, mask, KeypointCap(*selected[0]), &keypoints);
    extractionSeconds = watch.ElapsedSeconds(1);
    return keypoints.Count() >= minCount;
}

bool DetectionCore::DetectFrame(const KitImage8* pyramid, int32_t pyramidLevels, const KitArray<uint16_t>& exclusion,
                                const ZEDI::Kit::KitBitMask* mask)
{
    ClearFrameResults();
    const KitImage8* selected[kLevelCount];
    if (!SelectPyramidLevels(pyramid, pyramidLevels, selected) || !ExtractFeatures(selected, mask) ||
        !MatchAll(exclusion)) {
        return false;
    }
    RankCandidates(matches, &candidates, minCount);
    RunStages(false);
    return true;
}

void DetectionCore::ResetSchedule()
{
    state = kStepLevels;
    framesInDetection = 0;
    extractionCalls = 0;
    if (extractor != nullptr) {
        extractor->RestartBudgeted();
    }
    matchState = MatchRunState::NotStarted;
    matchPosition = 0;
    matchPasses = 0;
    stageResult = StageRunState::NotStarted;
    stagePosition = 0;
    stagePasses = 0;
}

bool DetectionCore::DetectWithinBudget(const KitImage8* pyramid, int32_t pyramidLevels,
                                       const KitArray<uint16_t>& exclusion, const ZEDI::Kit::KitBitMask* mask,
                                       float budgetSeconds)
{
    if (++framesInDetection > maxFramesPerDetection) {
        ResetSchedule();
        // This frame is the first of the new detection.
        framesInDetection = 1;
    }
    if (state == kStepLevels) {
        ClearFrameResults();
    }
    budget.Restart(budgetSeconds);

    if (state == kStepLevels) {
        // The levels are copied: the pyramid of a later frame is another one.
        const KitImage8* selected[kLevelCount];
        if (!SelectPyramidLevels(pyramid, pyramidLevels, selected) || !KeepLevels(selected)) {
            ResetSchedule();
            return false;
        }
        state = kStepExtract;
    }
    if (state == kStepExtract) {
        if (levels[0].data == nullptr || extractor == nullptr) {
            ResetSchedule();
            return false;
        }
        const KitImage8* kept[kLevelCount];
        for (uint32_t i = 0; i < kLevelCount; ++i) {
            kept[i] = levels[i].data != nullptr ? &levels[i] : nullptr;
        }
        KitStopwatch watch;
        watch.Start(1);
        const bool finished = extractor->ExtractWithinBudget(kept, mask, KeypointCap(levels[0]), &keypoints, &budget);
        extractionSeconds += watch.ElapsedSeconds(1);
        ++extractionCalls;
        if (!finished) {
            return true;
        }
        // Too few keypoints fail the detection as too few matches do.
        if (keypoints.Count() < minCount) {
            ResetSchedule();
            return false;
        }
        state = kStepMatch;
    }
    if (state == kStepMatch) {
        const bool enough = MatchWithinBudget(exclusion);
        if (state == kStepMatch) {
            return true;
        }
        if (!enough) {
            ResetSchedule();
            return false;
        }
    }
    if (state == kStepRank) {
        RankCandidates(matches, &candidates, minCount);
        state = kStepVerify;
    }
    if (state == kStepVerify) {
        RunStages(true);
        if (stageResult != StageRunState::Finished) {
            return true;
        }
        state = kStepFinished;
    }
    if (state == kStepFinished) {
        ResetSchedule();
    }
    return true;
}
