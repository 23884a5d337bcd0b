#pragma once
// What the public side holds of one virtual button of the tracker's half.
// Its changes are not guarded: the image tracker pauses its nodes around
// them instead.

#include "ZEDI/Base/KitString.h"

class VirtualButton;

class ButtonDefinitionHandle
{
public:
    explicit ButtonDefinitionHandle(VirtualButton* definition) : definition_(definition) {}

    bool SetName(const KitString& name);
    const KitString& GetName() const;
    // left, top, right, bottom in target units. False, changing nothing,
    // when the button's target cannot take the area.
    bool SetArea(const float area[4]);
    void GetArea(float area[4]) const;
    bool SetSensitivity(int32_t level);
    // The low byte of flag.
    bool SetEnabled(int32_t flag);
    bool IsEnabled() const;

    VirtualButton* Definition() const { return definition_; }

private:
    VirtualButton* definition_;
};
