#include "ZEDI/ImageTargets/Tracking/TrackerNFT4.h"

#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/CameraCalibration.h"
#include "ZEDI/ImageTargets/Tracking/TrackerNFT4Interfaces.h"
#include "ZEDI/ImageTargets/DataSets/TrackerNFT4DataSet.h"
#include "ZEDI/Kernels/StageTimers.h"
#include "ZEDI/Platform/KitPixelFormat.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZEDI::Kit {

namespace {

// Pyramids and image formats of cameras up to this size have a level less.
constexpr int32_t kSmallCameraSide = 640;
// Detected poses and multi-target parts never start or re-seed tracking.
constexpr uint32_t kNotSeedingFlags = 4 | 8;
constexpr uint32_t kPreferredFlag = 2;

KitCameraModel UnsetCalibration()
{
    KitCameraModel model;
    model.kind = 2;
    model.valid = 1;
    return model;
}

bool SameName(const KitString& a, const KitString& b)
{
    return a.Length() == b.Length() && std::memcmp(a.CStr(), b.CStr(), a.Length()) == 0;
}

void ReleaseAll(std::vector<AttributePose*>* list)
{
    for (AttributePose* result : *list) {
        KitReleaseObject(result);
    }
    list->clear();
}

// A camera picture's time, in seconds, in the engine's milliseconds.
uint64_t PictureMilliseconds(double seconds)
{
    return seconds > 0.0 ? uint64_t(std::floor(seconds * 1000.0)) : 0;
}

}  // namespace

KIT_DEFINE_NAMED_TYPE(TrackerNFT4, BaseNode, "TrackerNFT4")

TrackerNFT4::TrackerNFT4()
    : BaseNode(1, 1, "TrackerNFT4"),
      setup_(new TrackerNFT4Setup(this)),
      vision_(new TrackerNFT4Vision(this)),
      settings_(new TrackerNFT4Settings(this)),
      cameraName_("camera-back"),
      cameraCalibration_(UnsetCalibration()),
      effectiveCalibration_(UnsetCalibration())
{
    AddInterface(ITracker::GetClassType(), ITracker::GetClassType(), setup_);
    AddInterface(IVisionTracker::GetClassType(), IVisionTracker::GetClassType(), vision_);
    AddInterface(ITrackerNFT4::GetClassType(), ITrackerNFT4::GetClassType(), settings_);
}

TrackerNFT4::~TrackerNFT4()
{
    engine_.Deinit();
    delete setup_;
    delete vision_;
    delete settings_;
    if (activeDataSet_ != nullptr) {
        if (auto* port = QueryInterfaceAs<ITrackerNFT4_DataSet>(activeDataSet_)) {
            port->DataSet()->Unlock();
        }
    }
    ReleaseAll(&collected_);
    ReleaseAll(&considered_);
    KitReleaseSlot(activeDataSet_);
}

bool TrackerNFT4::Configure(const TiXmlElement* element)
{
    if (!engine_.Init()) {
        return false;
    }
    const TiXmlElement* config = element != nullptr ? element->FirstChildElement("Config") : nullptr;
    const char* file = config != nullptr ? config->Attribute("file") : nullptr;
    if (file == nullptr) {
        return true;
    }
    IDataSet* dataSet = setup_->CreateDataSet();
    if (dataSet == nullptr) {
        return false;
    }
    const bool loaded =
        dataSet->Load(KitNamedValue(KitString(file), kKitStoragePlainPath)) && ActivateDataSet(dataSet);
    KitReleaseObject(dataSet);
    return loaded;
}

bool TrackerNFT4::ActivateDataSet(IDataSet* dataSet)
{
    if (activeDataSet_ != nullptr) {
        return false;
    }
    auto* port = QueryInterfaceAs<ITrackerNFT4_DataSet>(dataSet);
    if (port == nullptr || !port->DataSet()->Lock()) {
        return false;
    }
    engine_.SetTargetSet(port->Targets());
    activeDataSet_ = dataSet;
    activeDataSet_->AddRef();
    return true;
}

bool TrackerNFT4::DeactivateDataSet(IDataSet* dataSet)
{
    if (activeDataSet_ == nullptr || dataSet != activeDataSet_) {
        return false;
    }
    if (auto* port = QueryInterfaceAs<ITrackerNFT4_DataSet>(activeDataSet_)) {
        port->DataSet()->Unlock();
    }
    engine_.SetTargetSet(nullptr);
    KitReleaseSlot(activeDataSet_);
    return true;
}

