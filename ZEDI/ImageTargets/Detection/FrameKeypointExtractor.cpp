#include "ZEDI/ImageTargets/Detection/FrameKeypointExtractor.h"

void FrameKeypointExtractor::Extract(const KitImage8* const levels[3], const ZEDI::Kit::KitBitMask* mask, uint32_t,
                                     KitArray<FrameFeature>* out)
{
    extractor_.ExtractPyramidKeypoints(*levels[0], levels[1], levels[2], mask, out);
}

bool FrameKeypointExtractor::ExtractWithinBudget(const KitImage8* const levels[3], const ZEDI::Kit::KitBitMask* mask,
                                                 uint32_t wanted, KitArray<FrameFeature>* out, TimeBudget* budget)
{
    return extractor_.ExtractPyramidKeypointsWithinBudget(*levels[0], levels[1], levels[2], mask, wanted, out,
                                                          &budgeted_, budget);
}

void FrameKeypointExtractor::RestartBudgeted()
{
    budgeted_.state = 0;
    for (LevelExtractionJob& job : budgeted_.jobs) {
        job.step = 0;
    }
}
