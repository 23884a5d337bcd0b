#include "ZEDI/Markers/MarkerDetectorFrameSimpleId.h"

#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Markers/CodeDecoding.h"
#include "ZEDI/Markers/CornerRefinement.h"
#include "ZEDI/Markers/EdgeCornerFit.h"
#include "ZEDI/Markers/FrameRingLayout.h"
#include "ZEDI/Markers/GreyConverter.h"
#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/MarkerTargets.h"
#include "ZEDI/Markers/RingDarkness.h"
#include "ZEDI/Markers/RingFit.h"
#include "ZEDI/Markers/RingReadingChecks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace ZEDI::Kit {

namespace {

// Borders whose sampling rings run along the black frame just outside the
// code cells and along the white interior just inside them.
constexpr float kFrameRingBorder = 0.008f;
constexpr float kInteriorRingBorder = 0.122f;
// Below this shorter side the edge search along the sides, one pixel apart
// from the corners on, runs into the blur of the other side's frame.
constexpr float kSmallQuadSide = 50;
// Below this shorter side the frame is under a pixel deep.
constexpr float kInkFittedSide = 14;
// Below this shorter side a ring beside a surround is read at corners fitted
// to its pixels when every other outline leaves it unread.
constexpr float kSurroundPixelFitSide = 18;
// Half a steep ring's fit margin: a tiny ring beside a surround is read by
// the fit at corners fitted to its pixels by this much where the ink backs
// the word (ReadTinyRingByFitTheInkBacks).
constexpr float kInkBackedTinyFitMargin = kSteepFitMargin / 2;
constexpr float kNeighbourLevelsMinSide = 20;
// The ink across a ring names an identifier this far above the noise before
// the pixels are fitted to confirm it.
constexpr float kFitSignificance = 3;
// Both corners fitted to the ink and those fitted to every pixel have the
// fit at the blur the ring shows name its word by this margin, and no
// outline another word by it: far above the margins at which a fit names a
// neighbour at one outline alone.
constexpr float kAgreedFitMargin = 70;
// The outline of a small blurred marker comes out a little larger than its
// frame: its ink is read again within outlines shrunk about the centre.
constexpr float kShrunkRingScale = 0.96f;

// Below this difference between the interior and the frame beside a cell
// its share of the way between them is noise.
constexpr float kMinNeighbourContrast = 4;

// The code read again against the frame and the interior beside each cell:
// a shadow or a steep gradient across the marker leaves no one level that
// splits all 36 cells. First each cell against the middle of the two; then
// each cell as a share of the way from the frame to the interior, the shares
// split at the level that best separates them: a shadow darkens cell, frame
// and interior alike, and the blur leaves a dark cell's share below a bright
// one's wherever the middle falls. accepted(shares) judges each reading.
template <typename Accepted>
bool DecodeAgainstNeighbours(const KitImage& image, const PointF corners[4], const PatternImage& pattern,
                             RingGrid grid, GreyConverter& converter, bool middleSplit, const Accepted& accepted,
                             DecodedId& decoded)
{
    PatternImage dark;
    PatternImage bright;
    dark.Init(6, 6);
    bright.Init(6, 6);
    float unused[9];
    if (!SampleFrameRing(image, corners, dark, grid, kFrameRingBorder, unused, converter) ||
        !SampleFrameRing(image, corners, bright, grid, kInteriorRingBorder, unused, converter)) {
        return false;
    }
    PatternImage split;
    PatternImage shares;
    split.Init(6, 6);
    shares.Init(6, 6);
    for (int32_t i = 0; i < 36; ++i) {
        const int32_t frame = dark.Pixels()[i];
        const int32_t interior = bright.Pixels()[i];
        const int32_t cell = pattern.Pixels()[i];
        split.Pixels()[i] = cell > (frame + interior) / 2 ? 255 : 0;
        // Shares from -0.5 to 1.5 kept: noise takes some cells beyond the
        // frame or the interior, and cut off there they moved the split.
        const float share = float(cell - frame) / std::max(float(interior - frame), kMinNeighbourContrast);
        shares.Pixels()[i] = uint8_t(std::lround(std::clamp(64 + 128 * share, 0.0f, 255.0f)));
    }
    if (middleSplit && DecodeFrameId(split, decoded, 127) && accepted(false)) {
        return true;
    }
    return DecodeFrameId(shares, decoded, 127) && accepted(true);
}

// Inside or on the border of a convex quadrilateral of either winding.
bool Inside(PointF point, const PointF corners[4])
{
    int32_t turns[2] = {0, 0};
    for (int32_t k = 0; k < 4; ++k) {
        const PointF& a = corners[k];
        const PointF& b = corners[(k + 1) % 4];
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        turns[0] += cross >= 0;
        turns[1] += cross <= 0;
    }
    return turns[0] == 4 || turns[1] == 4;
}

// Two outlines of one marker: each holds the other's centre, or one the
// other's.
bool Overlap(const PointF a[4], const PointF b[4])
{
    return Inside(Centre(a), b) || Inside(Centre(b), a);
}

// The fit of every pixel alone names one of ids by margin, and the ink
// across the ring names no other identifier half as firmly as an ink
// reading takes one.
bool ReadByFitAlone(const KitImage& image, const PointF corners[4], GreyConverter& converter, const FrameIds* ids,
                    float margin, DecodedId& decoded, bool* widelyBlurred = nullptr)
{
    RingDarknessReading none;
    none.id = -1;
    return ReadRingByFit(image, corners, converter, ids, none, decoded, nullptr, nullptr, margin, widelyBlurred) &&
           InkNamesNoOther(image, corners, converter, ids, decoded.id, kFirmRivalMargin);
}

FrameIds ConfiguredFrameIds(MarkerDirectory& markers)
{
    FrameIds ids;
    for (size_t id = 0; id < ids.size(); ++id) {
        ids.set(id, markers.FindFrameIdMarker(int32_t(id)) != nullptr);
    }
    return ids;
}

}  // namespace

