#include "ZEDI/Camera/TrackingCore.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Camera/CameraContext.h"
#include "ZEDI/Camera/CameraDevice.h"
#include "ZEDI/Camera/Tracker.h"
#include "ZEDI/Graph/BaseNode.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <cstring>

namespace ZEDI::Kit {

TrackingCore::TrackingCore() : mutex_(KitMutexCreate()) {}

TrackingCore::~TrackingCore()
{
    shutDown();
    KitMutexDestroy(mutex_);
}

TrackingCore* GetTrackingCore()
{
    static TrackingCore* core = new TrackingCore();
    return core;
}

void TrackingCore::addCameraProvider(CameraNodeProvider* provider)
{
    KitMutexGuard lock(mutex_);
    providers_.Append(provider);
}

bool TrackingCore::createGraphCore()
{
    GraphCore* created = CreateGraphCore();
    if (created != nullptr) {
        created->AddRef();
    }
    KitMutexGuard lock(mutex_);
    KitReleaseObject(graph_);
    graph_ = created;
    return graph_ != nullptr;
}

CameraContext* TrackingCore::findContextLocked(const CameraDeviceImpl* camera) const
{
    for (CameraContext* context : contexts_) {
        if (context->getCamera() == camera) {
            return context;
        }
    }
    return nullptr;
}

CameraContext* TrackingCore::findOrCreateContext(CameraDeviceImpl* camera)
{
    KitMutexGuard lock(mutex_);
    if (CameraContext* found = findContextLocked(camera)) {
        return found;
    }
    CameraNodeProvider* provider = nullptr;
    for (CameraNodeProvider* candidate : providers_) {
        if (candidate->getCameraDevice() == camera) {
            provider = candidate;
            break;
        }
    }
    if (provider == nullptr || graph_ == nullptr || camera == nullptr) {
        return nullptr;
    }
    INode* node = provider->createCameraNode(graph_);
    if (node == nullptr) {
        return nullptr;
    }
    auto* context = new CameraContext(camera, node);
    context->attachToGraph(graph_);
    contexts_.Append(context);
    return context;
}

CameraContext* TrackingCore::findContextOfTracker(const Tracker* tracker) const
{
    KitMutexGuard lock(mutex_);
    for (CameraContext* context : contexts_) {
        if (context->hasTracker(tracker)) {
            return context;
        }
    }
    return nullptr;
}

bool TrackingCore::isClassBoundElsewhere(const CameraContext* context, const Tracker* tracker) const
{
    KitMutexGuard lock(mutex_);
    for (const CameraContext* other : contexts_) {
        if (other != context && other->findTrackerOfClass(tracker->GetTypeName()) != nullptr) {
            return true;
        }
    }
    return false;
}

bool TrackingCore::registerTrackerFactory(TrackerFactory* factory)
{
    if (factory == nullptr) {
        return false;
    }
    KitMutexGuard lock(mutex_);
    for (const TrackerFactory* registered : factories_) {
        if (std::strcmp(registered->getTypeName(), factory->getTypeName()) == 0) {
            return false;
        }
    }
    return factories_.Append(factory);
}

Tracker* TrackingCore::createTracker(const char* typeName, CameraDeviceImpl* camera)
{
    KitLogger* log = GetKitLogger();
    CameraContext* context = findOrCreateContext(camera);
    if (context == nullptr) {
        log->Error("Failed to create tracker because the camera with which to bind is invalid.");
        return nullptr;
    }
    if (!context->tryMarkTrackersChanging()) {
        log->Error("Failed to create tracker because the camera to bind to is already initialized. A camera must be "
                   "deinitialized before binding a tracker to it.");
        return nullptr;
    }
    if (context->findTrackerByTypeName(typeName) != nullptr) {
        log->Error("Failed to create tracker because a tracker of this type has already been bound to this camera");
        context->clearTrackersChanging();
        return nullptr;
    }
    TrackerFactory* factory = nullptr;
    {
        KitMutexGuard lock(mutex_);
        for (TrackerFactory* candidate : factories_) {
            if (std::strcmp(candidate->getTypeName(), typeName) == 0) {
                factory = candidate;
                break;
            }
        }
    }
    if (factory == nullptr) {
        log->ErrorFormat("Failed to create tracker of type '%s' because this type is unknown.", typeName);
        context->clearTrackersChanging();
        return nullptr;
    }
    Tracker* tracker = nullptr;
    TrackerImpl* implementation = nullptr;
    if (!factory->create(&tracker, &implementation)) {
        context->clearTrackersChanging();
        return nullptr;
    }
    if (!isClassBoundElsewhere(context, tracker)) {
        for (uint32_t i = 0; i < implementation->getNodeFactoryCount(); ++i) {
            NodeFactory* nodeFactory = implementation->getNodeFactory(i);
            if (!graph_->RegisterNodeFactory(nodeFactory)) {
                delete nodeFactory;
            }
        }
    }
    if (context->bindTracker(tracker, implementation)) {
        if (implementation->init()) {
            context->clearTrackersChanging();
            return tracker;
        }
        log->ErrorFormat("Failed to initialize tracker of type '%s'", typeName);
        context->unbindTracker(tracker);
    }
    delete tracker;
    delete implementation;
    context->clearTrackersChanging();
    return nullptr;
}

bool TrackingCore::destroyTracker(Tracker* tracker, const std::function<void()>& beforeRelease)
{
    CameraContext* context = findContextOfTracker(tracker);
    if (context == nullptr) {
        return false;
    }
    if (!context->tryMarkTrackersChanging()) {
        GetKitLogger()->Error("Failed to deinit tracker because the camera it is bound to is already initialized. A "
                              "camera must be deinitialized before unbinding a tracker from it.");
        return false;
    }
    if (beforeRelease) {
        beforeRelease();
    }
    releaseTracker(context, tracker);
    context->clearTrackersChanging();
    return true;
}

void TrackingCore::releaseTracker(CameraContext* context, Tracker* tracker)
{
    TrackerImpl* implementation = context->findImplementation(tracker);
    implementation->deinit();
    context->unbindTracker(tracker);
    delete tracker;
    delete implementation;
}

bool TrackingCore::setUpdateCallback(CameraDeviceImpl* camera, TrackingUpdateCallback* callback)
{
    CameraContext* context = findOrCreateContext(camera);
    if (context == nullptr) {
        GetKitLogger()->Error("Failed to register callback because the given camera is invalid.");
        return false;
    }
    if (!context->tryMarkCameraInitialized()) {
        GetKitLogger()->Error("Failed to register callback because the camera is already initialized.");
        return false;
    }
    context->setUpdateCallback(callback);
    context->clearCameraInitialized();
    return true;
}

void TrackingCore::shutDown()
{
    KitArray<CameraContext*> contexts;
    GraphCore* graph = nullptr;
    {
        KitMutexGuard lock(mutex_);
        for (TrackerFactory* factory : factories_) {
            delete factory;
        }
        factories_.Clear();
        for (CameraContext* context : contexts_) {
            contexts.Append(context);
        }
        contexts_.Clear();
        providers_.Clear();
        graph = graph_;
        graph_ = nullptr;
    }
    for (CameraContext* context : contexts) {
        // Trackers the application did not destroy leave with their camera.
        while (context->getTrackerCount() != 0) {
            releaseTracker(context, context->getTracker(0));
        }
        context->detachFromGraph();
        delete context;
    }
    if (graph != nullptr) {
        graph->Clear();
        KitReleaseObject(graph);
    }
}

}  // namespace ZEDI::Kit
