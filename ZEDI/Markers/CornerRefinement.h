#pragma once
// Sub-pixel marker corners: edge points where the grey level crosses a
// threshold near the two sides that meet at a corner, a line fitted to each
// side, and their intersection. The float form serves frame and simple-ID
// markers, the 16.16 form template markers.

#include "ZEDI/Kernels/LineFitting.h"
#include "ZEDI/Markers/Camera.h"
#include "ZEDI/Markers/LineRasterization.h"

class KitImage;

namespace ZEDI::Kit {

class GreyConverter;
class StageOwner;

struct LineQ16 {
    int32_t a, b, c;
};

// Bilinear grey at a 16.16 point (the edge sampler's colour weights).
int32_t SampleGreyBilinear(const KitImage& image, PointQ16 point, GreyConverter& converter);
// The same at each of count points, into grey.
void SampleGreyBilinear(const KitImage& image, const PointQ16* points, int32_t count, GreyConverter& converter,
                        int32_t* grey);
// count points along the side from start, each moved across the side (along
// normal, at most 6 steps) to where the grey level crosses threshold; false
// when a step leaves the image or no crossing is met.
bool FindEdgePoints(PointQ16 start, PointQ16 direction, PointQ16 normal, const KitImage& image,
                    GreyConverter& converter, int32_t threshold, PointQ16* points, int32_t count);
LineQ16 FitLineFixed(const PointQ16* points, int32_t count);
bool RefineCorner(PointF& corner, PointF toPrevious, PointF toNext, const KitImage& image, GreyConverter& converter,
                  int32_t threshold);
// A corner that cannot be refined keeps its integer position.
void RefineCorners(const KitPointInt corners[4], PointF out[4], const KitImage& image, GreyConverter& converter,
                   int32_t threshold);
// Each corner is refined at the level halfway between the darkest and the
// brightest grey within a few pixels of it. The threshold map is no measure
// of that: beside a marker on a plain background it is interpolated from
// tiles that hold only background and lies far above the edge's midpoint,
// which pushes the corners outwards.
void RefineCornersLocalThreshold(const KitPointInt corners[4], PointF out[4], const KitImage& image,
                                 GreyConverter& converter);
// Under uneven lighting (a non-uniform thresholder) each corner finds its
// own level; one threshold serves only a uniform thresholder.
void RefineCornersForThresholder(const StageOwner& owner, const KitPointInt corners[4], PointF out[4],
                                 const KitImage& image, GreyConverter& converter, int32_t threshold);
// The same from float corners near the outline, taken at their pixels; a
// corner that cannot be refined keeps its place.
void RefineCornersNearLocalThreshold(PointF corners[4], const KitImage& image, GreyConverter& converter);
// A quadrilateral a few pixels across: each side's line is fitted to where the
// grey falls three quarters of the way from the paper to the frame's darkest
// along profiles across the side's middle part, away from the other sides' blur;
// the corners become the lines' crossings. A side without enough profiles
// leaves its two corners in place.
void RefineSmallQuad(PointF corners[4], const KitImage& image, GreyConverter& converter);
// The same for a frame marker about 12 pixels across, its sides' lines fitted
// to the outer edges of the ink along the profiles: blur keeps the ink's
// centre, so each edge lies that centre less the depth the frame and the
// share of a dark cell beside it give, whatever the blur (a level between a
// thin frame's darkest and the paper lies further out the wider the blur).
void RefineTinyQuad(PointF corners[4], const KitImage& image, GreyConverter& converter);
// Whether across the middle of some side, coming from outside, a surround
// close beyond the sheet's margin differs from the paper: darker, the paper
// brightens onto the sheet from it (SheetStart); or brighter than the paper
// about the centre.
bool SurroundBeyondTheSheet(const PointF corners[4], const KitImage& image, GreyConverter& converter);
// The success of the last corner.
bool RefineCornersFixed(const KitPointInt corners[4], PointQ16 out[4], const KitImage& image,
                        GreyConverter& converter, int32_t threshold);

}  // namespace ZEDI::Kit
