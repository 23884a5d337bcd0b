#include "ZEDI/Markers/Feature.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(Feature, BaseType)

void Feature::SetOwner(StageOwner* owner)
{
    owner_ = owner;
}

bool Feature::IsReady() const
{
    return owner_ != nullptr && owner_->GetMemoryManager() != nullptr;
}

bool Feature::InitWhenReady()
{
    if (!initialised_ && IsReady()) {
        initialised_ = true;
    }
    return initialised_;
}

}  // namespace ZEDI::Kit
