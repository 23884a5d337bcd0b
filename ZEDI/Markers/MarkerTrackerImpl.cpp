#include "ZEDI/Markers/MarkerTrackerImpl.h"

#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Graph/IImageSequence.h"
#include "ZEDI/Markers/MarkerEntry.h"
#include "ZEDI/Markers/MarkerHandle.h"
#include "ZEDI/Markers/MarkerTrackerInterfaces.h"
#include "ZEDI/Markers/MarkerTrackerNode.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Platform/KitScopedMutex.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>

namespace ZEDI::Kit {

namespace {

// The marker tracker node behind a node interface, or null for another node.
MarkerTrackerNode* MarkerNodeOf(INode* node)
{
    BaseNode* base = node != nullptr ? node->GetNode() : nullptr;
    if (base == nullptr || !base->IsKindOf(MarkerTrackerNode::GetClassType())) {
        return nullptr;
    }
    return static_cast<MarkerTrackerNode*>(base);
}

// Results go in identifier order, each marker's apart from the others: a
// template marker has no identifier (-1), and a simple-ID marker may share a
// frame marker's. Negative for a place the key cannot hold.
constexpr uint32_t kResultPlaces = 1u << 16;

int32_t ResultKey(int32_t identifier, uint32_t place)
{
    return place < kResultPlaces ? (identifier + 1) * int32_t(kResultPlaces) + int32_t(place) : -1;
}

uint32_t PlaceOfResultKey(int32_t key)
{
    return uint32_t(key) % kResultPlaces;
}

// Keeps the node's passes off for a scope: no pass starts and a running one
// has ended.
class HeldOffNode {
public:
    explicit HeldOffNode(INode* node) : node_(node)
    {
        node_->LockGate();
        node_->WaitIdle();
    }
    ~HeldOffNode() { node_->UnlockGate(); }
    HeldOffNode(const HeldOffNode&) = delete;
    HeldOffNode& operator=(const HeldOffNode&) = delete;

private:
    INode* node_;
};

}  // namespace

KIT_DEFINE_TYPE(MarkerTracker, Tracker)
KIT_DEFINE_TYPE(MarkerResult, Result)
KIT_DEFINE_TYPE(MarkerResultImpl, MarkerResult)
KIT_DEFINE_TYPE(MarkerTrackerImpl, TrackerImpl)
KIT_DEFINE_TYPE(MarkerTrackerBridge, MarkerTracker)

Matrix34F* MarkerResultImpl::GetPose(Matrix34F* out) const
{
    *out = pose_;
    return out;
}

void MarkerResultImpl::Set(const MarkerEntry& entry, const float* poseItem)
{
    // The item holds the rotation row by row, then the translation.
    markerId_ = entry.GetMarkerId();
    entry_ = &entry;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            pose_.m[row][column] = poseItem[row * 3 + column];
        }
        pose_.m[row][3] = poseItem[9 + row];
    }
}

MarkerTrackerImpl::MarkerTrackerImpl() : markersLock_(KitMutexCreate()), poolLock_(KitMutexCreate()) {}

MarkerTrackerImpl::~MarkerTrackerImpl()
{
    // Whatever an unbound tracker still holds goes with it.
    DestroyMarkersAndResults();
    KitMutexDestroy(poolLock_);
    KitMutexDestroy(markersLock_);
    KitReleaseObject(node_);
    KitReleaseObject(cameraSource_);
}

bool MarkerTrackerImpl::Start()
{
    return node_ != nullptr && node_->SetState(BaseNode::kStateActive);
}

bool MarkerTrackerImpl::Stop()
{
    if (node_ == nullptr) {
        return false;
    }
    node_->SetState(BaseNode::kStatePassThrough);
    return node_->WaitIdle();
}

bool MarkerTrackerImpl::WaitForPass()
{
    return node_ != nullptr && node_->WaitIdle();
}

bool MarkerTrackerImpl::init()
{
    MarkerTrackerNode* node = MarkerNodeOf(node_);
    if (node == nullptr || cameraSource_ == nullptr) {
        return false;
    }
    node->SetCameraName(cameraSource_->GetLabel().CStr());
    if (!node->CreateStages()) {
        return false;
    }
    Stop();
    return true;
}

void MarkerTrackerImpl::deinit()
{
    if (node_ != nullptr) {
        DestroyMarkersAndResults();
    }
}

void MarkerTrackerImpl::DestroyMarkersAndResults()
{
    {
        KitScopedMutex lock(markersLock_);
        for (MarkerEntry* marker : markers_) {
            delete marker;
        }
        markers_.Clear();
    }
    KitScopedMutex lock(poolLock_);
    for (MarkerResultImpl* result : resultPool_) {
        delete result;
    }
    resultPool_.Clear();
}

