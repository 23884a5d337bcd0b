#include "ZEDI/Features/TargetDescriptionHandle.h"

bool TargetDescriptionHandle::SetName(const KitString& name)
{
    return ModifyGuarded(*guard_, false, [&] {
        description_->name.Assign(name.CStr(), name.Length());
        return true;
    });
}

const float* TargetDescriptionHandle::GetSize() const
{
    static const float kNoSize[2] = {0.0f, 0.0f};
    return description_->GetSubtype() == kImageTargetKind ? description_->size : kNoSize;
}

bool TargetDescriptionHandle::SetSize(const float size[2])
{
    if (description_->GetSubtype() != kImageTargetKind)
        return false;
    return ModifyGuarded(*guard_, false, [&] {
        description_->size[0] = size[0];
        description_->size[1] = size[1];
        return true;
    });
}

bool TargetDescriptionHandle::SetEnabled(bool enabled)
{
    return ModifyGuarded(*guard_, false, [&] {
        description_->enabled = enabled;
        return true;
    });
}
