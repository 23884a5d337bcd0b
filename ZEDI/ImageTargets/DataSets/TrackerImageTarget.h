#pragma once
// The natural-feature tracker's model of one printed image target: its
// size, the texture pyramid and keypoint records it is tracked by, its
// virtual buttons and, for a face of a multi target, its placement there.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/ImageTargets/DataSets/KeypointRecord.h"
#include "ZEDI/ImageTargets/DataSets/TargetTrackingState.h"

#include <cstdint>
#include <memory>
#include <vector>

class TrackerMultiTarget;
class TrackerTargetSet;
class VirtualButton;
struct TrackerImageTargetHandles;

class TrackerImageTarget
{
public:
    TrackerImageTarget(const char* targetName, const float targetSize[2]);
    TrackerImageTarget(const TrackerImageTarget&) = delete;
    TrackerImageTarget& operator=(const TrackerImageTarget&) = delete;
    // Frees the pyramid's owned pixels; the buttons belong to their target set.
    ~TrackerImageTarget();

    // False, changing nothing, when the current size has no area. An aspect
    // change above 1.01 is warned about and still applied.
    bool SetSize(const float newSize[2]);
    // Rotation by rows, then translation: places the records in the multi
    // target's frame.
    void SetPartPose(const float pose[12]);
    // Out of its multi target: stands alone again, in its own frame.
    void LeaveMultiTarget();
    void SetKeypointRecords(const std::vector<KeypointRecord>& records);
    void AcceptPose(const float pose[12]);
    void ResetSmoothing();
    const KitPose34f* CurrentPose() const { return &trackingState->currentPose; }
    const KitPose34f* SmoothedPose() const { return &trackingState->smoothedPose; }

    KitString name;
    TrackerTargetSet* targetSet = nullptr;
    bool found = false;
    // The multi target this target is a face of; null when it stands alone.
    TrackerMultiTarget* multiTarget = nullptr;
    bool enabled = true;
    // Kept for the public side; tracking does not read it.
    int32_t value = 0;
    std::vector<VirtualButton*> virtualButtons;
    // The picture inside the texture, from the data set's information; -1 until known.
    int32_t unpaddedWidth = -1;
    int32_t unpaddedHeight = -1;
    // Scene units.
    float size[2] = {};
    // The texture, then its half, quarter and eighth sizes.
    std::vector<KitImage8> pyramid;
    std::vector<float> levelScales;
    // In the multi target's frame for a face, else equal to the local records.
    std::vector<KeypointRecord> placedKeypoints;
    std::vector<KeypointRecord> localKeypoints;
    float partRotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float partTranslation[3] = {};
    std::unique_ptr<TargetTrackingState> trackingState;
    KitString targetId;
    // Made by the data set once the target is in its target set.
    std::unique_ptr<TrackerImageTargetHandles> handles;

private:
    void PlaceKeypoints();
};
