#include "ZEDI/Markers/RingReadingChecks.h"

#include "ZEDI/Markers/CornerRefinement.h"
#include "ZEDI/Markers/EdgeCornerFit.h"
#include "ZEDI/Markers/FrameRingLayout.h"
#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/RingFit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace ZEDI::Kit {

// On a ring of 12 to 20 pixels a corner off by half a pixel moves a cell's
// ink into the next, so the ink can name a neighbour a bit away in all four
// copies. An ink reading there stands only when the straight ink of the
// outlines given names no other identifier; below the rival check's side
// also when the outline scaled as far as an outline may be off names none;
// and below the fit check's side when the fit of every pixel names none
// other, or, where the ink names it far above every other, names none other
// by a clearly wider margin. beyondDoubt is cleared for a reading that
// stands only on the fit's word.
constexpr float kCheckScales[] = {0.94f, 0.97f, 1.0f, 1.03f};
constexpr float kRivalSignificance = 3;
constexpr float kUncheckedMargin = 30;
// Copies of at most one bit in nine beyond an even split agree.
constexpr float kEvenSplitConfidence = 0.6f;
constexpr float kRivalFitShare = 1.4f;
// A ring seen steeply leaves one of its outlines off along its short sides,
// whose ink then names a rival; the fit of every pixel settles it when it
// names the reading far above every other. Only with a side this long, and
// below the rival check's side only on a ring seen steeply: on a square
// ring that small the fit names a neighbour by a bit as decisively as the
// identifier shown.
constexpr float kFitSettlesSide = 16;

namespace {

// Whether the ink measured across the ring names no identifier but id far
// enough above the noise to rival it, by at least rivalMargin.
bool DarknessNamesNoOther(const float darkness[36], const FrameIds* ids, int32_t id, float rivalMargin)
{
    const RingDarknessReading rival = MatchRingDarkness(darkness, ids);
    return rival.id == id || rival.significance < kRivalSignificance || rival.margin < rivalMargin;
}

}  // namespace

// The same for the ink across the ring within corners; true where it cannot
// be measured.
bool InkNamesNoOther(const KitImage& image, const PointF corners[4], GreyConverter& converter, const FrameIds* ids,
                     int32_t id, float rivalMargin)
{
    float darkness[36];
    return !MeasureRingDarkness(image, corners, converter, darkness) ||
           DarknessNamesNoOther(darkness, ids, id, rivalMargin);
}

FittedRing FitRing(const KitImage& image, const PointF corners[4], GreyConverter& converter, const FrameIds* ids)
{
    DecodedId unused{};
    FittedRing fitted;
    ReadRingByFit(image, corners, converter, ids, RingDarknessReading{}, unused, &fitted.id, &fitted.margin,
                  std::numeric_limits<float>::infinity(), &fitted.widelyBlurred);
    return fitted;
}

FittedRing FitAtCornersFittedToTheInk(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                      const FrameIds* ids)
{
    PointF inkFitted[4];
    std::copy(corners, corners + 4, inkFitted);
    RefineTinyQuad(inkFitted, image, converter);
    return FitRing(image, inkFitted, converter, ids);
}

namespace {

// Whether the fit at a reading's outline leaves the ink's reading
// unjudged: it names the reading's identifier, or none, or, from the fit
// check's side on, where the ink is measured above the picture's black,
// another identifier less firmly than a fit reads one while the cells split
// at the ink's middle agree with their copies as a small ring's plain
// reading must. Under noise or at low contrast a fit that weak names a
// neighbour by a few noise units where the ink names the identifier shown;
// where the copies disagree more, blur or a shadow's edge has moved a cell's
// ink into its neighbour's, and the ink can name that neighbour as firmly.
bool FitLeavesInkReading(const FittedRing& fit, const DecodedId& decoded, float side)
{
    return fit.id == decoded.id || fit.id < 0 ||
           (side >= kFitCheckSide && decoded.confidence >= kSmallRingConfidence && fit.margin < kFirmFitMargin);
}

// Whether, on a ring from the fit check's side on not seen steeply, the ink
// at one of the count outlines from first on, read after the reading's own,
// names an identifier other than id above the noise by half the margin at
// which an ink reading takes one. Blurred over a cell, a shadow's edge across
// the ring leaves the paper the fit takes under part of the ring off its
// level there, and the fit at every outline names a neighbour as firmly as
// the identifier shown, while the ink, taken against the paper beside each
// line across the ring, still tells that cell apart at the outline fitted
// across the sides: the fit does not settle a rivalry against such ink. (On
// a ring seen steeply those outlines lie off along the short sides, and
// their ink names a rival that firmly while the fit names the one shown.)
bool InkOfALaterOutlineNamesARivalFirmly(OutlineFits& fits, int32_t read, int32_t first, int32_t count, int32_t id)
{
    const PointF* at = fits.outlines[read];
    const float side = ShorterSide(at);
    if (side < kFitCheckSide || LongerSide(at) >= kFitSettlesStretch * side) {
        return false;
    }
    for (int32_t c = first; c < first + count; ++c) {
        const RingDarknessReading* ink = fits.InkOf(c);
        if (ink != nullptr && ink->id != id && ink->significance >= kRivalSignificance &&
            ink->margin >= kFirmRivalMargin) {
            return true;
        }
    }
    return false;
}

}  // namespace

