#pragma once
// The public marker tracker's two internal objects: the bridge that answers
// the public operations by forwarding them, and the implementation that binds
// the marker tracker node into the camera's graph, starts and stops it,
// creates and destroys frame markers through its IMarkerTracker interface
// and turns the pose items the node publishes into marker results. A factory
// makes the pair for the tracker management.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Camera/Tracker.h"
#include "ZEDI/Markers/KitIntMap.h"
#include "ZEDI/Markers/PoseMath.h"

#include <cstdint>

struct KitMutexHandle;

namespace ZEDI::Kit {

class MarkerEntry;
class MarkerTrackerImpl;

class MarkerTracker : public Tracker {
    KIT_DECLARE_TYPE();
};

class MarkerResult : public Result {
    KIT_DECLARE_TYPE();

public:
    virtual int32_t GetMarkerId() const = 0;
    virtual Matrix34F* GetPose(Matrix34F* out) const = 0;
    // The marker the pose belongs to, for comparing only: it may be gone.
    virtual const MarkerEntry* GetEntry() const = 0;
};

class MarkerResultImpl final : public MarkerResult {
    KIT_DECLARE_TYPE();

public:
    int32_t GetMarkerId() const override { return markerId_; }
    Matrix34F* GetPose(Matrix34F* out) const override;
    const MarkerEntry* GetEntry() const override { return entry_; }

    void Set(const MarkerEntry& entry, const float* poseItem);
    void Clear()
    {
        markerId_ = -1;
        entry_ = nullptr;
    }

private:
    int32_t markerId_ = -1;
    const MarkerEntry* entry_ = nullptr;
    Matrix34F pose_{};
};

class MarkerTrackerImpl final : public TrackerImpl {
    KIT_DECLARE_TYPE();

public:
    MarkerTrackerImpl();
    ~MarkerTrackerImpl() override;

    bool Start();
    bool Stop();
    bool WaitForPass();
    // size: width, height. Null without a node or when the node refuses.
    MarkerEntry* CreateFrameMarker(const char* name, int32_t id, const float* size);
    bool DestroyMarker(MarkerEntry* marker);
    // Hands the node a marker configuration file to read, as the graph
    // configures it, and keeps an entry for each marker it then holds that
    // has none: frame, simple-ID and template markers alike.
    bool ReadConfiguration(const char* file);
    // size: width, height. The node's pass poses the marker from its size, so
    // the change waits for the running pass and holds the next one off.
    bool ResizeMarker(MarkerEntry* marker, const float* size);
    uint32_t GetNumMarkers() const;
    MarkerEntry* GetMarker(uint32_t index) const;
    MarkerEntry* FindMarker(int32_t id) const;
    INode* GetNode() const { return node_; }
    uint32_t GetPooledResultCount() const;

    // TrackerImpl
    bool init() override;
    void deinit() override;
    uint32_t getNodeFactoryCount() override { return 1; }
    NodeFactory* getNodeFactory(uint32_t index) override;
    bool attachToGraph(GraphCore* graph, INode* cameraNode) override;
    void detachFromGraph(GraphCore* graph, INode* cameraNode) override;
    void onBindingsChanged() override {}
    // The node's pose items of the frame at frameTime, one per marker of this
    // tracker, in the order of the markers.
    void collectResults(AttributeStore* store, ResultList* results, double frameTime) override;
    bool releaseResult(Result* result) override;
    // Applies the camera's calibration at the mode's size and asks the
    // camera for the images the node needs.
    void onVideoModeChanged(const DeviceProfileMode* mode) override;

private:
    MarkerResultImpl* AcquireResult();
    void DestroyMarkersAndResults();

    KitIntMap resultMap_;
    INode* cameraSource_ = nullptr;
    INode* node_ = nullptr;
    KitArray<MarkerEntry*> markers_;
    KitMutexHandle* markersLock_;
    KitArray<MarkerResultImpl*> resultPool_;
    KitMutexHandle* poolLock_;
};

class MarkerTrackerBridge final : public MarkerTracker {
    KIT_DECLARE_TYPE();

public:
    explicit MarkerTrackerBridge(MarkerTrackerImpl* implementation) : implementation_(implementation) {}

    bool Start() { return implementation_->Start(); }
    bool Stop() { return implementation_->Stop(); }
    MarkerEntry* CreateFrameMarker(const char* name, int32_t id, const float* size)
    {
        return implementation_->CreateFrameMarker(name, id, size);
    }
    bool DestroyMarker(MarkerEntry* marker) { return implementation_->DestroyMarker(marker); }
    bool ReadConfiguration(const char* file) { return implementation_->ReadConfiguration(file); }
    uint32_t GetNumMarkers() const { return implementation_->GetNumMarkers(); }
    MarkerEntry* GetMarker(uint32_t index) const { return implementation_->GetMarker(index); }
    MarkerEntry* FindMarker(int32_t id) const { return implementation_->FindMarker(id); }

private:
    MarkerTrackerImpl* implementation_;
};

class MarkerTrackerFactory final : public TrackerFactory {
public:
    const char* getTypeName() const override { return "MarkerTracker"; }
    bool create(Tracker** tracker, TrackerImpl** implementation) override;
};

}  // namespace ZEDI::Kit
