#pragma once
// Reading a small frame marker's ring by fitting the picture itself. Below
// 20 pixels a code cell is under a pixel deep and blurred over its
// neighbours, and a shadow's edge across the marker leaves no one paper
// level along a line across the ring. Here every pixel around the ring is
// taken as paper darkened by the blurred frame and code cells that cover it,
// the paper's own grey being the picture closed over squares wider than the
// ring and the darkness a share of that grey above the picture's black
// (InkBlack); the identifier whose dark cells explain the darkness best is
// read when no other explains it nearly as well and the ink across the ring
// (RingDarkness.h) named it too, if too faintly to be taken alone, or when
// it explains the darkness decisively better. Below 14 pixels it must stay
// the best at most outlines a fraction of a cell's depth about the one given,
// and no outline grown or shrunk a little may explain the darkness far
// better by another word.

#include "ZEDI/Markers/Camera.h"
#include "ZEDI/Markers/CodeDecoding.h"
#include "ZEDI/Markers/RingDarkness.h"

#include <limits>

class KitImage;

namespace ZEDI::Kit {

class GreyConverter;

// Among ids (all when null); false when the quadrilateral's surroundings
// leave the image, no reading stands far enough above the others, or the
// best is not the expected reading of the ink and fits short of
// decisiveMargin better than any other; an expected reading of the ink
// stepped at a shadow's edge names it only where the next best word differs
// from it beyond the cells at the ends of the sides. bestId, when given,
// receives the identifier that fits best, taken or not (-1 when none fits),
// and bestMargin how much better it fits than any other, in noise units.
// widelyBlurred, when given, is set when the ring is best explained blurred
// wider than the widest of the fit's fixed blurs, a sigma of one pixel: the
// blur then measured is what the fit models.
bool ReadRingByFit(const KitImage& image, const PointF corners[4], GreyConverter& converter, const FrameIds* ids,
                   const RingDarknessReading& expected, DecodedId& decoded, int32_t* bestId = nullptr,
                   float* bestMargin = nullptr, float decisiveMargin = std::numeric_limits<float>::infinity(),
                   bool* widelyBlurred = nullptr);

// The identifier among ids that the fit names by decisiveMargin or more at
// the blur the ring shows: each blur of the fit's, and wider ones up to two
// pixels, weighed on the pixels the widest reaches, the one leaving the least
// darkness unexplained. False where none is named so firmly, the ink it
// needs is not that of print on paper, or the ring cannot be fitted.
bool ReadRingByFitAtMeasuredBlur(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                 const FrameIds* ids, float decisiveMargin, DecodedId& decoded);

// The word the fit at the blur the ring shows names best and how much
// better than any other in noise units; false where the ink it needs is not
// that of print on paper or the ring cannot be fitted.
struct MeasuredBlurNaming {
    DecodedId decoded{};
    float margin = 0;
};
bool NameRingByFitAtMeasuredBlur(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                 const FrameIds* ids, MeasuredBlurNaming& naming);

// The outline moved to where the frame and the code cells, each cell's ink
// free and the whole blurred as the ring shows, explain the pixels about the
// ring best: a fit of the outline that no word decides. False, the corners
// left, where the ring cannot be fitted or a corner would move far.
bool FitOutlineToRingPixels(const KitImage& image, PointF corners[4], GreyConverter& converter);
// Whether the fit names id best at the outline given and at every outline
// about it shifted by a fraction of a cell's depth (as below 14 pixels a fit
// reading must hold at most of them).
bool FitHoldsAtEveryShiftedOutline(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                   const FrameIds* ids, int32_t id);
// The word the fit names best among ids and the next best of another
// layout, each an identifier in its orientation, and how much better the
// best explains the ring, in noise units. False where the ring cannot be
// fitted or the best needs ink unlike print on paper.
bool FitBestAndRunnerUp(const KitImage& image, const PointF corners[4], GreyConverter& converter, const FrameIds* ids,
                        DecodedId& best, DecodedId& runnerUp, float& margin);
// The identifier among ids the fit names best, and by how much better than
// any other in noise units, with the pixels where the paper's grey steps as
// across a shadow's edge left out: there the paper closed over squares wider
// than the ring takes one side's grey for the other's along the step. False
// where the paper nowhere steps within the ring's pixels or the ring cannot
// be fitted.
bool FitRingOffPaperSteps(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                          const FrameIds* ids, int32_t& bestId, float& bestMargin);

// A straight smear of length pixels along angle (radians, in the picture)
// over a blur of sigma alike in every direction.
struct RingSmear {
    float sigma = 0;
    float angle = 0;
    float length = 0;
};

// The smear that explains the ring's darkness best as identifier id lays it
// out (in any orientation), among straight smears of one to three pixels in
// eight directions over the fit's fixed blurs; false where the ring cannot be
// fitted or no smear explains it clearly better than the blurs alike in every
// direction.
bool MeasureRingSmear(const KitImage& image, const PointF corners[4], GreyConverter& converter, int32_t id,
                      RingSmear& smear);

// The identifier among ids whose layout under smear explains the ring's
// darkness best and by how much better than any other, in noise units;
// false where the ring cannot be fitted.
bool FitRingSmeared(const KitImage& image, const PointF corners[4], GreyConverter& converter, const FrameIds* ids,
                    const RingSmear& smear, int32_t& bestId, float& bestMargin);

}  // namespace ZEDI::Kit
