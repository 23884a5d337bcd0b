#pragma once
// The orientation difference most of a target's matches agree on: a view of
// the target turns every correct match by about the same angle.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Features/FeatureMatch.h"

#include <cstdint>

constexpr uint32_t kOrientationBins = 64;

// Over the matches of the target index, in 1/1024 turn (within one bin of
// 0 .. 1023; slightly below 0 near the seam). The histograms are scratch.
int32_t DominantOrientation(int32_t histogram[kOrientationBins], int32_t smoothed[kOrientationBins],
                            const KitArray<FeatureMatch>& matches, uint16_t targetIndex);

// The distance of two orientations (1/1024 turn) around the circle, 0 .. 512.
int32_t OrientationDistance(int32_t a, int32_t b);
