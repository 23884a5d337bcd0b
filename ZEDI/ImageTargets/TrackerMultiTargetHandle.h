#pragma once
// What the public side holds of one multi target of the tracker's half:
// its name and its parts' names and poses.

#include "ZEDI/Base/KitString.h"

#include <cstdint>

class TrackerMultiTarget;

class TrackerMultiTargetHandle
{
public:
    // Not owned.
    explicit TrackerMultiTargetHandle(TrackerMultiTarget* multiTarget) : multiTarget_(multiTarget) {}

    const KitString& GetName() const;
    int32_t GetPartCount() const;
    // Null when index is outside [0, count).
    const char* GetPartName(int32_t index) const;
    // Rotation rows, each followed by its translation component (r00 r01
    // r02 t0 ...); false when index is outside [0, count).
    bool GetPartOffset(int32_t index, float pose[12]) const;

private:
    TrackerMultiTarget* multiTarget_;
};