const KitBitMask* TrackerNFT4::GetCoverageMask() const
{
    return engine_.CoverageMask().Width() > 0 ? &engine_.CoverageMask() : nullptr;
}

bool TrackerNFT4::SetCalibration(const KitCameraModel* calibration)
{
    const bool calibrated = calibrated_;
    const KitCameraModel savedCamera = cameraCalibration_;
    const KitCameraModel savedEffective = effectiveCalibration_;
    const int32_t savedSize[2] = {processingSize_[0], processingSize_[1]};
    if (calibration != nullptr) {
        cameraCalibration_ = *calibration;
    } else if (GetGraph() == nullptr || !ReadCameraCalibration(GetGraph(), cameraName_.CStr(), &cameraCalibration_)) {
        cameraCalibration_ = savedCamera;
        return false;
    }
    engine_.Reset();
    processingSize_[0] = 0;
    processingSize_[1] = 0;
    if (ApplyCalibration()) {
        return true;
    }
    calibrated_ = calibrated;
    cameraCalibration_ = savedCamera;
    effectiveCalibration_ = savedEffective;
    processingSize_[0] = savedSize[0];
    processingSize_[1] = savedSize[1];
    return false;
}

bool TrackerNFT4::SetProcessingSize(const int32_t* size)
{
    const int32_t saved[2] = {processingSize_[0], processingSize_[1]};
    processingSize_[0] = size[0];
    processingSize_[1] = size[1];
    if (ApplyCalibration()) {
        return true;
    }
    processingSize_[0] = saved[0];
    processingSize_[1] = saved[1];
    return false;
}

bool TrackerNFT4::ApplyCalibration()
{
    KitCameraModel effective = cameraCalibration_;
    if (!KitCameraModelFitToCaptureSize(&effective, processingSize_[0], processingSize_[1])) {
        return false;
    }
    const int32_t width = int32_t(effective.imageWidth);
    const int32_t height = int32_t(effective.imageHeight);
    const bool small = std::max(width, height) <= kSmallCameraSide;
    if (!engine_.SetCalibration(effective)) {
        return false;
    }
    effectiveCalibration_ = effective;
    pyramidLevels_ = small ? 4 : 5;
    pyramid_.Configure(cameraName_, width, height, small ? 3 : 4, pyramidLevels_);
    calibrated_ = true;
    return true;
}

bool TrackerNFT4::GetImageFormats(ImageRequestList* requests) const
{
    requests->Clear();
    int32_t width = int32_t(effectiveCalibration_.imageWidth);
    int32_t height = int32_t(effectiveCalibration_.imageHeight);
    if (int64_t(width) * height == 0) {
        return false;
    }
    const int32_t levels = std::max(width, height) > kSmallCameraSide ? 4 : 3;
    for (int32_t level = 0; level < levels; ++level) {
        requests->Append(ImageRequest{width, height, kKitPixelGrey8, uint8_t(level == 0 ? 1 : 0)});
        width /= 2;
        height /= 2;
    }
    return true;
}

void TrackerNFT4::CollectResults(GraphCore* graph, std::vector<AttributePose*>* results) const
{
    ReleaseAll(results);
    AttributeList* list = graph->GetAttributeStore()->QueryBoth(
        AttributeFilter::KindOf(AttributePose::GetClassType()), AttributeFilter::Time(kFilterDataTimeFrom, lastFrameTime_));
    BaseAttribute* item = nullptr;
    while (list->Next(&item)) {
        if (item->IsKindOf(AttributePose::GetClassType())) {
            results->push_back(static_cast<AttributePose*>(item));
        } else {
            KitReleaseObject(item);
        }
    }
    KitReleaseObject(list);
}

void TrackerNFT4::MergeResults()
{
    ReleaseAll(&considered_);
    std::swap(considered_, collected_);
    for (AttributePose* result : considered_) {
        if ((result->GetFlags() & kNotSeedingFlags) != 0) {
            continue;
        }
        bool decided = false;
        for (AttributePose*& entry : collected_) {
            if (!SameName(entry->GetName(), result->GetName())) {
                continue;
            }
            if (entry->GetFlags() == result->GetFlags()) {
                break;
            }
            if (((entry->GetFlags() ^ result->GetFlags()) & kPreferredFlag) != 0) {
                if ((result->GetFlags() & kPreferredFlag) != 0) {
                    KitReleaseObject(entry);
                    result->AddRef();
                    entry = result;
                }
                decided = true;
                break;
            }
        }
        if (!decided) {
            result->AddRef();
            collected_.push_back(result);
        }
    }
}

