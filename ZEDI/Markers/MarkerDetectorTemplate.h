#pragma once
// Detects template markers: the grey picture inside a black border, matched
// against the stored patterns under the four quarter turns.

#include "ZEDI/Markers/MarkerDetector.h"

namespace ZEDI::Kit {

struct TemplateMatch {
    int32_t index;
    int32_t orientation;
    float score;  // (correlation + 1) / 2
};

class MarkerDetectorTemplate : public MarkerDetector {
    KIT_DECLARE_TYPE();

public:
    static MarkerDetectorTemplate* Create();

    bool Detect(FiducialList& fiducials, const KitImage& image, Camera& camera, MarkerDirectory& markers) override;
    virtual void SetOversampling(int32_t factor) { oversampling_ = factor; }
    // The best pattern and turn for the refined corners; false when none scores
    // above the minimum.
    bool MatchFiducial(const KitImage& image, const PointQ16 corners[4], TemplateMatch& match, int32_t homography[9],
                       MarkerDirectory& markers, uint32_t fiducialIndex);

private:
    MarkerDetectorTemplate() : MarkerDetector(0.125f, 0.85f) { work_.Init(0, 0); }

    PatternImage work_;
    int32_t oversampling_ = 2;
    int32_t patternWidth_ = 16;
    int32_t patternHeight_ = 16;
    bool patternSizeKnown_ = false;
};

}  // namespace ZEDI::Kit