bool ReadFrameRing(const KitImage& image, const PointF corners[4], const PatternImage& pattern, RingGrid grid,
                   GreyConverter& converter, int32_t threshold, float minConfidence, const FrameIds* ids,
                   DecodedId& decoded, bool* inked, bool* byInk)
{
    // A bit whose copies tie is a guess, and on a small ring three cells
    // disagreeing with their copies leave a neighbouring identifier as
    // likely as the one read.
    const float side = ShorterSide(corners);
    const float needed = side < kStrictReadingSide ? std::max(minConfidence, kSmallRingConfidence) : minConfidence;
    const auto accepted = [&] { return decoded.confidence >= needed && decoded.tiedBits == 0; };
    // From the rival check's side on, where a plain reading is no longer
    // held against the ink, a cell blurred over its neighbour can still
    // split a level wrongly: a reading whose copies disagree stands there
    // only where the ink reads no other identifier.
    const auto inkAgrees = [&] {
        DecodedId ink{};
        return side < kRivalCheckSide || side >= kStrictReadingSide || decoded.confidence >= 1 ||
               !ReadRingByDarkness(image, corners, converter, ids, ink) || ink.id == decoded.id;
    };
    if (DecodeFrameId(pattern, decoded, threshold) && accepted() && inkAgrees()) {
        return true;
    }
    // Below this side the frame and the interior lie within a pixel of the
    // code cells, and their middle is no level to split a cell at. Their
    // shares still tell a cell in shadow, but are taken only when every copy
    // agrees and the identifier is one of those configured, and are sampled
    // only for a ring that holds a frame marker's ink: clutter seldom does,
    // and small clutter is most of a frame's outlines.
    const bool tiny = side < kNeighbourLevelsMinSide;
    const auto neighbourReading = [&](bool shares) {
        if (!accepted() || (ids != nullptr && !ids->test(size_t(decoded.id)))) {
            return false;
        }
        return (!tiny || (shares && ids != nullptr && decoded.confidence >= 1)) && inkAgrees();
    };
    if (!tiny && DecodeAgainstNeighbours(image, corners, pattern, grid, converter, true, neighbourReading, decoded)) {
        return true;
    }
    if (byInk != nullptr) {
        *byInk = true;
    }
    bool ringInked = false;
    RingDarknessReading nearest;
    const bool readByInk = grid.step == 2 && side < kSmallQuadSide &&
                           ReadRingByDarkness(image, corners, converter, ids, decoded, &ringInked, &nearest);
    if (inked != nullptr && ringInked) {
        *inked = true;
    }
    if (readByInk || (tiny && ringInked && DecodeAgainstNeighbours(image, corners, pattern, grid, converter, false,
                                                               neighbourReading, decoded))) {
        return true;
    }
    // The fit of every pixel costs a millisecond or two: only for a ring
    // whose ink named an identifier, if too faintly to take. The fit reads
    // alone by the decisive margin, whatever the ink names: below the fit
    // check's side the ink across cells half a pixel deep, foreshortened or
    // blurred, can name another identifier than the one shown, and above it,
    // blurred over a cell and more so on a ring seen steeply, whose cells are
    // shortened along its short sides, the lines across the ring mix each
    // cell's ink with its neighbours', while the fit blurs the ring's layout
    // as the picture did through the ring's own projection.
    const RingDarknessReading confirming = InkTheFitMayConfirm(nearest, corners);
    float fitMargin = 0;
    return side < kStrictReadingSide && nearest.significance >= kFitSignificance &&
           ReadRingByFit(image, corners, converter, ids, confirming, decoded, nullptr, &fitMargin,
                         kDecisiveFitMargin) &&
           FaintInkConfirmationStands(image, corners, converter, ids, confirming, decoded.id, fitMargin);
}

bool ReadSteepRingByFit(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                        const FrameIds* ids, DecodedId& decoded, bool widelyBlurredOnly)
{
    const float side = ShorterSide(corners);
    const float below = widelyBlurredOnly ? kStrictReadingSide : kSteepInkFittedSide;
    if (side < kInkFittedSide || side >= below || LongerSide(corners) < kFitSettlesStretch * side) {
        return false;
    }
    // Beyond 18 pixels only a ring the fit measures blurred wider than its
    // widest fixed blur: there the outlines before lie a pixel off. Ink
    // naming another identifier tells the cells apart after all.
    bool widelyBlurred = false;
    return ReadByFitAlone(image, corners, converter, ids, kSteepFitMargin, decoded, &widelyBlurred) &&
           (widelyBlurred || !widelyBlurredOnly);
}

bool ReadSteepRingByDecisiveFit(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                const FrameIds* ids, DecodedId& decoded)
{
    const float side = ShorterSide(corners);
    if (side < kSteepInkFittedSide || side >= kStrictReadingSide || LongerSide(corners) < kFitSettlesStretch * side) {
        return false;
    }
    return ReadByFitAlone(image, corners, converter, ids, kDecisiveFitMargin, decoded);
}

bool ReadShrunkRing(const KitImage& image, const PointF corners[4], RingGrid grid, GreyConverter& converter,
                    const FrameIds* ids, DecodedId& decoded)
{
    if (grid.step != 2 || ShorterSide(corners) >= kSmallQuadSide) {
        return false;
    }
    PointF shrunk[4];
    ScaleAboutCentre(corners, kShrunkRingScale, shrunk);
    return ReadRingByDarkness(image, shrunk, converter, ids, decoded);
}

KIT_DEFINE_TYPE(MarkerDetectorFrameSimpleId, MarkerDetector)

MarkerDetectorFrameSimpleId* MarkerDetectorFrameSimpleId::Create()
{
    return new MarkerDetectorFrameSimpleId();
}

// What one call of Detect reads with: the picture, the ring's layout, the
// patterns sampled, and the identifiers a small ring may name.
struct MarkerDetectorFrameSimpleId::Scan {
    const KitImage& image;
    GreyConverter& converter;
    CameraX& camera;
    MarkerDirectory& markers;
    RingGrid grid;
    bool learning;
    PatternImage patterns[kMostOutlines];
    FrameIds configured;
    const FrameIds* ids = nullptr;

    // A small ring read by its ink is matched against the identifiers that
    // can be reported, as a dictionary would be: among all 512 a neighbour of
    // the true one by a bit often explains the ink as well, among those
    // configured it seldom does. Learning takes any identifier.
    void NarrowIds(const PointF at[4])
    {
        if (ids == nullptr && !learning && ShorterSide(at) < kSmallQuadSide) {
            configured = ConfiguredFrameIds(markers);
            ids = &configured;
        }
    }
};

// One fiducial's outlines, as refined along its sides, fitted across them
// and fitted to its ink, and the reading taken on them.
struct MarkerDetectorFrameSimpleId::Outlines {
    PointF refined[4];
    PointF at[kMostOutlines][4];
    int32_t count = 0;
    // Those refined along or fitted across the sides, read as they are and shrunk.
    int32_t shrinkable = 0;
    bool small = false;
    // The refinement moved no corner off the outline's whole pixels.
    bool unrefined = false;
    float m[kMostOutlines][9];
    int32_t read = -1;
    // The outline fitted to the ring's pixels, -1 when none was.
    int32_t pixelFitted = -1;
    // The outline read by the fit at the blur the ring shows, -1 when none was.
    int32_t blurMeasured = -1;
    bool byInk = false;
    DecodedId decoded{};
    // A reading refused where the best corners name a rival, -1 when none.
    int32_t refusedId = -1;
    PointF refusedAt[4];
};

