#pragma once
// Follows every tracked target by name and, for each newly accepted pose,
// publishes a pose predicted one step ahead under constant velocity. Motion
// is a rigid-body twist estimated from consecutive accepted poses, smoothed
// and damped; a pose that jumps too far is not accepted.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Graph/BaseNode.h"

#include <cstdint>

namespace ZEDI::Kit {

class AttributePose;

struct MotionTrack {
    explicit MotionTrack(const KitString& targetName);

    KitString name;
    float currentPose[12];
    float previousPose[12];
    double currentTime = 0.0;
    double previousTime = 0.0;
    uint8_t fresh = 1;
    double acceptedPose[12];
    // Translational part, then the rotation vector.
    double velocity[6] = {};
    double damping = double(0.9f);
    uint8_t seen = 1;
    int32_t missed = 0;

    // Starts the estimate again from the next accepted pose.
    void Reset();
};

class IMotionModel : public NodeInterface {
    KIT_DECLARE_TYPE();

public:
    using NodeInterface::NodeInterface;
};

class MotionModelConstantVelocity : public BaseNode {
    KIT_DECLARE_TYPE();

public:
    // Input poses carry this flag value, predictions the other.
    static constexpr uint32_t kInputPoseFlags = 1;
    static constexpr uint32_t kPredictionFlags = 2;

    MotionModelConstantVelocity();
    ~MotionModelConstantVelocity() override;

    bool Configure(const TiXmlElement* element) override;
    void Process() override;
    bool RequestWorker(bool start) override;

    uint32_t GetTrackCount() const { return tracks_.Count(); }
    const MotionTrack* GetTrack(uint32_t index) const { return tracks_[index]; }

private:
    MotionTrack* FindOrCreateTrack(const KitString& name);
    // The jump test of a new pose against the previous one.
    static bool IsSmallStep(const MotionTrack& track);
    void Accept(MotionTrack& track);
    void Publish(const MotionTrack& track, const double* prediction);

    IMotionModel* motionFacade_;
    KitArray<MotionTrack*> tracks_;
    // Kept between passes so the input list does not allocate per frame.
    KitArray<AttributePose*> inputs_;
};

}  // namespace ZEDI::Kit