// others[0] to others[otherCount - 1] are the outlines whose ink stands
// against the reading where it names another by rivalMargin, besides the
// straight ink of the reading's own outline (the ink with a step at a
// shadow's edge can name a neighbour the straight ink does not).
// againstAll is set when the fit turns the reading away naming another
// identifier as firmly as it reads one and clearly more firmly than the ink
// names its own: the fit weighs every pixel, the ink only the lines across
// the cells. The reading is the one at fits' outline read, the others
// those from firstOther on; readAfter tells they were read after it.
bool InkReadingStands(OutlineFits& fits, int32_t read, int32_t firstOther, int32_t otherCount, bool readAfter,
                      float rivalMargin, const DecodedId& decoded, bool& beyondDoubt, bool& againstAll)
{
    const KitImage& image = fits.image;
    const PointF* corners = fits.outlines[read];
    const PointF (*others)[4] = fits.outlines + firstOther;
    GreyConverter& converter = fits.converter;
    const FrameIds* ids = fits.ids;
    const int32_t id = decoded.id;
    beyondDoubt = true;
    againstAll = false;
    RingDarknessReading expected;
    expected.id = id;
    expected.orientation = decoded.orientation;
    const auto fitSettlesRivalry = [&] {
        beyondDoubt = false;
        DecodedId fitted{};
        const float shorter = ShorterSide(corners);
        const float longer = LongerSide(corners);
        const bool steepOrLarge = shorter >= kRivalCheckSide || longer >= kFitSettlesStretch * shorter;
        return longer >= kFitSettlesSide && steepOrLarge &&
               !(readAfter && InkOfALaterOutlineNamesARivalFirmly(fits, read, firstOther, otherCount, id)) &&
               ReadRingByFit(image, corners, converter, ids, expected, fitted);
    };
    const auto namesNoOther = [&](const PointF* other) {
        return InkNamesNoOther(image, other, converter, ids, id, rivalMargin);
    };
    if (!InkNamesNoOther(image, corners, converter, ids, id) ||
        !std::all_of(others, others + otherCount, namesNoOther)) {
        return fitSettlesRivalry();
    }
    if (ShorterSide(corners) >= kRivalCheckSide) {
        return true;
    }
    float margin = 0;
    bool namedAsGiven = false;
    for (const float scale : kCheckScales) {
        PointF scaled[4];
        ScaleAboutCentre(corners, scale, scaled);
        float darkness[36];
        if (!MeasureRingDarkness(image, scaled, converter, darkness)) {
            continue;
        }
        const RingDarknessReading rival = MatchRingDarkness(darkness, ids);
        if (rival.id != id && rival.significance >= kRivalSignificance) {
            return fitSettlesRivalry();
        }
        namedAsGiven = namedAsGiven || (scale == 1.0f && rival.id == id);
        margin = scale == 1.0f && rival.id == id ? rival.margin : margin;
    }
    // Up to the rival check's side the fit judges too a reading the ink of
    // the outline as given does not name: the reading came from a scaled
    // outline, which can shift a cell's ink into its neighbour's. It judges
    // as well one whose ink names it short of beyond doubt while the cells
    // split at the ink's middle disagree with their copies about as often
    // as they agree: a blur as wide as a cell leaves no level that splits
    // them, and the ink of a neighbour nearly as likely, while the fit
    // weighs every pixel under that blur. And it judges one short of beyond
    // doubt where outlines were read after its own and the fit at none of
    // them names it: the ink taken above the picture's black reads as firmly
    // in shade as in light, and at an outline a little off names a neighbour
    // by a bit as firmly as an ink reading takes one, while the fits of the
    // pixels name other words.
    const bool evenlySplit = decoded.confidence < kEvenSplitConfidence && margin < kUncheckedMargin;
    const auto fitOfALaterOutlineNamesIt = [&] {
        for (int32_t c = firstOther; c < firstOther + otherCount; ++c) {
            if (fits.Of(c).id == id) {
                return true;
            }
        }
        return false;
    };
    if (ShorterSide(corners) >= kFitCheckSide && namedAsGiven && !evenlySplit &&
        (margin >= kUncheckedMargin || !readAfter || otherCount == 0 || fitOfALaterOutlineNamesIt())) {
        return true;
    }
    const FittedRing& fit = fits.Of(read);
    // The ink's margin and the fit's are weighed against each other: a
    // reading beyond doubt by the ink stands against a fit naming another
    // only where that fit is not clearly firmer.
    const bool fitAgrees = FitLeavesInkReading(fit, decoded, ShorterSide(corners));
    beyondDoubt = margin >= kUncheckedMargin;
    const bool stands = fitAgrees || (beyondDoubt && fit.margin < kRivalFitShare * margin);
    againstAll = !stands && fit.margin >= std::max(kFirmFitMargin, kRivalFitShare * margin);
    return stands;
}