bool MarkerDetectorFrameSimpleId::Detect(FiducialList& fiducials, const KitImage& image, Camera& camera,
                                         MarkerDirectory& markers)
{
    CameraX* cameraX = RequireCameraX(camera, "MarkerDetectorFrameSimpleId: requires camera of type CameraX");
    GreyConverter* converter = Converter();
    if (cameraX == nullptr || converter == nullptr) {
        return false;
    }
    Scan scan{image, *converter, *cameraX, markers, mode_ == 0 ? RingGrid{10, 10, 1} : RingGrid{20, 20, 2},
              autoLearn_, {}, {}, nullptr};
    for (PatternImage& pattern : scan.patterns) {
        pattern.Init(6, 6);
    }
    bool blackMeasured = false;
    for (uint32_t i = 0; i < fiducials.Count(); ++i) {
        const Fiducial& fiducial = *fiducials[i];
        KitPointInt corners[4];
        fiducial.CornerPoints(corners);
        // The reading depends on the corners, the image, the threshold and
        // whether the identifiers were narrowed to those configured before it.
        const bool configuredOnly = scan.ids != nullptr;
        const auto leaveUnread = [&] {
            // Read again with debug pictures so that each pass writes its own.
            if (!owner_->GetDebugImages()) {
                unread_.Add(corners, threshold_, configuredOnly);
            }
        };
        const PointF outline[4] = {PointF{float(corners[0].x), float(corners[0].y)},
                                   PointF{float(corners[1].x), float(corners[1].y)},
                                   PointF{float(corners[2].x), float(corners[2].y)},
                                   PointF{float(corners[3].x), float(corners[3].y)}};
        // An outline on a marker already read plainly in this frame is that marker.
        if (unread_.Contains(corners, threshold_, configuredOnly) || OnPlainReading(outline)) {
            continue;
        }
        // An outline whose ring cannot hold a frame marker's ink is left
        // unread; it narrows the identifiers for the outlines after it as a
        // reading of it would.
        if (!MayHoldFrameRing(image, outline, *converter)) {
            scan.NarrowIds(outline);
            leaveUnread();
            continue;
        }
        // The ink of a ring is measured above the picture's black, measured
        // once a frame where an outline is first read.
        if (!blackMeasured) {
            converter->MeasurePictureBlack(image);
            blackMeasured = true;
        }
        Outlines outlines;
        RefineOutlines(scan, corners, outline, outlines);
        ReadOutlines(scan, i, outlines);
        bool beyondDoubt = true;
        if (const std::optional<int32_t> contested = ContestedIdentifier(scan, outlines, beyondDoubt);
            contested && !SettleContestedReading(scan, i, outlines, *contested, beyondDoubt)) {
            continue;
        }
        if (outlines.read < 0) {
            if (outlines.refusedId >= 0) {
                HoldUntaken(outlines.refusedAt, outlines.refusedId, true);
            }
            leaveUnread();
            continue;
        }
        FitReadCornersToEdges(scan, outlines);
        Reading reading = MakeReading(scan, outlines, int32_t(i), fiducial.area, beyondDoubt);
        const bool tinyPlain = !outlines.byInk && ShorterSide(reading.corners) < kRivalCheckSide;
        // A held reading may yet be dropped: it is logged, and its marker
        // learned, only where the frame's end takes it.
        if ((outlines.byInk || tinyPlain) && holding_) {
            ReportPosition(scan.patterns[outlines.read], fiducial);
            HoldInkReading(reading);
        } else {
            ReportDecoded("frame", reading.id, reading.fiducialIndex, scan.patterns[outlines.read], fiducial);
            reading.marker = FindOrLearnMarker(reading.id, markers);
            TakePlainReading(reading, markers);
        }
    }
    return true;
}

void MarkerDetectorFrameSimpleId::RefineOutlines(Scan& scan, const KitPointInt corners[4], const PointF outline[4],
                                                 Outlines& outlines) const
{
    RefineCornersForThresholder(*owner_, corners, outlines.refined, scan.image, scan.converter, threshold_);
    outlines.unrefined = std::equal(outlines.refined, outlines.refined + 4, outline,
                                    [](const PointF& a, const PointF& b) { return a.x == b.x && a.y == b.y; });
    // The edge search along the sides of a small quadrilateral runs into the
    // blur of the other side's frame: it is read again at corners fitted
    // across its sides, and one whose frame is under a pixel deep, or seen
    // steeply under 1.2 pixels, at last at corners fitted to its ink (made
    // only when read).
    std::copy(outlines.refined, outlines.refined + 4, outlines.at[outlines.count++]);
    outlines.small = ShorterSide(outlines.refined) < kSmallQuadSide;
    if (outlines.small) {
        std::copy(outlines.refined, outlines.refined + 4, outlines.at[outlines.count]);
        RefineSmallQuad(outlines.at[outlines.count++], scan.image, scan.converter);
    }
    outlines.shrinkable = outlines.count;
    const float shorter = ShorterSide(outlines.refined);
    const bool steep = LongerSide(outlines.refined) >= kFitSettlesStretch * shorter;
    outlines.count += shorter < kInkFittedSide || (steep && shorter < kSteepInkFittedSide) ? 1 : 0;
}

void MarkerDetectorFrameSimpleId::FitReadCornersToEdges(Scan& scan, Outlines& outlines) const
{
    // A frame under a pixel deep shows no profile of its outer edge to fit.
    PointF* at = outlines.at[outlines.read];
    if (ShorterSide(at) < kInkFittedSide) {
        return;
    }
    // The pose starts from the homography, which must agree with the corners.
    if (FitCornersToEdges(at, scan.image, scan.converter)) {
        HomographyFromCorners(at, outlines.m[outlines.read]);
    }
}

void MarkerDetectorFrameSimpleId::FitOutlineToInk(Scan& scan, Outlines& outlines, int32_t c) const
{
    std::copy(outlines.refined, outlines.refined + 4, outlines.at[c]);
    RefineTinyQuad(outlines.at[c], scan.image, scan.converter);
}

void MarkerDetectorFrameSimpleId::ReadOutlines(Scan& scan, uint32_t index, Outlines& outlines) const
{
    // Only an outline whose ring holds a frame marker's ink is read again
    // shrunk or fitted to the ink: clutter seldom does, and small clutter is
    // most of a frame's outlines. A tiny ring beside a surround may hold it
    // only once fitted to its ink.
    bool inked[kMostOutlines] = {};
    // Every outline refined along or fitted across the sides as it is first,
    // then every small one shrunk, from the same samples (a reading of the
    // outline as fitted keeps the better corners), and last the one fitted
    // to the ink, which keeps the frame's size.
    const int32_t shrinkable = outlines.shrinkable;
    const auto anyInked = [&] { return std::any_of(inked, inked + shrinkable, [](bool ink) { return ink; }); };
    const int32_t attempts = outlines.small ? 2 * shrinkable : shrinkable;
    for (int32_t attempt = 0; attempt < attempts + outlines.count - shrinkable && outlines.read < 0; ++attempt) {
        const int32_t c = attempt < attempts ? attempt % shrinkable : shrinkable + attempt - attempts;
        PointF* at = outlines.at[c];
        if (c >= shrinkable) {
            if (!anyInked() && !MayHoldInkOnceFitted(scan, outlines)) {
                continue;
            }
            FitOutlineToInk(scan, outlines, c);
            if (ShorterSide(outlines.refined) >= kInkFittedSide) {
                ReadSteepOutline(scan, outlines, c);
                continue;
            }
        } else if (attempt >= shrinkable) {
            const bool read = inked[c] && ReadShrunkRing(scan.image, at, scan.grid, scan.converter, scan.ids,
                                                         outlines.decoded);
            outlines.read = read ? c : -1;
            outlines.byInk = true;
            continue;
        }
        ReadOutline(scan, index, outlines, c, &inked[c]);
    }
    // A ring left unread at every outline, that holds a frame marker's ink
    // at one of them and whose frame is a pixel deep or more, is read once
    // more at corners fitted to its outer edge along each whole side:
    // blurred, and more so seen steeply, the outlines refined along or
    // fitted across the sides lie up to a pixel or two off, which moves each
    // cell's ink into its neighbour's, while the edge fit places them within
    // a fraction of one.
    if (outlines.read >= 0 || !(anyInked() || inked[shrinkable]) || outlines.count >= kMostOutlines) {
        return;
    }
    const int32_t c = outlines.count;
    if (ShorterSide(outlines.refined) < kInkFittedSide) {
        // A frame under a pixel deep shows no edge to fit, and a darker or
        // brighter surround close beyond the sheet's margin darkens or
        // brightens the paper beside it, which draws the outlines fitted
        // along the sides and to the ink off by a fraction of a pixel: the
        // ring is read once more at corners fitted to every pixel about it,
        // each cell's ink free. Those are the best corners there are, and a
        // reading there stands only where the fit names it at every outline
        // shifted a fraction of a cell about them: where the picture barely
        // carries the code, a shift that small names a neighbour. Without
        // such a surround the outlines before lie as well as the picture
        // tells, and a fit that moves them reads noise or blocks of
        // compression as cells. Where no plain or ink reading stands there,
        // the fit reads the ring alone as it reads one a little larger.
        // The fit starts from the corners fitted to the ink, and where a
        // corner would move far from them, as a dark surround can draw them
        // a pixel off, from the outline refined along the sides.
        if (SurroundBeyondTheSheet(outlines.at[c - 1], scan.image, scan.converter) &&
            !ReadAtPixelFittedCorners(scan, index, outlines) &&
            (outlines.pixelFitted >= 0 || !ReadAtPixelFittedCorners(scan, index, outlines, 0))) {
            ReadByFitAloneAtPixelFittedCorners(scan, outlines, kSteepFitMargin);
            ReadTinyRingByFitTheInkBacks(scan, outlines);
        }
        return;
    }
    const int32_t edgeFitted = ReadAtEdgeFittedCorners(scan, index, outlines) ? outlines.count - 1 : -1;
    ReadUnreadSteepRingByTheFit(scan, outlines, edgeFitted);
    ReadBesideSurroundAtPixelFittedCorners(scan, index, outlines);
    ReadUnreadSteepRingAtPixelFittedCorners(scan, outlines);
    ReadUnreadRingByFitAtMeasuredBlur(scan, outlines);
}

