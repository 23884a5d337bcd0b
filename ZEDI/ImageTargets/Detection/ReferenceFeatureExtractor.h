#pragma once
// The keypoint extractor of the data-set builder behind the multi-scale
// extraction of a target made from a grey picture at run time, so that such
// a target is described as the targets of a data set's files are.

#include "ZEDI/Features/TargetFeatureExtraction.h"
#include "ZEDI/ImageTargets/Detection/KeypointExtractor.h"

class ReferenceFeatureExtractor final : public TargetFeatureExtractor
{
public:
    // The corner threshold; 0 or below keeps the extractor's own.
    void Configure(int32_t setting) override;
    // Only corners where the mask's high bit is set are kept.
    void Extract(const KitImage8& level, const KitImage8* mask, KitArray<FeatureRecord>* out) override;

private:
    KeypointExtractor extractor_;
};