// Below the fit check's side a plain reading whose copies disagree stands
// only where the ink of its outline names no other identifier, even too
// faintly to read it, or the fit of the outline names the reading: a cell
// under a pixel deep can split at one level either way. Where the lines
// across the ring show no frame darker than the paper beside it, as against
// a dark surround, or name no identifier far enough above their noise to
// rival one, the ink says nothing and the fits alone judge: the
// reading stands unless the fit at one of the marker's outlines names
// another identifier as firmly as a fit reads one: along the sides of a ring
// that small the refined outline can lie off far enough that its fit names
// nothing firmly, while the fit at the outline fitted across them names the
// identifier shown.
bool InkAndFitDoubtTinyPlainReading(OutlineFits& fits, int32_t count, int32_t read, const DecodedId& decoded)
{
    const PointF* corners = fits.outlines[read];
    if (decoded.confidence >= 1 || ShorterSide(corners) >= kFitCheckSide) {
        return false;
    }
    if (const RingDarknessReading* ink = fits.InkOf(read); ink != nullptr && ink->significance >= kRivalSignificance) {
        return ink->id != decoded.id && fits.Of(read).id != decoded.id;
    }
    for (int32_t c = 0; c < std::max(count, read + 1); ++c) {
        const FittedRing& fit = fits.Of(c);
        if (fit.id >= 0 && fit.id != decoded.id && fit.margin >= kFirmFitMargin) {
            return true;
        }
    }
    return false;
}

// From the fit check's side up to the rival check's a plain reading whose
// copies disagree was split at one level across cells a pixel deep, at an
// outline up to a pixel off, where a cell blurred over its neighbour splits
// either way. The best corners there are, those fitted to the ink across the
// ring and those fitted to the frame's outer edge, are placed within a
// fraction of a cell, and the fit of every pixel at both naming one other
// identifier as firmly as a fit reads one is two measures agreeing against
// the split, unless the ink at one of them reads the split's word: a smear
// along one direction, which the fit does not model, can draw it to another
// word at both, while the ink across the ring keeps each cell's.
int32_t FitsAtBestCornersNameOneRival(OutlineFits& fits, const DecodedId& decoded)
{
    const PointF* refined = fits.outlines[0];
    const float side = ShorterSide(refined);
    if (decoded.confidence >= 1 || side < kFitCheckSide || side >= kRivalCheckSide) {
        return -1;
    }
    const auto namesARivalFirmly = [&](const FittedRing& fit) {
        return fit.id >= 0 && fit.id != decoded.id && fit.margin >= kFirmFitMargin;
    };
    const FittedRing& inkFit = fits.AtInkFittedCorners();
    if (!namesARivalFirmly(inkFit)) {
        return -1;
    }
    const PointF* edgeFitted = fits.EdgeFittedCorners();
    if (edgeFitted == nullptr) {
        return -1;
    }
    const FittedRing& edgeFit = fits.AtEdgeFittedCorners();
    if (!namesARivalFirmly(edgeFit) || edgeFit.id != inkFit.id) {
        return -1;
    }
    for (const PointF* corners : {fits.InkFittedCorners(), edgeFitted}) {
        DecodedId ink{};
        if (ReadRingByDarkness(fits.image, corners, fits.converter, fits.ids, ink) && ink.id == decoded.id) {
            return -1;
        }
    }
    return inkFit.id;
}

// Below the rival check's side an ink reading falls to the firmest fit of
// the marker's outlines where that names another identifier and the ink of
// another outline names it too, however faintly: two measures of the same
// pixels agreeing against it. It falls to that fit alone where the fit names
// the other by the decisive margin.

bool FirmestFitNamesARival(OutlineFits& fits, int32_t count, int32_t read, int32_t id)
{
    FittedRing firmest = fits.Of(read);
    for (int32_t c = 0; c < count; ++c) {
        if (c != read) {
            const FittedRing& fit = fits.Of(c);
            firmest = fit.margin > firmest.margin ? fit : firmest;
        }
    }
    if (firmest.id < 0 || firmest.id == id) {
        return false;
    }
    if (firmest.margin >= kDecisiveFitMargin) {
        return true;
    }
    for (int32_t c = 0; c < count; ++c) {
        const RingDarknessReading* ink = c == read ? nullptr : fits.InkOf(c);
        if (ink != nullptr && ink->id == firmest.id && ink->significance >= kRivalSignificance) {
            return true;
        }
    }
    return false;
}

// Below the fit check's side the ink across the ring and the fit of every
// pixel are two measures of cells half a pixel deep, and an outline or a
// paper level off by a fraction of a cell moves the ink of one cell into its
// neighbour's at every outline alike, which names the identifier a bit away.
// Where the fits at two of the marker's outlines name one neighbour of the
// ink's reading by a bit, however faintly, the picture does not tell which
// of the two is shown. (The fit of a blurred ring that names a word many
// bits away names no such misplaced cell.)
bool FitsOfTwoOutlinesNameOneNeighbour(OutlineFits& fits, int32_t count, int32_t read, int32_t id)
{
    const int32_t rival = fits.Of(read).id;
    if (rival < 0 || std::popcount(uint32_t(rival ^ id)) != 1) {
        return false;
    }
    for (int32_t c = 0; c < count; ++c) {
        if (c != read && fits.Of(c).id == rival) {
            return true;
        }
    }
    return false;
}

