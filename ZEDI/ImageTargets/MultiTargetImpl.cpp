#include "ZEDI/ImageTargets/MultiTargetImpl.h"

#include "ZEDI/ImageTargets/ImageTargetImpl.h"
#include "ZEDI/ImageTargets/TrackerMultiTargetHandle.h"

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

void MultiTargetImpl::AttachPart(ImageTargetImpl* target)
{
    if (target != nullptr) {
        parts_.push_back(target);
    }
}

}  // namespace ZEDI::Kit
