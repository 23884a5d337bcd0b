#include "ZEDI/Api/MarkerTrackerFront.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Include/TrackerManager.h"
#include "ZEDI/Markers/MarkerEntry.h"
#include "ZEDI/Markers/MarkerTrackerImpl.h"
#include "ZEDI/Platform/KitScopedMutex.h"
#include "ZEDI/Analytics/AnalyticsLogCalls.h"
#include "ZEDI/Analytics/AnalyticsTrackableRegistry.h"

#include <algorithm>
#include <cstring>

namespace ZEDI {

const char* MarkerFront::getName() const
{
    return entry_ == nullptr ? "" : entry_->GetName().CStr();
}

Vec2F MarkerFront::getSize() const
{
    if (entry_ == nullptr) {
        return {};
    }
    const Kit::MarkerSize size = entry_->GetSize();
    return {{size.width, size.height}};
}

bool MarkerFront::setSize(const Vec2F& size)
{
    return entry_ != nullptr && entry_->SetSize(size.data);
}

int32_t MarkerFront::getMarkerId() const
{
    return entry_ == nullptr ? -1 : entry_->GetMarkerId();
}

void MarkerFront::applyResult(const float pose[12])
{
    std::copy(pose, pose + 12, pose_.data);
}

void MarkerCopy::Refresh(const MarkerFront& source)
{
    status_ = source.getStatus();
    size_ = source.getSize();
    markerType_ = 1;
    id_ = source.getId();
    markerId_ = source.getMarkerId();
    pose_ = source.getPose();
    const char* name = source.getName();
    name_.Assign(name, uint32_t(std::strlen(name)));
}

MarkerTrackerFront::MarkerTrackerFront(Kit::MarkerTrackerBridge* tracker)
    : tracker_(tracker), mutex_(KitMutexCreate())
{
}

MarkerTrackerFront::~MarkerTrackerFront()
{
    for (MarkerFront* marker : markers_) {
        delete marker;
    }
    KitMutexDestroy(mutex_);
}

bool MarkerTrackerFront::start()
{
    if (tracker_ == nullptr || !tracker_->Start()) {
        return false;
    }
    Kit::LogMarkerTrackerStart();
    return true;
}

void MarkerTrackerFront::stop()
{
    if (tracker_ == nullptr) {
        return;
    }
    tracker_->Stop();
    const auto counters = Kit::AnalyticsTrackableRegistry::getInstance().TakeMarkerCounters();
    Kit::LogMarkerTrackerStop(counters.lost, counters.mostAtOnce);
}

Marker* MarkerTrackerFront::createFrameMarker(int32_t markerId, const char* name, const Vec2F& size)
{
    KitScopedMutex lock(mutex_);
    if (tracker_ == nullptr) {
        return nullptr;
    }
    Kit::MarkerEntry* entry = tracker_->CreateFrameMarker(name, markerId, size.data);
    if (entry == nullptr) {
        return nullptr;
    }
    auto* marker = new MarkerFront(entry, TrackerManager::getInstance().nextId());
    markers_.Append(marker);
    return marker;
}

bool MarkerTrackerFront::readConfiguration(const char* file)
{
    KitScopedMutex lock(mutex_);
    if (tracker_ == nullptr || !tracker_->ReadConfiguration(file)) {
        return false;
    }
    for (uint32_t index = 0; index < tracker_->GetNumMarkers(); ++index) {
        Kit::MarkerEntry* entry = tracker_->GetMarker(index);
        const bool fronted = std::any_of(markers_.begin(), markers_.end(),
                                         [entry](const MarkerFront* marker) { return marker->getEntry() == entry; });
        if (!fronted) {
            markers_.Append(new MarkerFront(entry, TrackerManager::getInstance().nextId()));
        }
    }
    return true;
}

bool MarkerTrackerFront::destroyMarker(Marker* marker)
{
    KitLogger* log = GetKitLogger();
    KitScopedMutex lock(mutex_);
    if (tracker_ != nullptr && marker != nullptr && marker->isOfType(kTypeMarkerFront)) {
        auto* front = static_cast<MarkerFront*>(marker);
        const auto found = std::find(markers_.begin(), markers_.end(), front);
        if (found == markers_.end()) {
            return false;
        }
        if (tracker_->DestroyMarker(front->getEntry())) {
            markers_.RemoveAt(uint32_t(found - markers_.begin()));
            delete front;
            log->Info("Successfully destroyed frame marker.");
            return true;
        }
    }
    log->ErrorFormat("%s", "Failed to destroy frame marker.");
    return false;
}

int32_t MarkerTrackerFront::getNumMarkers() const
{
    KitScopedMutex lock(mutex_);
    return int32_t(markers_.Count());
}

Marker* MarkerTrackerFront::getMarker(int32_t index) const
{
    KitScopedMutex lock(mutex_);
    if (index < 0 || uint32_t(index) >= markers_.Count()) {
        return nullptr;
    }
    return markers_[uint32_t(index)];
}

}  // namespace ZEDI