void TrackerNFT4::HandOver(TrackerTargetSet* targetSet, const std::vector<AttributePose*>& results)
{
    for (AttributePose* result : results) {
        const KitString& name = result->GetName();
        KitPose34f pose;
        std::memcpy(&pose, result->GetPose(), sizeof(pose));
        const auto tracked = std::find_if(targetSet->trackedImageTargets.begin(), targetSet->trackedImageTargets.end(),
                                          [&](const TrackerImageTarget* target) { return SameName(target->name, name); });
        if (tracked != targetSet->trackedImageTargets.end()) {
            // A detection does not move a target tracked already: tracking
            // started from it in the frame it was found in.
            if (result->GetFlags() != 0) {
                (*tracked)->trackingState->currentPose = pose;
            }
            continue;
        }
        bool handled = false;
        for (TrackerMultiTarget* multiTarget : targetSet->trackedMultiTargets) {
            if (SameName(multiTarget->name, name)) {
                multiTarget->trackingState->currentPose = pose;
                handled = true;
                break;
            }
            handled = std::any_of(multiTarget->parts.begin(), multiTarget->parts.end(),
                                  [&](const auto& part) { return SameName(part->target->name, name); });
            if (handled) {
                break;
            }
        }
        TrackerImageTarget* target = handled ? nullptr : targetSet->FindImageTarget(name.CStr());
        if (target == nullptr) {
            continue;
        }
        if (TrackerMultiTarget* owner = target->multiTarget) {
            const TrackerMultiTargetPart* part = owner->FindPart(target);
            if (part == nullptr) {
                continue;
            }
            // The detected face's pose after the multi target's frame seen from that face.
            KitPose34f ownerPose;
            KitPose34f::Compose(&ownerPose, pose, part->inverse);
            owner->trackingState->currentPose = ownerPose;
            owner->AcceptPose(ownerPose.r);
            owner->trackingState->ResetSmoothing();
            targetSet->trackedMultiTargets.push_back(owner);
            continue;
        }
        target->trackingState->currentPose = pose;
        target->ResetSmoothing();
        targetSet->trackedImageTargets.push_back(target);
    }
}

bool TrackerNFT4::PublishPose(GraphCore* graph, const KitString& name, uint32_t flags, const KitPose34f& pose,
                              double time)
{
    auto* item = graph->GetAttributePool()->Acquire<AttributePose>();
    if (item == nullptr) {
        return false;
    }
    item->AddRef();
    item->SetName(name.CStr());
    item->SetFlags(flags);
    item->SetSource("TrackerNFT4");
    item->SetDataTime(time);
    item->SetPose(pose.r);
    graph->GetAttributeStore()->Push(item);
    KitReleaseObject(item);
    return true;
}

void TrackerNFT4::PublishPoses(GraphCore* graph, TrackerTargetSet* targetSet, double time, TrackedFrom from)
{
    const std::vector<TrackerImageTarget*>& images = targetSet->trackedImageTargets;
    for (size_t i = from.imageTargets; i < images.size(); ++i) {
        const TrackerImageTarget* target = images[i];
        if (PublishPose(graph, target->name, kTrackedPoseFlag, *target->CurrentPose(), time)) {
            PublishPose(graph, target->name, kDetectedPoseFlag, *target->SmoothedPose(), time);
        }
    }
    const std::vector<TrackerMultiTarget*>& multiTargets = targetSet->trackedMultiTargets;
    for (size_t i = from.multiTargets; i < multiTargets.size(); ++i) {
        const TrackerMultiTarget* multiTarget = multiTargets[i];
        if (!PublishPose(graph, multiTarget->name, kTrackedPoseFlag, *multiTarget->CurrentPose(), time) ||
            !PublishPose(graph, multiTarget->name, kDetectedPoseFlag, *multiTarget->DetectedPose(), time)) {
            continue;
        }
        for (const std::unique_ptr<TrackerMultiTargetPart>& part : multiTarget->parts) {
            KitPose34f partPose;
            KitPose34f::Compose(&partPose, *multiTarget->CurrentPose(), part->pose);
            if (!PublishPose(graph, part->target->name, kTrackedPoseFlag | kPartPoseFlag, partPose, time)) {
                break;
            }
        }
    }
}