// Below the fit check's side an ink reading short of beyond doubt whose
// copies split about evenly is carried by the ink of a few cells: a blur
// along one direction shifts the cells of two sides into their neighbours',
// which the ink of every outline then names alike. It stands only where the
// fit of every pixel names it as firmly as a fit reads an identifier itself,
// or names it at another of the marker's outlines too.
bool EvenlySplitInkReadingUnbackedByFit(OutlineFits& fits, int32_t count, int32_t read, const DecodedId& decoded,
                                        bool beyondDoubt)
{
    if (beyondDoubt || decoded.confidence >= kEvenSplitConfidence) {
        return false;
    }
    const FittedRing& own = fits.Of(read);
    if (own.id == decoded.id && own.margin >= kFirmFitMargin) {
        return false;
    }
    for (int32_t c = 0; c < count; ++c) {
        if (c != read && fits.Of(c).id == decoded.id) {
            return false;
        }
    }
    return true;
}

// Below the fit check's side, where the fits at every other outline of the
// marker (two at least) name one identifier other than the reading, the
// firmest as firmly as a fit reads one, the reading stands only where the
// fit of its own outline names it by a tenth more: at cells half a pixel
// deep the fits of two outlines that agree weigh as much as a third's, and a
// fit naming its word about as firmly as they name theirs leaves open which
// word is shown.
constexpr float kClearlyFirmerFit = 1.1f;

bool FitsOfOtherOutlinesNameOneRival(OutlineFits& fits, int32_t count, int32_t read, int32_t id)
{
    int32_t rival = -1;
    int32_t others = 0;
    float firmest = 0;
    for (int32_t c = 0; c < count; ++c) {
        if (c == read) {
            continue;
        }
        const FittedRing& fit = fits.Of(c);
        if (fit.id < 0 || fit.id == id || (rival >= 0 && fit.id != rival)) {
            return false;
        }
        rival = fit.id;
        ++others;
        firmest = std::max(firmest, fit.margin);
    }
    const FittedRing& own = fits.Of(read);
    const float ownMargin = own.id == id ? own.margin : 0;
    return others >= 2 && firmest >= kFirmFitMargin && ownMargin < kClearlyFirmerFit * firmest;
}

// Below the fit check's side the outline fitted to the ink centres each side
// on the ink across it, so the ink there names the ring's identifier at
// least as firmly as at the outlines it was fitted from. Where it names the
// reading less firmly than the ink at every one of them, and the fit at none
// of them names it, the fitted corners moved off the cells, and the fit
// there, which alone names the word, fits a ring the picture does not show:
// the reading at the outline fitted to the ink is refused, unless the fit
// there names it by a tenth more than the margin a fit reads by.
bool InkFittedOutlineWeakensTheInk(OutlineFits& fits, int32_t shrinkable, int32_t read, int32_t id)
{
    if (read < shrinkable || shrinkable == 0 || ShorterSide(fits.outlines[read]) >= kFitCheckSide) {
        return false;
    }
    const RingDarknessReading* fitted = fits.InkOf(read);
    if (fitted == nullptr) {
        return false;
    }
    const float fittedMargin = fitted->id == id ? fitted->margin : 0;
    for (int32_t c = 0; c < shrinkable; ++c) {
        const RingDarknessReading* ink = fits.InkOf(c);
        if (ink == nullptr || ink->id != id || ink->margin <= fittedMargin) {
            return false;
        }
    }
    // The fits last: each costs a millisecond or two.
    const FittedRing& own = fits.Of(read);
    if (own.id == id && own.margin >= kClearlyFirmerFit * kFirmFitMargin) {
        return false;
    }
    for (int32_t c = 0; c < shrinkable; ++c) {
        if (fits.Of(c).id == id) {
            return false;
        }
    }
    return true;
}

// Below the fit check's side a reading the straight ink of its own outline
// does not name, read by the fit or by the ink with a step at a shadow's
// edge, falls where that straight ink names another identifier far enough
// above the noise to rival one by half the margin at which an ink reading
// takes one, the straight ink at none of the marker's other outlines names
// the reading, and the fit at its own outline names it short of the
// decisive margin: two measures of the same cells half a pixel deep naming
// different words firmly leave open which is shown. (Ink at another outline
// naming the reading tells the rival came from an outline lying off, as the
// whole pixels of an unrefined outline can.)
bool StraightInkNamesARivalFirmly(OutlineFits& fits, int32_t count, int32_t read, int32_t id)
{
    if (ShorterSide(fits.outlines[read]) >= kFitCheckSide) {
        return false;
    }
    const RingDarknessReading* ink = fits.InkOf(read);
    if (ink == nullptr || ink->id == id || ink->significance < kRivalSignificance || ink->margin < kFirmRivalMargin) {
        return false;
    }
    for (int32_t c = 0; c < count; ++c) {
        const RingDarknessReading* other = c == read ? nullptr : fits.InkOf(c);
        if (other != nullptr && other->id == id) {
            return false;
        }
    }
    const FittedRing& fit = fits.Of(read);
    return fit.id != id || fit.margin < kDecisiveFitMargin;
}

