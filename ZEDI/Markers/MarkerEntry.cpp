#include "ZEDI/Markers/MarkerEntry.h"

#include "ZEDI/Markers/MarkerHandle.h"
#include "ZEDI/Markers/MarkerTrackerImpl.h"

namespace ZEDI::Kit {

const KitString& MarkerEntry::GetName() const
{
    static const KitString kNoName;
    return handle_ != nullptr ? handle_->GetName() : kNoName;
}

MarkerSize MarkerEntry::GetSize() const
{
    return handle_ != nullptr ? handle_->GetSize() : MarkerSize{0.0f, 0.0f};
}

bool MarkerEntry::SetSize(const float* size)
{
    if (owner_ != nullptr) {
        return owner_->ResizeMarker(this, size);
    }
    return handle_ != nullptr && handle_->SetSize(size);
}

int32_t MarkerEntry::GetKind() const
{
    return handle_ != nullptr ? handle_->GetMarkerType() : MarkerHandle::kOtherMarkerType;
}

}  // namespace ZEDI::Kit
