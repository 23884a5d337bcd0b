#include "ZEDI/ImageTargets/ImageTracker/MultiTargetImpl.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4DataSet.h"
#include "ZEDI/ImageTargets/DataSets/TrackerMultiTargetHandle.h"

#include <cstring>
#include <utility>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(MultiTargetImpl, MultiTarget)

const KitString& MultiTargetImpl::GetName() const
{
    static const KitString kNoName;
    return trackerMultiTarget_ != nullptr ? trackerMultiTarget_->GetName() : kNoName;
}

ImageTarget* MultiTargetImpl::GetPart(int32_t index)
{
    return const_cast<ImageTarget*>(std::as_const(*this).GetPart(index));
}

const ImageTarget* MultiTargetImpl::GetPart(int32_t index) const
{
    return index >= 0 && index < GetNumParts() ? parts_[size_t(index)] : nullptr;
}

ImageTarget* MultiTargetImpl::FindPart(const char* name)
{
    return const_cast<ImageTarget*>(std::as_const(*this).FindPart(name));
}

const ImageTarget* MultiTargetImpl::FindPart(const char* name) const
{
    if (name == nullptr) {
        return nullptr;
    }
    for (const ImageTarget* part : parts_) {
        if (std::strcmp(part->GetName().CStr(), name) == 0) {
            return part;
        }
    }
    return nullptr;
}

bool MultiTargetImpl::GetPartOffset(int32_t index, float pose[12]) const
{
    return trackerMultiTarget_ != nullptr && trackerMultiTarget_->GetPartOffset(index, pose);
}

int32_t MultiTargetImpl::AddPart(Trackable* trackable)
{
    return dataSet_->Modify(
        [&] {
            if (trackable == nullptr || trackerMultiTarget_ == nullptr ||
                !trackable->IsKindOf(ImageTarget::GetClassType()) ||
                dataSet_->FindTrackableById(trackable->GetId()) != trackable) {
                return -1;
            }
            const int32_t index = trackerMultiTarget_->AddPart(trackable->GetName().CStr());
            if (index < 0) {
                return -1;
            }
            dataSet_->RemoveTrackable(trackable);
            parts_.push_back(static_cast<ImageTarget*>(trackable));
            return index;
        },
        -1);
}

bool MultiTargetImpl::RemovePart(int32_t index)
{
    return dataSet_->Modify(
        [&] {
            if (index < 0 || index >= GetNumParts() || trackerMultiTarget_ == nullptr ||
                !trackerMultiTarget_->RemovePart(index)) {
                return false;
            }
            dataSet_->AddTrackable(parts_[size_t(index)]);
            parts_.erase(parts_.begin() + index);
            return true;
        },
        false);
}

bool MultiTargetImpl::SetPartOffset(int32_t index, const float pose[12])
{
    bool placed = false;
    const bool modified = dataSet_->Modify(
        [&] {
            placed = trackerMultiTarget_ != nullptr && trackerMultiTarget_->SetPartOffset(index, pose);
            return true;
        },
        false);
    if (!modified) {
        GetKitLogger()->Error("Failed to set Part offset because the dataset is  currently active.");
    }
    return placed;
}

void MultiTargetImpl::AttachPart(ImageTargetImpl* target)
{
    if (target != nullptr) {
        parts_.push_back(target);
    }
}

}  // namespace ZEDI::Kit