void MarkerDetectorFrameSimpleId::ReadUnreadRingByFitAtMeasuredBlur(Scan& scan, Outlines& outlines) const
{
    // A ring whose frame is barely over a pixel deep, blurred over a cell or
    // more: the fits before weigh each blur on the pixels it reaches itself,
    // and the narrower blurs, on fewer pixels, leave the word shown no more
    // firmly named than its neighbours. Weighed on the pixels the widest
    // blur reaches, the blur explaining them best is the ring's own, and the
    // fit there at the corners fitted to the ink, whose centre the blur
    // keeps, reads alone by the margin a steep ring's fit reads by there.
    // A ring seen steeply needs the decisive margin, as the fit alone reads
    // one elsewhere: its short cells lie within the blur of their
    // neighbours, and a fit at a measured blur that wide can name a
    // neighbour of the word shown by the lesser margin.
    const float shorter = ShorterSide(outlines.refined);
    if (outlines.read >= 0 || shorter < kInkFittedSide || shorter >= kSteepInkFittedSide) {
        return;
    }
    const bool steep = LongerSide(outlines.refined) >= kFitSettlesStretch * shorter;
    int32_t c = outlines.shrinkable;
    if (!steep) {
        if (outlines.count >= kMostOutlines) {
            return;
        }
        c = outlines.count++;
        FitOutlineToInk(scan, outlines, c);
    }
    if (!SampleOutline(scan, outlines, c)) {
        return;
    }
    scan.NarrowIds(outlines.at[c]);
    outlines.byInk = true;
    const PointF* at = outlines.at[c];
    outlines.blurMeasured = c;
    MeasuredBlurNaming naming;
    const bool named = NameRingByFitAtMeasuredBlur(scan.image, at, scan.converter, scan.ids, naming);
    const bool firm = named && naming.margin >= (steep ? kDecisiveFitMargin : kSteepFitMargin);
    const bool agreed = named && !firm && NamedAlikeAtCornersFittedToThePixels(scan, outlines, c, naming);
    bool read = (firm || agreed) &&
                InkNamesNoOther(scan.image, at, scan.converter, scan.ids, naming.decoded.id, kFirmRivalMargin);
    if (read) {
        outlines.decoded = naming.decoded;
    }
    // Nor where the same fit names another word as firmly at the corners
    // fitted to the edges or to the pixels: two of the best outlines there
    // are fitting two words that firmly, the picture does not tell which. A
    // word taken on two outlines' agreement falls where any other outline
    // has the fit name another by the agreeing margin.
    const float contradicting = firm ? kSteepFitMargin : kAgreedFitMargin;
    for (int32_t k = firm ? outlines.shrinkable : 0; k < outlines.count && read; ++k) {
        DecodedId other{};
        read = k == c ||
               !ReadRingByFitAtMeasuredBlur(scan.image, outlines.at[k], scan.converter, scan.ids, contradicting,
                                            other) ||
               other.id == outlines.decoded.id;
    }
    outlines.read = read ? c : -1;
}

void MarkerDetectorFrameSimpleId::ReadTinyRingByFitTheInkBacks(Scan& scan, Outlines& outlines) const
{
    // Short of a steep ring's margin the fit at corners it placed itself
    // can name another word than the one shown, having placed them where
    // that word explains the pixels as well: the word stands where the ink
    // across the ring there, a measure of its own, weighed between the
    // fit's word and its runner-up, names the fit's word too.
    if (outlines.read >= 0 || outlines.pixelFitted < 0) {
        return;
    }
    const PointF* at = outlines.at[outlines.pixelFitted];
    DecodedId word{};
    DecodedId runnerUp{};
    float margin = 0;
    if (!FitBestAndRunnerUp(scan.image, at, scan.converter, scan.ids, word, runnerUp, margin) ||
        margin < kInkBackedTinyFitMargin ||
        !InkPrefersTheFitsWordToItsRunnerUp(scan.image, at, scan.converter, word, runnerUp)) {
        return;
    }
    ReadByFitAloneAtPixelFittedCorners(scan, outlines, kInkBackedTinyFitMargin);
}

bool MarkerDetectorFrameSimpleId::NamedAlikeAtCornersFittedToThePixels(Scan& scan, const Outlines& outlines,
                                                                       int32_t c,
                                                                       const MeasuredBlurNaming& naming) const
{
    // Short of the margin the fit reads alone by, a word named on a square
    // ring at the corners fitted to the ink is taken where corners placed
    // apart from them and from any word, fitted to every pixel about the
    // ring with each cell's ink free, have the fit name that word by the
    // agreeing margin too. Not on a ring seen steeply: there its short cells
    // lie within the blur of their neighbours, and both outlines can settle
    // alike where a neighbour of the word shown explains the spread ink.
    const PointF* at = outlines.at[c];
    const float shorter = ShorterSide(outlines.refined);
    if (naming.margin < kAgreedFitMargin || LongerSide(outlines.refined) >= kFitSettlesStretch * shorter) {
        return false;
    }
    PointF fitted[4];
    std::copy(at, at + 4, fitted);
    MeasuredBlurNaming there;
    return FitOutlineToRingPixels(scan.image, fitted, scan.converter) &&
           NameRingByFitAtMeasuredBlur(scan.image, fitted, scan.converter, scan.ids, there) &&
           there.margin >= kAgreedFitMargin && there.decoded.id == naming.decoded.id &&
           there.decoded.orientation == naming.decoded.orientation;
}

bool MarkerDetectorFrameSimpleId::MayHoldInkOnceFitted(Scan& scan, const Outlines& outlines) const
{
    // A darker or brighter surround close beyond the sheet's margin draws
    // the outlines of a frame under a pixel deep off by a fraction of a
    // pixel, enough that the lines across the ring miss the ink a frame
    // marker holds: such a ring is fitted to its ink and read there too, if
    // it shows paper inside the frame on every side, as a frame marker's
    // closed ring does and the small clutter beside a surround seldom does.
    const PointF* across = outlines.at[outlines.shrinkable - 1];
    return ShorterSide(outlines.refined) < kInkFittedSide &&
           PaperSeenInsideEverySide(scan.image, across, scan.converter) &&
           SurroundBeyondTheSheet(across, scan.image, scan.converter);
}

