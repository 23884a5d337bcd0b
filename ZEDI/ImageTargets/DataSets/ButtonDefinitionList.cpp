#include "ZEDI/ImageTargets/DataSets/ButtonDefinitionList.h"

#include "ZEDI/ImageTargets/DataSets/ButtonDefinitionHandle.h"
#include "ZEDI/ImageTargets/DataSets/TrackerNFT4DataSet.h"

#include <algorithm>
#include <memory>

int32_t ButtonDefinitionList::GetCount() const
{
    return int32_t(target_->virtualButtons.size());
}

ButtonDefinitionHandle* ButtonDefinitionList::GetAt(int32_t index) const
{
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return target_->virtualButtons[size_t(index)]->handle.get();
}

ButtonDefinitionHandle* ButtonDefinitionList::Create(const char* name, const float area[4])
{
    if (name == nullptr || target_->targetSet == nullptr) {
        return nullptr;
    }
    return dataSet_->Modify(
        [&]() -> ButtonDefinitionHandle* {
            auto button = std::make_unique<VirtualButton>();
            button->SetImageTarget(target_);
            button->SetName(KitString(name));
            if (!button->SetArea(area)) {
                return nullptr;
            }
            button->handle = std::make_unique<ButtonDefinitionHandle>(button.get());
            VirtualButton* adopted = target_->targetSet->AdoptButton(std::move(button));
            target_->virtualButtons.push_back(adopted);
            return adopted->handle.get();
        },
        nullptr);
}

bool ButtonDefinitionList::Destroy(ButtonDefinitionHandle* handle)
{
    return dataSet_->Modify(
        [&] {
            if (handle == nullptr || handle->Definition()->imageTarget != target_) {
                return false;
            }
            std::vector<VirtualButton*>& buttons = target_->virtualButtons;
            const auto found = std::find(buttons.begin(), buttons.end(), handle->Definition());
            if (found == buttons.end()) {
                return false;
            }
            buttons.erase(found);
            target_->targetSet->DestroyButton(handle->Definition());
            return true;
        },
        false);
}
