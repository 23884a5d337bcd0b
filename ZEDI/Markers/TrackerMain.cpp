#include "ZEDI/Markers/TrackerMain.h"

#include "ZEDI/Markers/Camera.h"
#include "ZEDI/Markers/FiducialDetector.h"
#include "ZEDI/Markers/GreyConverter.h"
#include "ZEDI/Markers/MarkerDetector.h"
#include "ZEDI/Markers/MarkerFollower.h"
#include "ZEDI/Markers/MemoryManager.h"
#include "ZEDI/Markers/PoseEstimator.h"
#include "ZEDI/Markers/PoseFilter.h"
#include "ZEDI/Markers/TargetManager.h"
#include "ZEDI/Markers/Target.h"
#include "ZEDI/Markers/Thresholder.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(TrackerMain, BaseType)

TrackerMain* TrackerMain::Create(TrackerLog* logger, MemoryManager* memoryManager)
{
    return new TrackerMain(logger, memoryManager);
}

TrackerMain::TrackerMain(TrackerLog* logger, MemoryManager* memoryManager)
    : memoryManager_(memoryManager != nullptr ? memoryManager : new MemoryManager()),
      ownsMemoryManager_(memoryManager == nullptr),
      greyConverter_(new GreyConverter()),
      logger_(logger),
      messageBuffer_(new char[kMessageBufferSize])
{
    greyConverter_->Init(memoryManager_);
    messageBuffer_[0] = '\0';
}

TrackerMain::~TrackerMain()
{
    delete greyConverter_;
    delete[] messageBuffer_;
    for (Feature* feature : ownedFeatures_) {
        delete feature;
    }
    if (ownsMemoryManager_) {
        delete memoryManager_;
    }
}

namespace {

// The role pointer takes the feature when the feature is of the role's kind.
template <typename Role>
bool TakeRole(Feature* feature, Role*& role)
{
    if (!feature->IsKindOf(Role::GetClassType())) {
        return false;
    }
    role = static_cast<Role*>(feature);
    return true;
}

template <typename Role>
void ClearRole(Role*& role, const Feature* feature)
{
    if (role != nullptr && static_cast<const Feature*>(role) == feature) {
        role = nullptr;
    }
}

// Truncation toward zero; points outside the 32-bit range (or NaN) give 0.
float TruncatedCoordinate(float value)
{
    return std::fabs(value) < 2147483648.0f ? float(int32_t(value)) : 0.0f;
}

}  // namespace

const char* TrackerMain::AssignRole(Feature* feature)
{
    // The order of the kind tests decides a stage that is of several kinds.
    if (TakeRole(feature, camera_)) {
        return "MarkerTracker: Camera registered";
    }
    if (TakeRole(feature, thresholder_)) {
        return "MarkerTracker: Thresholder registered";
    }
    if (TakeRole(feature, fiducialDetector_)) {
        return "MarkerTracker: FiducialDetector registered";
    }
    if (feature->IsKindOf(MarkerDetector::GetClassType())) {
        return "MarkerTracker: MarkerDetector registered";
    }
    if (TakeRole(feature, poseEstimator_)) {
        return "MarkerTracker: PoseEstimator registered";
    }
    if (TakeRole(feature, poseFilter_)) {
        return "MarkerTracker: PoseFilter registered";
    }
    if (TakeRole(feature, markerFollower_)) {
        return "MarkerTracker: MarkerFollower registered";
    }
    if (TakeRole(feature, targetManager_)) {
        return "MarkerTracker: TargetManager registered";
    }
    return nullptr;
}

