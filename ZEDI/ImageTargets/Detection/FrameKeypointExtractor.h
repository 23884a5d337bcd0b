#pragma once
// The detection core's keypoint extraction over the natural-feature
// extractor: every level at once with the extractor's own counts per level,
// or spread over frames under the core's time budget with the frame's cap.

#include "ZEDI/Features/DetectionKeypointExtractor.h"
#include "ZEDI/ImageTargets/Detection/KeypointExtractor.h"

class FrameKeypointExtractor final : public DetectionKeypointExtractor
{
public:
    void Extract(const KitImage8* const levels[3], const ZEDI::Kit::KitBitMask* mask, uint32_t wanted,
                 KitArray<FrameFeature>* out) override;
    bool ExtractWithinBudget(const KitImage8* const levels[3], const ZEDI::Kit::KitBitMask* mask, uint32_t wanted,
                             KitArray<FrameFeature>* out, TimeBudget* budget) override;
    void RestartBudgeted() override;

private:
    KeypointExtractor extractor_;
    BudgetedExtraction budgeted_;
};
