#pragma once
// What every target result carries: the trackable's id (-1 while pooled)
// and its pose, rotation rows each followed by its translation component.

#include <algorithm>
#include <cstdint>

namespace ZEDI::Kit {

struct TargetResultPose {
    void CopyPose(float out[12]) const { std::copy(pose, pose + 12, out); }
    void SetPose(const float in[12]) { std::copy(in, in + 12, pose); }

    int32_t trackableId = -1;
    float pose[12] = {};
};

}  // namespace ZEDI::Kit
