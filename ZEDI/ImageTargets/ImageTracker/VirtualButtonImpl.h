#pragma once
// One virtual button of an image target as the public side sees it: its id,
// its current area, and the tracker's definition it changes. A change of a
// button whose data set is active goes through the data set's tracker.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/ImageTargets/ImageTracker/Area.h"

#include <cstdint>

class ButtonDefinitionHandle;

namespace ZEDI::Kit {

class NFT4DataSet;

class VirtualButtonImpl {
public:
    // Neither the definition nor the data set is owned.
    VirtualButtonImpl(int32_t id, const Rectangle& area, ButtonDefinitionHandle* definition, NFT4DataSet* dataSet)
        : id_(id), area_(area), definition_(definition), dataSet_(dataSet)
    {
    }
    virtual ~VirtualButtonImpl() = default;

    // False unless area is a Rectangle the button's target can take.
    virtual bool SetArea(const Area& area);
    virtual const Rectangle& GetArea() const { return area_; }
    // Levels 0 (high), 1 (medium) and 2 (low); false for others.
    virtual bool SetSensitivity(int32_t level);
    virtual bool SetEnabled(bool enabled);
    virtual bool IsEnabled() const;
    virtual const KitString& GetName() const;
    virtual int32_t GetId() const { return id_; }

    ButtonDefinitionHandle* Definition() const { return definition_; }

private:
    int32_t id_;
    Rectangle area_;
    ButtonDefinitionHandle* definition_;
    NFT4DataSet* dataSet_;
};

}  // namespace ZEDI::Kit
