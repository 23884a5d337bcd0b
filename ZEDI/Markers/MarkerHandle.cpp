#include "ZEDI/Markers/MarkerHandle.h"

#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/Target.h"

namespace ZEDI::Kit {

namespace {

Marker* SingleMarkerOf(Target* target)
{
    if (target == nullptr || !target->IsKindOf(TargetSingleMarker::GetClassType())) {
        return nullptr;
    }
    return static_cast<TargetSingleMarker*>(target)->GetMarker();
}

MarkerFrameSimpleId* FrameMarkerOf(Target* target)
{
    Marker* marker = SingleMarkerOf(target);
    if (marker == nullptr || !marker->IsKindOf(MarkerFrameSimpleId::GetClassType())) {
        return nullptr;
    }
    return static_cast<MarkerFrameSimpleId*>(marker);
}

}  // namespace

int32_t MarkerHandle::GetMarkerType() const
{
    return FrameMarkerOf(target_) != nullptr ? kFrameMarkerType : kOtherMarkerType;
}

const KitString& MarkerHandle::GetName() const
{
    return target_->GetName();
}

bool MarkerHandle::SetSize(const float* size)
{
    Marker* marker = SingleMarkerOf(target_);
    if (marker == nullptr) {
        return false;
    }
    marker->SetSize(size[0], size[1]);
    return true;
}

MarkerSize MarkerHandle::GetSize() const
{
    const Marker* marker = SingleMarkerOf(target_);
    return marker != nullptr ? MarkerSize{marker->width, marker->height} : MarkerSize{0.0f, 0.0f};
}

int32_t MarkerHandle::GetIdentifier() const
{
    if (const MarkerFrameSimpleId* frame = FrameMarkerOf(target_)) {
        return frame->id;
    }
    Marker* marker = SingleMarkerOf(target_);
    if (marker != nullptr && marker->IsKindOf(MarkerSimpleId::GetClassType())) {
        return static_cast<const MarkerSimpleId*>(marker)->id;
    }
    return -1;
}

bool MarkerHandle::GetMarkerValue(int32_t* out) const
{
    const MarkerFrameSimpleId* marker = FrameMarkerOf(target_);
    if (marker == nullptr) {
        return false;
    }
    out[0] = marker->id;
    out[1] = 0;
    return true;
}

}  // namespace ZEDI::Kit
