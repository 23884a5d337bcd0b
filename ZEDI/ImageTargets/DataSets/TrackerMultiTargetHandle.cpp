#include "ZEDI/ImageTargets/DataSets/TrackerMultiTargetHandle.h"

#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"
#include "ZEDI/ImageTargets/DataSets/TrackerMultiTarget.h"
#include "ZEDI/ImageTargets/DataSets/TrackerNFT4DataSet.h"

#include <cstring>

bool TrackerMultiTargetHandle::SetName(const KitString& name)
{
    return dataSet_->Modify(
        [&] {
            multiTarget_->name = KitString::Copy(name);
            return true;
        },
        false);
}

const KitString& TrackerMultiTargetHandle::GetName() const
{
    return multiTarget_->name;
}

int32_t TrackerMultiTargetHandle::GetPartCount() const
{
    return int32_t(multiTarget_->parts.size());
}

const char* TrackerMultiTargetHandle::GetPartName(int32_t index) const
{
    if (index < 0 || index >= GetPartCount()) {
        return nullptr;
    }
    return multiTarget_->parts[size_t(index)]->target->name.CStr();
}

bool TrackerMultiTargetHandle::GetPartOffset(int32_t index, float pose[12]) const
{
    if (index < 0 || index >= GetPartCount()) {
        return false;
    }
    const KitPose34f& part = multiTarget_->parts[size_t(index)]->pose;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            pose[4 * row + column] = part.r[3 * row + column];
        }
        pose[4 * row + 3] = part.t[row];
    }
    return true;
}

int32_t TrackerMultiTargetHandle::AddPart(const char* name)
{
    if (multiTarget_->owner == nullptr || name == nullptr) {
        return -1;
    }
    return dataSet_->Modify(
        [&] {
            for (const std::unique_ptr<TrackerMultiTargetPart>& part : multiTarget_->parts) {
                if (std::strcmp(part->target->name.CStr(), name) == 0) {
                    return -1;
                }
            }
            TrackerImageTarget* target = multiTarget_->owner->FindImageTarget(name);
            return target != nullptr ? int32_t(multiTarget_->AddPart(target)) : -1;
        },
        -1);
}

bool TrackerMultiTargetHandle::RemovePart(int32_t index)
{
    return dataSet_->Modify([&] { return index >= 0 && multiTarget_->RemovePart(uint32_t(index)); }, false);
}

bool TrackerMultiTargetHandle::SetPartOffset(int32_t index, const float pose[12])
{
    float placement[12];
    for (int row = 0; row < 3; ++row) {
        std::memcpy(placement + 3 * row, pose + 4 * row, 3 * sizeof(float));
        placement[9 + row] = pose[4 * row + 3];
    }
    OrthonormalizeRotationRows(placement);
    return dataSet_->Modify([&] { return index >= 0 && multiTarget_->SetPartPose(uint32_t(index), placement); },
                            false);
}

bool TrackerMultiTargetHandle::SetEnabled(int32_t flag)
{
    return dataSet_->Modify(
        [&] {
            multiTarget_->enabled = (flag & 0xFF) != 0;
            return true;
        },
        false);
}

bool TrackerMultiTargetHandle::IsEnabled() const
{
    return multiTarget_->enabled;
}
