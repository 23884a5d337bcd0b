#pragma once
// The interfaces of the marker tracker node: set-up (ITracker), camera and
// image size (IVisionTracker) and the markers (IMarkerTracker). Each is an
// interface object of the node: it counts on the node and lives as long.

#include "ZEDI/Graph/TrackerInterfaces.h"

#include <cstdint>

struct KitCameraModel;

namespace ZEDI::Kit {

class MarkerHandle;
class MarkerTrackerNode;

class IMarkerTracker : public NodeInterface {
    KIT_DECLARE_TYPE();

public:
    using NodeInterface::NodeInterface;

    virtual int32_t GetNumMarkers() = 0;
    // Null outside 0 to count - 1 and for a target of another kind.
    virtual MarkerHandle* GetMarker(int32_t index) = 0;
    virtual MarkerHandle* CreateFrameMarker(const char* name, int32_t id, const float* size) = 0;
    virtual bool DestroyMarker(MarkerHandle* handle) = 0;
};

class MarkerTrackerSetup : public ITracker {
public:
    explicit MarkerTrackerSetup(MarkerTrackerNode* node);

    // Creates the pipeline's fixed stages.
    virtual bool Init();
    // Nothing to undo: answers false.
    virtual bool Deinit();

private:
    MarkerTrackerNode* tracker_;
};

class MarkerTrackerVision : public IVisionTracker {
public:
    explicit MarkerTrackerVision(MarkerTrackerNode* node);

    virtual void SetCameraName(const char* name);
    virtual const KitString& GetCameraName() const;
    // Without a calibration it is read from the camera.
    virtual bool SetCalibration(const KitCameraModel* calibration);
    // size: width, height; equal to the calibration's or half of it.
    virtual bool SetImageSize(const int32_t* size);
    virtual bool GetRequiredImageFormats(ImageRequestList* requests);

private:
    MarkerTrackerNode* tracker_;
};

class MarkerTrackerMarkers : public IMarkerTracker {
public:
    explicit MarkerTrackerMarkers(MarkerTrackerNode* node);

    int32_t GetNumMarkers() override;
    MarkerHandle* GetMarker(int32_t index) override;
    MarkerHandle* CreateFrameMarker(const char* name, int32_t id, const float* size) override;
    bool DestroyMarker(MarkerHandle* handle) override;

private:
    MarkerTrackerNode* tracker_;
};

}  // namespace ZEDI::Kit
