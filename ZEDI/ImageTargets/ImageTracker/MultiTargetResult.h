#pragma once
// The per-frame result of one tracked multi target: its id and its pose.

#include "ZEDI/Camera/Tracker.h"
#include "ZEDI/ImageTargets/ImageTracker/TargetResultPose.h"

#include <cstdint>

namespace ZEDI::Kit {

class MultiTargetResult : public Result {
    KIT_DECLARE_TYPE();

public:
    virtual int32_t GetTrackableId() const = 0;
    // Rotation rows, each followed by its translation component.
    virtual void GetPose(float pose[12]) const = 0;
};

class MultiTargetResultImpl : public MultiTargetResult {
    KIT_DECLARE_TYPE();

public:
    int32_t GetTrackableId() const override { return fields_.trackableId; }
    void GetPose(float pose[12]) const override { fields_.CopyPose(pose); }

    void SetTrackableId(int32_t id) { fields_.trackableId = id; }
    void SetPose(const float pose[12]) { fields_.SetPose(pose); }

private:
    TargetResultPose fields_;
};

}  // namespace ZEDI::Kit