NodeFactory* MarkerTrackerImpl::getNodeFactory(uint32_t index)
{
    return index == 0 ? new MarkerTrackerNodeFactory() : nullptr;
}

bool MarkerTrackerImpl::attachToGraph(GraphCore* graph, INode* cameraNode)
{
    if (graph == nullptr || cameraNode == nullptr) {
        return false;
    }
    INode* node = graph->CreateNode("MarkerTracker");
    if (node == nullptr) {
        return false;
    }
    node->AddRef();
    // The node goes right behind the camera, ahead of what the camera fed.
    OutputPort* cameraOutput = cameraNode->GetOutputCount() == 1 ? cameraNode->GetOutput(0) : nullptr;
    bool wired = cameraOutput != nullptr && node->GetInputCount() == 1 && node->GetOutputCount() == 1;
    if (wired && cameraOutput->GetConnection() != nullptr) {
        wired = node->GetOutput(0)->Connect(cameraOutput->GetConnection());
    }
    wired = wired && cameraOutput->Connect(node->GetInput(0));
    if (wired) {
        ReplaceReference(node_, node);
        ReplaceReference(cameraSource_, cameraNode);
    }
    KitReleaseObject(node);
    return wired;
}

void MarkerTrackerImpl::detachFromGraph(GraphCore*, INode* cameraNode)
{
    if (node_ == nullptr) {
        return;
    }
    OutputPort* cameraOutput = cameraNode != nullptr && cameraNode->GetOutputCount() == 1 ? cameraNode->GetOutput(0)
                                                                                          : nullptr;
    if (cameraOutput != nullptr && cameraOutput->GetConnection() == node_->GetInput(0)) {
        InputPort* after = node_->GetOutput(0)->GetConnection();
        if (after != nullptr) {
            after->AddRef();
        }
        cameraOutput->Connect(after);
        KitReleaseObject(after);
    }
    node_->GetOutput(0)->Connect(nullptr);
    KitReleaseSlot(node_);
}

MarkerEntry* MarkerTrackerImpl::CreateFrameMarker(const char* name, int32_t id, const float* size)
{
    KitScopedMutex lock(markersLock_);
    auto* markers = QueryInterfaceAs<IMarkerTracker>(node_);
    if (markers == nullptr) {
        return nullptr;
    }
    HeldOffNode heldOff(node_);
    MarkerHandle* handle = markers->CreateFrameMarker(name, id, size);
    if (handle == nullptr) {
        return nullptr;
    }
    auto* marker = new MarkerEntry(id, handle, this);
    if (!markers_.Append(marker)) {
        markers->DestroyMarker(handle);
        delete marker;
        return nullptr;
    }
    return marker;
}

bool MarkerTrackerImpl::DestroyMarker(MarkerEntry* marker)
{
    KitScopedMutex lock(markersLock_);
    auto* markers = QueryInterfaceAs<IMarkerTracker>(node_);
    uint32_t index = 0;
    while (index < markers_.Count() && markers_[index] != marker) {
        ++index;
    }
    if (markers == nullptr || marker == nullptr || index == markers_.Count()) {
        return false;
    }
    HeldOffNode heldOff(node_);
    if (!markers->DestroyMarker(marker->GetHandle())) {
        return false;
    }
    markers_.RemoveAt(index);
    delete marker;
    return true;
}

bool MarkerTrackerImpl::ReadConfiguration(const char* file)
{
    KitScopedMutex lock(markersLock_);
    MarkerTrackerNode* node = MarkerNodeOf(node_);
    auto* markers = QueryInterfaceAs<IMarkerTracker>(node_);
    if (node == nullptr || markers == nullptr || file == nullptr) {
        return false;
    }
    HeldOffNode heldOff(node_);
    TiXmlElement configuration("MarkerTracker");
    TiXmlElement config("Config");
    config.SetAttribute("file", file);
    configuration.InsertEndChild(config);
    if (!node->Configure(&configuration)) {
        return false;
    }
    for (int32_t index = 0; index < markers->GetNumMarkers(); ++index) {
        MarkerHandle* handle = markers->GetMarker(index);
        const bool known = std::any_of(markers_.begin(), markers_.end(),
                                       [handle](const MarkerEntry* marker) { return marker->GetHandle() == handle; });
        if (handle != nullptr && !known) {
            markers_.Append(new MarkerEntry(handle->GetIdentifier(), handle, this));
        }
    }
    return true;
}

bool MarkerTrackerImpl::ResizeMarker(MarkerEntry* marker, const float* size)
{
    KitScopedMutex lock(markersLock_);
    if (node_ == nullptr || std::find(markers_.begin(), markers_.end(), marker) == markers_.end()) {
        return false;
    }
    HeldOffNode heldOff(node_);
    return marker->GetHandle()->SetSize(size);
}

