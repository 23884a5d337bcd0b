#pragma once
// Detects frame markers: the id ring just inside the black frame.

#include "ZEDI/Markers/CodeDecoding.h"
#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/MarkerDetector.h"
#include "ZEDI/Markers/RingDarkness.h"

#include <array>
#include <optional>
#include <vector>

namespace ZEDI::Kit {

struct MeasuredBlurNaming;

// Reads the code of a ring sampled at the corners: against the threshold
// first, then, when that is not confident enough, each cell against the frame
// and the interior beside it; a small ring last by its ink, naming one of ids
// (any identifier when null), inked set as ReadRingByDarkness sets it.
// byInk, when given, is set when the reading came from the ink alone.
bool ReadFrameRing(const KitImage& image, const PointF corners[4], const PatternImage& pattern, RingGrid grid,
                   GreyConverter& converter, int32_t threshold, float minConfidence, const FrameIds* ids,
                   DecodedId& decoded, bool* inked = nullptr, bool* byInk = nullptr);
// A small ring read by its ink within the outline shrunk about its centre by
// a few hundredths, where the outline of a blurred marker runs outside its
// frame.
bool ReadShrunkRing(const KitImage& image, const PointF corners[4], RingGrid grid, GreyConverter& converter,
                    const FrameIds* ids, DecodedId& decoded);
// A ring of 14 to 18 pixels seen steeply (its longer side a quarter longer
// than its shorter or more) read by the fit of every pixel alone, at corners
// fitted to its ink, naming one of ids (any identifier when null); false for
// another ring, and where the ink across the ring names another identifier
// half as firmly as an ink reading takes one. With widelyBlurredOnly a ring
// up to the strict reading's side, and only one the fit measures blurred
// wider than its widest fixed blur.
bool ReadSteepRingByFit(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                        const FrameIds* ids, DecodedId& decoded, bool widelyBlurredOnly = false);
// A ring from 18 pixels up to the strict reading's side seen steeply, read by
// the fit of every pixel alone where it names one of ids (any identifier when
// null) by the decisive margin, whatever blur it measures; false as well
// where the ink across the ring names another identifier half as firmly as
// an ink reading takes one.
bool ReadSteepRingByDecisiveFit(const KitImage& image, const PointF corners[4], GreyConverter& converter,
                                const FrameIds* ids, DecodedId& decoded);

class MarkerDetectorFrameSimpleId : public IdMarkerDetector {
    KIT_DECLARE_TYPE();

public:
    static MarkerDetectorFrameSimpleId* Create();

    bool Detect(FiducialList& fiducials, const KitImage& image, Camera& camera, MarkerDirectory& markers) override;
    // 0 samples a (10, 10, 1) ring, every other mode a (20, 20, 2) ring.
    virtual void SetMode(int32_t mode) { mode_ = mode; }
    int32_t GetMode() const { return mode_; }
    // Within a frame a ring read by its ink alone, or a tiny ring read
    // plainly, is held back until the frame ends: it is dropped when a ring
    // read plainly, or a ring read by its ink as another identifier (taken or
    // too contested to take), lies on it. Outlines on a ring read plainly are
    // not read again.
    void BeginFrame() override;
    void EndFrame(MarkerDirectory& markers) override;

private:
    struct Reading {
        // Found or learned once the reading is taken.
        Marker* marker;
        int32_t id;
        int32_t fiducialIndex;
        PointF corners[4];
        // What the marker receives.
        int32_t cornersFixed[8];
        int32_t homographyFixed[9];
        int32_t orientation;
        float confidence;
        int32_t fiducialArea;
        bool dropped;
        // Read but not taken: it only drops readings on the same ring.
        bool contested;
        // Read by ink without needing the fit's word (or plainly).
        bool beyondDoubt;
        // Refused, and never taken: it drops only readings of its own
        // identifier on the same ring.
        bool refused;
    };

    struct Scan;
    struct Outlines;

    MarkerDetectorFrameSimpleId() : IdMarkerDetector(3.0f / 46.0f, 0.8f) {}