namespace {

// The one identifier other than id that the straight ink at every one of the
// first count outlines names above the noise, -1 where there is none, and
// the least and the firmest margin by which they name it.
int32_t InkRivalOfEveryOutline(OutlineFits& fits, int32_t count, int32_t id, float& least, float& firmest)
{
    int32_t rival = -1;
    least = std::numeric_limits<float>::infinity();
    firmest = 0;
    for (int32_t c = 0; c < count; ++c) {
        const RingDarknessReading* ink = fits.InkOf(c);
        if (ink == nullptr || ink->id == id || (rival >= 0 && ink->id != rival) ||
            ink->significance < kRivalSignificance) {
            return -1;
        }
        rival = ink->id;
        least = std::min(least, ink->margin);
        firmest = std::max(firmest, ink->margin);
    }
    return rival;
}

}  // namespace

// A shadow's edge across a ring of cells a pixel deep leaves the closed
// paper along the step on the wrong side's grey, and the fit of every pixel
// takes that error for a cell's ink: it can name a neighbour of the
// identifier shown firmly at every outline, and the faint ink stepped at the
// edge can confirm it. Off the step the paper is judged well, and there the
// fit names the word shown, by a margin far above any at which a fit names a
// neighbour of it; a rival named less firmly there, under light uneven
// enough to step the paper, leaves the reading be.
bool FitOffAShadowsEdgeNamesARival(OutlineFits& fits, int32_t read, int32_t id)
{
    const PointF* at = fits.outlines[read];
    const float side = ShorterSide(at);
    if (side < kFitCheckSide || side >= kRivalCheckSide || !PaperAroundTheRingSteps(fits.image, at, fits.converter)) {
        return false;
    }
    int32_t offId = -1;
    float offMargin = 0;
    return FitRingOffPaperSteps(fits.image, at, fits.converter, fits.ids, offId, offMargin) && offId != id &&
           offMargin >= kDecisiveFitMargin;
}

// From the fit check's side up to the strict reading's, a reading that the
// straight ink of none of the marker's outlines names falls where that ink at
// every one of them names one other identifier far enough above the noise to
// rival one by half the margin at which an ink reading takes one, and the fit
// names the reading at none of them by the decisive margin. Under a shadow's
// edge across the ring the paper the fit and the ink with a step take under
// part of it lies off its level, and both can name another word alike at
// every outline, while the straight ink, taken against the paper beside each
// line across the ring, names the one shown at every outline alike: one
// outline lying off names a rival at that outline alone. (A steep ring read
// at the corners fitted to its ink, where that ink names the rival less
// firmly, was read there because the outlines before lie off.)
bool InkOfEveryOutlineNamesOneRivalFirmly(OutlineFits& fits, int32_t count, int32_t id)
{
    float least = 0;
    float firmest = 0;
    if (InkRivalOfEveryOutline(fits, count, id, least, firmest) < 0 || least < kFirmRivalMargin) {
        return false;
    }
    // The fits last: each costs a millisecond or two.
    for (int32_t c = 0; c < count; ++c) {
        const FittedRing& fit = fits.Of(c);
        if (fit.id == id && fit.margin >= kDecisiveFitMargin) {
            return false;
        }
    }
    return true;
}

// From the fit check's side on, where the fit at a reading's outline names
// another identifier, whether the ink at another of the marker's outlines
// names the reading beyond doubt, more firmly than that fit names its word
// by the share the two are weighed by: an outline lying off by most of a
// pixel, or paper beside the frame that is not the sheet's, leaves the fit
// there explaining another ring, while the ink at the better outline names
// the identifier shown.
bool InkOfAnotherOutlineOutweighsTheFit(OutlineFits& fits, int32_t count, int32_t read, int32_t id)
{
    if (ShorterSide(fits.outlines[read]) < kFitCheckSide) {
        return false;
    }
    const float fitMargin = fits.Of(read).margin;
    for (int32_t c = 0; c < count; ++c) {
        const RingDarknessReading* ink = c == read ? nullptr : fits.InkOf(c);
        if (ink != nullptr && ink->id == id && ink->margin >= kUncheckedMargin &&
            fitMargin < kRivalFitShare * ink->margin) {
            return true;
        }
    }
    return false;
}

