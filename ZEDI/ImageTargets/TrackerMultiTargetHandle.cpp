#include "ZEDI/ImageTargets/TrackerMultiTargetHandle.h"

#include "ZEDI/ImageTargets/TrackerImageTarget.h"
#include "ZEDI/ImageTargets/TrackerMultiTarget.h"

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
