#pragma once
// The projective mapping from a normalised square to a marker's four corners,
// and the samplers that read its code cells or interior picture through it.
//
// Float mapping: M(-0.5, +0.5) = corner 0, M(-0.5, -0.5) = corner 1,
// M(+0.5, -0.5) = corner 2, M(+0.5, +0.5) = corner 3; not normalised.
// Fixed mapping: M(-0.5, -0.5) = corner 0, M(+0.5, -0.5) = corner 1,
// M(+0.5, +0.5) = corner 2, M(-0.5, +0.5) = corner 3; last element 1.0.

#include "ZEDI/Markers/Camera.h"

class KitImage;

namespace ZEDI::Kit {

class GreyConverter;
class PatternImage;

struct RingGrid {
    int32_t columns;
    int32_t rows;
    int32_t step;
};

bool HomographyFromCorners(const PointF corners[4], float m[9]);
bool HomographyFromCornersFixed(const PointQ16 corners[4], int32_t m[9]);
// The length of the quadrilateral's shortest side.
float ShorterSide(const PointF corners[4]);
// The length of its longest side.
float LongerSide(const PointF corners[4]);
// The mean of its corners.
PointF Centre(const PointF corners[4]);
// The quadrilateral scaled about its centre.
void ScaleAboutCentre(const PointF corners[4], float scale, PointF scaled[4]);
// The 36 cells of a frame marker's ring into a 6 x 6 pattern; false when a
// corner lies outside the image.
bool SampleFrameRing(const KitImage& image, const PointF corners[4], PatternImage& pattern, RingGrid grid,
                     float border, float m[9], GreyConverter& converter);
// One sample per pattern pixel, cell (i, j) at i * height + j.
bool SampleGrid(const KitImage& image, const PointF corners[4], PatternImage& pattern, float border, float m[9],
                GreyConverter& converter);
bool SampleGridFixed(const KitImage& image, const PointQ16 corners[4], PatternImage& pattern, int32_t border,
                     int32_t m[9], GreyConverter& converter);

}  // namespace ZEDI::Kit
