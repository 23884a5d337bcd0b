#include "ZEDI/Api/VirtualButtonFront.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/ImageTargets/ImageTracker/VirtualButtonImpl.h"

namespace ZEDI {

namespace {

Rectangle PublicArea(const Kit::Rectangle& area)
{
    return Rectangle(area.GetLeft(), area.GetTop(), area.GetRight(), area.GetBottom());
}

}  // namespace

VirtualButtonFront::VirtualButtonFront(Kit::VirtualButtonImpl* internal, int32_t id)
    : internal_(internal), id_(id), area_(PublicArea(internal->GetArea()))
{
}

bool VirtualButtonFront::setArea(const Area& area)
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (area.getType() != kAreaRectangle) {
        GetKitLogger()->Error("VirtualButton::setArea(): This area is not supported");
        return false;
    }
    const auto& rectangle = static_cast<const Rectangle&>(area);
    const Kit::Rectangle internalArea(rectangle.getLeftTopX(), rectangle.getLeftTopY(), rectangle.getRightBottomX(),
                                      rectangle.getRightBottomY());
    if (!internal_->SetArea(internalArea)) {
        GetKitLogger()->Error("VirtualButton::setArea(): Failed to set area.");
        return false;
    }
    area_ = PublicArea(internalArea);
    return true;
}

bool VirtualButtonFront::setSensitivity(int32_t level)
{
    std::lock_guard<std::mutex> hold(mutex_);
    return level >= kSensitivityHigh && level <= kSensitivityLow && internal_->SetSensitivity(level);
}

bool VirtualButtonFront::setEnabled(bool enabled)
{
    std::lock_guard<std::mutex> hold(mutex_);
    return internal_->SetEnabled(enabled);
}

bool VirtualButtonFront::isEnabled() const
{
    return internal_->IsEnabled();
}

const char* VirtualButtonFront::getName() const
{
    return internal_->GetName().CStr();
}

}  // namespace ZEDI
