#include "ZEDI/ImageTargets/ImageTracker/ImageTargetImpl.h"

#include "ZEDI/ImageTargets/DataSets/ButtonDefinitionList.h"
#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"
#include "ZEDI/ImageTargets/ImageTracker/NFT4DataSet.h"
#include "ZEDI/ImageTargets/ImageTracker/TrackableIdSource.h"
#include "ZEDI/ImageTargets/ImageTracker/TrackableNames.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTargetHandle.h"

#include <algorithm>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(ImageTargetImpl, ImageTarget)

ImageTargetImpl::ImageTargetImpl(int32_t id, TrackerImageTargetHandle* trackerTarget,
                                 DetectorTargetEntry* detectorTarget, ButtonDefinitionList* buttonDefinitions,
                                 TrackableIdSource* ids, NFT4DataSet* dataSet)
    : id_(id), trackerTarget_(trackerTarget), detectorTarget_(detectorTarget), buttonDefinitions_(buttonDefinitions),
      ids_(ids), dataSet_(dataSet)
{
}

const KitString& ImageTargetImpl::GetName() const
{
    static const KitString kNoName;
    return trackerTarget_ != nullptr ? trackerTarget_->GetName() : kNoName;
}

const float* ImageTargetImpl::GetSize() const
{
    static const float kNoSize[2] = {0.0f, 0.0f};
    return trackerTarget_ != nullptr ? trackerTarget_->GetSize() : kNoSize;
}

bool ImageTargetImpl::SetSize(const float size[2])
{
    if (trackerTarget_ == nullptr || detectorTarget_ == nullptr) {
        return false;
    }
    return dataSet_->Modify(
        [&] {
            const float kept[2] = {trackerTarget_->GetSize()[0], trackerTarget_->GetSize()[1]};
            if (!trackerTarget_->SetSize(size)) {
                return false;
            }
            if (!detectorTarget_->SetSize(size)) {
                trackerTarget_->SetSize(kept);
                return false;
            }
            return true;
        },
        false);
}

KitString ImageTargetImpl::GetTargetIdentifier() const
{
    return trackerTarget_ != nullptr ? trackerTarget_->GetTargetIdentifier() : KitString();
}

VirtualButtonImpl* ImageTargetImpl::GetVirtualButton(int32_t index)
{
    return const_cast<VirtualButtonImpl*>(std::as_const(*this).GetVirtualButton(index));
}

const VirtualButtonImpl* ImageTargetImpl::GetVirtualButton(int32_t index) const
{
    if (index < 0 || index >= GetNumVirtualButtons()) {
        return nullptr;
    }
    return buttons_[size_t(index)].get();
}

VirtualButtonImpl* ImageTargetImpl::FindVirtualButton(const KitString& name)
{
    return const_cast<VirtualButtonImpl*>(std::as_const(*this).FindVirtualButton(name));
}

const VirtualButtonImpl* ImageTargetImpl::FindVirtualButton(const KitString& name) const
{
    for (const std::unique_ptr<VirtualButtonImpl>& button : buttons_) {
        if (SameName(button->GetName(), name)) {
            return button.get();
        }
    }
    return nullptr;
}

VirtualButtonImpl* ImageTargetImpl::CreateVirtualButton(const char* name, const Area& area)
{
    if (buttonDefinitions_ == nullptr || !area.IsKindOf(Rectangle::GetClassType())) {
        return nullptr;
    }
    const auto& rectangle = static_cast<const Rectangle&>(area);
    return dataSet_->Modify(
        [&]() -> VirtualButtonImpl* {
            ButtonDefinitionHandle* definition = buttonDefinitions_->Create(name, rectangle.Values());
            if (definition == nullptr) {
                return nullptr;
            }
            buttons_.push_back(std::make_unique<VirtualButtonImpl>(ids_->NextVirtualButtonId(), rectangle, definition, dataSet_));
            return buttons_.back().get();
        },
        nullptr);
}

bool ImageTargetImpl::DestroyVirtualButton(VirtualButtonImpl* button)
{
    if (buttonDefinitions_ == nullptr) {
        return false;
    }
    return dataSet_->Modify(
        [&] {
            const auto found = std::find_if(buttons_.begin(), buttons_.end(),
                                            [&](const std::unique_ptr<VirtualButtonImpl>& own) { return own.get() == button; });
            if (found == buttons_.end() || !buttonDefinitions_->Destroy(button->Definition())) {
                return false;
            }
            buttons_.erase(found);
            return true;
        },
        false);
}

int32_t ImageTargetImpl::AddVirtualButton(std::unique_ptr<VirtualButtonImpl> button)
{
    buttons_.push_back(std::move(button));
    return GetNumVirtualButtons();
}

}  // namespace ZEDI::Kit
