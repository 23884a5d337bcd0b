#include "ZEDI/ImageTargets/ImageTracker/VirtualButtonImpl.h"

#include "ZEDI/ImageTargets/DataSets/ButtonDefinitionHandle.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4DataSet.h"

namespace ZEDI::Kit {

bool VirtualButtonImpl::SetArea(const Area& area)
{
    if (!area.IsKindOf(Rectangle::GetClassType())) {
        return false;
    }
    const auto& rectangle = static_cast<const Rectangle&>(area);
    return dataSet_->ChangeButton([&] {
        if (!definition_->SetArea(rectangle.Values())) {
            return false;
        }
        area_ = rectangle;
        return true;
    });
}

bool VirtualButtonImpl::SetSensitivity(int32_t level)
{
    if (level < 0 || level > 2) {
        return false;
    }
    return dataSet_->ChangeButton([&] { return definition_->SetSensitivity(level); });
}

bool VirtualButtonImpl::SetEnabled(bool enabled)
{
    return dataSet_->ChangeButton([&] { return definition_->SetEnabled(enabled ? 1 : 0); });
}

bool VirtualButtonImpl::IsEnabled() const
{
    return definition_->IsEnabled();
}

const KitString& VirtualButtonImpl::GetName() const
{
    return definition_->GetName();
}

}  // namespace ZEDI::Kit
