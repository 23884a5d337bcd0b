#include "ZEDI/ImageTargets/DataSets/ButtonDefinitionHandle.h"

#include "ZEDI/ImageTargets/DataSets/VirtualButton.h"

#include <algorithm>

bool ButtonDefinitionHandle::SetName(const KitString& name)
{
    return definition_->SetName(name);
}

const KitString& ButtonDefinitionHandle::GetName() const
{
    return definition_->name;
}

bool ButtonDefinitionHandle::SetArea(const float area[4])
{
    return definition_->SetArea(area);
}

void ButtonDefinitionHandle::GetArea(float area[4]) const
{
    std::copy(definition_->rectangle, definition_->rectangle + 4, area);
}

bool ButtonDefinitionHandle::SetSensitivity(int32_t level)
{
    return definition_->SetSensitivity(level);
}

bool ButtonDefinitionHandle::SetEnabled(int32_t flag)
{
    definition_->enabled = (flag & 0xFF) != 0;
    return true;
}

bool ButtonDefinitionHandle::IsEnabled() const
{
    return definition_->enabled;
}
