#pragma once
// What the public side of the library holds of one target description of a
// detector data set: reads go to the description, changes run inside the
// data set's modify guard so none reaches a data set in use.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Features/DataSetModifyGuard.h"
#include "ZEDI/Features/TargetDescription.h"

class TargetDescriptionHandle
{
public:
    // Neither is owned.
    TargetDescriptionHandle(TargetDescription* description, DataSetModifyGuard* guard)
        : description_(description), guard_(guard)
    {
    }

    const KitString& GetName() const { return description_->name; }
    bool SetName(const KitString& name);
    // The size of an image target; (0, 0) for a description of another subtype.
    const float* GetSize() const;
    // False for a description whose subtype is not an image target's.
    bool SetSize(const float size[2]);
    bool SetEnabled(bool enabled);
    bool IsEnabled() const { return description_->enabled; }

    TargetDescription* Description() const { return description_; }

private:
    TargetDescription* description_;
    DataSetModifyGuard* guard_;
};