void MarkerDetectorFrameSimpleId::ReadUnreadSteepRingAtPixelFittedCorners(Scan& scan, Outlines& outlines) const
{
    // Seen steeply, a ring from 14 pixels up to the steep ink-fitted side
    // has a frame under 1.2 pixels deep along its short sides, within the
    // blur of their edges: the outlines refined, fitted to the ink and to
    // the edges lie a fraction of a pixel off there, surround or none, and
    // move each short cell's ink into its neighbour's. Corners fitted to
    // every pixel about the ring place them as the picture does, and there
    // the fit reads alone by the decisive margin: corners the fit placed
    // itself can fit a neighbour of the word shown as firmly as a steep
    // ring's fit reads one.
    const float shorter = ShorterSide(outlines.refined);
    if (outlines.read >= 0 || outlines.pixelFitted >= 0 || outlines.count >= kMostOutlines ||
        shorter < kInkFittedSide || shorter >= kSteepInkFittedSide ||
        LongerSide(outlines.refined) < kFitSettlesStretch * shorter) {
        return;
    }
    if (!AddPixelFittedOutline(scan, outlines)) {
        return;
    }
    ReadByFitAloneAtPixelFittedCorners(scan, outlines, kDecisiveFitMargin);
}

void MarkerDetectorFrameSimpleId::ReadBesideSurroundAtPixelFittedCorners(Scan& scan, uint32_t index,
                                                                        Outlines& outlines) const
{
    // A ring whose frame is barely over a pixel deep, left unread at every
    // outline with a darker or brighter surround close beyond the sheet's
    // margin: the surround draws the edges, and with them the corners fitted
    // to them, off by a fraction of a pixel as it does a thinner frame's, so
    // the ring is read once more at corners fitted to every pixel about it,
    // standing as a tinier ring's reading there stands.
    if (outlines.read >= 0 || outlines.count >= kMostOutlines ||
        ShorterSide(outlines.refined) >= kSurroundPixelFitSide ||
        !SurroundBeyondTheSheet(outlines.at[outlines.count - 1], scan.image, scan.converter)) {
        return;
    }
    // From the fit check's side up no plain or ink reading there is taken:
    // the surround's pull on cells little over a pixel deep can draw the ink
    // and the fit alike to another word, and only a fit as firm as a steep
    // ring's reads the ring there.
    if (ReadAtPixelFittedCorners(scan, index, outlines) && ShorterSide(outlines.at[outlines.read]) < kFitCheckSide) {
        return;
    }
    ReadByFitAloneAtPixelFittedCorners(scan, outlines, kSteepFitMargin);
}

void MarkerDetectorFrameSimpleId::ReadByFitAloneAtPixelFittedCorners(Scan& scan, Outlines& outlines,
                                                                     float margin) const
{
    outlines.read = -1;
    if (outlines.pixelFitted < 0) {
        return;
    }
    // There the fit reads the ring alone where it names a word by the margin
    // given, beside a surround as firmly as it reads a steep ring's: the ink
    // across cells a pixel deep or less, drawn by the surround, can name
    // another word or none, while the fit takes in the surround's pull on
    // every pixel.
    const int32_t c = outlines.pixelFitted;
    if (!SampleOutline(scan, outlines, c)) {
        return;
    }
    outlines.byInk = true;
    const bool read = ReadByFitAlone(scan.image, outlines.at[c], scan.converter, scan.ids, margin, outlines.decoded) &&
                      PixelFittedReadingStands(scan, outlines);
    outlines.read = read ? c : -1;
}

void MarkerDetectorFrameSimpleId::ReadUnreadSteepRingByTheFit(Scan& scan, Outlines& outlines, int32_t edgeFitted) const
{
    // A ring seen steeply, from 18 pixels up to the strict reading's side,
    // left unread at every outline, is read once more by the fit alone at
    // corners fitted to its ink, where the fit measures it blurred wider than
    // its widest fixed blur: blurred over more than a pixel, the frame's
    // edges spread along the ring's short sides, and the outlines refined
    // along or fitted across the sides, and even fitted to the edges, lie a
    // pixel off, moving each cell's ink into its neighbour's, while the ink's
    // centre, which the blur keeps, places them within a fraction of one.
    const float shorter = ShorterSide(outlines.refined);
    if (outlines.read >= 0 || outlines.count >= kMostOutlines || shorter < kSteepInkFittedSide ||
        shorter >= kStrictReadingSide || LongerSide(outlines.refined) < kFitSettlesStretch * shorter) {
        return;
    }
    const int32_t c = outlines.count++;
    FitOutlineToInk(scan, outlines, c);
    // A shadow's edge across the ring leaves the fit no one paper grey, and
    // there it can name another word as firmly.
    if (PaperAroundTheRingSteps(scan.image, outlines.at[c], scan.converter)) {
        return;
    }
    ReadSteepOutline(scan, outlines, c, true);
    // Blurred near a pixel, if no wider than the fit's fixed blurs, the lines
    // across cells under 1.6 pixels long along the short sides mix each
    // cell's ink with its neighbours' until the ink names no word, while the
    // fit weighs every pixel under the blur: at the best corners there are,
    // those fitted to the ink and to the edges, it reads alone by a margin
    // far above any at which a fit names a neighbour.
    for (const int32_t best : {c, edgeFitted}) {
        if (outlines.read >= 0 || best < 0 || !SampleOutline(scan, outlines, best)) {
            continue;
        }
        scan.NarrowIds(outlines.at[best]);
        outlines.byInk = true;
        outlines.read = ReadSteepRingByDecisiveFit(scan.image, outlines.at[best], scan.converter, scan.ids,
                                                   outlines.decoded)
                            ? best
                            : -1;
    }
}

bool MarkerDetectorFrameSimpleId::AddPixelFittedOutline(Scan& scan, Outlines& outlines, int32_t from) const
{
    const int32_t c = outlines.count;
    const PointF* start = outlines.at[from < 0 ? c - 1 : from];
    std::copy(start, start + 4, outlines.at[c]);
    if (!FitOutlineToRingPixels(scan.image, outlines.at[c], scan.converter)) {
        return false;
    }
    outlines.pixelFitted = c;
    ++outlines.count;
    return true;
}

bool MarkerDetectorFrameSimpleId::ReadAtPixelFittedCorners(Scan& scan, uint32_t index, Outlines& outlines,
                                                           int32_t from) const
{
    if (!AddPixelFittedOutline(scan, outlines, from)) {
        return false;
    }
    const int32_t c = outlines.pixelFitted;
    ReadOutline(scan, index, outlines, c, nullptr);
    if (outlines.read == c && !PixelFittedReadingStands(scan, outlines)) {
        outlines.read = -1;
    }
    return outlines.read == c;
}

bool MarkerDetectorFrameSimpleId::PixelFittedReadingStands(Scan& scan, Outlines& outlines) const
{
    const int32_t c = outlines.pixelFitted;
    OutlineFits fits{scan.image, outlines.at, scan.converter, scan.ids, {}, {}, {}, {}, {}, {}};
    // Grown there to the fit check's side or more, the ring stands too only
    // where the ink of the outlines before names no one rival alike.
    if (!FitHoldsAtEveryShiftedOutline(scan.image, outlines.at[c], scan.converter, scan.ids, outlines.decoded.id) ||
        (ShorterSide(outlines.at[c]) >= kFitCheckSide &&
         InkOfEveryEarlierOutlineNamesOneRival(fits, c, outlines.decoded.id))) {
        return false;
    }
    // A frame under a pixel deep blurred wider than the fit's widest fixed
    // blur, as the fit measures it there, spreads each cell's ink over its
    // neighbours beyond what the fit's corners were placed by: they settle
    // where a neighbouring word explains the spread as well as the one shown.
    return ShorterSide(outlines.refined) >= kInkFittedSide || !fits.Of(c).widelyBlurred;
}

