#pragma once

#include "ZEDI/Kernels/Fast9.h"
#include "ZEDI/Kernels/KernelRecords.h"

#include <cstdint>
#include <vector>

namespace ZEDI::Kit
{

// FAST-9 corners (border 13) in raster order with their scores, keeping only
// those that no 8-neighbour corner matches or beats. The raw detections go
// to storage kept per thread and the outputs keep theirs, so steady calls
// allocate nothing.
void DetectFastCornersNms(const uint8_t* image, int32_t width, int32_t height, const uint8_t* mask,
                          int32_t maskWidth, int32_t maskHeight, int32_t threshold, std::vector<CornerPoint>* corners,
                          std::vector<int32_t>* scores);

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