    // The steps of Detect for one fiducial: its corners refined into the
    // outlines read, its ring sampled and read on them, the corners of the
    // outline read fitted to the frame's outer edge, the reading's doubts
    // (the identifier it contests on its ring, if any, or the reading left
    // unread), its marker found or learned, and what the marker receives.
    void RefineOutlines(Scan& scan, const KitPointInt corners[4], const PointF outline[4], Outlines& outlines) const;
    void ReadOutlines(Scan& scan, uint32_t index, Outlines& outlines) const;
    // Samples and reads outline c; inked, when given, is set where its ring
    // holds a frame marker's ink.
    void ReadOutline(Scan& scan, uint32_t index, Outlines& outlines, int32_t c, bool* inked) const;
    // Samples outline c's ring into its pattern; false where it cannot be.
    bool SampleOutline(Scan& scan, Outlines& outlines, int32_t c) const;
    // Sets outline c to the refined outline fitted to the ring's ink.
    void FitOutlineToInk(Scan& scan, Outlines& outlines, int32_t c) const;
    void ReadSteepOutline(Scan& scan, Outlines& outlines, int32_t c, bool widelyBlurredOnly = false) const;
    // Reads the ring at corners fitted to the frame's edges, as the outline
    // after the others; false where they cannot be fitted.
    bool ReadAtEdgeFittedCorners(Scan& scan, uint32_t index, Outlines& outlines) const;
    // Reads a steep ring left unread, blurred wider than the fit's widest
    // fixed blur, by the fit at corners fitted to its ink, as the last outline.
    // Then, blurred or not, by a decisive fit there or at the corners fitted
    // to its edges (outline edgeFitted, -1 where there is none).
    void ReadUnreadSteepRingByTheFit(Scan& scan, Outlines& outlines, int32_t edgeFitted) const;
    // Adds the outline fitted to every pixel about the ring, from outline
    // from (the last one when -1), as the outline after the others; false
    // where it cannot be fitted.
    bool AddPixelFittedOutline(Scan& scan, Outlines& outlines, int32_t from = -1) const;
    // Reads the ring at corners fitted to every pixel about it, from outline
    // from (the last one when -1), as the outline after the others; true
    // where read there.
    bool ReadAtPixelFittedCorners(Scan& scan, uint32_t index, Outlines& outlines, int32_t from = -1) const;
    // Whether a tiny ring whose outlines hold no ink may hold it at corners
    // fitted to its ink: beside a surround, with paper inside every side.
    bool MayHoldInkOnceFitted(Scan& scan, const Outlines& outlines) const;
    // Reads a tiny ring left unread beside a surround by the fit alone at
    // the corners fitted to its pixels by half a steep ring's margin, where
    // the ink there, weighed between the fit's word and its runner-up,
    // names the fit's word.
    void ReadTinyRingByFitTheInkBacks(Scan& scan, Outlines& outlines) const;
    // Reads a ring a little over a pixel deep left unread beside a surround
    // at corners fitted to every pixel about it, as the last outline.
    void ReadBesideSurroundAtPixelFittedCorners(Scan& scan, uint32_t index, Outlines& outlines) const;
    // Reads a steep ring under the steep ink-fitted side, left unread and
    // not yet fitted to its pixels, by a decisive fit alone at corners
    // fitted to every pixel about it, as the last outline.
    void ReadUnreadSteepRingAtPixelFittedCorners(Scan& scan, Outlines& outlines) const;
    // Reads a ring from 14 pixels up to the steep ink-fitted side left unread
    // at every outline by the fit alone at the blur the ring shows, at the
    // corners fitted to its ink.
    void ReadUnreadRingByFitAtMeasuredBlur(Scan& scan, Outlines& outlines) const;
    // Whether the word the fit at the blur the ring shows names at outline
    // c, short of the margin it reads alone by, is named alike at corners
    // fitted to every pixel about the ring.
    bool NamedAlikeAtCornersFittedToThePixels(Scan& scan, const Outlines& outlines, int32_t c,
                                              const MeasuredBlurNaming& naming) const;
    // Reads the ring at the corners fitted to every pixel about it by the
    // fit alone, where it names a word by margin and the ink names no
    // other; outlines.read -1 where it does not.
    void ReadByFitAloneAtPixelFittedCorners(Scan& scan, Outlines& outlines, float margin) const;
    // Whether the reading at the corners fitted to the ring's pixels stands
    // against the fit at shifted outlines, the ink of the outlines before
    // and, under a pixel deep, the blur the fit measures there.
    bool PixelFittedReadingStands(Scan& scan, Outlines& outlines) const;
    // Reads an ink reading contested on its own identifier again at the
    // corners fitted to the frame's edges; true where that reading replaces it.
    bool ReadDoubtedInkAtEdgeFit(Scan& scan, uint32_t index, Outlines& outlines, int32_t contested) const;
    // Reads a doubted reading of a ring whose frame is under a pixel deep
    // again at corners fitted to its pixels; true where that reading
    // replaces it.
    bool ReadDoubtedTinyRingAtPixelFit(Scan& scan, uint32_t index, Outlines& outlines) const;
    void FitReadCornersToEdges(Scan& scan, Outlines& outlines) const;
    std::optional<int32_t> ContestedIdentifier(Scan& scan, Outlines& outlines, bool& beyondDoubt) const;
    // Settles a reading contested on an identifier: false where it is held
    // as contested, true where it is read beyond doubt after all or left
    // unread (outlines.read then -1).
    bool SettleContestedReading(Scan& scan, uint32_t index, Outlines& outlines, int32_t contested,
                                bool& beyondDoubt);
    Marker* FindOrLearnMarker(int32_t id, MarkerDirectory& markers) const;
    Reading MakeReading(const Scan& scan, const Outlines& outlines, int32_t fiducialIndex, int32_t fiducialArea,
                        bool beyondDoubt) const;
    // A reading not taken that stands against others on its ring, contested
    // or refused (Reading).
    void HoldUntaken(const PointF corners[4], int32_t id, bool refused);

    bool OnPlainReading(const PointF corners[4]) const;
    void TakePlainReading(const Reading& reading, MarkerDirectory& markers);
    void HoldInkReading(const Reading& reading);
    static void Store(const Reading& reading, MarkerDirectory& markers);

    int32_t mode_ = 2;
    // Quadrilaterals read plainly in this frame, and the readings held.
    std::vector<std::array<PointF, 4>> plain_;
    std::vector<Reading> held_;
    bool holding_ = false;
};

}  // namespace ZEDI::Kit
