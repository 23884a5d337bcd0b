#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/SearchTree.h"
#include "ZEDI/Features/TargetSet.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kUnbudgetedBatch = 10000;
// Keypoints matched before the speed per keypoint is known.
constexpr uint32_t kFirstBatch = 100;
constexpr uint32_t kMatchReserve = 4096;

// The keypoint's position on the normalised image plane with the lens
// distortion removed by fixed-point steps.
void Undistort(const KitCameraModel& camera, FrameFeature* keypoint)
{
    const float x0 = (keypoint->u - camera.cx) * camera.inverseFx;
    const float y0 = (keypoint->v - camera.cy) * camera.inverseFy;
    const float k1 = camera.distortion[0], k2 = camera.distortion[1], p1 = camera.distortion[2];
    const float p2 = camera.distortion[3], k3 = camera.distortion[4];
    const bool tangential = camera.valid != 0;
    float x = x0, y = y0;
    for (int32_t i = 0; i < camera.kind; ++i) {
        const float r2 = x * x + y * y;
        if (tangential) {
            const float radial = 1.0f + k1 * r2 + k2 * r2 * r2 + k3 * r2 * r2 * r2;
            const float dx = 2.0f * p1 * x * y + p2 * (r2 + 2.0f * x * x);
            const float dy = p1 * (r2 + 2.0f * y * y) + 2.0f * p2 * x * y;
            x = (x0 - dx) / radial;
            y = (y0 - dy) / radial;
        } else {
            const float radial = 1.0f + k1 * r2 + k2 * r2 * r2;
            x = x0 / radial;
            y = y0 / radial;
        }
    }
    keypoint->x = x;
    keypoint->y = y;
}

bool Excluded(const KitArray<uint16_t>& exclusion, uint16_t targetIndex)
{
    return std::find(exclusion.begin(), exclusion.end(), targetIndex) != exclusion.end();
}

} // namespace

uint32_t DetectionCore::FirstBatchSize(bool resumable)
{
    if (!resumable) {
        return kUnbudgetedBatch;
    }
    const float mean = matchTiming.Mean();
    if (matchTiming.Filled() == 0 || !(mean > 0.0f)) {
        return kFirstBatch;
    }
    const float n = std::max(budget.limit - budget.watch.ElapsedSeconds(1), 0.0f) / mean;
    if (n >= float(kUnbudgetedBatch)) {
        return kUnbudgetedBatch;
    }
    if (n > 0.0f && int32_t(n) > 0) {
        return uint32_t(n);
    }
    // Out of time already: the frame's first check still gets one batch.
    const uint8_t hadGrace = budget.grace;
    budget.grace = 0;
    return hadGrace != 0 ? kFirstBatch : 0;
}

uint32_t DetectionCore::NextBatchSize(uint32_t keypointsLeft)
{
    const float mean = matchTiming.Mean();
    const float n = std::max(budget.limit - budget.watch.ElapsedSeconds(1), 0.0f) / mean;
    if (n > float(keypointsLeft)) {
        return keypointsLeft;
    }
    if (!(mean > 0.0f)) {
        return kFirstBatch;
    }
    return n > 0.0f ? uint32_t(n) : 0;
}

void DetectionCore::MatchKeypoint(const KitArray<uint16_t>& exclusion, FrameFeature* keypoint,
                                  KitArray<FeatureMatch>* out)
{
    SearchIndex* index = targetSet->searchIndex.get();
    if (index == nullptr || !index->IsAvailable()) {
        return;
    }
    FeatureRecord query{};
    std::memcpy(query.descriptor, keypoint->descriptor, sizeof query.descriptor);
    query.inverseNorm = keypoint->inverseNorm;
    BestMatchList answers;
    index->Query(query, &answers, matcherThreshold);
    if (answers.count == 0) {
        return;
    }
    Undistort(camera, keypoint);
    for (uint32_t a = 0; a < std::min(answers.count, kBestMatchCount); ++a) {
        const FeatureRecord* feature = answers.entries[a].feature;
        if (!Excluded(exclusion, feature->targetIndex)) {
            out->Append(FeatureMatch{feature, keypoint, answers.entries[a].distance,
                                     int32_t(int16_t(feature->orientation)) - int32_t(keypoint->orientation)});
        }
    }
}

void DetectionCore::MatchFeatures(const KitArray<uint16_t>& exclusion, KitArray<FrameFeature>* frameKeypoints,
                                  KitArray<FeatureMatch>* matchesOut, bool resumable)
{
    if (targetSet == nullptr) {
        return;
    }
    if (resumable && matchState == MatchRunState::Complete) {
        return;
    }
    if (!resumable || matchState == MatchRunState::NotStarted) {
        matchesOut->Clear();
        matchesOut->Reserve(kMatchReserve);
        matchState = MatchRunState::Running;
    }
    uint32_t batch = FirstBatchSize(resumable);
    uint32_t localPosition = 0;
    uint32_t& position = resumable ? matchPosition : localPosition;
    const uint32_t count = frameKeypoints->Count();
    if (batch != 0) {
        matchTiming.watch.Start(1);
        uint32_t inBatch = 0;
        while (position < count) {
            if (inBatch == batch) {
                matchTiming.watch.Stop();
                matchTiming.Record(matchTiming.watch.ElapsedSeconds(0) / float(inBatch));
                batch = NextBatchSize(count - position);
                if (batch == 0) {
                    break;
                }
                matchTiming.watch.Start(1);
                inBatch = 0;
            }
            MatchKeypoint(exclusion, &(*frameKeypoints)[position], matchesOut);
            ++position;
            ++inBatch;
        }
    }
    if (resumable) {
        ++matchPasses;
        if (matchPosition >= count) {
            matchState = MatchRunState::Complete;
        }
    }
}

bool DetectionCore::MatchAll(const KitArray<uint16_t>& exclusion)
{
    KitStopwatch watch;
    watch.Start(1);
    MatchFeatures(exclusion, &keypoints, &matches, false);
    matchingSeconds = watch.ElapsedSeconds(1);
    return matches.Count() >= minCount;
}

bool DetectionCore::MatchWithinBudget(const KitArray<uint16_t>& exclusion)
{
    KitStopwatch watch;
    watch.Start(1);
    MatchFeatures(exclusion, &keypoints, &matches, true);
    matchingSeconds = watch.ElapsedSeconds(1);
    if (matchState != MatchRunState::Complete) {
        return true;
    }
    state = kStepRank;
    return matches.Count() >= minCount;
}