bool MarkerDetectorFrameSimpleId::ReadAtEdgeFittedCorners(Scan& scan, uint32_t index, Outlines& outlines) const
{
    const int32_t c = outlines.count;
    std::copy(outlines.refined, outlines.refined + 4, outlines.at[c]);
    if (!FitCornersToEdges(outlines.at[c], scan.image, scan.converter)) {
        return false;
    }
    ++outlines.count;
    ReadOutline(scan, index, outlines, c, nullptr);
    // There the ink and the fit of every pixel are read at the best corners
    // there are, and a reading by either stands only where both measures of
    // the ring's pixels name it, and the fit at another outline too.
    if (outlines.read == c && outlines.byInk &&
        !InkAndFitsNameIt(scan.image, outlines.at, c, scan.converter, scan.ids, outlines.decoded.id)) {
        outlines.read = -1;
    }
    return true;
}

bool MarkerDetectorFrameSimpleId::SettleContestedReading(Scan& scan, uint32_t index, Outlines& outlines,
                                                         int32_t contested, bool& beyondDoubt)
{
    // A doubted reading at corners fitted to the pixels or by the fit at the
    // blur the ring shows, tried only where every other outline left the
    // ring unread, leaves it unread rather than standing against another
    // fiducial's reading.
    if (outlines.read == outlines.pixelFitted || outlines.read == outlines.blurMeasured) {
        outlines.read = -1;
        return true;
    }
    // The reading at the edge-fitted corners replaces the doubted one only
    // beyond doubt: short of it, a later outline of the ring doubted alike
    // would stand against it, and with it against a reading beyond doubt
    // there that outweighs a doubt alone.
    const int32_t doubted = outlines.read;
    beyondDoubt = true;
    if (ReadDoubtedInkAtEdgeFit(scan, index, outlines, contested) &&
        !ContestedIdentifier(scan, outlines, beyondDoubt) && outlines.read >= 0 && beyondDoubt) {
        return true;
    }
    // Under a pixel deep the frame shows no edge to fit, and the fit of every
    // pixel holding at each shifted outline is a doubt settled.
    if (ReadDoubtedTinyRingAtPixelFit(scan, index, outlines)) {
        beyondDoubt = true;
        return true;
    }
    HoldUntaken(outlines.at[doubted], contested, false);
    return false;
}

bool MarkerDetectorFrameSimpleId::ReadDoubtedTinyRingAtPixelFit(Scan& scan, uint32_t index, Outlines& outlines) const
{
    // A doubted reading of a ring whose frame is under a pixel deep is read
    // once more at corners fitted to every pixel about the ring, from those
    // fitted to the ink: the doubt came from outlines up to a pixel off,
    // whose scaled rings and ink move a cell's ink into its neighbour's.
    // The reading there replaces the doubted one only where the fit names
    // it at every outline shifted a fraction of a cell about those corners.
    const int32_t doubted = outlines.read;
    if (doubted < 0 || outlines.pixelFitted >= 0 || outlines.count != outlines.shrinkable + 1 ||
        outlines.count >= kMostOutlines || ShorterSide(outlines.refined) >= kInkFittedSide) {
        return false;
    }
    if (doubted < outlines.shrinkable) {
        FitOutlineToInk(scan, outlines, outlines.shrinkable);
    }
    const DecodedId before = outlines.decoded;
    const bool byInk = outlines.byInk;
    if (ReadAtPixelFittedCorners(scan, index, outlines)) {
        return true;
    }
    outlines.read = doubted;
    outlines.decoded = before;
    outlines.byInk = byInk;
    return false;
}

bool MarkerDetectorFrameSimpleId::ReadDoubtedInkAtEdgeFit(Scan& scan, uint32_t index, Outlines& outlines,
                                                          int32_t contested) const
{
    // An ink reading doubted only on its own word, with the frame a pixel
    // deep or more and below the rival check's side, is read once more at
    // corners fitted to the frame's outer edge: an outline a pixel short on
    // a side, as a faint frame beside a narrow margin leaves it, shifts the
    // scaled rings of the doubt across a cell, while the edge fit places them
    // within a fraction of one. The reading there must name the same
    // identifier, by the ink and the fits as an unread ring's edge-fitted
    // reading must.
    const int32_t doubted = outlines.read;
    if (doubted < 0 || doubted >= outlines.shrinkable || !outlines.byInk || contested != outlines.decoded.id ||
        outlines.count >= kMostOutlines) {
        return false;
    }
    const float side = ShorterSide(outlines.at[doubted]);
    if (side < kInkFittedSide || side >= kRivalCheckSide) {
        return false;
    }
    // The reading stopped short of the outline fitted to the ink, where the
    // ring has one; the edge-fitted reading's fits weigh it as read.
    if (outlines.count > outlines.shrinkable) {
        FitOutlineToInk(scan, outlines, outlines.shrinkable);
    }
    const DecodedId before = outlines.decoded;
    if (!ReadAtEdgeFittedCorners(scan, index, outlines)) {
        return false;
    }
    if (outlines.read == outlines.count - 1 && outlines.decoded.id == before.id) {
        return true;
    }
    --outlines.count;
    outlines.read = doubted;
    outlines.decoded = before;
    outlines.byInk = true;
    return false;
}

bool MarkerDetectorFrameSimpleId::SampleOutline(Scan& scan, Outlines& outlines, int32_t c) const
{
    const PointF* at = outlines.at[c];
    return IsStrictlyConvex(at) &&
           SampleFrameRing(scan.image, at, scan.patterns[c], scan.grid, borderRatio_, outlines.m[c], scan.converter);
}

void MarkerDetectorFrameSimpleId::ReadOutline(Scan& scan, uint32_t index, Outlines& outlines, int32_t c,
                                              bool* inked) const
{
    PointF* at = outlines.at[c];
    if (!SampleOutline(scan, outlines, c)) {
        return;
    }
    if (owner_->GetDebugImages()) {
        char name[64];
        std::snprintf(name, sizeof name, "framesimpleid_patt_%u.pgm", index);
        scan.patterns[c].WritePgm(name);
    }
    scan.NarrowIds(at);
    outlines.byInk = false;
    const bool plain = ReadFrameRing(scan.image, at, scan.patterns[c], scan.grid, scan.converter, threshold_,
                                     minConfidence_, scan.ids, outlines.decoded, inked, &outlines.byInk);
    outlines.read = plain ? c : -1;
}

void MarkerDetectorFrameSimpleId::ReadSteepOutline(Scan& scan, Outlines& outlines, int32_t c,
                                                   bool widelyBlurredOnly) const
{
    // Only the fit reads a ring seen steeply at corners fitted to its ink:
    // with a frame over a pixel deep, on a dark surround those corners can
    // lie a pixel off, and an ink or plain reading there names a neighbour,
    // or is held against and keeps the ring from the corners fitted to its
    // edges.
    PointF* at = outlines.at[c];
    if (!SampleOutline(scan, outlines, c)) {
        return;
    }
    scan.NarrowIds(at);
    outlines.byInk = true;
    outlines.read =
        ReadSteepRingByFit(scan.image, at, scan.converter, scan.ids, outlines.decoded, widelyBlurredOnly) ? c : -1;
}

