#pragma once
// Corner finding on a traced outline. Method 1 splits the outline's sides
// recursively where it deviates from a straight line; method 2 takes the
// outline's main axis and looks for two corners near each of its ends.

#include "ZEDI/Markers/Fiducial.h"

namespace ZEDI::Kit {

// Both bounding-box sides within [min, max]; false for an empty outline.
bool ContourSizeInRange(const Contour& contour, int32_t min, int32_t max);
void ReverseContour(Contour& contour);
// The index of the point farthest from point 0 (lowest index on ties, 0 when
// none is apart from it).
int32_t FarthestPoint(const Contour& contour);
// Method 1: stores four distinct corners in descending index order.
bool FindQuadCorners(Contour& contour);

// Method 2, on outlines wider or higher than limit.
bool ContourExtentAbove(const Contour& contour, int32_t limit);
// Stores four corners, descending with keepTraceOrder, ascending otherwise.
bool FindQuadCornersByAxis(Contour& contour, bool keepTraceOrder);

}  // namespace ZEDI::Kit
