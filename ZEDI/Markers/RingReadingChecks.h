#pragma once
// The checks a frame marker's ring reading passes before it is taken: the
// ink across the ring and the fit of every pixel, at each of the marker's
// outlines, weighed against each other. Each definition tells the rule it
// keeps.

#include "ZEDI/Markers/CodeDecoding.h"
#include "ZEDI/Markers/CornerRefinement.h"
#include "ZEDI/Markers/EdgeCornerFit.h"
#include "ZEDI/Markers/GreyConverter.h"
#include "ZEDI/Markers/RingDarkness.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

class KitImage;

namespace ZEDI::Kit {

// Up to this shorter side the frame of a ring seen steeply is under 1.2
// pixels deep, within the blur of its short sides' edges, and those sides'
// cells under 1.6 pixels long. (Seen at 45 degrees a 20-pixel ring blurred
// by 1.35 pixels under a shadow's edge is fitted firmly as another word.)
inline constexpr float kSteepInkFittedSide = 18;
// Refined along the sides, fitted across them, fitted to the ink, fitted
// to the edges and fitted to every pixel.
inline constexpr int32_t kMostOutlines = 5;
// Below this shorter side a ring is small: its plain reading needs copies
// that agree as a small ring's must, and the fit of every pixel may read it.
inline constexpr float kStrictReadingSide = 30;
// Copies of at most one bit in nine disagree.
inline constexpr float kSmallRingConfidence = 8.0f / 9;
// Below these shorter sides an ink reading is checked against the ink at
// outlines scaled as far as an outline may be off, and against the fit of
// every pixel (InkReadingStands).
inline constexpr float kRivalCheckSide = 17;
inline constexpr float kFitCheckSide = 14;
// The fit's margin at which it reads an identifier itself.
inline constexpr float kFirmFitMargin = 20;
// A margin far above any at which a fit names a neighbour of the identifier
// shown: the fit reads by it alone, whatever the ink names.
inline constexpr float kDecisiveFitMargin = 200;
// Half the margin at which the ink reading takes an identifier.
inline constexpr float kFirmRivalMargin = 10;
// Seen steeply and under the steep ink-fitted side, a ring's cells along its
// short sides are under 1.6 pixels long, and a blur of a pixel mixes each
// one's ink with its neighbours' along the lines across the ring: the ink
// names a neighbour of the identifier shown as often as not, while the fit
// blurs the ring's layout as the picture did. At corners fitted to the ink,
// whose centre the blur keeps, the fit reads alone by a margin half the
// decisive one.
inline constexpr float kSteepFitMargin = 100;
// A ring whose longer side is this share of its shorter or more is seen
// steeply.
inline constexpr float kFitSettlesStretch = 1.25f;

// The identifier the fit of every pixel within the outline names best (-1
// when none) and by how much, whether or not it reads it.
struct FittedRing {
    int32_t id = -1;
    float margin = 0;
    bool widelyBlurred = false;
};
FittedRing FitRing(const KitImage& image, const PointF corners[4], GreyConverter& converter, const FrameIds* ids);
// The same at the corners refined from corners to the ink across the ring.
FittedRing FitAtCornersFittedToTheInk(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                      const FrameIds* ids);

// The fit and the ink of each of a marker's outlines, taken where first
// asked for: the checks after a reading ask for the same outlines' in turn.
struct OutlineFits {
    const KitImage& image;
    const PointF (*outlines)[4];
    GreyConverter& converter;
    const FrameIds* ids;
    std::optional<FittedRing> taken[kMostOutlines];
    std::optional<std::optional<RingDarknessReading>> inks[kMostOutlines];
    std::optional<std::array<PointF, 4>> inkFitted;
    std::optional<FittedRing> atInkFitted;
    std::optional<std::optional<std::array<PointF, 4>>> edgeFitted;
    std::optional<FittedRing> atEdgeFitted;

    const FittedRing& Of(int32_t c)
    {
        if (!taken[c]) {
            taken[c] = FitRing(image, outlines[c], converter, ids);
        }
        return *taken[c];
    }

