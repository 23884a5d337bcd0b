#pragma once
// What the public side of the library holds of one target description of a
// detector data set: reads go to the description, changes run between the
// data set's BeginModify and EndModify, so none reaches a data set that a
// tracker is using and no two changes overlap.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Features/TargetDescription.h"

// DataSet: anything with bool BeginModify() (false when refused; the data
// set reports why) and void EndModify().
template <typename DataSet>
class TargetDescriptionHandle
{
public:
    // Neither is owned.
    TargetDescriptionHandle(TargetDescription* description, DataSet* dataSet)
        : description_(description), dataSet_(dataSet)
    {
    }

    const KitString& GetName() const { return description_->name; }
    bool SetName(const KitString& name)
    {
        return Modify([&] { description_->name.Assign(name.CStr(), name.Length()); });
    }

    // The size of an image target; (0, 0) for a description of another subtype.
    const float* GetSize() const
    {
        static const float kNoSize[2] = {0.0f, 0.0f};
        return description_->GetSubtype() == kImageTargetKind ? description_->size : kNoSize;
    }
    // False for a description whose subtype is not an image target's.
    bool SetSize(const float size[2])
    {
        if (description_->GetSubtype() != kImageTargetKind)
            return false;
        return Modify([&] {
            description_->size[0] = size[0];
            description_->size[1] = size[1];
        });
    }

    bool SetEnabled(bool enabled)
    {
        return Modify([&] { description_->enabled = enabled; });
    }
    bool IsEnabled() const { return description_->enabled; }
    // The last two operations of the handle's table answer the same for
    // every description.
    int32_t ReservedValue() const { return 0; }
    KitString ReservedText() const { return KitString(); }

    TargetDescription* Description() const { return description_; }
    DataSet* Owner() const { return dataSet_; }

private:
    template <typename Change>
    bool Modify(Change change)
    {
        if (!dataSet_->BeginModify())
            return false;
        change();
        dataSet_->EndModify();
        return true;
    }

    TargetDescription* description_;
    DataSet* dataSet_;
};
