#pragma once
// The natural-feature tracker's model of a multi target: image targets of
// its data set (its parts) placed rigidly in one frame, read from a
// "MultiTarget" element and its "Part" children, and tracked as one body
// through the parts the camera sees well.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Features/KitRotation.h"
#include "ZEDI/ImageTargets/DataSets/TargetTrackingState.h"

#include <cstdint>
#include <memory>
#include <vector>

class TiXmlElement;
class TrackerImageTarget;
class TrackerMultiTargetHandle;
class TrackerTargetSet;

// A point X of the part's target lies at rotation X + translation in the
// multi target's frame; the inverse maps back.
struct TrackerMultiTargetPart
{
    TrackerImageTarget* target = nullptr;
    KitPose34f pose = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};
    KitPose34f inverse = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};
};

class TrackerMultiTarget
{
public:
    TrackerMultiTarget();
    TrackerMultiTarget(const TrackerMultiTarget&) = delete;
    TrackerMultiTarget& operator=(const TrackerMultiTarget&) = delete;
    // The parts' targets stand alone again.
    ~TrackerMultiTarget();

    // False when a "Part" lacks its name, translation or rotation (the parts
    // read before it stay) or when a rotation names no rotation. A part
    // naming no target of the set is dropped with an error.
    bool ReadConfig(const TiXmlElement* element, const TrackerTargetSet& targetSet);
    // Returns the new part's index; its pose is the identity.
    uint32_t AddPart(TrackerImageTarget* target);
    // Rotation by rows, then translation; false for an index beyond the parts.
    bool SetPartPose(uint32_t index, const float pose[12]);
    // The first part that is that target, or null.
    const TrackerMultiTargetPart* FindPart(const TrackerImageTarget* target) const;
    bool RemovePart(uint32_t index);

    // Rebuilds the tracking state's parts from the last accepted pose: a part
    // counts when its outline projects, inside the image, to a convex polygon
    // facing the camera, at least 10 pixels from its best line on average and
    // of at least 1000 square pixels; its area is its weight. A part of no
    // size is always kept, and then every part weighs 1. Parts that stay keep
    // their keypoint pools; the scheduler needs a reset (PrepareKeypointPools
    // does it) before it draws from the new parts.
    void UpdateVisibleParts(const KitCameraModel& camera);
    // step(TargetTrackingState&) -> bool is the per-target tracking step;
    // status becomes kMultiTargetTracked when it succeeds, else 0. A disabled
    // multi target is not tried.
    template <typename TrackingStep>
    bool Track(const KitCameraModel& camera, TrackingStep&& step)
    {
        status = 0;
        if (!enabled) {
            return false;
        }
        UpdateVisibleParts(camera);
        if (!step(*trackingState)) {
            return false;
        }
        status = kMultiTargetTracked;
        return true;
    }
    // Rotation by rows, then translation: the pose tracking continues from.
    void AcceptPose(const float pose[12]);
    const KitPose34f* CurrentPose() const { return &trackingState->currentPose; }
    // The smoothed pose, which the tracking state keeps as the detected one.
    const KitPose34f* DetectedPose() const { return &trackingState->smoothedPose; }

    static constexpr int32_t kMultiTargetTracked = 2;

    // Made by the data set once the multi target is in its target set.
    std::unique_ptr<TrackerMultiTargetHandle> handle;
    KitString name;
    bool enabled = true;
    TrackerTargetSet* owner = nullptr;
    std::vector<std::unique_ptr<TrackerMultiTargetPart>> parts;
    // 0, or kMultiTargetTracked in a frame where Track succeeded.
    int32_t status = 0;
    std::unique_ptr<TargetTrackingState> trackingState;

private:
    void PlacePart(TrackerMultiTargetPart* part, const float rotation[9], const float translation[3]);
};

// A "rotation" attribute as a unit quaternion, written to q: "AD:" or "AR:"
// and ';'-separated items "x y z angle" in degrees or radians, applied in
// the order written, or a plain quaternion "x y z w". Texts of two
// characters or less and empty lists leave q. False, q unchanged, for an
// item or quaternion of fewer than four numbers, a zero axis or a zero
// quaternion.
bool ParseRotationAttribute(KitQuatf* q, const char* text);
