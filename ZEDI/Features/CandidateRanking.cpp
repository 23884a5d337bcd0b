#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/DetectionStage.h"
#include "ZEDI/Features/TargetSet.h"

#include <algorithm>

namespace {

bool IsDetectable(const TargetDescription& target)
{
    return target.featureSetTargetIndex >= 0;
}

} // namespace

void DetectionCore::RankCandidates(const KitArray<FeatureMatch>& frameMatches, KitArray<uint32_t>* candidatesOut,
                                   uint32_t minVotes)
{
    if (targetSet == nullptr) {
        return;
    }
    candidatesOut->Clear();
    candidatesOut->Reserve(maxCandidates);
    const auto& descriptions = targetSet->descriptions;
    if (descriptions.empty()) {
        return;
    }
    const auto& featureTargets = targetSet->featureSet.targets;
    const auto targetCount = uint32_t(featureTargets.size());
    votes.Clear();
    keys.Clear();
    if (!votes.SetCount(targetCount) || !keys.SetCount(targetCount)) {
        return;
    }
    for (const FeatureMatch& match : frameMatches) {
        // Indices come from the active set; one past its targets is never counted.
        if (match.targetFeature->targetIndex < targetCount) {
            ++votes[match.targetFeature->targetIndex];
        }
    }
    for (const auto& target : descriptions) {
        if (IsDetectable(*target) && uint32_t(target->featureSetTargetIndex) < targetCount) {
            keys[uint32_t(target->featureSetTargetIndex)] = 1;
        }
    }
    for (uint32_t i = 0; i < targetCount; ++i) {
        if (keys[i] == 0) {
            votes[i] = 0;
        }
        const uint32_t features = featureTargets[i].featureCount;
        const uint32_t perMille = features > 0 ? votes[i] * 1000u / features : 0u;
        // The index in the low half keeps equal shares apart, the higher index first.
        keys[i] = perMille * 65536u + i;
    }
    std::sort(keys.begin(), keys.end());
    const uint32_t wanted = std::min(targetCount, maxCandidates);
    for (uint32_t k = targetCount; k > 0 && candidatesOut->Count() < wanted; --k) {
        const uint32_t index = keys[k - 1] % 65536u;
        if (votes[index] < minVotes) {
            break;
        }
        candidatesOut->Append(index);
    }
}

TargetDescription* DetectionCore::DetectableTarget(uint32_t targetIndex) const
{
    for (const auto& target : targetSet->descriptions) {
        if (IsDetectable(*target) && uint16_t(target->featureSetTargetIndex) == uint16_t(targetIndex)) {
            return target.get();
        }
    }
    return nullptr;
}

void DetectionCore::ResetStages()
{
    for (DetectionStage* stage : stages) {
        stage->Reset();
    }
}

void DetectionCore::RunStages(bool resumable)
{
    if (targetSet == nullptr) {
        return;
    }
    KitStopwatch watch;
    watch.Start(1);
    TimeBudget unlimited;
    TimeBudget* runBudget = &unlimited;
    uint32_t freshPosition = 0;
    uint32_t* position = &freshPosition;
    if (!resumable) {
        stageResult = StageRunState::Running;
        ResetStages();
    } else {
        if (stageResult == StageRunState::NotStarted) {
            stageResult = StageRunState::Running;
            ResetStages();
        }
        runBudget = &budget;
        position = &stagePosition;
    }
    if (!resumable || stageResult == StageRunState::Running) {
        while (*position < candidates.Count()) {
            TargetDescription* target = DetectableTarget(candidates[*position]);
            if (target == nullptr) {
                ++*position;
                continue;
            }
            const auto stage = std::find_if(stages.begin(), stages.end(), [&](const DetectionStage* s) {
                return s->Kind() == uint32_t(target->GetKind());
            });
            const StageResult result = stage != stages.end() ? (*stage)->Process(target, runBudget)
                                                             : StageResult::Rejected;
            if (result == StageResult::OutOfTime) {
                break;
            }
            if (result == StageResult::Done) {
                detections.Append(target);
            }
            if (detections.Count() == maxDetections) {
                break;
            }
            ResetStages();
            ++*position;
        }
        if (resumable) {
            ++stagePasses;
            if (*position >= candidates.Count() || detections.Count() == maxDetections) {
                stageResult = StageRunState::Finished;
            }
        }
    }
    stageSeconds += watch.ElapsedSeconds(1);
}