bool TrackerMain::RegisterFeature(Feature* feature)
{
    if (feature == nullptr) {
        return false;
    }
    const char* message = AssignRole(feature);
    if (message == nullptr) {
        Log(kLogError, "MarkerTracker: Unsupported feature type '%s'", feature->GetType());
        return false;
    }
    feature->SetOwner(this);
    feature->Init();
    if (feature->IsKindOf(MarkerDetector::GetClassType())) {
        // Listed once per registration: a detector registered twice runs twice.
        markerDetectors_.Append(static_cast<MarkerDetector*>(feature));
    }
    bool owned = false;
    for (const Feature* known : ownedFeatures_) {
        owned = owned || known == feature;
    }
    if (!owned) {
        ownedFeatures_.Append(feature);
    }
    if (GetLogLevel() > 2) {
        Log(kLogProgress, "%s", message);
    }
    return true;
}

void TrackerMain::ClearRoles(const Feature* feature)
{
    ClearRole(camera_, feature);
    ClearRole(thresholder_, feature);
    ClearRole(fiducialDetector_, feature);
    ClearRole(poseEstimator_, feature);
    ClearRole(poseFilter_, feature);
    ClearRole(markerFollower_, feature);
    ClearRole(targetManager_, feature);
    for (uint32_t i = markerDetectors_.Count(); i-- > 0;) {
        if (static_cast<const Feature*>(markerDetectors_[i]) == feature) {
            markerDetectors_.RemoveAt(i);
        }
    }
}

bool TrackerMain::UnregisterFeature(Feature* feature)
{
    if (feature == nullptr) {
        return false;
    }
    if (!ownedFeatures_.Remove(feature)) {
        Log(kLogError, "MarkerTracker: Could not unregister feature with type '%s'", feature->GetType());
        return false;
    }
    // The caller deletes the stage next: no role may keep pointing at it.
    ClearRoles(feature);
    if (GetLogLevel() > 2) {
        Log(kLogProgress, "MarkerTracker: Unregistered feature with type '%s'", feature->GetType());
    }
    return true;
}

Feature* TrackerMain::FindFeature(KitTypeId kind) const
{
    for (Feature* feature : ownedFeatures_) {
        if (feature->IsKindOf(kind)) {
            return feature;
        }
    }
    return nullptr;
}

bool TrackerMain::CanTrack()
{
    const char* missing = nullptr;
    if (camera_ == nullptr) {
        missing = "Tracker: Can not track without camera";
    } else if (thresholder_ == nullptr) {
        missing = "Tracker: Can not track without thresholder";
    } else if (fiducialDetector_ == nullptr) {
        missing = "Tracker: Can not track without fiducial detector";
    } else if (markerDetectors_.Count() == 0) {
        // No marker configured yet: nothing to track, nothing to report.
        return false;
    } else if (poseEstimator_ == nullptr) {
        missing = "Tracker: Can not track without pose estimator";
    } else if (targetManager_ == nullptr) {
        missing = "Tracker: Can not track without target manager";
    }
    if (missing != nullptr) {
        Log(kLogError, "%s", missing);
        return false;
    }
    return true;
}

