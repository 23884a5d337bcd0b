#include "ZEDI/ImageTargets/ImageTracker/NFT4TrackerImpl.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Graph/IImageSequence.h"
#include "ZEDI/Graph/MotionModelConstantVelocity.h"
#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4DataSet.h"
#include "ZEDI/ImageTargets/Detection/NFT4NodeInterfaces.h"
#include "ZEDI/ImageTargets/DataSets/TrackerNFT4DataSet.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"

namespace ZEDI::Kit {

namespace {

// Both nodes offer their set-up as "ITracker" and their camera side as
// "IVisionTracker".
NFT4NodeSetup* SetupOf(const INode* node)
{
    return QueryInterfaceAs<NFT4NodeSetup>(node);
}

NFT4NodeVision* VisionOf(const INode* node)
{
    return QueryInterfaceAs<NFT4NodeVision>(node);
}

// The single output of a node, or null.
OutputPort* OnlyOutput(const INode* node)
{
    return node->GetOutputCount() == 1 ? node->GetOutput(0) : nullptr;
}

// The node whose output the tracker node takes over: the camera, or the
// camera's motion model when the camera feeds one.
INode* FeedingNode(INode* cameraNode)
{
    OutputPort* cameraOutput = OnlyOutput(cameraNode);
    InputPort* next = cameraOutput != nullptr ? cameraOutput->GetConnection() : nullptr;
    INode* nextNode = next != nullptr ? next->GetNodeInterface() : nullptr;
    if (nextNode != nullptr && QueryInterfaceAs<IMotionModel>(nextNode) != nullptr) {
        return nextNode;
    }
    return cameraNode;
}

// The output port connected to input along the chain of single outputs
// that starts at start; null when the chain does not reach it.
OutputPort* PortFeeding(INode* start, const InputPort* input)
{
    for (INode* node = start; node != nullptr;) {
        OutputPort* output = OnlyOutput(node);
        InputPort* next = output != nullptr ? output->GetConnection() : nullptr;
        if (next == nullptr) {
            return nullptr;
        }
        if (next == input) {
            return output;
        }
        node = next->GetNodeInterface();
    }
    return nullptr;
}

void ConfigureNodeCamera(INode* node, IImageSequence* sequence, const int32_t* size)
{
    NFT4NodeVision* vision = VisionOf(node);
    if (vision == nullptr || !vision->SetCalibration(nullptr)) {
        return;
    }
    if (size != nullptr) {
        vision->SetProcessingSize(size);
    }
    ImageRequestList requests;
    vision->GetImageFormats(&requests);
    for (const ImageRequest& request : requests) {
        if (request.flag != 0) {
            sequence->addOutputOfSize(request.width, request.height, request.format);
        }
    }
}

}  // namespace

KIT_DEFINE_TYPE(NFT4TrackerImpl, TrackerImpl)

NFT4TrackerImpl::NFT4TrackerImpl(NFT4NodeFactorySource nodeFactories) : nodeFactories_(std::move(nodeFactories)) {}

NFT4TrackerImpl::~NFT4TrackerImpl()
{
    // A data set that outlives its tracker must not point back at it.
    if (active_ != nullptr) {
        active_->SetActiveTracker(nullptr);
        active_->ReleaseActive();
    }
    KitReleaseObject(tracker_);
    KitReleaseObject(detector_);
    KitReleaseObject(cameraSource_);
}

NodeFactory* NFT4TrackerImpl::getNodeFactory(uint32_t index)
{
    return index < kNodeFactoryCount ? nodeFactories_(index) : nullptr;
}

bool NFT4TrackerImpl::attachToGraph(GraphCore* graph, INode* cameraNode)
{
    if (graph == nullptr || cameraNode == nullptr) {
        return false;
    }
    INode* tracker = graph->CreateNode("TrackerNFT4");
    INode* detector = graph->CreateNode("DetectorNFT4");
    if (tracker != nullptr) {
        tracker->AddRef();
    }
    if (detector != nullptr) {
        detector->AddRef();
    }
    OutputPort* feed = OnlyOutput(FeedingNode(cameraNode));
    bool wired = tracker != nullptr && detector != nullptr && feed != nullptr && OnlyOutput(cameraNode) != nullptr &&
                 tracker->GetInputCount() == 1 && OnlyOutput(tracker) != nullptr && detector->GetInputCount() == 1 &&
                 OnlyOutput(detector) != nullptr;
    // feed -> tracker -> detector -> what feed led to.
    if (wired && feed->GetConnection() != nullptr) {
        wired = detector->GetOutput(0)->Connect(feed->GetConnection());
    }
    wired = wired && tracker->GetOutput(0)->Connect(detector->GetInput(0));
    wired = wired && feed->Connect(tracker->GetInput(0));
    if (wired) {
        ReplaceReference(tracker_, tracker);
        ReplaceReference(detector_, detector);
        ReplaceReference(cameraSource_, cameraNode);
    }
    KitReleaseObject(detector);
    KitReleaseObject(tracker);
    return wired;
}

void NFT4TrackerImpl::detachFromGraph(GraphCore*, INode* cameraNode)
{
    if (tracker_ == nullptr || detector_ == nullptr) {
        return;
    }
    OutputPort* feed = cameraNode != nullptr ? PortFeeding(cameraNode, tracker_->GetInput(0)) : nullptr;
    if (feed != nullptr) {
        InputPort* after = detector_->GetOutput(0)->GetConnection();
        if (after != nullptr) {
            after->AddRef();
        }
        feed->Connect(after);
        KitReleaseObject(after);
    }
    detector_->GetOutput(0)->Connect(nullptr);
    tracker_->GetOutput(0)->Connect(nullptr);
    KitReleaseSlot(tracker_);
    KitReleaseSlot(detector_);
    KitReleaseSlot(cameraSource_);
}

bool NFT4TrackerImpl::init()
{
    if (detector_ == nullptr || tracker_ == nullptr || cameraSource_ == nullptr) {
        return false;
    }
    NFT4NodeVision* detectorVision = VisionOf(detector_);
    NFT4NodeVision* trackerVision = VisionOf(tracker_);
    NFT4NodeSetup* detectorSetup = SetupOf(detector_);
    NFT4NodeSetup* trackerSetup = SetupOf(tracker_);
    if (detectorVision == nullptr || trackerVision == nullptr || detectorSetup == nullptr || trackerSetup == nullptr) {
        return false;
    }
    detectorVision->SetCameraName(cameraSource_->GetLabel().CStr());
    trackerVision->SetCameraName(cameraSource_->GetLabel().CStr());
    if (!detectorSetup->Init() || !trackerSetup->Init()) {
        return false;
    }
    Stop();
    return true;
}

void NFT4TrackerImpl::deinit()
{
    results_.DropPooled();
    if (NFT4NodeSetup* setup = SetupOf(detector_)) {
        setup->Deinit();
    }
    if (NFT4NodeSetup* setup = SetupOf(tracker_)) {
        setup->Deinit();
    }
    ResetIds();
}

bool NFT4TrackerImpl::Start()
{
    NFT4NodeSetup* detectorSetup = SetupOf(detector_);
    NFT4NodeSetup* trackerSetup = SetupOf(tracker_);
    if (detectorSetup == nullptr || trackerSetup == nullptr) {
        return false;
    }
    detectorSetup->Reset();
    trackerSetup->Reset();
    return detector_->SetState(BaseNode::kStateActive) && tracker_->SetState(BaseNode::kStateActive);
}

bool NFT4TrackerImpl::Stop()
{
    if (detector_ == nullptr || tracker_ == nullptr) {
        return false;
    }
    detector_->SetState(BaseNode::kStatePassThrough);
    tracker_->SetState(BaseNode::kStatePassThrough);
    detector_->WaitIdle();
    tracker_->WaitIdle();
    return true;
}

void NFT4TrackerImpl::PauseNodes()
{
    detector_->LockGate();
    tracker_->LockGate();
    detector_->WaitIdle();
    tracker_->WaitIdle();
}

void NFT4TrackerImpl::ResumeNodes()
{
    detector_->UnlockGate();
    tracker_->UnlockGate();
}

NFT4DataSet* NFT4TrackerImpl::CreateDataSet()
{
    NFT4NodeSetup* detectorSetup = SetupOf(detector_);
    NFT4NodeSetup* trackerSetup = SetupOf(tracker_);
    if (detectorSetup == nullptr || trackerSetup == nullptr) {
        return nullptr;
    }
    IDataSet* detectorHalf = detectorSetup->CreateDataSet();
    IDataSet* trackerHalf = trackerSetup->CreateDataSet();
    auto* detectorPort = QueryInterfaceAs<IDetectorNFT4_DataSet>(detectorHalf);
    auto* trackerPort = QueryInterfaceAs<ITrackerNFT4_DataSet>(trackerHalf);
    NFT4DataSet* made = nullptr;
    if (detectorPort != nullptr && trackerPort != nullptr) {
        made = new NFT4DataSet(detectorPort, trackerPort, this);
    }
    // The data set holds its own references.
    KitReleaseObject(trackerHalf);
    KitReleaseObject(detectorHalf);
    return made;
}

bool NFT4TrackerImpl::DestroyDataSet(NFT4DataSet* dataSet)
{
    std::lock_guard<std::mutex> hold(activeMutex_);
    if (dataSet == nullptr || dataSet == active_) {
        return false;
    }
    delete dataSet;
    return true;
}

bool NFT4TrackerImpl::ActivateHalves(NFT4DataSet* dataSet)
{
    NFT4NodeSetup* detectorSetup = SetupOf(detector_);
    NFT4NodeSetup* trackerSetup = SetupOf(tracker_);
    IDataSet* detectorHalf = dataSet->DetectorHalf();
    IDataSet* trackerHalf = dataSet->TrackerHalf();
    if (detectorHalf == nullptr || trackerHalf == nullptr || !detectorSetup->ActivateDataSet(detectorHalf)) {
        return false;
    }
    if (!trackerSetup->ActivateDataSet(trackerHalf)) {
        detectorSetup->DeactivateDataSet(detectorHalf);
        return false;
    }
    return true;
}

bool NFT4TrackerImpl::ActivateDataSet(NFT4DataSet* dataSet)
{
    std::lock_guard<std::mutex> hold(activeMutex_);
    if (dataSet == nullptr || SetupOf(detector_) == nullptr || SetupOf(tracker_) == nullptr || active_ != nullptr ||
        !dataSet->AcquireActive()) {
        return false;
    }
    PauseNodes();
    const bool activated = ActivateHalves(dataSet);
    ResumeNodes();
    if (!activated) {
        dataSet->ReleaseActive();
        return false;
    }
    active_ = dataSet;
    dataSet->SetActiveTracker(this);
    return true;
}

bool NFT4TrackerImpl::DeactivateDataSet(NFT4DataSet* dataSet)
{
    std::lock_guard<std::mutex> hold(activeMutex_);
    NFT4NodeSetup* detectorSetup = SetupOf(detector_);
    NFT4NodeSetup* trackerSetup = SetupOf(tracker_);
    if (detectorSetup == nullptr || trackerSetup == nullptr) {
        return false;
    }
    if (dataSet == nullptr || dataSet != active_) {
        GetKitLogger()->Error("Failed to deactivate data set because this data set is not active.");
        return false;
    }
    PauseNodes();
    IDataSet* detectorHalf = dataSet->DetectorHalf();
    IDataSet* trackerHalf = dataSet->TrackerHalf();
    bool deactivated = detectorHalf != nullptr && trackerHalf != nullptr && detectorSetup->DeactivateDataSet(detectorHalf);
    if (deactivated && !trackerSetup->DeactivateDataSet(trackerHalf)) {
        // Still active: the detector takes its half back, so that a later
        // deactivation finds both halves where it left them.
        detectorSetup->ActivateDataSet(detectorHalf);
        deactivated = false;
    }
    if (deactivated) {
        active_ = nullptr;
        dataSet->SetActiveTracker(nullptr);
        dataSet->ReleaseActive();
    }
    ResumeNodes();
    return deactivated;
}

NFT4DataSet* NFT4TrackerImpl::GetActiveDataSet()
{
    std::lock_guard<std::mutex> hold(activeMutex_);
    return active_;
}

bool NFT4TrackerImpl::ChangeButtonsOf(NFT4DataSet* dataSet, const std::function<bool()>& change)
{
    std::lock_guard<std::mutex> hold(activeMutex_);
    if (dataSet != active_) {
        return change();
    }
    NFT4NodeSetup* trackerSetup = SetupOf(tracker_);
    IDataSet* trackerHalf = dataSet->TrackerHalf();
    tracker_->LockGate();
    tracker_->WaitIdle();
    if (trackerSetup == nullptr || trackerHalf == nullptr || !trackerSetup->DeactivateDataSet(trackerHalf)) {
        tracker_->UnlockGate();
        return false;
    }
    const bool changed = change();
    trackerSetup->ActivateDataSet(trackerHalf);
    tracker_->UnlockGate();
    return changed;
}

bool NFT4TrackerImpl::SetMaxSimultaneousTargets(int32_t count)
{
    auto* detector = QueryInterfaceAs<IDetectorNFT4>(detector_);
    auto* tracker = QueryInterfaceAs<ITrackerNFT4>(tracker_);
    if (detector == nullptr || tracker == nullptr || !detector->SetMaxSimultaneousTargets(count)) {
        return false;
    }
    return tracker->SetMaxSimultaneousTargets(count);
}

bool NFT4TrackerImpl::SetBudgetMode(bool budgeted)
{
    auto* detector = QueryInterfaceAs<IDetectorNFT4>(detector_);
    return detector != nullptr && detector->SetBudgetMode(budgeted);
}

bool NFT4TrackerImpl::SetTimeBudget(int32_t milliseconds)
{
    auto* detector = QueryInterfaceAs<IDetectorNFT4>(detector_);
    return detector != nullptr && detector->SetTimeBudget(milliseconds);
}

void NFT4TrackerImpl::collectResults(AttributeStore* store, ResultList* results, double frameTime)
{
    std::lock_guard<std::mutex> hold(activeMutex_);
    results_.CollectResults(active_, store, results, frameTime);
}

bool NFT4TrackerImpl::releaseResult(Result* result)
{
    return results_.ReturnResult(result);
}

void NFT4TrackerImpl::onVideoModeChanged(const DeviceProfileMode* mode)
{
    auto* sequence = QueryInterfaceAs<IImageSequence>(cameraSource_);
    if (detector_ == nullptr || tracker_ == nullptr || sequence == nullptr) {
        return;
    }
    // A calibration change resets the nodes' engines, which must not be
    // in a frame step then.
    PauseNodes();
    // The detector works at the mode's size, the tracker at its capture size.
    const int32_t modeSize[2] = {mode != nullptr ? mode->getRecord().width : 0,
                                 mode != nullptr ? mode->getRecord().height : 0};
    ConfigureNodeCamera(detector_, sequence, mode != nullptr ? modeSize : nullptr);
    ConfigureNodeCamera(tracker_, sequence, mode != nullptr ? mode->getCaptureSize() : nullptr);
    ResumeNodes();
}

}  // namespace ZEDI::Kit
