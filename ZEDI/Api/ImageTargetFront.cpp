#include "ZEDI/Api/ImageTargetFront.h"

#include "ZEDI/Api/DataSetImpl.h"
#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/ImageTargets/ImageTracker/Area.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetResult.h"
#include "ZEDI/ImageTargets/ImageTracker/VirtualButtonImpl.h"
#include "ZEDI/Include/TrackerManager.h"

#include <algorithm>
#include <cstring>

namespace ZEDI {

ImageTargetFront::ImageTargetFront(Kit::ImageTargetImpl* internal, int32_t id, DataSetImpl* dataSet)
    : id_(id), internal_(internal), dataSet_(dataSet)
{
}

const char* ImageTargetFront::getName() const
{
    return internal_->GetName().CStr();
}

Vec2F ImageTargetFront::getSize() const
{
    const float* size = internal_->GetSize();
    return {{size[0], size[1]}};
}

bool ImageTargetFront::setSize(const Vec2F& size)
{
    if (!dataSet_->beginModify()) {
        return false;
    }
    const bool changed = internal_->SetSize(size.data);
    dataSet_->endModify();
    return changed;
}

VirtualButton* ImageTargetFront::getVirtualButton(int32_t index)
{
    return index >= 0 && index < getNumVirtualButtons() ? buttons_[size_t(index)].get() : nullptr;
}

const VirtualButton* ImageTargetFront::getVirtualButton(int32_t index) const
{
    return index >= 0 && index < getNumVirtualButtons() ? buttons_[size_t(index)].get() : nullptr;
}

VirtualButtonFront* ImageTargetFront::findButton(const char* name) const
{
    if (name == nullptr) {
        return nullptr;
    }
    for (const std::unique_ptr<VirtualButtonFront>& button : buttons_) {
        if (std::strcmp(button->getName(), name) == 0) {
            return button.get();
        }
    }
    return nullptr;
}

VirtualButton* ImageTargetFront::getVirtualButton(const char* name)
{
    return findButton(name);
}

const VirtualButton* ImageTargetFront::getVirtualButton(const char* name) const
{
    return findButton(name);
}

void ImageTargetFront::addVirtualButtons()
{
    for (int32_t i = 0; i < internal_->GetNumVirtualButtons(); ++i) {
        buttons_.push_back(
            std::make_unique<VirtualButtonFront>(internal_->GetVirtualButton(i), TrackerManager::getInstance().nextId()));
    }
}

VirtualButton* ImageTargetFront::createVirtualButton(const char* name, const Area& area)
{
    KitLogger* log = GetKitLogger();
    if (area.getType() != kAreaRectangle) {
        log->Error("ImageTarget::createVirtualButton(): This area is not supported");
        return nullptr;
    }
    if (name == nullptr) {
        log->Error("ImageTarget::createVirtualButton(): Invalid name");
        return nullptr;
    }
    if (!dataSet_->beginModify()) {
        log->ErrorFormat("%s", "Failed to create VirtualButton because the dataset is currently active.");
        return nullptr;
    }
    const auto& rectangle = static_cast<const Rectangle&>(area);
    const Kit::Rectangle internalArea(rectangle.getLeftTopX(), rectangle.getLeftTopY(), rectangle.getRightBottomX(),
                                      rectangle.getRightBottomY());
    Kit::VirtualButtonImpl* internal = internal_->CreateVirtualButton(name, internalArea);
    if (internal == nullptr) {
        log->Error("ImageTarget::createVirtualButton(): Failed to create virtual button.");
        dataSet_->endModify();
        return nullptr;
    }
    buttons_.push_back(std::make_unique<VirtualButtonFront>(internal, TrackerManager::getInstance().nextId()));
    dataSet_->endModify();
    log->Info("ImageTarget::createVirtualButton(): Successfully created VirtualButton");
    return buttons_.back().get();
}

bool ImageTargetFront::destroyVirtualButton(VirtualButton* button)
{
    KitLogger* log = GetKitLogger();
    if (button == nullptr) {
        log->Error("ImageTarget::destroyVirtualButton(): Invalid button");
        return false;
    }
    if (!dataSet_->beginModify()) {
        log->ErrorFormat("%s", "Failed to destroy the VirtualButton because the dataset is currently active.");
        return false;
    }
    const auto found = std::find_if(buttons_.begin(), buttons_.end(),
                                    [button](const std::unique_ptr<VirtualButtonFront>& own) { return own.get() == button; });
    if (found == buttons_.end()) {
        dataSet_->endModify();
        return false;
    }
    if (!internal_->DestroyVirtualButton((*found)->getInternalButton())) {
        log->Error("ImageTarget::destroyVirtualButton(): Failed to destroy virtual button");
        dataSet_->endModify();
        return false;
    }
    buttons_.erase(found);
    dataSet_->endModify();
    log->Info("ImageTarget::destroyVirtualButton(): Successfully destroyed virtual button");
    return true;
}

void ImageTargetFront::applyResult(const Kit::ImageTargetResult& result)
{
    result.GetPose(pose_.data);
    for (int32_t i = 0; i < result.GetNumVirtualButtonResults(); ++i) {
        const Kit::VirtualButtonResult* state = result.GetVirtualButtonResult(i);
        for (const std::unique_ptr<VirtualButtonFront>& button : buttons_) {
            if (button->getInternalButton()->GetId() == state->buttonId) {
                button->setPressed(state->pressed);
            }
        }
    }
}

}  // namespace ZEDI
