#pragma once
// The virtual buttons of one image target of the tracker's half, as the
// public side creates and removes them: under the half's modify guard.

#include "ZEDI/ImageTargets/DataSets/TrackerTargetReference.h"

#include <cstdint>

class ButtonDefinitionHandle;

class ButtonDefinitionList : public TrackerTargetReference
{
public:
    using TrackerTargetReference::TrackerTargetReference;

    int32_t GetCount() const;
    // Null when index is outside [0, count).
    ButtonDefinitionHandle* GetAt(int32_t index) const;
    // Null when refused, for a null name, or when the target cannot take
    // the area (left, top, right, bottom in target units).
    ButtonDefinitionHandle* Create(const char* name, const float area[4]);
    // False when refused or when the handle's button is not one of this
    // target's; the button and its handle are freed.
    bool Destroy(ButtonDefinitionHandle* handle);
};
