#pragma once
// The public image tracker over the internal one: the data sets it made,
// which of them is active, and the image tracker's hints.

#include "ZEDI/Include/ImageTracker.h"

#include <mutex>
#include <vector>

namespace ZEDI {

class DataSetImpl;

namespace Kit {
class NFT4TrackerBridge;
}

class ImageTrackerFront final : public ImageTracker {
public:
    // The internal tracker may be null (a failed kind test).
    explicit ImageTrackerFront(Kit::NFT4TrackerBridge* tracker);
    ImageTrackerFront(const ImageTrackerFront&) = delete;
    ImageTrackerFront& operator=(const ImageTrackerFront&) = delete;

    int32_t getType() const override { return kTrackerImage; }
    bool start() override;
    void stop() override;
    DataSet* createDataSet() override;
    bool destroyDataSet(DataSet* dataSet) override;
    bool activateDataSet(DataSet* dataSet) override;
    bool deactivateDataSet(DataSet* dataSet) override;
    DataSet* getActiveDataSet() const override;

    // The data set a caller from outside names: null unless this tracker
    // made it and has not destroyed it.
    DataSetImpl* findDataSet(const void* handle) const;
    // Destroys the data sets that are left, the active one after
    // deactivating it; before the internal tracker goes.
    void destroyAllDataSets();
    Kit::NFT4TrackerBridge* getInternalTracker() const { return tracker_; }
    // Runs visit on the active data set, if any, which meanwhile is neither
    // deactivated nor destroyed: the frame's state is built from it on the
    // camera's thread.
    template <typename Visit>
    void visitActiveDataSet(Visit visit) const
    {
        std::lock_guard<std::mutex> hold(activeMutex_);
        if (active_ != nullptr) {
            visit(*active_);
        }
    }

private:
    Kit::NFT4TrackerBridge* tracker_;
    DataSetImpl* active_ = nullptr;
    // Guards active_ against the camera thread's visits.
    mutable std::mutex activeMutex_;
    std::vector<DataSetImpl*> dataSets_;
};

// Hints 0 to 2 of setHint, for the image tracker of the tracker manager.
bool SetImageTrackerHint(uint32_t hint, int32_t value);

}  // namespace ZEDI
