#pragma once
// The data set an image tracker hands out: the detector's and the tracker's
// halves loaded from one configuration, and the trackables made over their
// targets. While a tracker has it active nothing in it changes; changes
// exclude each other.

#include "ZEDI/ImageTargets/DataSets/DataSetGuard.h"
#include "ZEDI/ImageTargets/ImageTracker/TrackableDataSet.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class IDetectorNFT4_DataSet;
class KitMemoryStream;
class ITrackerNFT4_DataSet;

namespace ZEDI::Kit {

class IDataSet;
class NFT4TrackerImpl;
class TrackableIdSource;

class NFT4DataSet : public TrackableDataSet {
public:
    // Takes a reference on each half (either may be null); the ids are not owned.
    NFT4DataSet(IDetectorNFT4_DataSet* detector, ITrackerNFT4_DataSet* tracker, TrackableIdSource* ids);
    NFT4DataSet(const NFT4DataSet&) = delete;
    NFT4DataSet& operator=(const NFT4DataSet&) = delete;
    ~NFT4DataSet() override;

    // Once per data set; a failed load leaves it empty and loadable again.
    bool Load(const char* path, int32_t storageType) override;
    // The same with the archive's bytes, already checked, read in place of
    // the archive file.
    bool Load(const char* path, int32_t storageType, KitMemoryStream* checkedArchive);
    // Image targets that are no part of a multi target, then the multi targets.
    int32_t GetNumTrackables() const override { return int32_t(trackables_.size()); }
    Trackable* GetTrackable(int32_t index) const override;
    Trackable* FindTrackableById(int32_t id) const override;
    // Both under the modify guard.
    Trackable* CreateMultiTarget(const char* name) override;
    // Its parts become trackables again.
    bool DestroyMultiTarget(Trackable* trackable) override;

    // Among every trackable of the data set, those hidden as parts too.
    Trackable* FindOwnedById(int32_t id) const;
    Trackable* FindOwnedByName(const char* name) const;
    // For multi targets taking and giving back their parts.
    void AddTrackable(Trackable* trackable);
    bool RemoveTrackable(Trackable* trackable);

    // A tracker takes the data set: refused while it changes.
    bool AcquireActive() { return guard_.Lock(); }
    void ReleaseActive() { guard_.Unlock(); }
    // The halves as their nodes take them; null for a missing half.
    IDataSet* DetectorHalf() const;
    IDataSet* TrackerHalf() const;
    // Set by the tracker that has the data set active, null otherwise.
    void SetActiveTracker(NFT4TrackerImpl* tracker) { activeTracker_ = tracker; }
    NFT4TrackerImpl* GetActiveTracker() const { return activeTracker_; }
    // A button change: while a tracker has the data set active, the tracker
    // brackets it so that it never sees a half-changed button.
    bool ChangeButton(const std::function<bool()>& change);

    // Changes from the trackables: refused while active or changing.
    template <typename Change>
    auto Modify(Change change, decltype(change()) refused) -> decltype(change())
    {
        return guard_.Modify(change, refused);
    }

private:
    bool LoadContents(const char* path, int32_t storageType, KitMemoryStream* checkedArchive);
    bool MakeImageTargets();
    bool MakeMultiTargets();

    IDetectorNFT4_DataSet* detector_;
    ITrackerNFT4_DataSet* tracker_;
    std::vector<Trackable*> trackables_;
    std::vector<std::unique_ptr<Trackable>> owned_;
    TrackableIdSource* ids_;
    std::atomic<NFT4TrackerImpl*> activeTracker_{nullptr};
    // Its lock count counts the trackers that have the data set active.
    DataSetGuard guard_{nullptr};
    bool loaded_ = false;
};

}  // namespace ZEDI::Kit
