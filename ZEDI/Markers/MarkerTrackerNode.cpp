#include "ZEDI/Markers/MarkerTrackerNode.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/CameraCalibration.h"
#include "ZEDI/Kernels/StageTimers.h"
#include "ZEDI/Markers/Camera.h"
#include "ZEDI/Markers/FiducialDetectorRect.h"
#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/MarkerConfigFile.h"
#include "ZEDI/Markers/MarkerDetectorFrameSimpleId.h"
#include "ZEDI/Markers/MarkerDetectorSimpleId.h"
#include "ZEDI/Markers/MarkerDetectorTemplate.h"
#include "ZEDI/Markers/MarkerFollower.h"
#include "ZEDI/Markers/MarkerHandle.h"
#include "ZEDI/Markers/MarkerTrackerInterfaces.h"
#include "ZEDI/Markers/PoseEstimator.h"
#include "ZEDI/Markers/PoseFilter.h"
#include "ZEDI/Markers/Target.h"
#include "ZEDI/Markers/TargetManager.h"
#include "ZEDI/Markers/ThresholderNonUniform.h"
#include "ZEDI/Platform/KitPixelFormat.h"

#include <tinyxml.h>

#include <cmath>
#include <cstring>

namespace ZEDI::Kit {

namespace {

// Border ratios of the two frame-marker layouts: 1/22 (mode 1) and 3/46.
constexpr float kNarrowBorderRatio = 0.04545f;
constexpr float kWideBorderRatio = 3.0f / 46.0f;
constexpr int32_t kFollowerMaxCornerDistance = 15;
constexpr float kLearnedSize = 80.0f;
constexpr int32_t kDefaultThreshold = 100;
constexpr int32_t kUndistortionIterations = 2;
// Filter settings of the targets a configuration file defines.
constexpr float kFilePositionSmoothing = 0.3f;
constexpr float kFileOrientationSmoothing = 0.6f;
constexpr int32_t kFileKeepAliveMs = 200;

// A camera image's time (seconds of the library clock, stamped when the
// frame arrived) in the pose filter's wrapping milliseconds: kept-alive
// targets age with the frames, whatever a pass costs.
uint32_t FrameMilliseconds(double seconds)
{
    return static_cast<uint32_t>(static_cast<int64_t>(std::floor(seconds * 1000.0)));
}

float BorderRatioForMode(int32_t mode)
{
    return mode == 1 ? kNarrowBorderRatio : kWideBorderRatio;
}

KitCameraModel UnsetCalibration()
{
    KitCameraModel model;
    model.kind = 2;
    model.valid = 1;
    return model;
}

}  // namespace

KIT_DEFINE_NAMED_TYPE(MarkerTrackerNode, BaseNode, "MarkerTracker")

MarkerTrackerNode::MarkerTrackerNode()
    : BaseNode(1, 1, "MarkerTracker"),
      trackerInterface_(new MarkerTrackerSetup(this)),
      visionTrackerInterface_(new MarkerTrackerVision(this)),
      markerTrackerInterface_(new MarkerTrackerMarkers(this)),
      cameraName_("camera-back"),
      pipeline_(TrackerMain::Create(&log_, nullptr)),
      calibration_(UnsetCalibration()),
      workingCalibration_(UnsetCalibration())
{
    AddInterface(ITracker::GetClassType(), ITracker::GetClassType(), trackerInterface_);
    AddInterface(IVisionTracker::GetClassType(), IVisionTracker::GetClassType(), visionTrackerInterface_);
    AddInterface(IMarkerTracker::GetClassType(), IMarkerTracker::GetClassType(), markerTrackerInterface_);
}

MarkerTrackerNode::~MarkerTrackerNode()
{
    delete trackerInterface_;
    delete visionTrackerInterface_;
    delete markerTrackerInterface_;
    DestroyMarkers();
    delete pipeline_;
}

void MarkerTrackerNode::DestroyMarkers()
{
    // The node made every marker (or its detectors did); the targets do not
    // own them. Their targets and handles go with the target manager.
    if (targetManager_ == nullptr) {
        return;
    }
    for (Target* target : *targetManager_->GetTargets()) {
        if (target->IsKindOf(TargetSingleMarker::GetClassType())) {
            delete static_cast<TargetSingleMarker*>(target)->GetMarker();
        }
    }
    targetManager_->DestroyAllTargets();
}

template <typename Stage>
Stage* Registered(TrackerMain& pipeline, Stage* stage)
{
    if (pipeline.RegisterFeature(stage)) {
        return stage;
    }
    delete stage;
    return nullptr;
}

TargetManagerDefault* RegisterTrackingStages(TrackerMain& pipeline)
{
    TargetManagerDefault* targetManager = Registered(pipeline, TargetManagerDefault::Create());
    if (targetManager == nullptr) {
        return nullptr;
    }
    MarkerFollowerRect* follower = MarkerFollowerRect::Create();
    follower->SetMaxCornerDistance(kFollowerMaxCornerDistance);
    follower->SetBorderRatio(BorderRatioForMode(follower->GetMode()));
    Feature* stages[] = {ThresholderNonUniform::Create(), PoseFilterDESP::Create(), PoseEstimatorGN::Create(),
                         follower, FiducialDetectorRect::Create()};
    bool registered = true;
    for (Feature* stage : stages) {
        if (registered) {
            registered = Registered(pipeline, stage) != nullptr;
        } else {
            delete stage;
        }
    }
    return registered ? targetManager : nullptr;
}

MarkerDetectorFrameSimpleId* RegisterFrameIdDetector(TrackerMain& pipeline)
{
    MarkerDetectorFrameSimpleId* detector = MarkerDetectorFrameSimpleId::Create();
    detector->SetBorderRatio(BorderRatioForMode(detector->GetMode()));
    detector->SetAutoLearn(false, kLearnedSize);
    detector->SetThresholdValue(kDefaultThreshold);
    return Registered(pipeline, detector);
}

CameraMatlab* RegisterCameraModel(TrackerMain& pipeline, const float imageSize[2], const float focalLength[2],
                                  const float principalPoint[2], const float distortion[5])
{
    // The camera model takes a sixth term, which the calibration lacks.
    const float terms[6] = {distortion[0], distortion[1], distortion[2], distortion[3], distortion[4], 0.0f};
    return Registered(pipeline,
                      CameraMatlab::Create(imageSize, focalLength, principalPoint, terms, kUndistortionIterations));
}

bool MarkerTrackerNode::CreateStages()
{
    if (targetManager_ != nullptr) {
        return true;
    }
    targetManager_ = RegisterTrackingStages(*pipeline_);
    return targetManager_ != nullptr;
}

bool MarkerTrackerNode::Configure(const TiXmlElement* element)
{
    const TiXmlElement* config = element != nullptr ? element->FirstChildElement("Config") : nullptr;
    const char* file = config != nullptr ? config->Attribute("file") : nullptr;
    if (file == nullptr || !CreateStages()) {
        return false;
    }
    return ReadMarkerConfig(file);
}

bool MarkerTrackerNode::Adopt(Feature* detector)
{
    if (pipeline_->RegisterFeature(detector)) {
        return true;
    }
    delete detector;
    return false;
}

void MarkerTrackerNode::CreateFrameIdDetector()
{
    if (frameIdDetector_ != nullptr) {
        return;
    }
    frameIdDetector_ = RegisterFrameIdDetector(*pipeline_);
    if (frameIdDetector_ != nullptr) {
        GetKitLogger()->Info("Creating FrameID marker detector");
    }
}

void MarkerTrackerNode::CreateSimpleIdDetector()
{
    if (simpleIdDetector_ != nullptr) {
        return;
    }
    MarkerDetectorSimpleId* detector = MarkerDetectorSimpleId::Create();
    detector->SetAutoLearn(false, kLearnedSize);
    detector->SetThresholdValue(kDefaultThreshold);
    if (Adopt(detector)) {
        simpleIdDetector_ = detector;
    }
}

void MarkerTrackerNode::CreateTemplateDetector()
{
    if (templateDetector_ != nullptr) {
        return;
    }
    MarkerDetectorTemplate* detector = MarkerDetectorTemplate::Create();
    detector->SetThresholdValue(kDefaultThreshold);
    if (Adopt(detector)) {
        templateDetector_ = detector;
    }
}

bool MarkerTrackerNode::ReadMarkerConfig(const char* file)
{
    if (targetManager_ == nullptr) {
        return false;
    }
    TiXmlDocument* document = LoadKitXmlDocument(KitNamedValue(KitString(file), kKitStoragePlainPath), 0);
    if (document == nullptr) {
        return false;
    }
    const TiXmlElement* tracking = FindTrackingElement(*document);
    if (tracking == nullptr) {
        KitReleasePtr(document);
        return false;
    }
    ForEachMarkerEntry(tracking, [this](const MarkerConfigEntry& entry) {
        const float size[2] = {entry.width, entry.height};
        Marker* marker = nullptr;
        switch (entry.kind) {
        case MarkerConfigKind::FrameId:
            marker = MarkerFrameSimpleId::Create(entry.id, size);
            CreateFrameIdDetector();
            break;
        case MarkerConfigKind::SimpleId:
            marker = MarkerSimpleId::Create(entry.id, size);
            CreateSimpleIdDetector();
            break;
        case MarkerConfigKind::Template:
            marker = MarkerTemplate::CreateFromFile(entry.file, size);
            if (marker != nullptr) {
                CreateTemplateDetector();
            }
            break;
        }
        if (marker == nullptr) {
            return;
        }
        targetManager_->CreateSingleMarkerTarget(entry.name, marker);
        if (marker->target == nullptr) {
            delete marker;
            return;
        }
        static_cast<Target*>(marker->target)
            ->SetFilterParameters(kFilePositionSmoothing, kFileOrientationSmoothing, kFileKeepAliveMs);
    });
    KitReleasePtr(document);
    HandOutHandles();
    return true;
}

void MarkerTrackerNode::HandOutHandles()
{
    // Targets that already have a handle keep it: public markers hold it,
    // and a replaced handle would be left dangling.
    for (Target* target : *targetManager_->GetTargets()) {
        if (target->GetHandle() == nullptr && target->IsKindOf(TargetSingleMarker::GetClassType())) {
            target->SetHandle(new MarkerHandle(target));
        }
    }
}

int32_t MarkerTrackerNode::GetNumMarkers() const
{
    return targetManager_ != nullptr ? int32_t(targetManager_->GetTargets()->Count()) : 0;
}

MarkerHandle* MarkerTrackerNode::GetMarker(int32_t index) const
{
    if (index < 0 || index >= GetNumMarkers()) {
        return nullptr;
    }
    Target* target = (*targetManager_->GetTargets())[uint32_t(index)];
    return target->IsKindOf(TargetSingleMarker::GetClassType()) ? target->GetHandle() : nullptr;
}

MarkerHandle* MarkerTrackerNode::CreateFrameMarker(const char* name, int32_t id, const float* size)
{
    // An identifier the decoder can never read would be a marker that is
    // never found, reported as made.
    if (targetManager_ == nullptr || uint32_t(id) >= uint32_t(kMarkerIdCount)) {
        return nullptr;
    }
    Marker* marker = MarkerFrameSimpleId::Create(id, size);
    targetManager_->CreateSingleMarkerTarget(name, marker);
    auto* target = static_cast<Target*>(marker->target);
    if (target == nullptr) {
        delete marker;
        return nullptr;
    }
    auto* handle = new MarkerHandle(target);
    target->SetHandle(handle);
    CreateFrameIdDetector();
    return handle;
}

bool MarkerTrackerNode::DestroyMarker(MarkerHandle* handle)
{
    if (handle == nullptr || targetManager_ == nullptr) {
        return false;
    }
    // The handle may be stale: it is only trusted once a live target of this
    // manager is found that holds it.
    Target* target = nullptr;
    for (Target* candidate : *targetManager_->GetTargets()) {
        if (candidate->GetHandle() == handle) {
            target = candidate;
            break;
        }
    }
    if (target == nullptr || !target->IsKindOf(TargetSingleMarker::GetClassType())) {
        return false;
    }
    Marker* marker = static_cast<TargetSingleMarker*>(target)->GetMarker();
    if (marker == nullptr || marker->target != target) {
        return false;
    }
    target->SetHandle(nullptr);
    targetManager_->DestroySingleMarkerTarget(target);
    delete marker;
    delete handle;
    return true;
}

bool MarkerTrackerNode::SetCalibration(const KitCameraModel* calibration)
{
    const bool configured = cameraConfigured_;
    const KitCameraModel savedCalibration = calibration_;
    const KitCameraModel savedWorking = workingCalibration_;
    const int32_t savedRequest[2] = {requestedImageSize_[0], requestedImageSize_[1]};
    if (calibration != nullptr) {
        calibration_ = *calibration;
    } else if (GetGraph() == nullptr || !ReadCameraCalibration(GetGraph(), cameraName_.CStr(), &calibration_)) {
        calibration_ = savedCalibration;
        return false;
    }
    requestedImageSize_[0] = 0;
    requestedImageSize_[1] = 0;
    if (ApplyCalibration()) {
        return true;
    }
    cameraConfigured_ = configured;
    calibration_ = savedCalibration;
    workingCalibration_ = savedWorking;
    requestedImageSize_[0] = savedRequest[0];
    requestedImageSize_[1] = savedRequest[1];
    return false;
}

bool MarkerTrackerNode::SetImageSize(const int32_t* size)
{
    const int32_t saved[2] = {requestedImageSize_[0], requestedImageSize_[1]};
    requestedImageSize_[0] = size[0];
    requestedImageSize_[1] = size[1];
    if (ApplyCalibration()) {
        return true;
    }
    requestedImageSize_[0] = saved[0];
    requestedImageSize_[1] = saved[1];
    return false;
}

bool MarkerTrackerNode::ApplyCalibration()
{
    KitCameraModel working = calibration_;
    if (!KitCameraModelFitToCaptureSize(&working, requestedImageSize_[0], requestedImageSize_[1])) {
        return false;
    }
    if (Feature* old = pipeline_->FindFeature(CameraMatlab::GetClassType())) {
        pipeline_->UnregisterFeature(old);
        delete old;
        camera_ = nullptr;
    }
    const float imageSize[2] = {working.imageWidth, working.imageHeight};
    const float focalLength[2] = {working.fx, working.fy};
    const float principalPoint[2] = {working.cx, working.cy};
    CameraMatlab* camera = RegisterCameraModel(*pipeline_, imageSize, focalLength, principalPoint, working.distortion);
    if (camera == nullptr) {
        return false;
    }
    camera_ = camera;
    workingCalibration_ = working;
    cameraConfigured_ = true;
    imageSize_[0] = int32_t(working.imageWidth);
    imageSize_[1] = int32_t(working.imageHeight);
    return true;
}

bool MarkerTrackerNode::GetRequiredImageFormats(KitArray<ImageRequest>* requests)
{
    if (camera_ == nullptr) {
        return false;
    }
    requests->Clear();
    requests->Append(ImageRequest{imageSize_[0], imageSize_[1], kKitPixelGrey8, 1});
    return true;
}

bool MarkerTrackerNode::FindCameraImage(AttributeStore* store, BaseAttribute** found, double* time) const
{
    AttributeList* list = store->Query(AttributeFilter::ExactType(AttributeImage::GetClassType()));
    BaseAttribute* item = nullptr;
    bool taken = false;
    while (list->Next(&item)) {
        const KitImage* image = static_cast<AttributeImage*>(item)->GetImage();
        if (KitStringEquals(item->GetName().CStr(), "camera-image") != 0 &&
            (cameraName_.Length() == 0 || KitStringEquals(item->GetSource().CStr(), cameraName_.CStr()) != 0) &&
            item->GetDataTime() > *time && image != nullptr && image->Format() == kKitPixelGrey8 &&
            image->Width() == imageSize_[0] && image->Height() == imageSize_[1]) {
            KitReleaseObject(*found);
            *found = item;
            *time = item->GetDataTime();
            taken = true;
        } else {
            KitReleaseObject(item);
        }
    }
    KitReleaseObject(list);
    return taken;
}

void MarkerTrackerNode::PublishPoses(double time)
{
    GraphCore* graph = GetGraph();
    for (Target* target : *targetManager_->GetFoundTargets()) {
        // Filtered when the pipeline filters: what the pose filter keeps
        // alive would otherwise go out with its stale raw pose.
        float pose[AttributePose::kPoseFloats];
        target->GetPose(pose, pipeline_->HasPoseFilter());
        for (const uint32_t flags : {0u, kPublishedPoseFlag}) {
            auto* item = graph->GetAttributePool()->Acquire<AttributePose>();
            if (item == nullptr) {
                break;
            }
            item->AddRef();
            item->SetName(target->GetName().CStr());
            item->SetFlags(flags);
            item->SetSource("MarkerTracker");
            item->SetDataTime(time);
            item->SetPose(pose);
            graph->GetAttributeStore()->Push(item);
            KitReleaseObject(item);
        }
    }
}

void MarkerTrackerNode::Process()
{
    const ScopedTrackingWork timing(kTrackingWorkMarkers);
    if (!cameraConfigured_) {
        SetCalibration(nullptr);
    }
    GraphCore* graph = GetGraph();
    if (graph == nullptr) {
        return;
    }
    BaseAttribute* item = nullptr;
    double time = lastImageTime_;
    if (!FindCameraImage(graph->GetAttributeStore(), &item, &time)) {
        return;
    }
    if (pipeline_->Track(static_cast<AttributeImage*>(item)->GetImage(), FrameMilliseconds(time))) {
        PublishPoses(time);
    }
    lastImageTime_ = time;
    KitReleaseObject(item);
}

BaseNode* MarkerTrackerNodeFactory::Create()
{
    return new MarkerTrackerNode();
}

const char* MarkerTrackerNodeFactory::GetName() const
{
    return "MarkerTracker";
}

}  // namespace ZEDI::Kit
