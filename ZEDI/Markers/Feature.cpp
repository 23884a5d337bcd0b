#include "ZEDI/Markers/Feature.h"

namespace ZEDI {

KIT_DEFINE_TYPE(Feature, BaseType)

void Feature::SetOwner(StageOwner* owner)
{
    owner_ = owner;
}

bool Feature::IsReady() const
{
    return owner_ != nullptr && owner_->GetMemoryManager() != nullptr;
}

}  // namespace ZEDI