std::optional<int32_t> MarkerDetectorFrameSimpleId::ContestedIdentifier(Scan& scan, Outlines& outlines,
                                                                        bool& beyondDoubt) const
{
    const int32_t read = outlines.read;
    if (read < 0) {
        return std::nullopt;
    }
    const KitImage& image = scan.image;
    GreyConverter& converter = scan.converter;
    const FrameIds* ids = scan.ids;
    const DecodedId& decoded = outlines.decoded;
    const PointF* at = outlines.at[read];
    const int32_t shrinkable = outlines.shrinkable;
    const float side = ShorterSide(at);
    OutlineFits fits{image, outlines.at, converter, ids, {}, {}, {}, {}, {}, {}};
    // A reading refused outright leaves the ring unread, standing against no
    // other reading of it.
    if (InkFittedOutlineWeakensTheInk(fits, shrinkable, read, decoded.id) ||
        (outlines.byInk && FitOffAShadowsEdgeNamesARival(fits, read, decoded.id)) ||
        (outlines.byInk && SteepFitReadingFallsToBetterCorners(fits, shrinkable, read, decoded.id)) ||
        (outlines.byInk && InkAndFitAtInkFittedCornersNameOneRival(fits, shrinkable, read, decoded.id))) {
        outlines.read = -1;
        return std::nullopt;
    }
    // So is one against which the fit and the ink at the best corners name
    // a rival, and the refusal stands against the same identifier read at
    // the ring's other fiducials: their outlines start a pixel apart, and
    // the edge fit from one can lie as far off as the reading's outline.
    if (outlines.byInk && InkAndFitAtBestCornersNameOneRival(fits, shrinkable, read, decoded.id)) {
        outlines.refusedId = read == outlines.blurMeasured ? -1 : decoded.id;
        std::copy(at, at + 4, outlines.refusedAt);
        outlines.read = -1;
        return std::nullopt;
    }
    // The straight ink at every outline naming one rival firmly against the
    // fit and the ink with a step: the picture does not tell which is shown.
    if (outlines.byInk && side >= kFitCheckSide && side < kStrictReadingSide &&
        InkOfEveryOutlineNamesOneRivalFirmly(fits, std::max(shrinkable, read + 1), decoded.id)) {
        return -1;
    }
    // Blurred wider than the fit's widest fixed blur, as the fit measures it,
    // a ring from the fit check's side up to the strict reading's, seen
    // steeply, spreads each cell's ink along its side over its neighbours,
    // and the lines across the ring can name a neighbour of the identifier
    // shown, while the fit weighs every pixel at the blur it measures: an
    // ink reading there falls where the fit of its outline names another
    // identifier as firmly as a rival of the ink counts. On a square ring
    // that small, and below the fit check's side at any one outline, the fit
    // names a neighbour as firmly as the identifier shown.
    const bool steep = LongerSide(at) >= kFitSettlesStretch * side;
    if (outlines.byInk && side >= kFitCheckSide && side < kStrictReadingSide && steep) {
        const FittedRing& fit = fits.Of(read);
        if (fit.widelyBlurred && fit.id >= 0 && fit.id != decoded.id && fit.margin >= kFirmRivalMargin) {
            return -1;
        }
    }
    // A plain reading of a ring under the rival check's side is held like an
    // ink reading and stands on no outline whose ink names another
    // identifier: its cells are too shallow for one level to split every
    // copy of a bit. The contested identifier is -1, one no reading carries,
    // where the doubt stands against every identifier on this ring.
    // From the fit check's side on the doubt stands against every identifier
    // but the one the ink there reads: measured above the picture's black,
    // the ink's word stands where read beyond doubt on another outline.
    if (!outlines.byInk && side < kRivalCheckSide) {
        DecodedId ink{};
        if (ReadRingByDarkness(image, at, converter, ids, ink) && ink.id != decoded.id) {
            return side >= kFitCheckSide ? ink.id : -1;
        }
        if (InkAndFitDoubtTinyPlainReading(fits, shrinkable, read, decoded)) {
            return -1;
        }
        // So does the word the fits at the best corners both name firmly.
        if (const int32_t rival = FitsAtBestCornersNameOneRival(fits, decoded); rival >= 0) {
            return rival;
        }
        // Below the fit check's side one whose copies disagree is doubted as
        // an ink reading there is, where the firmest fit of the marker's
        // outlines names another identifier that the ink of another outline
        // names too: a cell under a pixel deep, its edges blurred or blocked
        // by compression, splits at one level either way, and two measures of
        // the pixels agree against the split.
        if (side < kFitCheckSide && decoded.confidence < 1 &&
            FirmestFitNamesARival(fits, shrinkable, read, decoded.id)) {
            return -1;
        }
        return std::nullopt;
    }
    // Up to the strict reading's side a plain reading whose copies disagree
    // stands only where no other outline's ink reads another identifier, nor
    // the firmest fit of the marker's outlines names another as above: a
    // blur along one direction smears each cell into its neighbour along it,
    // which one level splits wrongly in some copies, while the fit weighs
    // every pixel under that blur.
    if (!outlines.byInk) {
        const bool doubted = decoded.confidence < 1 && side < kStrictReadingSide &&
                             (InkOfAnotherOutlineNamesAnother(image, outlines.at, shrinkable, read, converter, ids,
                                                              decoded.id) ||
                              FirmestFitNamesARival(fits, shrinkable, read, decoded.id));
        return doubted ? std::optional<int32_t>(-1) : std::nullopt;
    }
    // An ink reading stands against the ink of the outlines read after it:
    // the one fitted to the ink against all before it. From the rival
    // check's side on, and where the refinement left the outline's whole
    // pixels, any rival counts; below, the outline fitted across the sides
    // misplaces a cell's ink into its neighbour's as often as not, and counts
    // only naming another nearly as firmly as an ink reading takes one.
    const bool fittedToInk = read >= shrinkable;
    const int32_t rivalsFrom = fittedToInk ? 0 : read + 1;
    const bool againstFitted = outlines.unrefined || side >= kRivalCheckSide;
    const float rivalMargin = fittedToInk || againstFitted ? 0 : kFirmRivalMargin;
    bool fitNamesAnother = false;
    if (!InkReadingStands(fits, read, rivalsFrom, shrinkable - rivalsFrom, !fittedToInk, rivalMargin, decoded,
                          beyondDoubt, fitNamesAnother)) {
        // No other identifier read by ink alone is taken on this ring in this
        // frame, nor the same one unless read beyond doubt on another of its
        // outlines: the doubt was whether a neighbour of it is shown. Where
        // the fit named another, the same one neither, unless the ink of
        // another outline outweighs that fit.
        return fitNamesAnother && !InkOfAnotherOutlineOutweighsTheFit(fits, shrinkable, read, decoded.id)
                   ? std::optional<int32_t>(-1)
                   : decoded.id;
    }
    // Not on a ring seen steeply: blurred, its outlines before the one fitted
    // to the ink lie a pixel or more off, and the fits there name others
    // whatever blur they model.
    if (side >= kFitCheckSide && side < kStrictReadingSide && !steep &&
        SmearedFitNamesARival(fits, shrinkable, read, decoded.id)) {
        return -1;
    }
    // The firmest fit of the marker's outlines naming a rival contests the
    // reading as above; another outline read beyond doubt still reads it.
    if (side < kRivalCheckSide && FirmestFitNamesARival(fits, shrinkable, read, decoded.id)) {
        return decoded.id;
    }
    // Below the fit check's side a reading is contested against every
    // identifier where the straight ink of its outline firmly names another:
    // the picture does not tell which of the two is shown.
    if (side < kFitCheckSide && StraightInkNamesARivalFirmly(fits, shrinkable, read, decoded.id)) {
        return -1;
    }
    // Below the fit check's side the fit contests an ink reading it does not
    // back as above; another outline read beyond doubt still reads it.
    if (side < kFitCheckSide && (FitsOfTwoOutlinesNameOneNeighbour(fits, shrinkable, read, decoded.id) ||
                                 EvenlySplitInkReadingUnbackedByFit(fits, shrinkable, read, decoded, beyondDoubt) ||
                                 FitsOfOtherOutlinesNameOneRival(fits, shrinkable, read, decoded.id))) {
        return decoded.id;
    }
    // A reading on the fit's word, and below the fit check's side one whose
    // own outline's fit names another, stands only where the fit of no other
    // outline names another identifier as firmly as a fit reads one and more
    // firmly than its own outline's fit names the reading. So does, from the
    // rival check's side up to the strict reading's, an ink reading whose
    // copies disagree: blurred over more than a cell, the ink of every
    // outline can name a neighbour by one bit alike, while the fit of the
    // pixels names the identifier shown.
    const bool copiesDisagree = decoded.confidence < 1 && side >= kRivalCheckSide && side < kStrictReadingSide;
    if (beyondDoubt && side >= kFitCheckSide && !copiesDisagree) {
        return std::nullopt;
    }
    const FittedRing own = fits.Of(read);
    const float needed = std::max(kFirmFitMargin, own.id == decoded.id || beyondDoubt ? own.margin : 0.0f);
    const bool fitDoubts = !beyondDoubt || (own.id >= 0 && own.id != decoded.id);
    for (int32_t c = 0; c < shrinkable && fitDoubts; ++c) {
        if (c == read) {
            continue;
        }
        const FittedRing& other = fits.Of(c);
        if (other.id >= 0 && other.id != decoded.id && other.margin >= needed) {
            return decoded.id;
        }
    }
    return std::nullopt;
}

