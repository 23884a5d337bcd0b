#pragma once
// Pose filtering of the marker pipeline: double exponential smoothing of each
// found target's translation and orientation, and a short keep-alive that
// reports a recently lost target with a forecast pose.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Markers/Feature.h"

#include <cstdint>

namespace ZEDI::Kit {

class MarkerDirectory;
class PoseTarget;

struct DespState {
    float alphaPos;
    float s1Pos[3];
    float s2Pos[3];
    float alphaRot;
    float s1Rot[4];
    float s2Rot[4];
};

// alpha 0.5 for both parts, both smoothings not started.
void DespReset(DespState& state);
void DespSetWeights(DespState& state, float alphaPos, float alphaRot);
void DespUpdate(DespState& state, const float translation[3], const float quaternion[4]);
// A part not started yet leaves its output untouched.
void DespPredict(const DespState& state, int32_t frames, float translation[3], float quaternion[4]);

class PoseFilter : public Feature {
    KIT_DECLARE_TYPE();

public:
    // At the frame's time in milliseconds (any origin; differences are taken
    // in signed 32 bits, so the count may wrap). Always true.
    virtual bool Filter(MarkerDirectory& markers, uint32_t nowMilliseconds) = 0;
};

class PoseFilterDESP : public PoseFilter {
    KIT_DECLARE_TYPE();

public:
    static PoseFilterDESP* Create();
    ~PoseFilterDESP() override;

    bool Init() override { return true; }
    bool Filter(MarkerDirectory& markers, uint32_t nowMilliseconds) override;

    uint32_t GetEntryCount() const { return entries_.Count(); }

private:
    struct Entry {
        PoseTarget* target;
        uint64_t serial;
        DespState state;
        int32_t missed;
        uint32_t lastSeen;
        bool seen;
    };

    // Sorted by target address.
    KitArray<Entry*> entries_;
};

}  // namespace ZEDI::Kit