namespace {

// Whether the fit at corners fitted to the ink names another identifier than
// id by the margin at which it reads one alone there.
bool NamesARivalAsFirmlyAsAloneAtInkFittedCorners(const FittedRing& fit, int32_t id)
{
    return fit.id >= 0 && fit.id != id && fit.margin >= kSteepFitMargin;
}

// Seen steeply, from the steep ink-fitted side up to the strict reading's, a
// ring read at an outline refined along or fitted across its sides where the
// ink there names another identifier was read on the fit's word alone.
// Blurred, those outlines lie a pixel or more off along the short sides, and
// the fit at one of them can name a neighbour of the identifier shown
// decisively, while the ink's centre across each side, which blur keeps,
// places the corners fitted to the ink within a fraction of a cell: where the
// fit at no other of those outlines names the reading, it is refused if the
// fit at the corners fitted to the ink names another identifier by the
// margin at which it reads alone there. (Below that side the frame along the
// short sides lies within the blur of their edges, and those corners can lie
// as far off.)
bool FitAtInkFittedCornersNamesARival(OutlineFits& fits, int32_t shrinkable, int32_t read, int32_t id)
{
    const RingDarknessReading* ink = fits.InkOf(read);
    if (ink == nullptr || ink->id == id) {
        return false;
    }
    for (int32_t c = 0; c < shrinkable; ++c) {
        if (c != read && fits.Of(c).id == id) {
            return false;
        }
    }
    return NamesARivalAsFirmlyAsAloneAtInkFittedCorners(fits.AtInkFittedCorners(), id);
}

// Below the steep ink-fitted side a steep ring read on the fit's word at the
// corners fitted to its ink was read there because the frame along the short
// sides lies within the blur of their edges, and a smear or blur along them
// can leave those corners off by a fraction of a cell: the fit explains a ring
// the picture does not show. Where the ink across the ring there names
// another identifier above the noise and the fit at the corners fitted to the
// outer edge along each whole side names that same identifier as firmly as a
// fit reads one, two measures at two outlines agree against the fit alone,
// and the reading is refused.
bool InkAndFitAtEdgeFittedCornersNameARival(OutlineFits& fits, int32_t read, int32_t id)
{
    const RingDarknessReading* ink = fits.InkOf(read);
    if (ink == nullptr || ink->id == id || ink->significance < kRivalSignificance) {
        return false;
    }
    if (fits.EdgeFittedCorners() == nullptr) {
        return false;
    }
    const FittedRing& fit = fits.AtEdgeFittedCorners();
    return fit.id == ink->id && fit.margin >= kFirmFitMargin;
}

}  // namespace

// A steep ring's reading on the fit's word alone is weighed against the
// measures at the corners thought better placed than the reading's: those
// fitted to the ink for one read at the outlines refined along or fitted
// across the sides, those fitted to the edges for one read at the corners
// fitted to the ink.
bool SteepFitReadingFallsToBetterCorners(OutlineFits& fits, int32_t shrinkable, int32_t read, int32_t id)
{
    const PointF* at = fits.outlines[read];
    const float side = ShorterSide(at);
    if (side < kFitCheckSide || side >= kStrictReadingSide || LongerSide(at) < kFitSettlesStretch * side) {
        return false;
    }
    if (read >= shrinkable) {
        return side < kSteepInkFittedSide && InkAndFitAtEdgeFittedCornersNameARival(fits, read, id);
    }
    return side >= kSteepInkFittedSide && FitAtInkFittedCornersNamesARival(fits, shrinkable, read, id);
}

// The fit at an outline refined along or fitted across the sides can
// explain a neighbour of the ring shown where that outline lies off a
// fraction of a cell, while the corners fitted to the ink centre each side
// on the ink across it. Where the fit there names another identifier as
// firmly as a fit reads one and more firmly than the fit at the reading's
// outline names the reading, and the straight ink at one of the outlines
// the reading came from names that same one, however faintly, two measures
// of the ring agree against the fit at one outline, and the reading is
// refused.
bool InkAndFitAtInkFittedCornersNameOneRival(OutlineFits& fits, int32_t shrinkable, int32_t read, int32_t id)
{
    const float side = ShorterSide(fits.outlines[read]);
    if (read >= shrinkable || side < kFitCheckSide || side >= kStrictReadingSide || fits.Of(read).id != id) {
        return false;
    }
    const auto inkOfAnOutlineNames = [&](const auto& named) {
        for (int32_t c = 0; c < shrinkable; ++c) {
            if (const RingDarknessReading* ink = fits.InkOf(c); ink != nullptr && named(ink->id)) {
                return true;
            }
        }
        return false;
    };
    if (!inkOfAnOutlineNames([&](int32_t named) { return named >= 0 && named != id; })) {
        return false;
    }
    // The fit last: it costs a millisecond or two.
    const FittedRing& fit = fits.AtInkFittedCorners();
    return fit.id >= 0 && fit.id != id && fit.margin >= std::max(kFirmFitMargin, fits.Of(read).margin) &&
           inkOfAnOutlineNames([&](int32_t named) { return named == fit.id; });
}

namespace {

// The ink across the ring within corners, above the noise as a rival's must
// be; none where it cannot be measured or is not.
std::optional<RingDarknessReading> InkAboveTheNoise(const OutlineFits& fits, const PointF corners[4])
{
    float darkness[36];
    if (!MeasureRingDarkness(fits.image, corners, fits.converter, darkness)) {
        return std::nullopt;
    }
    const RingDarknessReading ink = MatchRingDarkness(darkness, fits.ids);
    return ink.significance >= kRivalSignificance ? std::optional<RingDarknessReading>(ink) : std::nullopt;
}

}  // namespace

