#include "ZEDI/ImageTargets/Detection/DetectorNFT4.h"

#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/Features/TargetSet.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/CameraCalibration.h"
#include "ZEDI/Graph/DataSetInterfaces.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"
#include "ZEDI/ImageTargets/Detection/DetectorNFT4Interfaces.h"
#include "ZEDI/Platform/KitPixelFormat.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>

namespace ZEDI::Kit {

namespace {

constexpr uint32_t kTrackedPoseFlag = 1;
constexpr int32_t kUndistortIterations = 2;
// Up to this larger image side the pyramid has three levels, two of them
// requested from the camera; above it four and three.
constexpr int32_t kSmallImageSide = 640;

KitCameraModel UncalibratedModel()
{
    KitCameraModel model;
    model.kind = kUndistortIterations;
    model.valid = 1;
    return model;
}

bool SameText(const KitString& first, const KitString& second)
{
    return first.Length() == second.Length() && std::memcmp(first.CStr(), second.CStr(), first.Length()) == 0;
}

IDetectorNFT4_DataSet* DetectorPort(IDataSet* dataSet)
{
    return QueryInterfaceAs<IDetectorNFT4_DataSet>(dataSet);
}

}  // namespace

KIT_DEFINE_NAMED_TYPE(DetectorNFT4, BaseNode, "DetectorNFT4")

DetectorNFT4::DetectorNFT4()
    : BaseNode(1, 1, "DetectorNFT4"),
      setup_(new DetectorNFT4Setup(this)),
      vision_(new DetectorNFT4Vision(this)),
      settings_(new DetectorNFT4Settings(this)),
      cameraName_("camera-back"),
      cameraCalibration_(UncalibratedModel()),
      effectiveCalibration_(UncalibratedModel())
{
    AddInterface(ITracker::GetClassType(), ITracker::GetClassType(), setup_);
    AddInterface(IVisionTracker::GetClassType(), IVisionTracker::GetClassType(), vision_);
    AddInterface(IDetectorNFT4::GetClassType(), IDetectorNFT4::GetClassType(), settings_);
}

DetectorNFT4::~DetectorNFT4()
{
    delete setup_;
    delete vision_;
    delete settings_;
    if (activeDataSet_ != nullptr) {
        DetectorPort(activeDataSet_)->DataSet()->Unlock();
    }
    KitReleaseEach(trackerNodes_);
    KitReleaseEach(collected_);
    KitReleaseSlot(activeDataSet_);
}

bool DetectorNFT4::Configure(const TiXmlElement* element)
{
    if (!engine_.BuildCore()) {
        return false;
    }
    const TiXmlElement* config = element != nullptr ? element->FirstChildElement("Config") : nullptr;
    const char* file = config != nullptr ? config->Attribute("file") : nullptr;
    if (file == nullptr) {
        return true;
    }
    IDataSet* dataSet = CreateDataSet();
    if (dataSet == nullptr) {
        return false;
    }
    const bool activated =
        dataSet->Load(KitNamedValue(KitString(file), kKitStoragePlainPath)) &&
        ActivateDataSet(dataSet);
    KitReleaseObject(dataSet);
    return activated;
}

IDataSet* DetectorNFT4::CreateDataSet() const
{
    return NewDataSetPort<DetectorNFT4_DataSet>();
}

bool DetectorNFT4::ActivateDataSet(IDataSet* dataSet)
{
    IDetectorNFT4_DataSet* port = activeDataSet_ == nullptr ? DetectorPort(dataSet) : nullptr;
    if (port == nullptr || !port->DataSet()->Lock()) {
        return false;
    }
    engine_.SetTargetList(port->Targets());
    dataSet->AddRef();
    activeDataSet_ = dataSet;
    return true;
}

bool DetectorNFT4::DeactivateDataSet(IDataSet* dataSet)
{
    if (dataSet == nullptr || dataSet != activeDataSet_) {
        return false;
    }
    DetectorPort(dataSet)->DataSet()->Unlock();
    engine_.SetTargetList(nullptr);
    KitReleaseSlot(activeDataSet_);
    return true;
}

bool DetectorNFT4::SetCalibration(const KitCameraModel* calibration)
{
    const bool calibrated = calibrated_;
    const KitCameraModel camera = cameraCalibration_;
    const KitCameraModel effective = effectiveCalibration_;
    const int32_t size[2] = {processingSize_[0], processingSize_[1]};
    if (calibration != nullptr) {
        cameraCalibration_ = *calibration;
    } else if (GetGraph() == nullptr || !ReadCameraCalibration(GetGraph(), cameraName_.CStr(), &cameraCalibration_)) {
        return false;
    }
    processingSize_[0] = 0;
    processingSize_[1] = 0;
    if (ApplyCalibration()) {
        return true;
    }
    calibrated_ = calibrated;
    cameraCalibration_ = camera;
    effectiveCalibration_ = effective;
    processingSize_[0] = size[0];
    processingSize_[1] = size[1];
    return false;
}

bool DetectorNFT4::SetProcessingSize(const int32_t* size)
{
    const int32_t previous[2] = {processingSize_[0], processingSize_[1]};
    processingSize_[0] = size[0];
    processingSize_[1] = size[1];
    if (ApplyCalibration()) {
        return true;
    }
    processingSize_[0] = previous[0];
    processingSize_[1] = previous[1];
    return false;
}

bool DetectorNFT4::ApplyCalibration()
{
    KitCameraModel effective = cameraCalibration_;
    if (!KitCameraModelFitToCaptureSize(&effective, processingSize_[0], processingSize_[1])) {
        return false;
    }
    effectiveCalibration_ = effective;
    const auto width = int32_t(effective.imageWidth);
    const auto height = int32_t(effective.imageHeight);
    const bool small = std::max(width, height) <= kSmallImageSide;
    pyramidLevels_ = small ? 3 : 4;
    pyramid_.Configure(cameraName_, width, height, small ? 2 : 3, pyramidLevels_);
    calibrated_ = engine_.SetCalibration(effective);
    return calibrated_;
}

bool DetectorNFT4::GetImageFormats(KitArray<ImageRequest>* requests) const
{
    requests->Clear();
    auto width = int32_t(effectiveCalibration_.imageWidth);
    auto height = int32_t(effectiveCalibration_.imageHeight);
    if (int64_t(width) * height == 0) {
        return false;
    }
    const int32_t levels = std::max(width, height) > kSmallImageSide ? 3 : 2;
    for (int32_t level = 0; level < levels; ++level) {
        requests->Append(ImageRequest{width, height, kKitPixelGrey8, uint8_t(level == 0 ? 1 : 0)});
        width /= 2;
        height /= 2;
    }
    return true;
}

void DetectorNFT4::CollectResults(GraphCore* graph)
{
    KitReleaseEach(collected_);
    AttributeList* list = graph->GetAttributeStore()->QueryBoth(
        AttributeFilter::KindOf(AttributePose::GetClassType()),
        AttributeFilter::Time(kFilterDataTimeAfter, lastFrameTime_));
    BaseAttribute* item = nullptr;
    while (list->Next(&item)) {
        if (!item->IsKindOf(AttributePose::GetClassType()) || !collected_.Append(item)) {
            KitReleaseObject(item);
        }
    }
    KitReleaseObject(list);
}

int32_t DetectorNFT4::MarkTargetNamed(const TargetSet& targets, const KitString& name)
{
    for (size_t i = 0; i < targets.descriptions.size(); ++i) {
        if (targetMarks_[i] == 0 && SameText(targets.descriptions[i]->name, name)) {
            targetMarks_[i] = 1;
            return int32_t(i);
        }
    }
    return -1;
}

bool DetectorNFT4::DetectionNeeded(const TargetSet& targets)
{
    targetMarks_.assign(targets.descriptions.size(), 0);
    int32_t tracked = 0;
    for (BaseAttribute* result : collected_) {
        if (static_cast<AttributePose*>(result)->TestFlags(kTrackedPoseFlag) &&
            MarkTargetNamed(targets, result->GetName()) >= 0) {
            ++tracked;
        }
    }
    return tracked < int32_t(targets.descriptions.size()) && tracked < engine_.maxSimultaneousTargets;
}

void DetectorNFT4::BuildExclusionList(const TargetSet& targets)
{
    KitArray<uint16_t>& exclusion = engine_.ExclusionList();
    exclusion.Clear();
    targetMarks_.assign(targets.descriptions.size(), 0);
    for (size_t i = 0; i < targets.descriptions.size(); ++i) {
        if (!targets.descriptions[i]->enabled) {
            exclusion.Append(uint16_t(targets.descriptions[i]->featureSetTargetIndex));
            targetMarks_[i] = 1;
        }
    }
    for (BaseAttribute* result : collected_) {
        for (int32_t index = MarkTargetNamed(targets, result->GetName()); index >= 0;
             index = MarkTargetNamed(targets, result->GetName())) {
            exclusion.Append(uint16_t(targets.descriptions[size_t(index)]->featureSetTargetIndex));
        }
    }
}

TrackerFrameReport* DetectorNFT4::BudgetAndMask(GraphCore* graph, float* budget, const KitBitMask** mask)
{
    KitReleaseEach(trackerNodes_);
    graph->FindNodes("TrackerNFT4", trackerNodes_);
    TrackerFrameReport* tracker = nullptr;
    for (INode* node : trackerNodes_) {
        auto* vision = static_cast<NFT4NodeVision*>(QueryInterfaceAs<IVisionTracker>(node));
        if (vision != nullptr && SameText(vision->GetCameraName(), cameraName_)) {
            tracker = dynamic_cast<TrackerFrameReport*>(node->GetNode());
            break;
        }
    }
    *mask = nullptr;
    // The budget spreads a detection over frames to keep the frame rate. On
    // the player's frame clock every frame waits for its picture's tracking
    // anyway, and a detection cut by the time it took would make the same
    // frames give other results at another load: it ends in its own frame.
    if (KitCameraPacedByPlayerFrames() == 1) {
        *budget = TimeBudget::kUnlimitedSeconds;
    } else {
        *budget = tracker != nullptr ? std::max(timeBudget_ - tracker->GetLastProcessSeconds(), 0.0f) : timeBudget_;
    }
    if (tracker != nullptr) {
        const bool wanted = engine_.maxSimultaneousTargets > 1;
        tracker->RequestCoverageMask(wanted);
        *mask = wanted ? tracker->GetCoverageMask() : nullptr;
    }
    return tracker;
}

void DetectorNFT4::PublishDetections(GraphCore* graph, double frameTime)
{
    for (const TargetDescription* target : engine_.GetCore()->detections) {
        auto* item = graph->GetAttributePool()->Acquire<AttributePose>();
        if (item == nullptr) {
            continue;
        }
        item->AddRef();
        float pose[AttributePose::kPoseFloats];
        std::copy(target->rotation, target->rotation + 9, pose);
        std::copy(target->translation, target->translation + 3, pose + 9);
        item->SetName(target->name.CStr());
        item->SetFlags(0);
        item->SetSource("DetectorNFT4");
        item->SetDataTime(frameTime);
        item->SetPose(pose);
        graph->GetAttributeStore()->Push(item);
        lastResultTime_ = item->GetCreationTime();
        KitReleaseObject(item);
    }
}

void DetectorNFT4::Process()
{
    engine_.ClearDetectionTime();
    TargetSet* targets = engine_.GetTargetList();
    GraphCore* graph = GetGraph();
    if (!engine_.enabled || targets == nullptr || graph == nullptr) {
        return;
    }
    if (!calibrated_ && !SetCalibration(nullptr)) {
        return;
    }
    CollectResults(graph);
    if (!DetectionNeeded(*targets) || pyramid_.Update(graph, lastFrameTime_) == 0) {
        return;
    }
    if (pyramid_.GetLevelCount() == pyramidLevels_) {
        const double frameTime = pyramid_.GetFrameTime();
        BuildExclusionList(*targets);
        float budget = 0.0f;
        const KitBitMask* mask = nullptr;
        TrackerFrameReport* tracker = BudgetAndMask(graph, &budget, &mask);
        engine_.DetectFresh(&pyramid_.GetLevel(0), pyramid_.GetLevelCount(), mask, budget);
        PublishDetections(graph, frameTime);
        if (tracker != nullptr && engine_.GetCore()->detections.Count() != 0) {
            tracker->TrackNewDetections(frameTime);
        }
        KitReleaseEach(trackerNodes_);
        lastFrameTime_ = frameTime;
    }
    pyramid_.Release();
}

BaseNode* DetectorNFT4NodeFactory::Create()
{
    return new DetectorNFT4();
}

const char* DetectorNFT4NodeFactory::GetName() const
{
    return "DetectorNFT4";
}

}  // namespace ZEDI::Kit