    // Null where the ink across the ring cannot be measured.
    const RingDarknessReading* InkOf(int32_t c)
    {
        if (!inks[c]) {
            float darkness[36];
            inks[c] = MeasureRingDarkness(image, outlines[c], converter, darkness)
                          ? std::optional<RingDarknessReading>(MatchRingDarkness(darkness, ids))
                          : std::nullopt;
        }
        return inks[c]->has_value() ? &**inks[c] : nullptr;
    }

    // The first outline's corners fitted to the ink, and the fit there: a
    // millisecond or two, which several checks of one ring ask for.
    const PointF* InkFittedCorners()
    {
        if (!inkFitted) {
            inkFitted.emplace();
            std::copy(outlines[0], outlines[0] + 4, inkFitted->begin());
            RefineTinyQuad(inkFitted->data(), image, converter);
        }
        return inkFitted->data();
    }
    const FittedRing& AtInkFittedCorners()
    {
        if (!atInkFitted) {
            atInkFitted = FitRing(image, InkFittedCorners(), converter, ids);
        }
        return *atInkFitted;
    }

    // The first outline's corners fitted to the frame's outer edge, null
    // where they cannot be, and the fit there (asked only where they can).
    const PointF* EdgeFittedCorners()
    {
        if (!edgeFitted) {
            std::array<PointF, 4> corners;
            std::copy(outlines[0], outlines[0] + 4, corners.begin());
            edgeFitted = FitCornersToEdges(corners.data(), image, converter)
                             ? std::optional<std::array<PointF, 4>>(corners)
                             : std::nullopt;
        }
        return edgeFitted->has_value() ? (*edgeFitted)->data() : nullptr;
    }
    const FittedRing& AtEdgeFittedCorners()
    {
        if (!atEdgeFitted) {
            atEdgeFitted = FitRing(image, EdgeFittedCorners(), converter, ids);
        }
        return *atEdgeFitted;
    }
};

// Whether the ink across the ring within corners names no identifier but id
// far enough above the noise to rival it, by at least rivalMargin; true
// where it cannot be measured.
bool InkNamesNoOther(const KitImage& image, const PointF corners[4], GreyConverter& converter, const FrameIds* ids,
                     int32_t id, float rivalMargin = 0);

// Whether an ink reading at fits' outline read stands against the ink of
// the outlines from firstOther on and, on small rings, the fit of every
// pixel; the rule is told at the definition.
bool InkReadingStands(OutlineFits& fits, int32_t read, int32_t firstOther, int32_t otherCount, bool readAfter,
                      float rivalMargin, const DecodedId& decoded, bool& beyondDoubt, bool& againstAll);

// Below the fit check's side, whether a plain reading whose copies disagree
// is doubted by the ink of its outline or by the fits of the marker's
// outlines.
bool InkAndFitDoubtTinyPlainReading(OutlineFits& fits, int32_t count, int32_t read, const DecodedId& decoded);

// From the fit check's side up to the rival check's, the identifier other
// than a plain reading's, whose copies disagree, that the fits at the corners
// fitted to the ink and to the edges both name firmly where the ink at
// neither reads the plain word; -1 where there is none.
int32_t FitsAtBestCornersNameOneRival(OutlineFits& fits, const DecodedId& decoded);

// Below the rival check's side, whether an ink reading falls to the firmest
// fit of the marker's outlines naming another identifier.
bool FirmestFitNamesARival(OutlineFits& fits, int32_t count, int32_t read, int32_t id);

// Below the fit check's side, whether the fits at two of the marker's
// outlines name one neighbour of the ink's reading.
bool FitsOfTwoOutlinesNameOneNeighbour(OutlineFits& fits, int32_t count, int32_t read, int32_t id);

// Below the fit check's side, whether an ink reading whose copies split
// about evenly lacks the backing of a fit.
bool EvenlySplitInkReadingUnbackedByFit(OutlineFits& fits, int32_t count, int32_t read, const DecodedId& decoded,
                                        bool beyondDoubt);

// Below the fit check's side, whether the fits at every other outline name
// one rival more firmly than the reading's own fit names it.
bool FitsOfOtherOutlinesNameOneRival(OutlineFits& fits, int32_t count, int32_t read, int32_t id);

// Below the fit check's side, whether the ink at the corners fitted to the
// ink names the reading less firmly than at the outlines it came from.
bool InkFittedOutlineWeakensTheInk(OutlineFits& fits, int32_t shrinkable, int32_t read, int32_t id);

// Below the fit check's side, whether the straight ink at the reading's
// outline names another identifier firmly, unbacked by the ink of the
// marker's other outlines, against a fit short of decisive.
bool StraightInkNamesARivalFirmly(OutlineFits& fits, int32_t count, int32_t read, int32_t id);

// From the fit check's side up to the rival check's, whether, with a
// shadow's edge across the ring, the fit of the pixels off the edge names an
// identifier other than id by the decisive margin.
bool FitOffAShadowsEdgeNamesARival(OutlineFits& fits, int32_t read, int32_t id);

// Whether the straight ink at every one of the first count outlines names one
// identifier other than id firmly while the fit names id decisively at none.
bool InkOfEveryOutlineNamesOneRivalFirmly(OutlineFits& fits, int32_t count, int32_t id);

// From the fit check's side on, whether the ink at another outline names the
// reading beyond doubt against a fit naming another.
bool InkOfAnotherOutlineOutweighsTheFit(OutlineFits& fits, int32_t count, int32_t read, int32_t id);

// On a steep ring from the fit check's side up to the strict reading's,
// whether the fit at the corners fitted to the ink, or for a reading at those
// corners the ink there and the fit at the edge-fitted corners, refuse a
// fit-only reading.
bool SteepFitReadingFallsToBetterCorners(OutlineFits& fits, int32_t shrinkable, int32_t read, int32_t id);

// From the fit check's side up to the strict reading's, whether a reading
// the fit names at an outline refined along or fitted across the sides falls
// to the straight ink of one of those outlines and the fit at the corners
// fitted to the ink, firm and firmer than its own, naming one other
// identifier.
bool InkAndFitAtInkFittedCornersNameOneRival(OutlineFits& fits, int32_t shrinkable, int32_t read, int32_t id);

// From the fit check's side up to the rival check's, whether a reading at an
// outline refined along or fitted across the sides falls to the fit at the
// corners fitted to the edges and the ink there and at the corners fitted to
// the ink, naming one other identifier.
bool InkAndFitAtBestCornersNameOneRival(OutlineFits& fits, int32_t shrinkable, int32_t read, int32_t id);

// Whether the straight ink at every one of the first count outlines names one
// identifier other than id above the noise, and at one of them firmly; the
// rule is told at the definition.
bool InkOfEveryEarlierOutlineNamesOneRival(OutlineFits& fits, int32_t count, int32_t id);

// Whether the ink of another of the marker's outlines reads an identifier
// other than id.
bool InkOfAnotherOutlineNamesAnother(const KitImage& image, const PointF (*outlines)[4], int32_t count, int32_t read,
                                     GreyConverter& converter, const FrameIds* ids, int32_t id);

// Whether the fit and the ink at the edge-fitted outline, and a fit at an
// earlier or the ink-fitted outline, name id.
bool InkAndFitsNameIt(const KitImage& image, const PointF (*outlines)[4], int32_t edgeFitted, GreyConverter& converter,
                      const FrameIds* ids, int32_t id);

// From 14 to 30 pixels, whether a fit under the smear the ring's layout
// shows names another identifier as firmly as a fit reads one.
bool SmearedFitNamesARival(OutlineFits& fits, int32_t count, int32_t read, int32_t id);

// Whether the ink across the ring within corners, weighed between the fit's
// word and its runner-up alone, names the fit's word in its orientation;
// false where the ink cannot be measured.
bool InkPrefersTheFitsWordToItsRunnerUp(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                        const DecodedId& word, const DecodedId& runnerUp);

// Whether the fit's word id, named fitMargin better than any other, stands
// where the faint ink's reading ink confirmed it short of the decisive
// margin; the rules are told at the definition.
bool FaintInkConfirmationStands(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                const FrameIds* ids, const RingDarknessReading& ink, int32_t id, float fitMargin);

// The ink reading the fit of a tiny ring may take as confirming its word:
// none where the ink carries no code.
RingDarknessReading InkTheFitMayConfirm(const RingDarknessReading& nearest, const PointF corners[4]);

}  // namespace ZEDI::Kit
