#pragma once
// The fiducial stage of the marker pipeline: finds the dark quadrilaterals of
// the thresholded image and keeps them for the detectors and the follower.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Markers/Feature.h"
#include "ZEDI/Markers/Fiducial.h"

class KitImage;

namespace ZEDI::Kit {

using FiducialList = KitArray<Fiducial*>;

class FiducialDetector : public Feature {
    KIT_DECLARE_TYPE();

public:
    ~FiducialDetector() override;

    // The statistics record of the pipeline is not read. False for a null image.
    virtual bool Detect(KitImage* thresholded, bool halfSize, void* statistics) = 0;
    virtual void SetMethods(uint32_t methods) = 0;
    virtual FiducialList& GetFiducials() { return fiducials_; }
    virtual FiducialList& GetUnfilteredFiducials() { return unfilteredFiducials_; }
    // Destroys the fiducial and closes its gap (order kept); false when
    // neither list holds it.
    virtual bool RemoveFiducial(Fiducial* fiducial);

protected:
    // Empties both lists, keeping their fiducials for TakeFiducial.
    void ClearLists();
    // A fiducial of a frame before, its points' array kept, or a new one.
    Fiducial* TakeFiducial();

    FiducialList fiducials_;
    FiducialList unfilteredFiducials_;

private:
    // Fiducials of the frames before, so that a frame allocates nothing
    // once the frames before it held as many.
    FiducialList spare_;
};

}  // namespace ZEDI::Kit
