#pragma once
// The process-wide registry of tracker factories, camera contexts and the
// camera devices' node providers, with the graph core all cameras share.

#include "ZEDI/Base/KitArray.h"

#include <functional>

struct KitMutexHandle;

namespace ZEDI::Kit {

class CameraContext;
class CameraDeviceImpl;
class CameraNodeProvider;
class GraphCore;
class Tracker;
class TrackerFactory;
class TrackingUpdateCallback;

class TrackingCore {
public:
    TrackingCore();
    TrackingCore(const TrackingCore&) = delete;
    TrackingCore& operator=(const TrackingCore&) = delete;
    virtual ~TrackingCore();

    // Takes ownership when it answers true.
    virtual bool registerTrackerFactory(TrackerFactory* factory);
    virtual Tracker* createTracker(const char* typeName, CameraDeviceImpl* camera);
    // beforeRelease runs once the camera lets the tracker go, before it is
    // taken apart; a refusal leaves it uncalled.
    virtual bool destroyTracker(Tracker* tracker, const std::function<void()>& beforeRelease = {});

    void addCameraProvider(CameraNodeProvider* provider);
    bool createGraphCore();
    CameraContext* findOrCreateContext(CameraDeviceImpl* camera);
    bool setUpdateCallback(CameraDeviceImpl* camera, TrackingUpdateCallback* callback);
    void shutDown();

    GraphCore* getGraphCore() const { return graph_; }

private:
    CameraContext* findContextLocked(const CameraDeviceImpl* camera) const;
    CameraContext* findContextOfTracker(const Tracker* tracker) const;
    bool isClassBoundElsewhere(const CameraContext* context, const Tracker* tracker) const;
    // Deinitialises, unbinds and destroys a bound tracker and its implementation.
    static void releaseTracker(CameraContext* context, Tracker* tracker);

    KitArray<TrackerFactory*> factories_;
    KitArray<CameraContext*> contexts_;
    KitArray<CameraNodeProvider*> providers_;
    GraphCore* graph_ = nullptr;
    // Contexts are looked up from the API thread and from the GL thread.
    KitMutexHandle* mutex_;
};

// Created on first use, never destroyed.
TrackingCore* GetTrackingCore();

}  // namespace ZEDI::Kit
