#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTargetHandles.h"

#include <algorithm>
#include <cstring>

namespace {

void Rotate(const float rotation[9], const float in[3], float out[3])
{
    for (int row = 0; row < 3; ++row) {
        out[row] = rotation[3 * row] * in[0] + rotation[3 * row + 1] * in[1] + rotation[3 * row + 2] * in[2];
    }
}

bool IsIdentityPlacement(const float rotation[9], const float translation[3])
{
    static const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) {
        if (rotation[i] != identity[i]) {
            return false;
        }
    }
    return translation[0] == 0.0f && translation[1] == 0.0f && translation[2] == 0.0f;
}

} // namespace

TrackerImageTarget::TrackerImageTarget(const char* targetName, const float targetSize[2])
    : name(targetName), trackingState(std::make_unique<TargetTrackingState>())
{
    size[0] = targetSize[0];
    size[1] = targetSize[1];
    trackingState->AddPart(this, 1.0f);
}

TrackerImageTarget::~TrackerImageTarget()
{
    for (KitImage8& level : pyramid) {
        level.Release();
    }
}

bool TrackerImageTarget::SetSize(const float newSize[2])
{
    if (size[0] * size[1] == 0.0f) {
        return false;
    }
    const float sx = newSize[0] / size[0];
    const float sy = newSize[1] / size[1];
    if (std::max(sx / sy, sy / sx) > 1.01f) {
        GetKitLogger()->WarningFormat("The new size [%f %f] changes the target's aspect ratio (old was [%f %f])",
                                      newSize[0], newSize[1], size[0], size[1]);
    }
    for (KeypointRecord& record : localKeypoints) {
        record.position[0] *= sx;
        record.position[1] *= sy;
        record.xStep[0] *= sx;
        record.yStep[1] *= sy;
    }
    size[0] = newSize[0];
    size[1] = newSize[1];
    if (IsIdentityPlacement(partRotation, partTranslation)) {
        placedKeypoints = localKeypoints;
    } else {
        PlaceKeypoints();
    }
    return true;
}

void TrackerImageTarget::SetPartPose(const float pose[12])
{
    std::memcpy(partRotation, pose, sizeof(partRotation));
    std::memcpy(partTranslation, pose + 9, sizeof(partTranslation));
    PlaceKeypoints();
}

void TrackerImageTarget::LeaveMultiTarget()
{
    multiTarget = nullptr;
    static const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    SetPartPose(identity);
}

void TrackerImageTarget::PlaceKeypoints()
{
    const size_t count = std::min(placedKeypoints.size(), localKeypoints.size());
    for (size_t i = 0; i < count; ++i) {
        const KeypointRecord& local = localKeypoints[i];
        KeypointRecord& placed = placedKeypoints[i];
        Rotate(partRotation, local.position, placed.position);
        for (int k = 0; k < 3; ++k) {
            placed.position[k] += partTranslation[k];
        }
        Rotate(partRotation, local.xStep, placed.xStep);
        Rotate(partRotation, local.yStep, placed.yStep);
        Rotate(partRotation, local.normal, placed.normal);
    }
}

void TrackerImageTarget::SetKeypointRecords(const std::vector<KeypointRecord>& records)
{
    placedKeypoints = records;
    localKeypoints = records;
}

void TrackerImageTarget::AcceptPose(const float pose[12])
{
    std::memcpy(&trackingState->lastAcceptedPose, pose, sizeof(KitPose34f));
}

void TrackerImageTarget::ResetSmoothing()
{
    trackingState->ResetSmoothing();
}
