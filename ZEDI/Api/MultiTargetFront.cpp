#include "ZEDI/Api/MultiTargetFront.h"

#include "ZEDI/Api/DataSetImpl.h"
#include "ZEDI/Api/ImageTargetFront.h"
#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/ImageTargets/ImageTracker/ImageTargetImpl.h"
#include "ZEDI/ImageTargets/ImageTracker/MultiTargetImpl.h"

#include <algorithm>
#include <cstring>

namespace ZEDI {

MultiTargetFront::MultiTargetFront(Kit::MultiTargetImpl* internal, int32_t id, DataSetImpl* dataSet)
    : id_(id), internal_(internal), dataSet_(dataSet)
{
}

void MultiTargetFront::applyResult(const float pose[12])
{
    std::copy(pose, pose + 12, pose_.data);
}

const char* MultiTargetFront::getName() const
{
    return internal_->GetName().CStr();
}

Trackable* MultiTargetFront::getPart(int32_t index)
{
    return index >= 0 && index < getNumParts() ? parts_[size_t(index)] : nullptr;
}

const Trackable* MultiTargetFront::getPart(int32_t index) const
{
    return index >= 0 && index < getNumParts() ? parts_[size_t(index)] : nullptr;
}

ImageTargetFront* MultiTargetFront::findPart(const char* name) const
{
    if (name == nullptr) {
        return nullptr;
    }
    for (ImageTargetFront* part : parts_) {
        if (std::strcmp(part->getName(), name) == 0) {
            return part;
        }
    }
    return nullptr;
}

Trackable* MultiTargetFront::getPart(const char* name)
{
    return findPart(name);
}

const Trackable* MultiTargetFront::getPart(const char* name) const
{
    return findPart(name);
}

int32_t MultiTargetFront::addPart(Trackable* trackable)
{
    KitLogger* log = GetKitLogger();
    if (trackable == nullptr || !trackable->isOfType(kTypeImageTargetFront)) {
        log->ErrorFormat("%s", "Failed to add Part because the trackable is invalid.");
        return -1;
    }
    if (!dataSet_->beginModify()) {
        log->ErrorFormat("%s", "Failed to add Part because the dataset is  currently active.");
        return -1;
    }
    if (!dataSet_->holds(trackable)) {
        log->ErrorFormat("%s", "Failed to add Part because the trackable is invalid.");
        dataSet_->endModify();
        return -1;
    }
    auto* part = static_cast<ImageTargetFront*>(trackable);
    const int32_t index = internal_->AddPart(part->getInternal());
    if (index < 0) {
        log->ErrorFormat("%s", "Failed to add Part.");
        dataSet_->endModify();
        return -1;
    }
    dataSet_->removeTrackable(part);
    parts_.push_back(part);
    dataSet_->endModify();
    return index;
}

bool MultiTargetFront::removePart(int32_t index)
{
    if (!dataSet_->beginModify()) {
        GetKitLogger()->ErrorFormat("%s", "Failed to remove Part because the dataset is  currently active.");
        return false;
    }
    const bool removed = index >= 0 && index < getNumParts() && internal_->RemovePart(index) &&
                         dataSet_->addTrackable(parts_[size_t(index)]);
    if (removed) {
        parts_.erase(parts_.begin() + index);
    }
    dataSet_->endModify();
    return removed;
}

bool MultiTargetFront::setPartOffset(int32_t index, const Matrix34F& offset)
{
    if (!dataSet_->beginModify()) {
        GetKitLogger()->ErrorFormat("%s", "Failed to set Part offset because the dataset is  currently active.");
        return false;
    }
    const bool placed = internal_->SetPartOffset(index, offset.data);
    dataSet_->endModify();
    return placed;
}

bool MultiTargetFront::getPartOffset(int32_t index, Matrix34F& offset) const
{
    return internal_->GetPartOffset(index, offset.data);
}

}  // namespace ZEDI
