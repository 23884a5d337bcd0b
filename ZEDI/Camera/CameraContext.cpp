#include "ZEDI/Camera/CameraContext.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Camera/Tracker.h"
#include "ZEDI/Camera/TrackingState.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Graph/ISourceNode.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Host/KitRendering.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <cstring>

namespace ZEDI::Kit {

namespace {

bool SameText(const KitString& a, const KitString& b)
{
    return a.Length() == b.Length() && std::strcmp(a.CStr(), b.CStr()) == 0;
}

bool IsCameraImage(const BaseAttribute* item, const KitString& source)
{
    return std::strcmp(item->GetName().CStr(), "camera-image") == 0 && SameText(item->GetSource(), source);
}

template <typename Function>
Function LookUpRendering(const char* name)
{
    const char* extensions = arGetString(kKitStringExtensions);
    if (extensions == nullptr || std::strstr(extensions, kKitExtensionZedi) == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function>(LookupExtensionFunction(name));
}

}  // namespace

CameraContext::CameraContext(CameraDeviceImpl* camera, INode* cameraNode)
    : camera_(camera),
      cameraNode_(cameraNode),
      stateMutex_(KitMutexCreate()),
      poolMutex_(KitMutexCreate()),
      markMutex_(KitMutexCreate()),
      renderModeQuery_(LookUpRendering<RenderModeQuery>("arRenderingGetMode")),
      renderRequest_(LookUpRendering<RenderRequest>("arRenderingRequestRender"))
{
    cameraNode_->AddRef();
}

CameraContext::~CameraContext()
{
    KitReleaseSlot(latestState_);
    KitReleaseSlot(reporter_);
    KitReleaseSlot(motionModel_);
    KitReleaseSlot(cameraNode_);
    for (TrackingState* state : freeStates_) {
        delete state;
    }
    KitMutexDestroy(stateMutex_);
    KitMutexDestroy(poolMutex_);
    KitMutexDestroy(markMutex_);
}

// ---- Per-frame handler --------------------------------------------------------

void CameraContext::onReport(AttributeStore* store, int32_t)
{
    if (store == nullptr || graph_ == nullptr) {
        return;
    }
    TrackingState* state = takeState();
    state->AddRef();
    AttributeStore* graphStore = graph_->GetAttributeStore();
    const KitString& source = cameraNode_->GetLabel();

    AttributeList* blocks = graphStore->Query(AttributeFilter::ExactType(AttributeBLOB::GetClassType()));
    BaseAttribute* item = nullptr;
    AttributeBLOB* newest = nullptr;
    while (newest == nullptr && blocks->Next(&item)) {
        if (IsCameraImage(item, source) && item->GetDataTime() > lastFrameTime_) {
            newest = static_cast<AttributeBLOB*>(item);
        } else {
            KitReleaseObject(item);
        }
    }
    if (newest == nullptr) {
        KitReleaseObject(blocks);
        KitReleaseObject(state);
        return;
    }
    lastFrameTime_ = newest->GetDataTime();
    state->setFrameBlock(newest, static_cast<KitCameraFrame*>(newest->GetData()));
    KitReleaseObject(newest);

    AttributeList* images = graphStore->Query(AttributeFilter::ExactType(AttributeImage::GetClassType()));
    while (images->Next(&item)) {
        if (IsCameraImage(item, source) && item->GetDataTime() == lastFrameTime_) {
            KitImage* image = static_cast<AttributeImage*>(item)->GetImage();
            if (image != nullptr) {
                state->addImage(item, image);
            }
        }
        KitReleaseObject(item);
    }

    collectResults(store, state);
    if (updateCallback_ != nullptr) {
        state->AddRef();
        updateCallback_->onUpdate(state);
        KitReleaseObject(state);
    }
    publishLatest(state);
    uint32_t mode = 0;
    if (renderModeQuery_ != nullptr && renderRequest_ != nullptr && renderModeQuery_(&mode) == 0 &&
        mode == kKitRenderModeLibrary) {
        renderRequest_();
    }
    KitReleaseObject(images);
    KitReleaseObject(blocks);
    KitReleaseObject(state);
}

void CameraContext::collectResults(AttributeStore* store, TrackingState* state)
{
    KitMutexGuard lock(markMutex_);
    if (trackersChanging_) {
        return;
    }
    for (TrackerImpl* implementation : implementations_) {
        ResultList results;
        implementation->collectResults(store, &results, lastFrameTime_);
        state->appendResults(results, implementation);
    }
}

void CameraContext::publishLatest(TrackingState* state)
{
    state->AddRef();
    TrackingState* previous = nullptr;
    {
        KitMutexGuard lock(stateMutex_);
        previous = latestState_;
        latestState_ = state;
    }
    // Released outside the lock: the last release takes the pool mutex.
    KitReleaseObject(previous);
}

TrackingState* CameraContext::acquireLatestState()
{
    KitMutexGuard lock(stateMutex_);
    if (latestState_ != nullptr) {
        latestState_->AddRef();
    }
    return latestState_;
}

// ---- State pool ---------------------------------------------------------------

TrackingState* CameraContext::takeState()
{
    KitMutexGuard lock(poolMutex_);
    TrackingState* state = nullptr;
    if (freeStates_.Count() != 0) {
        state = freeStates_[freeStates_.Count() - 1];
        freeStates_.RemoveAt(freeStates_.Count() - 1);
    } else {
        state = new TrackingState(this);
    }
    statesInUse_.Append(state);
    return state;
}

void CameraContext::returnState(TrackingState* state)
{
    KitMutexGuard lock(poolMutex_);
    state->resetState();
    freeStates_.Append(state);
    while (statesInUse_.Remove(state)) {
    }
}

// ---- Marks --------------------------------------------------------------------

bool CameraContext::tryMark(bool& mark)
{
    KitMutexGuard lock(markMutex_);
    if (cameraInitialized_ || trackersChanging_) {
        return false;
    }
    mark = true;
    return true;
}

void CameraContext::clearMark(bool& mark)
{
    KitMutexGuard lock(markMutex_);
    mark = false;
}

bool CameraContext::tryMarkCameraInitialized()
{
    return tryMark(cameraInitialized_);
}

void CameraContext::clearCameraInitialized()
{
    clearMark(cameraInitialized_);
}

bool CameraContext::tryMarkTrackersChanging()
{
    return tryMark(trackersChanging_);
}

void CameraContext::clearTrackersChanging()
{
    clearMark(trackersChanging_);
}

// ---- Trackers -----------------------------------------------------------------

TrackerImpl* CameraContext::findImplementation(const Tracker* tracker) const
{
    for (uint32_t i = 0; i < trackers_.Count(); ++i) {
        if (trackers_[i] == tracker) {
            return implementations_[i];
        }
    }
    return nullptr;
}

Tracker* CameraContext::findTrackerByTypeName(const char* typeName) const
{
    for (Tracker* tracker : trackers_) {
        if (std::strcmp(tracker->GetTypeName(), typeName) == 0) {
            return tracker;
        }
    }
    return nullptr;
}

Tracker* CameraContext::findTrackerOfClass(KitTypeId type) const
{
    for (Tracker* tracker : trackers_) {
        if (tracker->GetTypeName() == type) {
            return tracker;
        }
    }
    return nullptr;
}

bool CameraContext::hasTracker(const Tracker* tracker) const
{
    for (const Tracker* bound : trackers_) {
        if (bound == tracker) {
            return true;
        }
    }
    return false;
}

bool CameraContext::bindTracker(Tracker* tracker, TrackerImpl* implementation)
{
    if (tracker == nullptr || implementation == nullptr || graph_ == nullptr || cameraNode_ == nullptr) {
        return false;
    }
    for (TrackerImpl* bound : implementations_) {
        bound->onBindingsChanged();
    }
    if (!motionModelInserted_) {
        INode* motionModel = graph_->CreateNode("MotionModelConstantVelocity");
        if (motionModel == nullptr) {
            return false;
        }
        motionModel->AddRef();
        OutputPort* cameraOutput = cameraNode_->GetOutputCount() == 0 ? nullptr : cameraNode_->GetOutput(0);
        InputPort* modelInput = motionModel->GetInputCount() == 0 ? nullptr : motionModel->GetInput(0);
        OutputPort* modelOutput = motionModel->GetOutputCount() == 0 ? nullptr : motionModel->GetOutput(0);
        bool inserted = cameraOutput != nullptr && modelInput != nullptr && modelOutput != nullptr;
        if (inserted && cameraOutput->GetConnection() != nullptr) {
            inserted = modelOutput->Connect(cameraOutput->GetConnection());
        }
        inserted = inserted && cameraOutput->Connect(modelInput);
        if (!inserted) {
            KitReleaseObject(motionModel);
            return false;
        }
        motionModel_ = motionModel;
        motionModelInserted_ = true;
    }
    if (!implementation->attachToGraph(graph_, cameraNode_)) {
        return false;
    }
    trackers_.Append(tracker);
    implementations_.Append(implementation);
    return true;
}

void CameraContext::unbindTracker(Tracker* tracker)
{
    for (TrackerImpl* bound : implementations_) {
        bound->onBindingsChanged();
    }
    for (uint32_t i = 0; i < trackers_.Count(); ++i) {
        if (trackers_[i] != tracker) {
            continue;
        }
        TrackerImpl* implementation = implementations_[i];
        trackers_.RemoveAt(i);
        implementations_.RemoveAt(i);
        {
            KitMutexGuard lock(poolMutex_);
            for (TrackingState* state : statesInUse_) {
                state->forgetResultsOf(implementation);
            }
        }
        implementation->detachFromGraph(graph_, cameraNode_);
        return;
    }
}

// ---- Graph --------------------------------------------------------------------

bool CameraContext::attachToGraph(GraphCore* graph)
{
    graph_ = graph;
    ISourceNode* source = QueryInterfaceAs<ISourceNode>(cameraNode_);
    if (source == nullptr || !graph->AddSourceNode(source)) {
        return false;
    }
    INode* reporter = graph->CreateNode("Reporter");
    if (reporter != nullptr) {
        reporter->AddRef();
    }
    KitReleaseObject(reporter_);
    reporter_ = reporter;
    IReporter* facade = QueryInterfaceAs<IReporter>(reporter_);
    if (facade == nullptr) {
        return false;
    }
    facade->AddListener(this, 0);
    if (cameraNode_->GetOutputCount() == 0 || reporter_->GetInputCount() == 0) {
        return false;
    }
    return cameraNode_->GetOutput(0)->Connect(reporter_->GetInput(0));
}

void CameraContext::detachFromGraph()
{
    if (IReporter* facade = QueryInterfaceAs<IReporter>(reporter_)) {
        facade->RemoveListener(this);
        reporter_->WaitIdle();
    }
    {
        KitMutexGuard lock(poolMutex_);
        for (TrackingState* state : statesInUse_) {
            state->detachState();
        }
        statesInUse_.Clear();
        for (TrackingState* state : freeStates_) {
            delete state;
        }
        freeStates_.Clear();
    }
    if (graph_ != nullptr) {
        graph_->RemoveSourceNode(QueryInterfaceAs<ISourceNode>(cameraNode_));
        graph_ = nullptr;
    }
    KitReleaseSlot(reporter_);
    KitReleaseSlot(motionModel_);
    KitReleaseSlot(cameraNode_);
    motionModelInserted_ = false;
}

}  // namespace ZEDI::Kit
