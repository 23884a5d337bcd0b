#pragma once
// A straight line through a handful of edge points, as the marker corners and
// the image targets' outline checks fit them.

#include "ZEDI/Kernels/PointF.h"

#include <cstdint>

namespace ZEDI::Kit {

struct LineF {
    float a, b, c;  // a x + b y + c = 0
};

// Through both points for two; else the better, by summed absolute residuals,
// of the two axis fits about the points' mean.
LineF FitLine(const PointF* points, int32_t count);

// The determinant of two lines' normals, zero when they are parallel, and
// where they cross for a determinant that is not.
float CrossingDeterminant(const LineF& l1, const LineF& l2);
PointF Crossing(const LineF& l1, const LineF& l2, float determinant);

// The unit normal of the side from a to b, two distinct points, that points
// away from centre.
PointF OutwardNormal(PointF a, PointF b, PointF centre);

}  // namespace ZEDI::Kit
