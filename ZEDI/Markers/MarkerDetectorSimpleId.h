#pragma once
// Detects simple-ID markers: a 6 x 6 id grid inside a black border.

#include "ZEDI/Markers/CodeDecoding.h"
#include "ZEDI/Markers/MarkerDetector.h"

namespace ZEDI::Kit {

class MarkerDetectorSimpleId : public IdMarkerDetector {
    KIT_DECLARE_TYPE();

public:
    static MarkerDetectorSimpleId* Create();

    bool Detect(FiducialList& fiducials, const KitImage& image, Camera& camera, MarkerDirectory& markers) override;

private:
    MarkerDetectorSimpleId() : IdMarkerDetector(0.125f, 0.8f) {}

    bool DecodeFiducial(const KitImage& image, const PointF corners[4], PatternImage& pattern, float m[9],
                        DecodedId& decoded, uint32_t index);
};

}  // namespace ZEDI::Kit
