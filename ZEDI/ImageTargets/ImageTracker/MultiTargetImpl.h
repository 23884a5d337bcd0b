#pragma once
// One multi target of a data set as the public side sees it: the tracker's
// multi target and the image targets of the data set that are its parts.
// Part changes run under the data set's modify guard.

#include "ZEDI/ImageTargets/ImageTracker/Trackable.h"

#include <vector>

class TrackerMultiTargetHandle;

namespace ZEDI::Kit {

class ImageTargetImpl;
class NFT4DataSet;

class MultiTargetImpl : public MultiTarget {
    KIT_DECLARE_TYPE();

public:
    // Neither is owned.
    MultiTargetImpl(int32_t id, TrackerMultiTargetHandle* trackerMultiTarget, NFT4DataSet* dataSet)
        : id_(id), trackerMultiTarget_(trackerMultiTarget), dataSet_(dataSet)
    {
    }

    int32_t GetId() const override { return id_; }
    // The shared empty string without a tracker multi target.
    const KitString& GetName() const override;
    int32_t GetNumParts() const override { return int32_t(parts_.size()); }
    ImageTarget* GetPart(int32_t index) override;
    const ImageTarget* GetPart(int32_t index) const override;
    ImageTarget* FindPart(const char* name) override;
    const ImageTarget* FindPart(const char* name) const override;
    bool GetPartOffset(int32_t index, float pose[12]) const override;
    // Only an image target among the data set's trackables: a part of a
    // multi target, or a target of another data set, is refused.
    int32_t AddPart(Trackable* trackable) override;
    // The part becomes one of the data set's trackables again.
    bool RemovePart(int32_t index) override;
    bool SetPartOffset(int32_t index, const float pose[12]) override;
    // Appends a part whose name the tracker's multi target already lists;
    // a null target is ignored.
    void AttachPart(ImageTargetImpl* target);
    TrackerMultiTargetHandle* TrackerHandle() const { return trackerMultiTarget_; }

private:
    int32_t id_;
    TrackerMultiTargetHandle* trackerMultiTarget_;
    // Owned by the data set.
    std::vector<ImageTarget*> parts_;
    NFT4DataSet* dataSet_;
};

}  // namespace ZEDI::Kit
