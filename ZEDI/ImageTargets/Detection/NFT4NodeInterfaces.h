#pragma once
// What the image tracker and the two natural-feature nodes of a camera ask
// of one another. Both nodes offer the same set-up and data-set operations
// on "ITracker" and the same camera operations on "IVisionTracker", so the
// image tracker drives them alike; each adds its own settings
// ("IDetectorNFT4", "ITrackerNFT4"). The detector node reads, each frame,
// what the tracker node of its camera did in that frame.

#include "ZEDI/Graph/TrackerInterfaces.h"

#include <cstdint>

class KitString;
struct KitCameraModel;

namespace ZEDI::Kit {

class IDataSet;
class KitBitMask;

class NFT4NodeSetup : public ITracker {
public:
    using ITracker::ITracker;

    virtual bool Init() = 0;
    virtual bool Deinit() = 0;
    virtual void Reset() = 0;
    // A new, empty data set of this node's half, as its "IDataSet"
    // interface holding one reference for the caller; null when none can
    // be made.
    virtual IDataSet* CreateDataSet() = 0;
    // Refused while another data set is active or while the data set is
    // being modified; the node keeps a reference on the active one.
    virtual bool ActivateDataSet(IDataSet* dataSet) = 0;
    virtual bool DeactivateDataSet(IDataSet* dataSet) = 0;
    virtual bool HasActiveDataSet() const = 0;
    // Null whenever hidden is set.
    virtual IDataSet* GetActiveDataSet(bool hidden) const = 0;
};

class NFT4NodeVision : public IVisionTracker {
public:
    using IVisionTracker::IVisionTracker;

    virtual void SetCameraName(const char* name) = 0;
    virtual const KitString& GetCameraName() const = 0;
    // Null reads the calibration from the camera.
    virtual bool SetCalibration(const KitCameraModel* calibration) = 0;
    // size: width, height. A size the node refuses leaves the previous one.
    virtual bool SetProcessingSize(const int32_t* size) = 0;
    virtual bool GetImageFormats(ImageRequestList* requests) = 0;
};

class IDetectorNFT4 : public NodeInterface {
    KIT_DECLARE_TYPE();

public:
    using NodeInterface::NodeInterface;

    virtual bool SetMaxSimultaneousTargets(int32_t count) = 0;
    virtual bool SetBudgetMode(bool budgeted) = 0;
    virtual bool SetTimeBudget(int32_t milliseconds) = 0;
};

class ITrackerNFT4 : public NodeInterface {
    KIT_DECLARE_TYPE();

public:
    using NodeInterface::NodeInterface;

    virtual void SetParameters(int32_t first, int32_t second, int32_t third, int32_t fourth, int32_t fifth) = 0;
    virtual bool SetMaxSimultaneousTargets(int32_t count) = 0;
};

// Implemented by the tracker node; the detector node finds it among the
// graph's nodes. The detector's budget is what tracking left of the frame,
// and when several targets may be tracked it skips the image areas that
// tracked targets cover.
class TrackerFrameReport {
public:
    virtual float GetLastProcessSeconds() const = 0;
    // From the next frame on the coverage mask is built only when wanted.
    virtual void RequestCoverageMask(bool wanted) = 0;
    // Null until a mask has been built.
    virtual const KitBitMask* GetCoverageMask() const = 0;
    // The detector published detections of the frame of this time: the
    // targets found start tracking in that frame rather than the next.
    virtual void TrackNewDetections(double frameTime) = 0;

protected:
    ~TrackerFrameReport() = default;
};

}  // namespace ZEDI::Kit
