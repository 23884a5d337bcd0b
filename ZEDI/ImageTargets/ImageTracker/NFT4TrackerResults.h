#pragma once
// What the image tracker makes of a frame's tracker results: a result per
// tracked image target (with its buttons' pressed states) and per tracked
// multi target, taken from pools that the results handed back refill, so
// the steady state allocates nothing.

#include "ZEDI/Camera/Tracker.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetResult.h"
#include "ZEDI/ImageTargets/ImageTracker/MultiTargetResult.h"

#include <memory>
#include <mutex>
#include <vector>

namespace ZEDI::Kit {

class AttributeStore;
class NFT4DataSet;

class NFT4TrackerResults {
public:
    // Appends this frame's results, in ascending trackable id, over the
    // active data set's trackables: the poses the tracker node measured in
    // the frame, none for a multi target's parts; nothing without a data set. The caller holds
    // the tracker's active-data-set mutex.
    void CollectResults(const NFT4DataSet* active, AttributeStore* store, ResultList* results, double frameTime);
    // True when the result went back to its pool; false, nothing done, for
    // a result of another class.
    bool ReturnResult(Result* result);
    // The last pooled result, or a new one (id -1, no button records).
    std::unique_ptr<ImageTargetResultImpl> TakeImageTargetResult();
    std::unique_ptr<MultiTargetResultImpl> TakeMultiTargetResult();
    // A record per button of the result's image target, pressed when the
    // store holds that button's pressed state of the time stamp.
    void FillVirtualButtonResults(const NFT4DataSet& active, ImageTargetResultImpl* result, AttributeStore* store,
                                  double stamp);

    // Deletes every pooled result.
    void DropPooled();

    size_t PooledImageTargetResults();
    size_t PooledMultiTargetResults();

private:
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<ImageTargetResultImpl>> imageTargetPool_;
    std::vector<std::unique_ptr<MultiTargetResultImpl>> multiTargetPool_;
};

}  // namespace ZEDI::Kit