uint32_t MarkerTrackerImpl::GetNumMarkers() const
{
    KitScopedMutex lock(markersLock_);
    return markers_.Count();
}

MarkerEntry* MarkerTrackerImpl::GetMarker(uint32_t index) const
{
    KitScopedMutex lock(markersLock_);
    return index < markers_.Count() ? markers_[index] : nullptr;
}

MarkerEntry* MarkerTrackerImpl::FindMarker(int32_t id) const
{
    KitScopedMutex lock(markersLock_);
    for (MarkerEntry* marker : markers_) {
        if (marker->GetMarkerId() == id) {
            return marker;
        }
    }
    return nullptr;
}

uint32_t MarkerTrackerImpl::GetPooledResultCount() const
{
    KitScopedMutex lock(poolLock_);
    return resultPool_.Count();
}

MarkerResultImpl* MarkerTrackerImpl::AcquireResult()
{
    KitScopedMutex lock(poolLock_);
    if (resultPool_.Count() == 0) {
        return new MarkerResultImpl();
    }
    MarkerResultImpl* result = resultPool_[resultPool_.Count() - 1];
    resultPool_.RemoveAt(resultPool_.Count() - 1);
    return result;
}

bool MarkerTrackerImpl::releaseResult(Result* result)
{
    if (result == nullptr || !result->IsKindOf(MarkerResultImpl::GetClassType())) {
        return false;
    }
    auto* marker = static_cast<MarkerResultImpl*>(result);
    marker->Clear();
    KitScopedMutex lock(poolLock_);
    return resultPool_.Append(marker);
}

void MarkerTrackerImpl::collectResults(AttributeStore* store, ResultList* results, double frameTime)
{
    KitScopedMutex lock(markersLock_);
    resultMap_.Clear();
    // The map holds the items with their references until the results are made.
    AttributeList* items = store->Query(AttributeFilter::ExactType(AttributePose::GetClassType()));
    BaseAttribute* item = nullptr;
    while (items->Next(&item)) {
        uint32_t owner = 0;
        while (owner < markers_.Count() &&
               KitStringEquals(markers_[owner]->GetName().CStr(), item->GetName().CStr()) == 0) {
            ++owner;
        }
        auto* pose = static_cast<AttributePose*>(item);
        const bool published = item->GetDataTime() == frameTime &&
                               KitStringEquals(item->GetSource().CStr(), "MarkerTracker") != 0 &&
                               pose->TestFlags(MarkerTrackerNode::kPublishedPoseFlag);
        void** slot = nullptr;
        const int32_t key = owner < markers_.Count() ? ResultKey(markers_[owner]->GetMarkerId(), owner) : -1;
        if (key >= 0 && published && resultMap_.Find(key) == nullptr) {
            slot = resultMap_.FindOrInsert(key);
        }
        if (slot != nullptr) {
            *slot = item;
        } else {
            KitReleaseObject(item);
        }
    }
    KitReleaseObject(items);
    for (const KitIntMap::Entry& entry : resultMap_) {
        auto* pose = static_cast<AttributePose*>(entry.value);
        MarkerResultImpl* result = AcquireResult();
        result->Set(*markers_[PlaceOfResultKey(entry.key)], pose->GetPose());
        if (!results->Append(result)) {
            releaseResult(result);
        }
        KitReleaseObject(pose);
    }
    resultMap_.Clear();
}

void MarkerTrackerImpl::onVideoModeChanged(const DeviceProfileMode* mode)
{
    MarkerTrackerNode* node = MarkerNodeOf(node_);
    auto* sequence = QueryInterfaceAs<IImageSequence>(cameraSource_);
    if (node == nullptr || sequence == nullptr) {
        return;
    }
    // The calibration calls replace the node's camera stage.
    HeldOffNode heldOff(node_);
    if (!node->SetCalibration(nullptr)) {
        return;
    }
    if (mode != nullptr) {
        const int32_t size[2] = {mode->getRecord().width, mode->getRecord().height};
        node->SetImageSize(size);
    }
    ImageRequestList requests;
    node->GetRequiredImageFormats(&requests);
    for (const ImageRequest& request : requests) {
        if (request.flag != 0) {
            sequence->addOutputOfSize(request.width, request.height, request.format);
        }
    }
}

bool MarkerTrackerFactory::create(Tracker** tracker, TrackerImpl** implementation)
{
    auto* created = new MarkerTrackerImpl();
    *implementation = created;
    *tracker = new MarkerTrackerBridge(created);
    return true;
}

}  // namespace ZEDI::Kit
