#include "ZEDI/Api/ImageTrackerFront.h"

#include "ZEDI/Api/DataSetImpl.h"
#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4DataSet.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4Tracker.h"
#include "ZEDI/Include/TrackerManager.h"
#include "ZEDI/Analytics/AnalyticsLogCalls.h"
#include "ZEDI/Analytics/AnalyticsTrackableRegistry.h"

#include <algorithm>

namespace ZEDI {

ImageTrackerFront::ImageTrackerFront(Kit::NFT4TrackerBridge* tracker) : tracker_(tracker) {}

void ImageTrackerFront::destroyAllDataSets()
{
    if (active_ != nullptr) {
        deactivateDataSet(active_);
    }
    while (!dataSets_.empty() && destroyDataSet(dataSets_.back())) {
    }
}

bool ImageTrackerFront::start()
{
    if (tracker_ == nullptr || !tracker_->Start()) {
        return false;
    }
    Kit::LogNft4Start();
    return true;
}

void ImageTrackerFront::stop()
{
    if (tracker_ == nullptr) {
        return;
    }
    tracker_->Stop();
    const auto counters = Kit::AnalyticsTrackableRegistry::getInstance().TakeTargetCounters();
    Kit::LogNft4Stop(counters.lost, counters.mostAtOnce);
}

DataSet* ImageTrackerFront::createDataSet()
{
    Kit::NFT4DataSet* internal = tracker_ != nullptr ? tracker_->CreateDataSet() : nullptr;
    if (internal == nullptr) {
        return nullptr;
    }
    GetKitLogger()->Info("ImageTracker: Successfully created dataset");
    auto* dataSet = new DataSetImpl(internal, TrackerManager::getInstance().nextId());
    dataSets_.push_back(dataSet);
    return dataSet;
}

DataSetImpl* ImageTrackerFront::findDataSet(const void* handle) const
{
    const auto found = std::find(dataSets_.begin(), dataSets_.end(), handle);
    return found != dataSets_.end() ? *found : nullptr;
}

bool ImageTrackerFront::destroyDataSet(DataSet* dataSet)
{
    DataSetImpl* own = findDataSet(dataSet);
    if (own == nullptr || own == active_ || tracker_ == nullptr || !tracker_->DestroyDataSet(own->getInternal())) {
        return false;
    }
    dataSets_.erase(std::find(dataSets_.begin(), dataSets_.end(), own));
    delete own;
    return true;
}

bool ImageTrackerFront::activateDataSet(DataSet* dataSet)
{
    KitLogger* log = GetKitLogger();
    DataSetImpl* own = findDataSet(dataSet);
    if (own == nullptr || tracker_ == nullptr) {
        return false;
    }
    if (active_ != nullptr) {
        log->Error("ImageTracker: Failed to activate data set because a data set is already active.");
        return false;
    }
    if (!own->addActivation()) {
        log->Error("ImageTracker: Failed to activate dataset because it is currently being modified");
        return false;
    }
    if (!tracker_->ActivateDataSet(own->getInternal())) {
        log->Error("ImageTracker: Failed to activate data set");
        own->removeActivation();
        return false;
    }
    {
        std::lock_guard<std::mutex> hold(activeMutex_);
        active_ = own;
    }
    Kit::LogDatasetActivate(uint32_t(own->getId()));
    return true;
}

bool ImageTrackerFront::deactivateDataSet(DataSet* dataSet)
{
    KitLogger* log = GetKitLogger();
    DataSetImpl* own = findDataSet(dataSet);
    if (own == nullptr || tracker_ == nullptr) {
        return false;
    }
    if (own != active_) {
        log->Error("ImageTracker: Failed to deactivate data set because the data set is not active.");
        return false;
    }
    if (!tracker_->DeactivateDataSet(own->getInternal())) {
        log->Error("ImageTracker: Failed to deactivate data set");
        return false;
    }
    own->removeActivation();
    Kit::LogDatasetDeactivate(uint32_t(own->getId()));
    std::lock_guard<std::mutex> hold(activeMutex_);
    active_ = nullptr;
    return true;
}

DataSet* ImageTrackerFront::getActiveDataSet() const
{
    return active_;
}

bool SetImageTrackerHint(uint32_t hint, int32_t value)
{
    static const char* const kNames[] = {"HINT_MAX_SIMULTANEOUS_IMAGE_TARGETS", "HINT_IMAGE_TARGET_MULTI_FRAME_ENABLED",
                                         "HINT_IMAGE_TARGET_MILLISECONDS_PER_MULTI_FRAME"};
    KitLogger* log = GetKitLogger();
    auto* front = static_cast<ImageTrackerFront*>(TrackerManager::getInstance().getTracker(kTrackerImage));
    Kit::NFT4TrackerBridge* tracker = front != nullptr ? front->getInternalTracker() : nullptr;
    if (tracker == nullptr) {
        log->ErrorFormat("Failed to set hint '%s' because the ImageTracker has not been initialized.", kNames[hint]);
        return false;
    }
    bool accepted = false;
    switch (hint) {
    case kHintMaxSimultaneousImageTargets:
        accepted = tracker->SetMaxSimultaneousTargets(std::clamp(value, 1, 10));
        break;
    case kHintImageTargetMultiFrameEnabled:
        accepted = tracker->SetBudgetMode(value != 0);
        break;
    default:
        accepted = tracker->SetTimeBudget(std::max(value, 0));
        break;
    }
    if (!accepted) {
        log->ErrorFormat("Failed to set hint '%s'.", kNames[hint]);
    }
    return accepted;
}

}  // namespace ZEDI
