#include "ZEDI/Include/TrackerManager.h"

#include "ZEDI/Api/CameraDeviceFront.h"
#include "ZEDI/Api/ImageTrackerFront.h"
#include "ZEDI/Api/MarkerTrackerFront.h"
#include "ZEDI/Camera/CameraDeviceRegistry.h"
#include "ZEDI/Camera/TrackingCore.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4NodeFactories.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4Tracker.h"
#include "ZEDI/Markers/MarkerTrackerImpl.h"
#include "ZEDI/Platform/KitScopedMutex.h"

namespace ZEDI {

namespace {

TrackerManager* s_Instance = nullptr;

constexpr const char* kImageTrackerName = "NFT4Tracker";
constexpr const char* kMarkerTrackerName = "MarkerTracker";

}  // namespace

TrackerManager& TrackerManager::getInstance()
{
    if (s_Instance == nullptr) {
        s_Instance = new TrackerManager();
    }
    return *s_Instance;
}

void TrackerManager::destroyInstance()
{
    delete s_Instance;
    s_Instance = nullptr;
}

TrackerManager::TrackerManager() : mutex_(KitMutexCreate()) {}

TrackerManager::~TrackerManager()
{
    deinitTracker(kTrackerImage);
    deinitTracker(kTrackerMarker);
    KitMutexDestroy(mutex_);
}

Tracker* TrackerManager::initTracker(int32_t type)
{
    Kit::TrackingCore* registry = Kit::GetTrackingCore();
    Kit::CameraDeviceImpl* camera = CurrentCamera();
    if (type == kTrackerImage && imageTracker_ == nullptr) {
        Kit::Tracker* internal = registry->createTracker(kImageTrackerName, camera);
        if (internal == nullptr) {
            return nullptr;
        }
        auto* bridge = internal->IsKindOf(Kit::NFT4Tracker::GetClassType()) ? static_cast<Kit::NFT4TrackerBridge*>(internal)
                                                                             : nullptr;
        imageTracker_ = new ImageTrackerFront(bridge);
        imageTrackerInternal_ = internal;
        return imageTracker_;
    }
    if (type != kTrackerMarker || markerTracker_ != nullptr) {
        return nullptr;
    }
    Kit::Tracker* internal = registry->createTracker(kMarkerTrackerName, camera);
    if (internal == nullptr) {
        return nullptr;
    }
    auto* bridge = internal->IsKindOf(Kit::MarkerTracker::GetClassType()) ? static_cast<Kit::MarkerTrackerBridge*>(internal)
                                                                          : nullptr;
    markerTracker_ = new MarkerTrackerFront(bridge);
    markerTrackerInternal_ = internal;
    return markerTracker_;
}

Tracker* TrackerManager::getTracker(int32_t type) const
{
    switch (type) {
    case kTrackerImage:
        return imageTracker_;
    case kTrackerMarker:
        return markerTracker_;
    default:
        return nullptr;
    }
}

bool TrackerManager::deinitTracker(int32_t type)
{
    if (type == kTrackerImage && imageTracker_ != nullptr) {
        // Its data sets refer to the internal tracker, so they go first, but
        // only once the camera lets the tracker go.
        if (!Kit::GetTrackingCore()->destroyTracker(imageTrackerInternal_,
                                                    [this] { imageTracker_->destroyAllDataSets(); })) {
            return false;
        }
        delete imageTracker_;
        imageTracker_ = nullptr;
        imageTrackerInternal_ = nullptr;
        return true;
    }
    if (type != kTrackerMarker || markerTracker_ == nullptr) {
        return false;
    }
    if (!Kit::GetTrackingCore()->destroyTracker(markerTrackerInternal_)) {
        return false;
    }
    delete markerTracker_;
    markerTracker_ = nullptr;
    markerTrackerInternal_ = nullptr;
    return true;
}

int32_t TrackerManager::nextId()
{
    KitScopedMutex lock(mutex_);
    return nextId_++;
}

bool TrackerManager::registerTrackerFactories()
{
    auto* images = new Kit::NFT4TrackerFactory(Kit::NFT4NodeFactory);
    if (!Kit::GetTrackingCore()->registerTrackerFactory(images)) {
        delete images;
        return false;
    }
    auto* markers = new Kit::MarkerTrackerFactory();
    if (!Kit::GetTrackingCore()->registerTrackerFactory(markers)) {
        delete markers;
        return false;
    }
    return true;
}

}  // namespace ZEDI