// From the fit check's side up to the rival check's, an outline refined
// along or fitted across the sides can lie most of a pixel off, as beside a
// surround close beyond the sheet's margin, at low contrast or under blocks
// of compression, and move a cell's ink into its neighbour's: the ink and
// the fit there name that neighbour alike. The corners fitted to the
// frame's outer edge and those fitted to the ink are placed within a
// fraction of a cell; where the fit at the first names one other identifier
// as firmly as a fit reads one, and the ink at both names that same one
// above the noise, three measures at the best corners agree against the
// reading, and it is refused.
bool InkAndFitAtBestCornersNameOneRival(OutlineFits& fits, int32_t shrinkable, int32_t read, int32_t id)
{
    const float side = ShorterSide(fits.outlines[read]);
    if (read >= shrinkable || side < kFitCheckSide || side >= kRivalCheckSide) {
        return false;
    }
    const PointF* edgeFitted = fits.EdgeFittedCorners();
    if (edgeFitted == nullptr) {
        return false;
    }
    const std::optional<RingDarknessReading> edgeInk = InkAboveTheNoise(fits, edgeFitted);
    if (!edgeInk || edgeInk->id == id) {
        return false;
    }
    const std::optional<RingDarknessReading> inkFittedInk = InkAboveTheNoise(fits, fits.InkFittedCorners());
    if (!inkFittedInk || inkFittedInk->id != edgeInk->id) {
        return false;
    }
    // The fit last: it costs a millisecond or two.
    const FittedRing& fit = fits.AtEdgeFittedCorners();
    return fit.id == edgeInk->id && fit.margin >= kFirmFitMargin;
}

// Whether the ink of another of the marker's outlines reads an identifier
// other than id: up to the strict reading's side a plain reading whose
// copies disagree stands only where none does, as one outline a little off
// splits a cell blurred over its neighbour the wrong way.
bool InkOfAnotherOutlineNamesAnother(const KitImage& image, const PointF (*outlines)[4], int32_t count, int32_t read,
                                     GreyConverter& converter, const FrameIds* ids, int32_t id)
{
    for (int32_t c = 0; c < count; ++c) {
        DecodedId ink{};
        if (c != read && ReadRingByDarkness(image, outlines[c], converter, ids, ink) && ink.id != id) {
            return true;
        }
    }
    return false;
}

// A ring whose outline refined along the sides came out under the fit
// check's side is read last at corners fitted to every pixel about it; where
// those grow it to the fit check's side or more, against a surround close
// beyond the sheet's margin, they can be drawn off by a fraction of a cell,
// and the fit and the ink there name a word that the ink at no outline
// before names, while those outlines, placed each its own way, name one
// other word alike: above the noise at every one, and at one of them by half
// the margin at which an ink reading takes one.
bool InkOfEveryEarlierOutlineNamesOneRival(OutlineFits& fits, int32_t count, int32_t id)
{
    float least = 0;
    float firmest = 0;
    return InkRivalOfEveryOutline(fits, count, id, least, firmest) >= 0 && firmest >= kFirmRivalMargin;
}

// Whether the fit of every pixel at the edge-fitted outline names id, and
// the straight ink across the ring there names it too, at any significance,
// and so does the fit at one of the marker's outlines before it or at the
// outline fitted to its ink, or the fit at the edges names it by a decisive
// margin: blurred over more than a cell, the lines across a ring can all
// name a neighbour by one bit while the fit names the identifier shown,
// under a shadow's edge the fit can name a neighbour the straight ink does
// not, and at edge-fitted corners off by a fraction of a cell the ink and
// the fit there can name alike a word that the fit at no other outline of
// the marker names. Seen steeply and blurred, the outlines before it lie a
// pixel or more off, while the ink's centre across each side, which blur
// keeps, places the outline fitted to the ink within a fraction of a cell
// and apart from the edges.
bool InkAndFitsNameIt(const KitImage& image, const PointF (*outlines)[4], int32_t edgeFitted, GreyConverter& converter,
                      const FrameIds* ids, int32_t id)
{
    const FittedRing fit = FitRing(image, outlines[edgeFitted], converter, ids);
    if (fit.id != id) {
        return false;
    }
    if (fit.margin >= kDecisiveFitMargin) {
        return true;
    }
    float darkness[36];
    if (!MeasureRingDarkness(image, outlines[edgeFitted], converter, darkness) ||
        MatchRingDarkness(darkness, ids).id != id) {
        return false;
    }
    for (int32_t c = 0; c < edgeFitted; ++c) {
        if (FitRing(image, outlines[c], converter, ids).id == id) {
            return true;
        }
    }
    return FitAtCornersFittedToTheInk(image, outlines[0], converter, ids).id == id;
}

// A straight smear as long as a code cell along the sides moves each cell's
// ink along it into its neighbour's, and the fit of a blur alike in every
// direction and the ink then can name a neighbour of the identifier shown
// alike at every outline. Where the reading's layout explains the ring
// clearly better smeared along one direction, an ink reading falls where the
// fit at its own outline or one read before it names the reading under a blur
// alike in every direction but, once the smear is modelled, another
// identifier as firmly as a fit reads one: the smear decides against it. (A
// fit naming one rival either way reads an outline lying off, which the
// checks above weigh.)
bool SmearedFitNamesARival(OutlineFits& fits, int32_t count, int32_t read, int32_t id)
{
    RingSmear smear;
    const float cellLength = ShorterSide(fits.outlines[read]) * FrameRingLayout::kCellLength / FrameRingLayout::kUnits;
    if (!MeasureRingSmear(fits.image, fits.outlines[read], fits.converter, id, smear) || smear.length < cellLength) {
        return false;
    }
    for (int32_t c = 0; c < std::max(count, read + 1); ++c) {
        int32_t fitted = -1;
        float margin = 0;
        if (fits.Of(c).id == id &&
            FitRingSmeared(fits.image, fits.outlines[c], fits.converter, fits.ids, smear, fitted, margin) &&
            fitted != id && margin >= kFirmFitMargin) {
            return true;
        }
    }
    return false;
}

