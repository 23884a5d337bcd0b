#pragma once
// What the public side holds of one multi target of the tracker's half:
// its name and its parts' names and poses. Changes run under the half's
// modify guard.

#include "ZEDI/Base/KitString.h"

#include <cstdint>

class TrackerMultiTarget;
class TrackerNFT4_DataSet;

class TrackerMultiTargetHandle
{
public:
    // Neither is owned.
    TrackerMultiTargetHandle(TrackerMultiTarget* multiTarget, TrackerNFT4_DataSet* dataSet)
        : multiTarget_(multiTarget), dataSet_(dataSet)
    {
    }

    // False when refused.
    bool SetName(const KitString& name);
    const KitString& GetName() const;
    int32_t GetPartCount() const;
    // Null when index is outside [0, count).
    const char* GetPartName(int32_t index) const;
    // Rotation rows, each followed by its translation component (r00 r01
    // r02 t0 ...); false when index is outside [0, count).
    bool GetPartOffset(int32_t index, float pose[12]) const;
    // The new part's index; -1 when refused, for a null name, a name that
    // is already a part or that names no image target of the target set.
    int32_t AddPart(const char* name);
    bool RemovePart(int32_t index);
    // The pose in GetPartOffset's layout; its rotation rows are made
    // orthonormal first.
    bool SetPartOffset(int32_t index, const float pose[12]);
    // The low byte of flag.
    bool SetEnabled(int32_t flag);
    bool IsEnabled() const;

    TrackerMultiTarget* MultiTarget() const { return multiTarget_; }

private:
    TrackerMultiTarget* multiTarget_;
    TrackerNFT4_DataSet* dataSet_;
};
