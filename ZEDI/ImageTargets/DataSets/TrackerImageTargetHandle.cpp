#include "ZEDI/ImageTargets/DataSets/TrackerImageTargetHandle.h"

#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"
#include "ZEDI/ImageTargets/DataSets/TrackerNFT4DataSet.h"

const KitString& TrackerImageTargetHandle::GetName() const
{
    return target_->name;
}

bool TrackerImageTargetHandle::SetName(const KitString& name)
{
    return dataSet_->Modify(
        [&] {
            target_->name = KitString::Copy(name);
            return true;
        },
        false);
}

const float* TrackerImageTargetHandle::GetSize() const
{
    return target_->size;
}

bool TrackerImageTargetHandle::SetSize(const float size[2])
{
    return dataSet_->Modify([&] { return target_->SetSize(size); }, false);
}

bool TrackerImageTargetHandle::SetValue(int32_t value)
{
    return dataSet_->Modify(
        [&] {
            target_->value = value;
            return true;
        },
        false);
}

int32_t TrackerImageTargetHandle::GetValue() const
{
    return target_->value;
}

bool TrackerImageTargetHandle::IsPartOfMultiTarget() const
{
    return target_->multiTarget != nullptr;
}

KitString TrackerImageTargetHandle::GetTargetIdentifier() const
{
    return KitString::Copy(target_->targetId);
}
