#include "ZEDI/Profiles/DeviceProfile.h"

#include <algorithm>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(DeviceProfile, Object)

bool PerformanceSet::SupportsMode(int32_t mode) const
{
    return std::find(modes, modes + modeCount, mode) != modes + modeCount;
}

bool PerformanceSet::AddMode(int32_t mode)
{
    if (uint32_t(modeCount) >= kPerformanceSetMaxModes) {
        return false;
    }
    modes[modeCount++] = mode;
    return true;
}

bool CameraEntry::HasDirection(int32_t direction) const
{
    return std::find(directions, directions + directionCount, direction) != directions + directionCount;
}

bool CameraEntry::AddDirection(int32_t direction)
{
    if (uint32_t(directionCount) >= kCameraEntryMaxDirections) {
        return false;
    }
    directions[directionCount++] = direction;
    return true;
}

void DeviceProfile::ReplacePerformanceSets(std::vector<PerformanceSet> sets)
{
    performanceSets.resize(sets.size());
    for (size_t i = 0; i < sets.size(); ++i) {
        if (performanceSets[i] == nullptr) {
            performanceSets[i] = std::make_unique<PerformanceSet>(std::move(sets[i]));
        } else {
            *performanceSets[i] = std::move(sets[i]);
        }
    }
}

}  // namespace ZEDI::Kit
