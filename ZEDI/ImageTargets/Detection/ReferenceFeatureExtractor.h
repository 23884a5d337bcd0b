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
    // The keypoint extractor places a level's features by that level's pixel
    // indices alone. With the sides of the picture the levels were resampled
    // from, each feature is moved to the point of the picture it shows
    // instead: the target's corners are the picture's outer pixel edges, and
    // the rescaler centres level pixel i on picture pixel (i + 0.5) / scale.
    // Zero sides (the default) keep the extractor's own placement.
    void PlaceOnSource(int32_t width, int32_t height);

private:
    void MoveOntoSource(const KitImage8& level, ReferenceFeature& feature) const;

    KeypointExtractor extractor_;
    int32_t sourceWidth_ = 0;
    int32_t sourceHeight_ = 0;
};
