#pragma once
// The per-frame result of one tracked image target: its id, its pose and
// whether each of its virtual buttons is pressed. Results are pooled by the
// tracker, so a returned one keeps its button records' storage.

#include "ZEDI/Camera/Tracker.h"
#include "ZEDI/ImageTargets/ImageTracker/TargetResultPose.h"

#include <cstdint>
#include <vector>

namespace ZEDI::Kit {

struct VirtualButtonResult {
    int32_t buttonId = 0;
    bool pressed = false;
};

class ImageTargetResult : public Result {
    KIT_DECLARE_TYPE();

public:
    virtual int32_t GetTrackableId() const = 0;
    // Rotation rows, each followed by its translation component.
    virtual void GetPose(float pose[12]) const = 0;
    virtual int32_t GetNumVirtualButtonResults() const = 0;
    // Null when index is outside [0, count).
    virtual const VirtualButtonResult* GetVirtualButtonResult(int32_t index) const = 0;
};

class ImageTargetResultImpl : public ImageTargetResult {
    KIT_DECLARE_TYPE();

public:
    int32_t GetTrackableId() const override { return fields_.trackableId; }
    void GetPose(float pose[12]) const override { fields_.CopyPose(pose); }
    int32_t GetNumVirtualButtonResults() const override { return int32_t(buttons_.size()); }
    const VirtualButtonResult* GetVirtualButtonResult(int32_t index) const override;

    void SetTrackableId(int32_t id) { fields_.trackableId = id; }
    void SetPose(const float pose[12]) { fields_.SetPose(pose); }
    // A record of button 0, not pressed.
    VirtualButtonResult* AddVirtualButtonResult();
    // Back to a fresh result: id -1, no button records.
    void Recycle();

private:
    TargetResultPose fields_;
    std::vector<VirtualButtonResult> buttons_;
};

}  // namespace ZEDI::Kit
