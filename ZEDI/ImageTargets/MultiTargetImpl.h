#pragma once
// One multi target of a data set as the public side sees it: the tracker's
// multi target and the image targets of the data set that are its parts.

#include "ZEDI/ImageTargets/Trackable.h"

#include <vector>

class TrackerMultiTargetHandle;

namespace ZEDI::Kit {

class ImageTargetImpl;

class MultiTargetImpl : public MultiTarget {
    KIT_DECLARE_TYPE();

public:
    // The tracker's multi target is not owned.
    MultiTargetImpl(int32_t id, TrackerMultiTargetHandle* trackerMultiTarget)
        : id_(id), trackerMultiTarget_(trackerMultiTarget)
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
    // Appends a part whose name the tracker's multi target already lists;
    // a null target is ignored.
    void AttachPart(ImageTargetImpl* target);

private:
    int32_t id_;
    TrackerMultiTargetHandle* trackerMultiTarget_;
    // Owned by the data set.
    std::vector<ImageTarget*> parts_;
};

}  // namespace ZEDI::Kit
