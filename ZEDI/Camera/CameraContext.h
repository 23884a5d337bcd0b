#pragma once
// One used camera's share of the processing graph: its "Camera" node, the
// "Reporter" node that reports each processed frame, the trackers bound to
// the camera, the pool of per-frame tracking states, and the two marks that
// keep camera start-up and tracker binding apart.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitRefCounted.h"
#include "ZEDI/Graph/Reporter.h"

#include <cstdint>

struct KitMutexHandle;

namespace ZEDI::Kit {

class CameraDeviceImpl;
class GraphCore;
class INode;
class Tracker;
class TrackerImpl;
class TrackingState;

class TrackingUpdateCallback {
public:
    // Runs on the thread that carries the frame; the state is counted for the call.
    virtual void onUpdate(TrackingState* state) = 0;

protected:
    ~TrackingUpdateCallback() = default;
};

class CameraContext : public KitRefCounted, public ReportListener {
public:
    // Holds a reference on the node.
    CameraContext(CameraDeviceImpl* camera, INode* cameraNode);
    ~CameraContext() override;

    void onReport(AttributeStore* store, int32_t userValue) override;

    TrackingState* takeState();
    void returnState(TrackingState* state);
    // The newest state with a reference for the caller, or none.
    TrackingState* acquireLatestState();

    bool tryMarkCameraInitialized();
    void clearCameraInitialized();
    bool tryMarkTrackersChanging();
    void clearTrackersChanging();

    TrackerImpl* findImplementation(const Tracker* tracker) const;
    Tracker* findTrackerByTypeName(const char* typeName) const;
    Tracker* findTrackerOfClass(KitTypeId type) const;
    bool hasTracker(const Tracker* tracker) const;

    bool bindTracker(Tracker* tracker, TrackerImpl* implementation);
    void unbindTracker(Tracker* tracker);
    bool attachToGraph(GraphCore* graph);
    void detachFromGraph();

    void setUpdateCallback(TrackingUpdateCallback* callback) { updateCallback_ = callback; }

    CameraDeviceImpl* getCamera() const { return camera_; }
    INode* getCameraNode() const { return cameraNode_; }
    INode* getReporter() const { return reporter_; }
    GraphCore* getGraph() const { return graph_; }
    uint32_t getTrackerCount() const { return trackers_.Count(); }
    Tracker* getTracker(uint32_t index) const { return trackers_[index]; }
    uint32_t getImplementationCount() const { return implementations_.Count(); }
    TrackerImpl* getImplementation(uint32_t index) const { return implementations_[index]; }
    bool isMotionModelInserted() const { return motionModelInserted_; }

private:
    using RenderModeQuery = int (*)(uint32_t* mode);
    using RenderRequest = int (*)();

    // Each mark can be taken only while both are clear.
    bool tryMark(bool& mark);
    void clearMark(bool& mark);
    void collectResults(AttributeStore* store, TrackingState* state);
    void publishLatest(TrackingState* state);

    CameraDeviceImpl* camera_;
    INode* cameraNode_;
    KitArray<Tracker*> trackers_;
    KitArray<TrackerImpl*> implementations_;
    INode* reporter_ = nullptr;
    TrackingUpdateCallback* updateCallback_ = nullptr;
    TrackingState* latestState_ = nullptr;
    double lastFrameTime_ = 0.0;
    GraphCore* graph_ = nullptr;
    KitMutexHandle* stateMutex_;
    bool motionModelInserted_ = false;
    // Held so the inserted node lives as long as the chain through it.
    INode* motionModel_ = nullptr;
    KitArray<TrackingState*> freeStates_;
    KitArray<TrackingState*> statesInUse_;
    KitMutexHandle* poolMutex_;
    KitMutexHandle* markMutex_;
    bool cameraInitialized_ = false;
    bool trackersChanging_ = false;
    RenderModeQuery renderModeQuery_ = nullptr;
    RenderRequest renderRequest_ = nullptr;
};

}  // namespace ZEDI::Kit
