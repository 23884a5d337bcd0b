#pragma once
// Detects frame markers: the id ring just inside the black frame.

#include "ZEDI/Markers/CodeDecoding.h"
#include "ZEDI/Markers/InteriorSampling.h"
#include "ZEDI/Markers/MarkerDetector.h"
#include "ZEDI/Markers/RingDarkness.h"

namespace ZEDI::Kit {

// Reads the code of a ring sampled at the corners: against the threshold
// first, then, when that is not confident enough, each cell against the frame
// and the interior beside it; a small ring last by its ink, naming one of ids
// (any identifier when null), inked set as ReadRingByDarkness sets it.
bool ReadFrameRing(const KitImage& image, const PointF corners[4], const PatternImage& pattern, RingGrid grid,
                   GreyConverter& converter, int32_t threshold, float minConfidence, const FrameIds* ids,
                   DecodedId& decoded, bool* inked = nullptr);
// A small ring read by its ink within the outline shrunk about its centre by
// a few hundredths, where the outline of a blurred marker runs outside its
// frame.
bool ReadShrunkRing(const KitImage& image, const PointF corners[4], RingGrid grid, GreyConverter& converter,
                    const FrameIds* ids, DecodedId& decoded);

class MarkerDetectorFrameSimpleId : public IdMarkerDetector {
    KIT_DECLARE_TYPE();

public:
    static MarkerDetectorFrameSimpleId* Create();

    bool Detect(FiducialList& fiducials, const KitImage& image, Camera& camera, MarkerDirectory& markers) override;
    // 0 samples a (10, 10, 1) ring, every other mode a (20, 20, 2) ring.
    virtual void SetMode(int32_t mode) { mode_ = mode; }
    int32_t GetMode() const { return mode_; }

private:
    MarkerDetectorFrameSimpleId() : IdMarkerDetector(3.0f / 46.0f, 0.8f) {}

    int32_t mode_ = 2;
};

}  // namespace ZEDI::Kit
