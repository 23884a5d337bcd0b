#include "ZEDI/ImageTargets/ImageTracker/ImageTargetResult.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(ImageTargetResult, Result)
KIT_DEFINE_TYPE(ImageTargetResultImpl, ImageTargetResult)

const VirtualButtonResult* ImageTargetResultImpl::GetVirtualButtonResult(int32_t index) const
{
    return index >= 0 && index < GetNumVirtualButtonResults() ? &buttons_[size_t(index)] : nullptr;
}

VirtualButtonResult* ImageTargetResultImpl::AddVirtualButtonResult()
{
    buttons_.emplace_back();
    return &buttons_.back();
}

void ImageTargetResultImpl::Recycle()
{
    fields_.trackableId = -1;
    buttons_.clear();
}

}  // namespace ZEDI::Kit
