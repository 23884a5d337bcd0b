#pragma once
// What the detection core needs of the keypoint extractor of the image-target
// side: the keypoints of up to three pyramid levels, at once or spread over
// frames under the core's time budget.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/FrameFeature.h"
#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/Features/TimeBudget.h"

#include <cstdint>

namespace ZEDI::Kit {
class KitBitMask;
}

class DetectionKeypointExtractor
{
public:
    virtual ~DetectionKeypointExtractor() = default;

    // Appends the keypoints of the levels (finest first; the second and
    // third may be null) outside the set bits of the mask. `wanted` is the
    // frame's keypoint cap (0: none); an extraction without budget may keep
    // its own count per level instead.
    virtual void Extract(const KitImage8* const levels[3], const ZEDI::Kit::KitBitMask* mask, uint32_t wanted,
                         KitArray<FrameFeature>* out) = 0;
    // Goes on with the budgeted extraction as far as the budget allows; true
    // once every level is done.
    virtual bool ExtractWithinBudget(const KitImage8* const levels[3], const ZEDI::Kit::KitBitMask* mask,
                                     uint32_t wanted, KitArray<FrameFeature>* out, TimeBudget* budget) = 0;
    // The next budgeted extraction starts from its first level.
    virtual void RestartBudgeted() = 0;
};
