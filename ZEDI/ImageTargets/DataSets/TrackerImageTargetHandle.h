#pragma once
// What the public side holds of one image target of the tracker's half:
// reads go to the target, changes run under the half's modify guard, so
// none reaches a data set that a tracker uses.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/ImageTargets/DataSets/TrackerTargetReference.h"

class TrackerImageTargetHandle : public TrackerTargetReference
{
public:
    using TrackerTargetReference::TrackerTargetReference;

    const KitString& GetName() const;
    // False when refused.
    bool SetName(const KitString& name);
    // Width, height.
    const float* GetSize() const;
    // False when refused or when the target's current size has no area.
    bool SetSize(const float size[2]);
    // False when refused.
    bool SetValue(int32_t value);
    int32_t GetValue() const;
    bool IsPartOfMultiTarget() const;
    KitString GetTargetIdentifier() const;
};