bool TrackerMain::Track(const KitImage* image, uint32_t frameMilliseconds)
{
    if (image == nullptr) {
        Log(kLogError, "MarkerTracker: Can't track without an image");
        return false;
    }
    if (!CanTrack()) {
        return false;
    }
    const bool halfSize = fullSizeWord_ == 0;
    const bool detail = GetLogLevel() > 2;

    targetManager_->BeginFrame();
    if (targetManager_->GetPreviousSingleMarkers()->Count() != 0 ||
        targetManager_->GetPreviousMultiMarkers()->Count() != 0) {
        thresholder_->OnMarkersTracked();
    }
    if (detail) {
        Log(kLogProgress, "MarkerTracker: Starting thresholding of image");
    }
    if (!thresholder_->Threshold(image, halfSize)) {
        return false;
    }
    if (thresholder_->HasThresholdValue()) {
        const int value = thresholder_->GetThresholdValue();
        for (MarkerDetector* detector : markerDetectors_) {
            detector->SetThresholdValue(value);
        }
        if (markerFollower_ != nullptr) {
            markerFollower_->SetThresholdValue(value);
        }
    }
    KitImage* thresholded = thresholder_->GetThresholdedImage();
    if (detail) {
        Log(kLogProgress, "MarkerTracker: Starting fiducial detection");
    }
    if (!fiducialDetector_->Detect(thresholded, halfSize, &statistics_)) {
        return false;
    }
    if (markerFollower_ != nullptr) {
        if (detail) {
            Log(kLogProgress, "MarkerTracker: Starting marker following");
        }
        markerFollower_->Follow(*fiducialDetector_, *image, *camera_, *targetManager_);
    }
    FiducialList& fiducials = fiducialDetector_->GetFiducials();
    if (detail) {
        Log(kLogProgress, "MarkerTracker: %d fiducials found", int(fiducials.Count()));
        Log(kLogProgress, "MarkerTracker: Starting marker detection");
    }
    for (MarkerDetector* detector : markerDetectors_) {
        detector->BeginFrame();
        detector->Detect(fiducials, *image, *camera_, *targetManager_);
    }
    if (markerFollower_ != nullptr) {
        markerFollower_->Update(*fiducialDetector_, *image, *camera_, *targetManager_,
                                *thresholder_->GetThresholdedImage());
    }
    DetectInLocalThresholds(*image, halfSize);
    for (MarkerDetector* detector : markerDetectors_) {
        detector->EndFrame(*targetManager_);
    }
    if (detail) {
        Log(kLogProgress, "MarkerTracker: Found %d marker(s) of single-marker targets",
            int(targetManager_->GetFoundSingleMarkers()->Count()));
        Log(kLogProgress, "MarkerTracker: Found %d marker(s) of multi-marker targets",
            int(targetManager_->GetFoundMultiMarkers()->Count()));
    }
    for (Target* target : *targetManager_->GetTargets()) {
        target->SetFound(false);
    }
    if (detail) {
        Log(kLogProgress, "MarkerTracker: Starting pose estimation");
    }
    poseEstimator_->Estimate(*targetManager_, *camera_);
    if (detail) {
        Log(kLogProgress, "MarkerTracker: Found %d target(s)", int(targetManager_->GetFoundTargets()->Count()));
    }
    if (poseFilter_ != nullptr) {
        if (detail) {
            Log(kLogProgress, "MarkerTracker: Starting pose filtering");
        }
        poseFilter_->Filter(*targetManager_, frameMilliseconds);
    }
    ++statistics_.frameCount;
    if (detail) {
        Log(kLogProgress, "MarkerTracker: Frame finished!");
    }
    return true;
}

void TrackerMain::DetectInLocalThresholds(const KitImage& image, bool halfSize)
{
    for (const Thresholder::LocalPass pass : Thresholder::kLocalPasses) {
        // Only while a target's marker is still unfound.
        if (targetManager_->GetFoundSingleMarkers()->Count() >= targetManager_->GetTargets()->Count()) {
            return;
        }
        KitImage* local = thresholder_->ThresholdLocally(&image, pass);
        if (local == nullptr || !fiducialDetector_->Detect(local, halfSize, &statistics_)) {
            return;
        }
        for (MarkerDetector* detector : markerDetectors_) {
            detector->Detect(fiducialDetector_->GetFiducials(), image, *camera_, *targetManager_);
        }
    }
}

int TrackerMain::GetLogLevel() const
{
    return logger_ != nullptr ? logger_->GetLevel() : 0;
}

void TrackerMain::Log(int level, const char* format, ...)
{
    if (logger_ == nullptr || logger_->GetLevel() < level) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(messageBuffer_, kMessageBufferSize, format, arguments);
    va_end(arguments);
    logger_->Write(level, messageBuffer_);
}

void TrackerMain::ReportMarkerPosition(const PatternImage& pattern, float x, float y)
{
    if (thresholder_ != nullptr) {
        thresholder_->ReportMarkerPosition(pattern, TruncatedCoordinate(x), TruncatedCoordinate(y));
    }
}

}  // namespace ZEDI::Kit
