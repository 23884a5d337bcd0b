#include "ZEDI/Api/TrackableCopies.h"

#include "ZEDI/Api/ImageTargetFront.h"
#include "ZEDI/Api/MultiTargetFront.h"
#include "ZEDI/Api/VirtualButtonFront.h"

#include <cstring>

namespace ZEDI {

namespace {

void CopyName(KitString& name, const char* source)
{
    name.Assign(source, uint32_t(std::strlen(source)));
}

}  // namespace

void VirtualButtonCopy::fill(const VirtualButtonFront& live)
{
    std::lock_guard<std::mutex> hold(live.getMutex());
    area_ = static_cast<const Rectangle&>(live.getArea());
    id_ = live.getId();
    pressed_ = live.isPressed();
    enabled_ = live.isEnabled();
    CopyName(name_, live.getName());
}

void ImageTargetCopy::Refresh(const ImageTargetFront& source)
{
    id_ = source.getId();
    size_ = source.getSize();
    pose_ = source.getPose();
    status_ = source.getStatus();
    CopyName(name_, source.getName());
    buttonCount_ = source.getNumVirtualButtons();
    if (buttons_.size() < size_t(buttonCount_)) {
        buttons_.resize(size_t(buttonCount_));
    }
    for (int32_t i = 0; i < buttonCount_; ++i) {
        buttons_[size_t(i)].fill(static_cast<const VirtualButtonFront&>(*source.getVirtualButton(i)));
    }
}

VirtualButton* ImageTargetCopy::getVirtualButton(int32_t index)
{
    return index >= 0 && index < buttonCount_ ? &buttons_[size_t(index)] : nullptr;
}

const VirtualButton* ImageTargetCopy::getVirtualButton(int32_t index) const
{
    return index >= 0 && index < buttonCount_ ? &buttons_[size_t(index)] : nullptr;
}

const VirtualButtonCopy* ImageTargetCopy::findButton(const char* name) const
{
    for (int32_t i = 0; name != nullptr && i < buttonCount_; ++i) {
        if (std::strcmp(buttons_[size_t(i)].getName(), name) == 0) {
            return &buttons_[size_t(i)];
        }
    }
    return nullptr;
}

VirtualButton* ImageTargetCopy::getVirtualButton(const char* name)
{
    return const_cast<VirtualButtonCopy*>(findButton(name));
}

const VirtualButton* ImageTargetCopy::getVirtualButton(const char* name) const
{
    return findButton(name);
}

void MultiTargetCopy::Refresh(const MultiTargetFront& source)
{
    id_ = source.getId();
    pose_ = source.getPose();
    status_ = source.getStatus();
    CopyName(name_, source.getName());
    const std::vector<ImageTargetFront*>& parts = source.getParts();
    offsets_.resize(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i < parts_.size()) {
            parts_[i].Refresh(*parts[i]);
        } else {
            parts_.emplace_back(*parts[i]);
        }
        if (!source.getPartOffset(int32_t(i), offsets_[i])) {
            offsets_[i] = Matrix34F{};
        }
    }
    parts_.erase(parts_.begin() + std::ptrdiff_t(parts.size()), parts_.end());
}

Trackable* MultiTargetCopy::getPart(int32_t index)
{
    return index >= 0 && index < getNumParts() ? &parts_[size_t(index)] : nullptr;
}

const Trackable* MultiTargetCopy::getPart(int32_t index) const
{
    return index >= 0 && index < getNumParts() ? &parts_[size_t(index)] : nullptr;
}

const ImageTargetCopy* MultiTargetCopy::findPart(const char* name) const
{
    for (const ImageTargetCopy& part : parts_) {
        if (name != nullptr && std::strcmp(part.getName(), name) == 0) {
            return &part;
        }
    }
    return nullptr;
}

Trackable* MultiTargetCopy::getPart(const char* name)
{
    return const_cast<ImageTargetCopy*>(findPart(name));
}

const Trackable* MultiTargetCopy::getPart(const char* name) const
{
    return findPart(name);
}

bool MultiTargetCopy::getPartOffset(int32_t index, Matrix34F& offset) const
{
    if (index < 0 || index >= getNumParts()) {
        return false;
    }
    offset = offsets_[size_t(index)];
    return true;
}

}  // namespace ZEDI