Marker* MarkerDetectorFrameSimpleId::FindOrLearnMarker(int32_t id, MarkerDirectory& markers) const
{
    Marker* marker = markers.FindFrameIdMarker(id);
    if (marker == nullptr && autoLearn_) {
        const float size[2] = {learnSize_, learnSize_};
        marker = MarkerFrameSimpleId::Create(id, size);
        markers.CreateSingleMarkerTarget("auto-learned", marker);
    }
    return marker;
}

MarkerDetectorFrameSimpleId::Reading MarkerDetectorFrameSimpleId::MakeReading(const Scan& scan,
                                                                              const Outlines& outlines,
                                                                              int32_t fiducialIndex,
                                                                              int32_t fiducialArea,
                                                                              bool beyondDoubt) const
{
    const PointF* at = outlines.at[outlines.read];
    Reading reading{};
    reading.id = outlines.decoded.id;
    reading.fiducialIndex = fiducialIndex;
    std::copy(at, at + 4, reading.corners);
    for (int32_t k = 0; k < 4; ++k) {
        const PointQ16 undistorted =
            scan.camera.UndistortPointFixed(PointQ16{FloatToFixed(16, at[k].x), FloatToFixed(16, at[k].y)});
        reading.cornersFixed[2 * k] = undistorted.x;
        reading.cornersFixed[2 * k + 1] = undistorted.y;
    }
    for (int32_t e = 0; e < 9; ++e) {
        reading.homographyFixed[e] = FloatToFixed(16, outlines.m[outlines.read][e]);
    }
    reading.orientation = outlines.decoded.orientation;
    reading.confidence = outlines.decoded.confidence;
    reading.fiducialArea = fiducialArea;
    reading.beyondDoubt = beyondDoubt;
    return reading;
}

void MarkerDetectorFrameSimpleId::HoldUntaken(const PointF corners[4], int32_t id, bool refused)
{
    if (!holding_) {
        return;
    }
    Reading untaken{};
    std::copy(corners, corners + 4, untaken.corners);
    untaken.id = id;
    untaken.contested = !refused;
    untaken.refused = refused;
    HoldInkReading(untaken);
}

void MarkerDetectorFrameSimpleId::BeginFrame()
{
    MarkerDetector::BeginFrame();
    plain_.clear();
    held_.clear();
    holding_ = true;
}

void MarkerDetectorFrameSimpleId::EndFrame(MarkerDirectory& markers)
{
    for (Reading& reading : held_) {
        if (!reading.dropped && !reading.contested && !reading.refused) {
            LogFound("frame", reading.id, reading.fiducialIndex);
            reading.marker = FindOrLearnMarker(reading.id, markers);
            Store(reading, markers);
        }
    }
    plain_.clear();
    held_.clear();
    holding_ = false;
    MarkerDetector::EndFrame(markers);
}

bool MarkerDetectorFrameSimpleId::OnPlainReading(const PointF corners[4]) const
{
    return std::any_of(plain_.begin(), plain_.end(),
                       [&](const std::array<PointF, 4>& read) { return Overlap(read.data(), corners); });
}

void MarkerDetectorFrameSimpleId::TakePlainReading(const Reading& reading, MarkerDirectory& markers)
{
    if (holding_) {
        plain_.push_back({reading.corners[0], reading.corners[1], reading.corners[2], reading.corners[3]});
        for (Reading& held : held_) {
            held.dropped = held.dropped || Overlap(held.corners, reading.corners);
        }
    }
    Store(reading, markers);
}

void MarkerDetectorFrameSimpleId::HoldInkReading(const Reading& reading)
{
    // One marker's outlines read alike are held once; read as two
    // identifiers, neither is taken. A contested reading is never taken; it
    // stands against other identifiers, and against its own when that was
    // read only on the fit's word. A refused one stands against its own
    // identifier alone.
    bool conflict = false;
    bool alreadyHeld = false;
    for (Reading& held : held_) {
        if (!Overlap(held.corners, reading.corners)) {
            continue;
        }
        if (held.refused || reading.refused) {
            if (held.id == reading.id) {
                held.dropped = held.dropped || reading.refused;
                conflict = conflict || held.refused;
            }
            continue;
        }
        const bool doubted = (held.contested && !reading.contested && !reading.beyondDoubt) ||
                             (reading.contested && !held.contested && !held.beyondDoubt);
        if (held.id == reading.id && !held.dropped && !doubted) {
            alreadyHeld = alreadyHeld || !held.contested;
            continue;
        }
        held.dropped = true;
        conflict = true;
    }
    if (alreadyHeld && !conflict && !reading.contested) {
        return;
    }
    held_.push_back(reading);
    held_.back().dropped = conflict;
}

void MarkerDetectorFrameSimpleId::Store(const Reading& reading, MarkerDirectory& markers)
{
    Marker* marker = reading.marker;
    if (marker == nullptr || marker->flags != 0) {
        return;
    }
    marker->flags = Marker::kFixedCornersCurrent;
    std::copy(reading.cornersFixed, reading.cornersFixed + 8, marker->data->cornersFixed);
    std::copy(reading.homographyFixed, reading.homographyFixed + 9, marker->data->homographyFixed);
    marker->followed = true;
    FinishMarkerUpdate(*marker, reading.fiducialArea, reading.orientation, reading.confidence, markers);
}

}  // namespace ZEDI::Kit