bool InkPrefersTheFitsWordToItsRunnerUp(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                        const DecodedId& word, const DecodedId& runnerUp)
{
    // The fit's runner-up is most often a neighbour of its word, apart in a
    // cell of each side: the ink there, measured along lines across the ring
    // rather than fitted pixel by pixel, weighs the two on its own.
    float darkness[36];
    if (!MeasureRingDarkness(image, corners, converter, darkness)) {
        return false;
    }
    FrameIds pair;
    pair.set(size_t(word.id));
    pair.set(size_t(runnerUp.id));
    const RingDarknessReading ink = MatchRingDarkness(darkness, &pair);
    return ink.id == word.id && ink.orientation == word.orientation;
}

namespace {

// Ink that names its word only with the paper of some lines stepped at a
// shadow's edge, too faintly to be taken alone, confirms the fit's word only
// where the two measures that judge the paper apart from that step do not
// agree on another: the straight ink, against the paper at each line's own
// ends, and the fit of the pixels off the step. A step placed across a cell
// of the shadow's blurred edge moves that cell's ink to its neighbour bit,
// and the fit, its paper closed across the same edge, errs alike there.
bool StraightInkAndFitOffTheStepNameOneRival(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                             const FrameIds* ids, int32_t id)
{
    float darkness[36];
    if (!MeasureRingDarkness(image, corners, converter, darkness)) {
        return false;
    }
    const int32_t straight = MatchRingDarkness(darkness, ids).id;
    int32_t offId = -1;
    float offMargin = 0;
    return straight != id && FitRingOffPaperSteps(image, corners, converter, ids, offId, offMargin) &&
           offId == straight;
}

// Seen steeply and blurred, a ring's outlines before the one fitted to its
// ink lie up to a pixel off along the short sides, and there the faint ink
// and the fit can agree on a neighbour of the word shown. At the corners
// fitted to the ink, whose centre the blur keeps, a fit naming another word
// as firmly as it reads one alone there outweighs that agreement where the
// fit at corners placed by another measure, fitted to the ring's pixels or
// to the frame's edges, names that word as firmly as a fit reads one: the
// corners fitted to the ink alone can lie off too, and then name a word far
// from the one shown.
bool SteepFitAtInkFittedCornersNamesARival(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                           const FrameIds* ids, int32_t id)
{
    if (LongerSide(corners) < kFitSettlesStretch * ShorterSide(corners)) {
        return false;
    }
    const FittedRing inkFitted = FitAtCornersFittedToTheInk(image, corners, converter, ids);
    if (!NamesARivalAsFirmlyAsAloneAtInkFittedCorners(inkFitted, id)) {
        return false;
    }
    const auto namesTheRival = [&](const PointF* at) {
        const FittedRing fit = FitRing(image, at, converter, ids);
        return fit.id == inkFitted.id && fit.margin >= kFirmFitMargin;
    };
    PointF pixelFitted[4];
    std::copy(corners, corners + 4, pixelFitted);
    if (FitOutlineToRingPixels(image, pixelFitted, converter) && namesTheRival(pixelFitted)) {
        return true;
    }
    PointF edgeFitted[4];
    std::copy(corners, corners + 4, edgeFitted);
    return FitCornersToEdges(edgeFitted, image, converter) && namesTheRival(edgeFitted);
}

}  // namespace

bool FaintInkConfirmationStands(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                const FrameIds* ids, const RingDarknessReading& ink, int32_t id, float fitMargin)
{
    // A fit reading by the decisive margin reads alone, whatever the ink;
    // below the fit check's side the ink is measured on the paper's whole
    // grey, and its readings are weighed apart.
    if (ink.id != id || fitMargin >= kDecisiveFitMargin || ShorterSide(corners) < kFitCheckSide) {
        return true;
    }
    return !(ink.stepped && StraightInkAndFitOffTheStepNameOneRival(image, corners, converter, ids, id)) &&
           !SteepFitAtInkFittedCornersNamesARival(image, corners, converter, ids, id);
}

// Below the fit check's side the fit confirms only ink that carries a code.
// Random ink split at its middle scores 3/8 as the plain decoder scores the
// copies of each bit (four alike a whole, three of four a half); on a ring
// seen about square on, ink that scores no better and names its word by
// under half the margin an ink reading takes one by names it by the match
// alone, while on cells half a pixel deep the fit can name another word as
// firmly as it reads one. There the fit reads only by the decisive margin,
// as where the ink names nothing. (Seen steeply, the copies on the short
// sides blur together while those on the long sides carry the code, and the
// copies disagree whatever the ink carries.)
constexpr float kChanceSplitConfidence = 0.375f;

RingDarknessReading InkTheFitMayConfirm(const RingDarknessReading& nearest, const PointF corners[4])
{
    const float side = ShorterSide(corners);
    if (side >= kFitCheckSide || LongerSide(corners) >= kFitSettlesStretch * side ||
        nearest.confidence > kChanceSplitConfidence || nearest.margin >= kFirmRivalMargin) {
        return nearest;
    }
    RingDarknessReading unconfirming = nearest;
    unconfirming.id = -1;
    return unconfirming;
}

}  // namespace ZEDI::Kit
