#pragma once

// Vector bodies of the point extremes: whole vectors of points from begin on,
// never reading past end. Each takes its points into found as the plain loop
// would and returns the first index left to the plain loop.

#include "ZEDI/Kernels/PointExtremes.h"

namespace ZEDI::Kit
{

int32_t TakeLinearExtremesAvx2(const int32_t* xy, int32_t begin, int32_t end, int32_t ox, int32_t oy, int32_t wx,
                               int32_t wy, PointExtremes& found);
int32_t TakeFarthestAvx2(const int32_t* xy, int32_t begin, int32_t end, int32_t ox, int32_t oy, PointBest& found);
// Points [0, returned) folded into bounds, which the caller seeds.
int32_t BoundsOfPointsAvx2(const int32_t* xy, int32_t count, PointBounds& bounds);

} // namespace ZEDI::Kit