void TrackerNFT4::PublishButtons(GraphCore* graph, TrackerTargetSet* targetSet, double time, TrackedFrom from)
{
    const std::vector<TrackerImageTarget*>& images = targetSet->trackedImageTargets;
    for (size_t i = from.imageTargets; i < images.size(); ++i) {
        const TrackerImageTarget* target = images[i];
        for (const VirtualButton* button : target->virtualButtons) {
            if (!button->pressed) {
                continue;
            }
            auto* item = graph->GetAttributePool()->Acquire<AttributeBoolean>();
            if (item == nullptr) {
                continue;
            }
            item->AddRef();
            item->SetName(button->name.CStr());
            item->SetSource("VirtualButtonTracker");
            item->SetDataTime(time);
            item->SetValue(button->pressed);
            graph->GetAttributeStore()->Push(item);
            KitReleaseObject(item);
        }
    }
}

void TrackerNFT4::Process()
{
    const ScopedTrackingWork timing(kTrackingWorkImageTargets);
    engine_.ClearFrame();
    if (!engine_.enabled) {
        return;
    }
    stopwatch_.Start(1);
    const bool completed = completed_;
    lastDuration_ = 0.0f;
    completed_ = false;
    TrackerTargetSet* targetSet = engine_.TargetSet();
    GraphCore* graph = GetGraph();
    if (targetSet == nullptr || graph == nullptr) {
        return;
    }
    if (!calibrated_ && !SetCalibration(nullptr)) {
        return;
    }
    CollectResults(graph, &collected_);
    if (pyramid_.Update(graph, lastFrameTime_) == 0) {
        return;
    }
    if (pyramid_.GetLevelCount() < pyramidLevels_) {
        pyramid_.Release();
        return;
    }
    const double time = pyramid_.GetFrameTime();
    MergeResults();
    HandOver(targetSet, collected_);
    if (!completed) {
        engine_.Manager()->ResetBudget();
    }
    engine_.Run(NFT4Frame{pyramid_.GetLevelCount(), &pyramid_.GetLevel(0), PictureMilliseconds(time)});
    PublishPoses(graph, targetSet, time, TrackedFrom{});
    PublishButtons(graph, targetSet, time, TrackedFrom{});
    lastFrameTime_ = time;
    pyramid_.Release();
    lastDuration_ = stopwatch_.ElapsedSeconds(1);
    completed_ = true;
}

void TrackerNFT4::TrackNewDetections(double frameTime)
{
    // As Process runs, so that pausing this node holds this back too.
    RunUnlessPaused([&] { TrackDetectionsOfLastFrame(frameTime); });
}

void TrackerNFT4::TrackDetectionsOfLastFrame(double frameTime)
{
    TrackerTargetSet* targetSet = engine_.TargetSet();
    GraphCore* graph = GetGraph();
    if (!completed_ || frameTime != lastFrameTime_ || !engine_.enabled || targetSet == nullptr || graph == nullptr) {
        return;
    }
    std::vector<AttributePose*> detections;
    CollectResults(graph, &detections);
    std::erase_if(detections, [frameTime](AttributePose* result) {
        const bool detected = result->GetFlags() == 0 && result->GetDataTime() == frameTime;
        if (!detected) {
            KitReleaseObject(result);
        }
        return !detected;
    });
    const TrackedFrom from{targetSet->trackedImageTargets.size(), targetSet->trackedMultiTargets.size()};
    HandOver(targetSet, detections);
    ReleaseAll(&detections);
    if (targetSet->trackedImageTargets.size() == from.imageTargets &&
        targetSet->trackedMultiTargets.size() == from.multiTargets) {
        return;
    }
    // The frame again; when a newer one has come in since, the next Process
    // tracks the new targets there.
    if (pyramid_.Update(graph, std::nextafter(frameTime, 0.0)) != 0 && pyramid_.GetFrameTime() == frameTime &&
        pyramid_.GetLevelCount() >= pyramidLevels_) {
        engine_.TrackHandedOver(NFT4Frame{pyramid_.GetLevelCount(), &pyramid_.GetLevel(0), PictureMilliseconds(frameTime)},
                                from);
        PublishPoses(graph, targetSet, frameTime, from);
        PublishButtons(graph, targetSet, frameTime, from);
    }
    pyramid_.Release();
}

BaseNode* TrackerNFT4Factory::Create()
{
    return new TrackerNFT4();
}

const char* TrackerNFT4Factory::GetName() const
{
    return "TrackerNFT4";
}

}  // namespace ZEDI::Kit
