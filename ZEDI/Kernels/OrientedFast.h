#pragma once

#include "ZEDI/Kernels/Fast9.h"
#include "ZEDI/Kernels/KernelRecords.h"

#include <cstdint>

namespace ZEDI::Kit
{

// FAST-9 corners (border 13) with scores, keeping only those that no
// 8-neighbour corner matches or beats. Returns a malloc'ed array in raster
// order (the caller frees it), or null with count 0 when none remain.
ScoredCorner* DetectFastCornersNms(const uint8_t* image, int32_t width, int32_t height, const uint8_t* mask,
                                   int32_t maskWidth, int32_t maskHeight, int32_t threshold, int32_t* count);

// Oriented features with a threshold that adapts from call to call towards
// `target` corners (never below 25). threshold and target are in/out: the
// next threshold and the number of features written.
void DetectOrientedFeatures(const uint8_t* image, int32_t width, int32_t height, const uint8_t* mask,
                            int32_t maskWidth, int32_t maskHeight, int32_t* threshold, int32_t* target,
                            uint32_t maxFeatures, OrientedFeature* features);

// The orientation of a 25 x 25 patch in 1/1024 turn, or -1 when its ring
// moments are too weak (a^2 + b^2 below 9 000 000).
int32_t PatchOrientation(const uint8_t* patch25);

} // namespace ZEDI::Kit
