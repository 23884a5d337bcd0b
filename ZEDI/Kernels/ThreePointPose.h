#pragma once

#include "ZEDI/Kernels/KernelRecords.h"

#include <cstdint>

namespace ZEDI::Kit
{

// Every pose (at most four, 12 floats each) that maps the first three world
// points of the set exactly onto their normalised image points (Grunert's
// quartic), with all three points in front of the camera. count is set to 0
// first; collinear image or world points leave it 0.
void SolvePoseThreePoints(const CorrespondenceSet* set, float* poses, int32_t* count);

// Real roots of a x^4 + b x^3 + c x^2 + d x + e (a != 0) to single precision,
// in the order found; returns their number (at most 4).
int32_t SolveQuarticReal(float a, float b, float c, float d, float e, float* roots);

} // namespace ZEDI::Kit
