#pragma once
// The thresholding stage of the marker pipeline: grey camera image in,
// binarised image and a threshold for the decoders out.

#include "ZEDI/Markers/Feature.h"

class KitImage;

namespace ZEDI::Kit {

class Thresholder : public Feature {
    KIT_DECLARE_TYPE();

public:
    // False ends the frame.
    virtual bool Threshold(const KitImage* image, bool halfSize) = 0;
    virtual KitImage* GetThresholdedImage() const = 0;
    // Where a decoded marker lies in the image, for thresholders that adapt to it.
    virtual void ReportMarkerPosition(const PatternImage& pattern, float x, float y) = 0;
    virtual int GetThresholdValue() const = 0;
    virtual bool HasThresholdValue() const = 0;
    virtual void OnMarkersTracked() = 0;
    // Further binarisations of the same image for the markers the first
    // missed, tried in this order; null for thresholders that have none.
    enum class LocalPass { kWindowMean, kBesideShadows, kThinLines };
    static constexpr LocalPass kLocalPasses[] = {LocalPass::kWindowMean, LocalPass::kBesideShadows,
                                                 LocalPass::kThinLines};
    virtual KitImage* ThresholdLocally(const KitImage*, LocalPass) { return nullptr; }
};

}  // namespace ZEDI::Kit
